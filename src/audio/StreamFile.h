#pragma once
#include "audio/BassAudio.h"

#include <cstddef>
#include <cstdint>

namespace audio {

// A stream's file as its four callbacks give it, with the position kept here
// so decoders can ask for relative seeks and the current offset.
class StreamFile {
public:
    StreamFile(const BASS_FILEPROCS& procs, void* user);
    // Calls the close callback once the stream owns the file.
    ~StreamFile();

    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    // Asks the length once and goes back to the start; false when the file
    // cannot be positioned.
    bool Open();
    // From here on the file is closed with the stream.
    void TakeOwnership() { owned_ = true; }

    size_t Read(void* buffer, size_t length);
    bool Seek(uint64_t offset);
    uint64_t Position() const { return position_; }
    uint64_t Length() const { return length_; }

private:
    BASS_FILEPROCS procs_;
    void* user_;
    uint64_t position_ = 0;
    uint64_t length_ = 0;
    bool owned_ = false;
};

}  // namespace audio
