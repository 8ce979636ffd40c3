/*
 * Implements the BASS calls over one process-wide mixer, with an optional output device that pulls
 * from it. BASS_Init has to succeed before the stream and channel calls can work; a new stream is
 * opened, matched to a decoder and handed to the mixer, which returns the handle. The channel
 * calls then go through OnStream, which runs a small action on the stream behind the handle, and
 * Report stores the resulting code for the calling thread. Without a device, RenderOffline drives
 * the mixer instead.
 */
#include "audio/BassAudio.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioDevice.h"
#include "audio/AudioStream.h"
#include "audio/Mixer.h"
#include "audio/OfflineRender.h"
#include "audio/StreamFile.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr uint32_t kDefaultBufferMs = 500;
constexpr uint32_t kMinBufferMs = 10;
constexpr uint32_t kMaxBufferMs = 5000;
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;

struct Library {
    std::unique_ptr<audio::Mixer> mixer;
    std::unique_ptr<audio::AudioDevice> device;  // none on BASS_DEVICE_NOSOUND
    uint32_t flags = 0;
    uint32_t bufferMs = kDefaultBufferMs;
};

// Never destroyed: streams close their files through the game's reader,
// which must not be gone by then. BASS_Free is the orderly end.
Library& TheLibrary()
{
    static Library* library = new Library;
    return *library;
}

// One code per thread, so a failing call on one thread does not change what another reads back.
thread_local int lastError = BASS_OK;

bool Report(int code)
{
    lastError = code;
    return code == BASS_OK;
}

// Without a mixer the action never runs, so the slide action may use library.mixer without a check
// of its own.
template <class Action>
int OnStream(uint32_t handle, Action&& action)
{
    Library& library = TheLibrary();
    if (!library.mixer)
        return BASS_ERROR_INIT;
    return library.mixer->WithStream(handle, std::forward<Action>(action));
}

}  // namespace

bool BASS_Init(int device, uint32_t frequency, uint32_t flags, void* window, const void* guid)
{
    Library& library = TheLibrary();
    if (library.mixer)
        return Report(BASS_ERROR_ALREADY);
    if (device != BASS_DEVICE_DEFAULT && device != BASS_DEVICE_NOSOUND && device != 1)
        return Report(BASS_ERROR_DEVICE);
    if (frequency < kMinRate || frequency > kMaxRate)
        return Report(BASS_ERROR_FORMAT);
    // Built in locals first: the library changes only once the output is open, so a failed start
    // leaves it as it was and BASS_Init can be called again.
    auto mixer = std::make_unique<audio::Mixer>(frequency, (flags & BASS_DEVICE_MONO) ? 1 : 2);
    std::unique_ptr<audio::AudioDevice> output;
    if (device != BASS_DEVICE_NOSOUND) {
        output = audio::AudioDevice::Open(*mixer);
        if (!output)
            return Report(BASS_ERROR_DEVICE);
    }
    // Moving the pointer does not move the mixer itself, so the address the device's callback
    // holds stays valid.
    library.mixer = std::move(mixer);
    library.device = std::move(output);
    library.flags = flags;
    return Report(BASS_OK);
}

bool BASS_Free()
{
    Library& library = TheLibrary();
    if (!library.mixer)
        return Report(BASS_ERROR_INIT);
    library.device.reset();  // the output thread stops before the streams go
    library.mixer.reset();
    library.flags = 0;
    library.bufferMs = kDefaultBufferMs;
    return Report(BASS_OK);
}

bool BASS_SetConfig(uint32_t option, uint32_t value)
{
    if (option != BASS_CONFIG_BUFFER)
        return Report(BASS_ERROR_ILLTYPE);
    // Kept for the caller to read back; the output's latency is the device's
    // own short buffer.
    TheLibrary().bufferMs = std::clamp(value, kMinBufferMs, kMaxBufferMs);
    return Report(BASS_OK);
}

uint32_t BASS_GetConfig(uint32_t option)
{
    if (option != BASS_CONFIG_BUFFER) {
        Report(BASS_ERROR_ILLTYPE);
        return static_cast<uint32_t>(-1);
    }
    Report(BASS_OK);
    return TheLibrary().bufferMs;
}

bool BASS_Set3DFactors(float distance, float rolloff, float doppler)
{
    const Library& library = TheLibrary();
    if (!library.mixer)
        return Report(BASS_ERROR_INIT);
    if (!(library.flags & BASS_DEVICE_3D))
        return Report(BASS_ERROR_NO3D);
    return Report(BASS_OK);
}

void BASS_Apply3D()
{
    Report(TheLibrary().mixer ? BASS_OK : BASS_ERROR_INIT);
}

