#pragma once
#include "audio/AudioDecoder.h"

#include <vorbis/vorbisfile.h>

namespace audio {

// Ogg Vorbis through libvorbisfile, reading over the stream's file callbacks.
class VorbisDecoder : public AudioDecoder {
public:
    // Null with `error` set when the file is not a Vorbis stream of one or
    // two channels, or its headers are damaged.
    static std::unique_ptr<AudioDecoder> Open(StreamFile& file, int& error);
    ~VorbisDecoder() override;

    int Channels() const override { return channels_; }
    uint32_t Rate() const override { return rate_; }
    size_t Read(float* out, size_t frames) override;
    bool Rewind() override;

private:
    VorbisDecoder() = default;

    OggVorbis_File vorbis_{};
    bool opened_ = false;
    int channels_ = 0;
    uint32_t rate_ = 0;
};

}  // namespace audio
