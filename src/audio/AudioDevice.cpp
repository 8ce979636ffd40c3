#include "audio/AudioDevice.h"

#include "audio/Mixer.h"

#include <SDL.h>

namespace audio {

namespace {

constexpr Uint16 kDeviceFrames = 1024;  // about 23 ms at 44.1 kHz

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(mixer.Rate());
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(mixer.Channels());
    wanted.samples = kDeviceFrames;
    wanted.callback = Fill;
    wanted.userdata = &mixer;
    // No "obtained" format asked for: SDL converts to the device's own format itself.
    if (SDL_OpenAudio(&wanted, nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudio(0);
    return std::unique_ptr<AudioDevice>(new AudioDevice);
}

AudioDevice::~AudioDevice()
{
    SDL_CloseAudio();  // waits for the audio thread to leave the mixer
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Fill(void* mixer, uint8_t* stream, int length)
{
    Mixer* target = static_cast<Mixer*>(mixer);
    const size_t frameBytes = sizeof(int16_t) * target->Channels();
    target->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / frameBytes);
}

}  // namespace audio
