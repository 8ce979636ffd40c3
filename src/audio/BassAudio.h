#pragma once
#include <cstdint>

// The audio library's calls as the game makes them: one output device, one
// mixer, streams decoded from file callbacks. Every call sets the calling
// thread's error code (BASS_ErrorGetCode): BASS_OK on success, one of the
// codes below otherwise.

using HSTREAM = uint32_t;  // a stream handle; 0 is never a valid handle

// Error codes, all of them.
constexpr int BASS_OK = 0;
constexpr int BASS_ERROR_HANDLE = 5;      // no stream with that handle
constexpr int BASS_ERROR_FORMAT = 6;      // output rate or channel layout the mixer cannot take
constexpr int BASS_ERROR_INIT = 8;        // BASS_Init has not succeeded
constexpr int BASS_ERROR_ALREADY = 14;    // already started, or already paused
constexpr int BASS_ERROR_ILLTYPE = 19;    // attribute the stream does not have
constexpr int BASS_ERROR_ILLPARAM = 20;   // an argument out of its range
constexpr int BASS_ERROR_NO3D = 21;       // 3-D call on a device started without 3-D
constexpr int BASS_ERROR_DEVICE = 23;     // no such device, or the audio output cannot be opened
constexpr int BASS_ERROR_NOPLAY = 24;     // pausing a stream that is not playing
constexpr int BASS_ERROR_FILEREAD = 40;   // the stream's file could not be read or positioned
constexpr int BASS_ERROR_FILEFORM = 41;   // the file is damaged or not a supported format

// BASS_Init devices and flags.
constexpr int BASS_DEVICE_DEFAULT = -1;  // the system's output
constexpr int BASS_DEVICE_NOSOUND = 0;   // no output: the mixer runs only through audio::RenderOffline
constexpr uint32_t BASS_DEVICE_MONO = 2;
constexpr uint32_t BASS_DEVICE_3D = 4;

// BASS_SetConfig / BASS_GetConfig options.
constexpr uint32_t BASS_CONFIG_BUFFER = 0;  // playback buffer length in milliseconds

// BASS_StreamCreateFileUser file systems.
constexpr uint32_t STREAMFILE_NOBUFFER = 0;  // the file is read as the mixer needs the data

// Channel flags (BASS_ChannelFlags).
constexpr uint32_t BASS_SAMPLE_LOOP = 4;

// Channel attributes.
constexpr uint32_t BASS_ATTRIB_VOL = 2;  // 0.0 to 1.0

// BASS_ChannelIsActive results.
constexpr uint32_t BASS_ACTIVE_STOPPED = 0;
constexpr uint32_t BASS_ACTIVE_PLAYING = 1;
constexpr uint32_t BASS_ACTIVE_PAUSED = 3;

// The four file callbacks of a user stream. The mixer calls them from its own
// thread (and from the caller's thread on a restart), never two at once for
// one stream. `close` is called when the stream is freed; when
// BASS_StreamCreateFileUser fails it is not called and the file stays the
// caller's.
using FILECLOSEPROC = void (*)(void* user);
using FILELENPROC = uint64_t (*)(void* user);
using FILEREADPROC = uint32_t (*)(void* buffer, uint32_t length, void* user);
using FILESEEKPROC = bool (*)(uint64_t offset, void* user);

struct BASS_FILEPROCS {
    FILECLOSEPROC close;
    FILELENPROC length;
    FILEREADPROC read;
    FILESEEKPROC seek;
};

// Starts the output. `device` is BASS_DEVICE_DEFAULT (or 1, the same output)
// or BASS_DEVICE_NOSOUND; `window` is accepted and unused.
bool BASS_Init(int device, uint32_t frequency, uint32_t flags, void* window, const void* guid);
bool BASS_Free();

bool BASS_SetConfig(uint32_t option, uint32_t value);
uint32_t BASS_GetConfig(uint32_t option);  // (uint32_t)-1 for an unknown option

// 3-D positioning is accepted and has no audible effect: the game only sets
// the neutral factors.
bool BASS_Set3DFactors(float distance, float rolloff, float doppler);
void BASS_Apply3D();

// Ogg Vorbis or PCM WAV (8 or 16 bit, mono or stereo) read through `procs`.
// 0 on failure.
HSTREAM BASS_StreamCreateFileUser(uint32_t system, uint32_t flags, const BASS_FILEPROCS* procs, void* user);

// Without restart a stopped stream goes on from where it stopped, a paused
// one resumes, a playing one is left alone and one that has played to its
// end starts again.
bool BASS_ChannelPlay(uint32_t handle, bool restart);
bool BASS_ChannelStop(uint32_t handle);
bool BASS_ChannelPause(uint32_t handle);
uint32_t BASS_ChannelIsActive(uint32_t handle);
// Sets the bits of `mask` to those of `flags`; the new flags, or (uint32_t)-1.
uint32_t BASS_ChannelFlags(uint32_t handle, uint32_t flags, uint32_t mask);
bool BASS_ChannelSetAttribute(uint32_t handle, uint32_t attribute, float value);
// Moves the attribute in a straight line to `value` over `time` milliseconds
// of mixer time; a new set or slide replaces a running slide.
bool BASS_ChannelSlideAttribute(uint32_t handle, uint32_t attribute, float value, uint32_t time);
bool BASS_ChannelGetAttribute(uint32_t handle, uint32_t attribute, float* value);

int BASS_ErrorGetCode();
