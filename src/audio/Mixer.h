#pragma once
#include "audio/AudioStream.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace audio {

// Sums every playing stream into signed 16-bit frames. The output thread
// renders while the game's calls reach the streams; one lock serialises them,
// so a stream's file callbacks never run on two threads at once.
class Mixer {
public:
    Mixer(uint32_t rate, int channels);
    ~Mixer();  // frees the streams, closing their files

    uint32_t Rate() const { return rate_; }
    int Channels() const { return channels_; }

    uint32_t AddStream(std::unique_ptr<AudioStream> stream);

    // Runs `action` (AudioStream&) -> int on the stream under the lock and
    // returns its result; BASS_ERROR_HANDLE for an unknown handle.
    template <class Action>
    int WithStream(uint32_t handle, Action&& action)
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = streams_.find(handle);
        if (found == streams_.end())
            return BASS_ERROR_HANDLE;
        return action(*found->second);
    }

    // Mixes the next `frames` frames (interleaved, Channels() per frame).
    void Render(int16_t* out, size_t frames);

private:
    uint32_t rate_;
    int channels_;
    std::mutex lock_;
    std::map<uint32_t, std::unique_ptr<AudioStream>> streams_;
    uint32_t nextHandle_;
    std::vector<float> mix_;
};

}  // namespace audio
