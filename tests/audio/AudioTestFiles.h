/*
 * Supplies the audio tests with two stream sources, one over a stdio file and one over a string,
 * both read through BASS_FILEPROCS. CreateStream hands the object itself over as the user pointer
 * and the static callbacks cast it back, so the object must keep its address and outlive the
 * stream. CallbackFile also records how it was used, while MemoryFile only serves bytes, which
 * suits files cut to odd lengths.
 */
#pragma once
#include "audio/BassAudio.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

// A fixture file behind the four stream callbacks, counting what the mixer
// asks of it and noting whether a read came from another thread.
struct CallbackFile {
    explicit CallbackFile(const std::string& name)
        : file(std::fopen((std::string(OSTREL_TEST_DATA) + "/audio/" + name).c_str(), "rb")), caller(std::this_thread::get_id())
    {
    }
    // The FILE is closed here and not in Close, so a repeated Close shows up as a count of 2
    // instead of a double fclose.
    ~CallbackFile()
    {
        if (file)
            std::fclose(file);
    }

    static void Close(void* user) { ++static_cast<CallbackFile*>(user)->closes; }
    // Leaves the file position at the end, so a read from the start needs a Seek first.
    static uint64_t Length(void* user)
    {
        FILE* file = static_cast<CallbackFile*>(user)->file;
        std::fseek(file, 0, SEEK_END);
        return static_cast<uint64_t>(std::ftell(file));
    }
    static uint32_t Read(void* buffer, uint32_t length, void* user)
    {
        CallbackFile* self = static_cast<CallbackFile*>(user);
        if (std::this_thread::get_id() != self->caller)
            self->readOnOtherThread = true;
        return static_cast<uint32_t>(std::fread(buffer, 1, length, self->file));
    }
    static bool Seek(uint64_t offset, void* user)
    {
        return std::fseek(static_cast<CallbackFile*>(user)->file, static_cast<long>(offset), SEEK_SET) == 0;
    }
    static constexpr BASS_FILEPROCS kProcs = {Close, Length, Read, Seek};

    HSTREAM CreateStream(uint32_t flags = 0) { return BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, flags, &kProcs, this); }

    FILE* file;
    std::thread::id caller;
    // Atomic, as are the thread flag's writes, because a mixer thread may run the callbacks while
    // the test thread looks at the results.
    std::atomic<int> closes{0};
    std::atomic<bool> readOnOtherThread{false};
};

// Bytes in memory behind the four stream callbacks.
struct MemoryFile {
    explicit MemoryFile(std::string data) : bytes(std::move(data)) {}

    static void Close(void*) {}
    static uint64_t Length(void* user) { return static_cast<MemoryFile*>(user)->bytes.size(); }
    static uint32_t Read(void* buffer, uint32_t length, void* user)
    {
        MemoryFile* self = static_cast<MemoryFile*>(user);
        // Seek keeps position at or below the size, so the subtraction cannot wrap. With 40 bytes,
        // position 30 and length 16 this gives 10, and at the end it gives 0.
        const size_t n = std::min<size_t>(length, self->bytes.size() - self->position);
        self->bytes.copy(static_cast<char*>(buffer), n, self->position);
        self->position += n;
        return static_cast<uint32_t>(n);
    }
    static bool Seek(uint64_t offset, void* user)
    {
        MemoryFile* self = static_cast<MemoryFile*>(user);
        // An offset equal to the size is accepted; the next Read then returns 0.
        if (offset > self->bytes.size())
            return false;
        self->position = static_cast<size_t>(offset);
        return true;
    }
    static constexpr BASS_FILEPROCS kProcs = {Close, Length, Read, Seek};

    HSTREAM CreateStream(uint32_t flags = 0) { return BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, flags, &kProcs, this); }

    std::string bytes;
    size_t position = 0;
};