HSTREAM BASS_StreamCreateFileUser(uint32_t system, uint32_t flags, const BASS_FILEPROCS* procs, void* user)
{
    Library& library = TheLibrary();
    if (!library.mixer) {
        Report(BASS_ERROR_INIT);
        return 0;
    }
    if (system != STREAMFILE_NOBUFFER || !procs || !procs->length || !procs->read || !procs->seek) {
        Report(BASS_ERROR_ILLPARAM);
        return 0;
    }
    auto file = std::make_unique<audio::StreamFile>(*procs, user);
    if (!file->Open()) {
        Report(BASS_ERROR_FILEREAD);
        return 0;
    }
    int error = BASS_OK;
    std::unique_ptr<audio::AudioDecoder> decoder = audio::OpenDecoder(*file, error);
    if (!decoder) {
        Report(error);
        return 0;
    }
    // Only from here on does the stream close the caller's file. Earlier returns destroy the
    // StreamFile without that, so a failed call leaves the file with the caller.
    file->TakeOwnership();
    // The decoder refers to the StreamFile object, whose address stays the same when its owning
    // pointer moves.
    auto stream = std::make_unique<audio::AudioStream>(std::move(file), std::move(decoder), library.mixer->Rate());
    stream->SetFlags(flags, BASS_SAMPLE_LOOP);
    const HSTREAM handle = library.mixer->AddStream(std::move(stream));
    Report(BASS_OK);
    return handle;
}

bool BASS_ChannelPlay(uint32_t handle, bool restart)
{
    return Report(OnStream(handle, [&](audio::AudioStream& stream) { return stream.Play(restart); }));
}

bool BASS_ChannelStop(uint32_t handle)
{
    return Report(OnStream(handle, [](audio::AudioStream& stream) { return stream.Stop(); }));
}

bool BASS_ChannelPause(uint32_t handle)
{
    return Report(OnStream(handle, [](audio::AudioStream& stream) { return stream.Pause(); }));
}

uint32_t BASS_ChannelIsActive(uint32_t handle)
{
    // A bad handle or a missing mixer reads as stopped; the error code tells it from a stream that
    // really is stopped.
    uint32_t state = BASS_ACTIVE_STOPPED;
    Report(OnStream(handle, [&](audio::AudioStream& stream) {
        state = stream.ActiveState();
        return BASS_OK;
    }));
    return state;
}

uint32_t BASS_ChannelFlags(uint32_t handle, uint32_t flags, uint32_t mask)
{
    uint32_t result = 0;
    // A mask of 0 changes nothing, which makes this the way to read the flags.
    if (!Report(OnStream(handle, [&](audio::AudioStream& stream) {
            stream.SetFlags(flags, mask);
            result = stream.Flags();
            return BASS_OK;
        })))
        return static_cast<uint32_t>(-1);
    return result;
}

bool BASS_ChannelSetAttribute(uint32_t handle, uint32_t attribute, float value)
{
    return Report(OnStream(handle, [&](audio::AudioStream& stream) {
        if (attribute != BASS_ATTRIB_VOL)
            return BASS_ERROR_ILLTYPE;
        // NaN has to be caught here, since clamping would let it through.
        if (std::isnan(value))
            return BASS_ERROR_ILLPARAM;
        stream.SetVolume(value);
        return BASS_OK;
    }));
}

bool BASS_ChannelSlideAttribute(uint32_t handle, uint32_t attribute, float value, uint32_t time)
{
    const Library& library = TheLibrary();
    return Report(OnStream(handle, [&](audio::AudioStream& stream) {
        if (attribute != BASS_ATTRIB_VOL)
            return BASS_ERROR_ILLTYPE;
        if (std::isnan(value))
            return BASS_ERROR_ILLPARAM;
        // Milliseconds become mixer frames: 500 ms at 44100 Hz is 22050. The 64-bit product
        // matters, as 100 s at that rate is 4,410,000,000 before the division, more than 32 bits
        // hold. A time of 0 sets the volume at once.
        stream.SlideVolume(value, uint64_t(time) * library.mixer->Rate() / 1000);
        return BASS_OK;
    }));
}

bool BASS_ChannelGetAttribute(uint32_t handle, uint32_t attribute, float* value)
{
    return Report(OnStream(handle, [&](audio::AudioStream& stream) {
        if (attribute != BASS_ATTRIB_VOL)
            return BASS_ERROR_ILLTYPE;
        if (!value)
            return BASS_ERROR_ILLPARAM;
        *value = stream.Volume();
        return BASS_OK;
    }));
}

int BASS_ErrorGetCode()
{
    return lastError;
}

namespace audio {

bool RenderOffline(int16_t* out, size_t frames)
{
    Library& library = TheLibrary();
    // With a device open, its own thread already renders from the mixer; a second reader would
    // take frames away from the output.
    if (!library.mixer || library.device)
        return false;
    library.mixer->Render(out, frames);
    return true;
}

}  // namespace audio
