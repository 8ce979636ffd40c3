#pragma once
#include "audio/AudioDecoder.h"

#include <vector>

namespace audio {

// RIFF WAVE files holding plain PCM: 8-bit unsigned or 16-bit signed
// little-endian samples, one or two channels.
class WavDecoder : public AudioDecoder {
public:
    // Reads the header chunks; null with `error` set when the file is not
    // such a WAV file.
    static std::unique_ptr<AudioDecoder> Open(StreamFile& file, int& error);

    int Channels() const override { return channels_; }
    uint32_t Rate() const override { return rate_; }
    size_t Read(float* out, size_t frames) override;
    bool Rewind() override;

private:
    explicit WavDecoder(StreamFile& file) : file_(file) {}

    StreamFile& file_;
    int channels_ = 0;
    uint32_t rate_ = 0;
    int bytesPerSample_ = 0;
    uint64_t dataStart_ = 0;
    uint64_t dataFrames_ = 0;
    uint64_t frame_ = 0;  // next frame to read
    std::vector<uint8_t> bytes_;
};

}  // namespace audio
