/*
 * Mixes the streams into 16-bit output: Render lets each stream add into one shared float buffer,
 * a chunk at a time, then converts the sums. The same lock guards registration, rendering and
 * teardown, so the stream map cannot change in mid-chunk.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr size_t kChunkFrames = 1024;
// Handles start high so that small integers (0, 1, a count) are never one.
constexpr uint32_t kFirstHandle = 0x10000;

// Rounds before clamping, so 1.0 becomes 32768 and then 32767, while -1.0 fits exactly as -32768;
// sums beyond full scale saturate instead of wrapping.
int16_t ToSample(float value)
{
    const float scaled = std::nearbyint(value * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

Mixer::Mixer(uint32_t rate, int channels) : rate_(rate), channels_(channels), nextHandle_(kFirstHandle) {}

Mixer::~Mixer()
{
    std::lock_guard<std::mutex> guard(lock_);
    streams_.clear();
}

uint32_t Mixer::AddStream(std::unique_ptr<AudioStream> stream)
{
    std::lock_guard<std::mutex> guard(lock_);
    const uint32_t handle = nextHandle_++;
    streams_[handle] = std::move(stream);
    return handle;
}

void Mixer::Render(int16_t* out, size_t frames)
{
    std::lock_guard<std::mutex> guard(lock_);
    while (frames > 0) {
        const size_t chunk = std::min(frames, kChunkFrames);
        mix_.assign(chunk * channels_, 0.0f);
        for (auto& entry : streams_)
            entry.second->MixInto(mix_.data(), chunk, channels_);
        for (float value : mix_)
            *out++ = ToSample(value);
        frames -= chunk;
    }
}

}  // namespace audio
