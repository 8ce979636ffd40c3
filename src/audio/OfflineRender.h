#pragma once
#include <cstddef>
#include <cstdint>

namespace audio {

// Mixes the next `frames` frames into `out` without an output device: after
// BASS_Init on BASS_DEVICE_NOSOUND the mixer advances only through this call,
// so tests and benchmarks see exactly what a device would have been sent.
// `out` takes frames x channels samples (1 channel after BASS_DEVICE_MONO,
// else 2). False, leaving `out` untouched, unless started on
// BASS_DEVICE_NOSOUND.
bool RenderOffline(int16_t* out, size_t frames);

}  // namespace audio
