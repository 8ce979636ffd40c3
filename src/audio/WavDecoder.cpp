/*
 * Walks a RIFF file's chunks to find the format and the samples, then serves the samples as
 * floats. Open needs the format chunk before the data chunk, because the frame size turns the
 * data's byte count into dataFrames_. Read and Rewind rely on frame_ and the file position moving
 * together, so nothing else may seek the file while the decoder is in use.
 */
#include "audio/WavDecoder.h"

#include "audio/BassAudio.h"
#include "audio/StreamFile.h"

#include <algorithm>
#include <cstring>

namespace audio {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr size_t kBlockFrames = 4096;

uint16_t Little16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t Little32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

std::unique_ptr<AudioDecoder> WavDecoder::Open(StreamFile& file, int& error)
{
    error = BASS_ERROR_FILEFORM;
    uint8_t riff[12];
    if (file.Read(riff, sizeof riff) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return nullptr;

    std::unique_ptr<WavDecoder> decoder(new WavDecoder(file));
    bool haveFormat = false;
    uint64_t chunkStart = sizeof riff;
    for (;;) {
        uint8_t header[8];
        if (!file.Seek(chunkStart) || file.Read(header, sizeof header) != sizeof header)
            return nullptr;  // the data chunk never came
        const uint32_t size = Little32(header + 4);
        const uint64_t body = chunkStart + sizeof header;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            uint8_t format[16];
            if (size < sizeof format || file.Read(format, sizeof format) != sizeof format)
                return nullptr;
            const uint16_t tag = Little16(format);
            const uint16_t channels = Little16(format + 2);
            const uint32_t rate = Little32(format + 4);
            const uint16_t blockAlign = Little16(format + 12);
            const uint16_t bits = Little16(format + 14);
            // blockAlign must match the packed frame size, for example 2 channels of 16 bits give
            // 4 bytes; Read relies on that when it steps through the samples.
            if (tag != kFormatPcm || channels < 1 || channels > 2 || rate < 1000 || rate > 384000 ||
                (bits != 8 && bits != 16) || blockAlign != channels * bits / 8)
                return nullptr;
            decoder->channels_ = channels;
            decoder->rate_ = rate;
            decoder->bytesPerSample_ = bits / 8;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat)
                return nullptr;
            // A size that runs past the file (a cut-off download, or the
            // streaming writers' placeholder) is taken as "up to the end".
            const uint64_t available = file.Length() > body ? file.Length() - body : 0;
            // With a length of 10044, a body at 44 and a size of 0xFFFFFFFF, 10000 bytes remain,
            // which is 2500 frames of 16-bit stereo. A trailing partial frame is dropped by the
            // division.
            const uint64_t bytes = std::min<uint64_t>(size, available);
            decoder->dataStart_ = body;
            decoder->dataFrames_ = bytes / (decoder->channels_ * decoder->bytesPerSample_);
            if (!decoder->Rewind()) {
                error = BASS_ERROR_FILEREAD;
                return nullptr;
            }
            error = BASS_OK;
            return decoder;
        }
        // A 5-byte body at 44 puts the next chunk at 50. The sum is 64 bits wide, so large sizes
        // move forward rather than wrap round to an earlier chunk.
        chunkStart = body + size + (size & 1);  // chunks are padded to even sizes
    }
}

size_t WavDecoder::Read(float* out, size_t frames)
{
    // At most 4096 frames a call, which bounds bytes_; callers that want more must call again.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>({frames, dataFrames_ - frame_, kBlockFrames}));
    if (wanted == 0)
        return 0;
    const size_t frameBytes = size_t(channels_) * bytesPerSample_;
    bytes_.resize(wanted * frameBytes);
    const size_t got = file_.Read(bytes_.data(), bytes_.size()) / frameBytes;
    const size_t samples = got * channels_;
    if (bytesPerSample_ == 2) {
        for (size_t i = 0; i < samples; ++i)
            out[i] = static_cast<int16_t>(Little16(&bytes_[2 * i])) * (1.0f / 32768.0f);
    } else {
        // Unsigned 8-bit samples are centred on 128, so 0 gives -1.0 and 255 gives about 0.992.
        for (size_t i = 0; i < samples; ++i)
            out[i] = (int(bytes_[i]) - 128) * (1.0f / 128.0f);
    }
    frame_ += got;
    if (got < wanted)
        frame_ = dataFrames_;  // a short read ends the data for good
    return got;
}

bool WavDecoder::Rewind()
{
    frame_ = 0;
    return file_.Seek(dataStart_);
}

}  // namespace audio
