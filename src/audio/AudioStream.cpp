/*
 * Turns decoded source frames into stereo at the output rate and adds them, scaled by a volume
 * that may be sliding, into the mixer's buffer. MixInto pulls each block through Produce, which
 * reads straight from ReadSource when the rates match and otherwise interpolates between frames
 * that NextSourceFrame takes from a read-ahead block. A block that comes back short means the data
 * has ended, and MixInto then stops the stream. Play rewinds through Restart after such an end,
 * while a plain stop keeps the position and the read-ahead.
 */
#include "audio/AudioStream.h"

#include "audio/BassAudio.h"

#include <algorithm>
#include <cstring>

namespace audio {

namespace {

constexpr size_t kBlockFrames = 1024;

float ClampVolume(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// The step is source frames per output frame, so 22050 Hz into 44100 Hz gives 0.5. It reads the
// member decoder_, already initialised by then, because the parameter has been moved from.
AudioStream::AudioStream(std::unique_ptr<StreamFile> file, std::unique_ptr<AudioDecoder> decoder, uint32_t outputRate)
    : file_(std::move(file)),
      decoder_(std::move(decoder)),
      outputRate_(outputRate),
      step_(double(decoder_->Rate()) / outputRate)
{
}

int AudioStream::Play(bool restart)
{
    // A failed rewind leaves the stream marked as ended, so the next Play tries to rewind again
    // even without restart.
    if ((restart || ended_) && !Restart()) {
        state_ = State::Stopped;
        ended_ = true;
        return BASS_ERROR_FILEREAD;
    }
    state_ = State::Playing;
    return BASS_OK;
}

int AudioStream::Stop()
{
    state_ = State::Stopped;
    return BASS_OK;
}

int AudioStream::Pause()
{
    if (state_ == State::Paused)
        return BASS_ERROR_ALREADY;
    if (state_ != State::Playing)
        return BASS_ERROR_NOPLAY;
    state_ = State::Paused;
    return BASS_OK;
}

uint32_t AudioStream::ActiveState() const
{
    switch (state_) {
    case State::Playing:
        return BASS_ACTIVE_PLAYING;
    case State::Paused:
        return BASS_ACTIVE_PAUSED;
    case State::Stopped:
        break;
    }
    return BASS_ACTIVE_STOPPED;
}

void AudioStream::SetFlags(uint32_t flags, uint32_t mask)
{
    const uint32_t changed = mask & BASS_SAMPLE_LOOP;  // the one flag a stream has
    flags_ = (flags_ & ~changed) | (flags & changed);
}

void AudioStream::SetVolume(float volume)
{
    volume_ = ClampVolume(volume);
    slideLeft_ = 0;
}

void AudioStream::SlideVolume(float target, uint64_t frames)
{
    if (frames == 0) {
        SetVolume(target);
        return;
    }
    slideTarget_ = ClampVolume(target);
    slideLeft_ = frames;
    // From volume 1.0 to 0.5 over 1000 frames the step is -0.0005; after 400 frames the volume is
    // about 0.8 with 600 left.
    slideStep_ = static_cast<float>((double(slideTarget_) - volume_) / double(frames));
}

void AudioStream::StepSlide(size_t frames)
{
    if (slideLeft_ == 0)
        return;
    if (frames >= slideLeft_) {
        // The last step lands on the target itself, so rounding gathered over many small additions
        // does not remain.
        volume_ = slideTarget_;
        slideLeft_ = 0;
    } else {
        volume_ += slideStep_ * static_cast<float>(frames);
        slideLeft_ -= frames;
    }
}

void AudioStream::MixInto(float* mix, size_t frames, int channels)
{
    if (state_ != State::Playing) {
        StepSlide(frames);
        return;
    }
    // Source frames are stereo at this stage even for mono output, hence two floats a frame.
    produced_.resize(frames * 2);
    const size_t made = Produce(produced_.data(), frames);
    const float* source = produced_.data();
    if (slideLeft_ == 0) {
        const float gain = volume_;
        if (channels == 2) {
            for (size_t i = 0; i < made * 2; ++i)
                mix[i] += source[i] * gain;
        } else {
            for (size_t i = 0; i < made; ++i)
                mix[i] += (source[2 * i] + source[2 * i + 1]) * (0.5f * gain);
        }
    } else {
        // During a slide the gain changes from frame to frame, so a fade has no steps at block
        // edges.
        for (size_t i = 0; i < made; ++i) {
            const float gain = volume_;
            if (channels == 2) {
                mix[2 * i] += source[2 * i] * gain;
                mix[2 * i + 1] += source[2 * i + 1] * gain;
            } else {
                mix[i] += (source[2 * i] + source[2 * i + 1]) * (0.5f * gain);
            }
            StepSlide(1);
        }
    }
    // Frames past the end of the data still count as slide time, as they do for a silent stream.
    StepSlide(frames - made);
    if (made < frames) {
        state_ = State::Stopped;
        ended_ = true;
    }
}

size_t AudioStream::Produce(float* stereo, size_t frames)
{
    if (decoder_->Rate() == outputRate_)
        return ReadSource(stereo, frames);
    return ProduceResampled(stereo, frames);
}

size_t AudioStream::ReadSource(float* stereo, size_t frames)
{
    const int channels = decoder_->Channels();
    size_t got = 0;
    bool justRewound = false;
    while (got < frames) {
        const size_t wanted = std::min(frames - got, kBlockFrames);
        decoded_.resize(wanted * channels);
        const size_t n = decoder_->Read(decoded_.data(), wanted);
        if (n == 0) {
            // An empty file would wrap forever: one rewind without data ends it.
            if (!(flags_ & BASS_SAMPLE_LOOP) || justRewound || !decoder_->Rewind())
                break;
            justRewound = true;
            continue;
        }
        justRewound = false;
        float* out = stereo + 2 * got;
        if (channels == 2) {
            std::memcpy(out, decoded_.data(), n * 2 * sizeof(float));
        } else {
            for (size_t i = 0; i < n; ++i)
                out[2 * i] = out[2 * i + 1] = decoded_[i];
        }
        got += n;
    }
    return got;
}

bool AudioStream::NextSourceFrame(float* frame)
{
    if (sourceUsed_ == sourceCount_) {
        sourceBlock_.resize(kBlockFrames * 2);
        sourceCount_ = ReadSource(sourceBlock_.data(), kBlockFrames);
        sourceUsed_ = 0;
        if (sourceCount_ == 0)
            return false;
    }
    frame[0] = sourceBlock_[2 * sourceUsed_];
    frame[1] = sourceBlock_[2 * sourceUsed_ + 1];
    ++sourceUsed_;
    return true;
}

size_t AudioStream::ProduceResampled(float* stereo, size_t frames)
{
    if (!primed_) {
        if (!NextSourceFrame(previous_) || !NextSourceFrame(next_))
            return 0;
        primed_ = true;
        phase_ = 0.0;
    }
    for (size_t i = 0; i < frames; ++i) {
        // At step 0.5 the phases run 0, 0.5, then 1.0, which shifts one source frame and falls
        // back to 0. At step 2 each output frame after the first shifts two.
        while (phase_ >= 1.0) {
            previous_[0] = next_[0];
            previous_[1] = next_[1];
            if (!NextSourceFrame(next_))
                return i;
            phase_ -= 1.0;
        }
        const float t = static_cast<float>(phase_);
        stereo[2 * i] = previous_[0] + (next_[0] - previous_[0]) * t;
        stereo[2 * i + 1] = previous_[1] + (next_[1] - previous_[1]) * t;
        phase_ += step_;
    }
    return frames;
}

bool AudioStream::Restart()
{
    ended_ = false;
    primed_ = false;
    phase_ = 0.0;
    // Drops the read-ahead too; otherwise up to 1024 old frames would play before the rewound
    // data.
    sourceUsed_ = sourceCount_ = 0;
    return decoder_->Rewind();
}

}  // namespace audio
