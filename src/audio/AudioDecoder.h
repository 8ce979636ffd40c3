#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace audio {

class StreamFile;

// Turns a stream's file into float samples in [-1, 1], interleaved.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;

    virtual int Channels() const = 0;   // 1 or 2
    virtual uint32_t Rate() const = 0;  // frames per second of the file

    // Up to `frames` frames into `out`; 0 at the end of the data or when the
    // file can no longer be read.
    virtual size_t Read(float* out, size_t frames) = 0;
    // Back to the first frame; false when the file cannot be positioned.
    virtual bool Rewind() = 0;
};

// The decoder for the file's format, judged by its first bytes (Ogg Vorbis or
// PCM WAV); null, with `error` set to a BASS error code, when the file is
// damaged, unsupported or unreadable. The decoder reads `file`, which must
// outlive it.
std::unique_ptr<AudioDecoder> OpenDecoder(StreamFile& file, int& error);

}  // namespace audio
