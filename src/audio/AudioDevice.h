#pragma once
#include <cstdint>
#include <memory>

namespace audio {

class Mixer;

// The system's sound output through SDL audio, fed by the mixer on SDL's
// audio thread.
class AudioDevice {
public:
    // Null when SDL has no audio output here (no driver, no device).
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer);
    ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice() = default;
    static void Fill(void* mixer, uint8_t* stream, int length);
};

}  // namespace audio
