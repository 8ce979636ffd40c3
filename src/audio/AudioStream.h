#pragma once
#include "audio/AudioDecoder.h"
#include "audio/StreamFile.h"

#include <memory>
#include <vector>

namespace audio {

// One playing stream: its file and decoder, its play state, loop flag and
// volume with a running slide, and the conversion of its frames to the
// mixer's rate and channel count (linear interpolation when the rates differ).
// Not locked: the mixer serialises every call.
class AudioStream {
public:
    AudioStream(std::unique_ptr<StreamFile> file, std::unique_ptr<AudioDecoder> decoder, uint32_t outputRate);

    // Error codes of BassAudio.h.
    int Play(bool restart);
    int Stop();
    int Pause();
    uint32_t ActiveState() const;

    uint32_t Flags() const { return flags_; }
    void SetFlags(uint32_t flags, uint32_t mask);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    void SlideVolume(float target, uint64_t frames);

    // Adds `frames` output frames of `channels` (1 or 2) into `mix`. A stream
    // that is not playing adds nothing; its slide runs on all the same.
    void MixInto(float* mix, size_t frames, int channels);

private:
    enum class State { Stopped, Playing, Paused };

    // Stereo frames at the file's rate, wrapping at the end while looping.
    size_t ReadSource(float* stereo, size_t frames);
    // Stereo frames at the output rate; fewer than asked once the data ends.
    size_t Produce(float* stereo, size_t frames);
    size_t ProduceResampled(float* stereo, size_t frames);
    bool NextSourceFrame(float* frame);
    bool Restart();
    void StepSlide(size_t frames);

    std::unique_ptr<StreamFile> file_;
    std::unique_ptr<AudioDecoder> decoder_;
    uint32_t outputRate_;
    State state_ = State::Stopped;
    bool ended_ = false;  // played to the end without looping
    uint32_t flags_ = 0;

    float volume_ = 1.0f;
    float slideTarget_ = 1.0f;
    float slideStep_ = 0.0f;
    uint64_t slideLeft_ = 0;  // frames until the slide reaches its target

    // Resampling: the two source frames around the position, and where
    // between them the next output frame lies.
    bool primed_ = false;
    float previous_[2] = {};
    float next_[2] = {};
    double phase_ = 0.0;
    double step_ = 1.0;
    std::vector<float> sourceBlock_;
    size_t sourceUsed_ = 0;
    size_t sourceCount_ = 0;

    std::vector<float> decoded_;
    std::vector<float> produced_;
};

}  // namespace audio
