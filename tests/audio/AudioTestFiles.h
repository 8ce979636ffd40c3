#pragma once
#include "audio/BassAudio.h"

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
    ~CallbackFile()
    {
        if (file)
            std::fclose(file);
    }

    static void Close(void* user) { ++static_cast<CallbackFile*>(user)->closes; }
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
    std::atomic<int> closes{0};
    std::atomic<bool> readOnOtherThread{false};
};
