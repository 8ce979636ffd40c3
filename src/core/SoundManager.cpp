/*
 * Loads the sounds named in an XML list as BASS streams that read through the archive reader, then
 * drives them singly or a channel at a time. Init comes first: LoadSoundsList and the calls that
 * play, stop, fade or loop return kNotInitialised until it has set initialised_. LoadSoundsList
 * passes each listed element to LoadSound, which fills channels_, the two-level map behind all
 * later look-ups. Calls for one sound find its stream with GetSound; those for a channel mostly go
 * through ForEachSound. BASS meanwhile pulls the file data through the four callbacks.
 */
#include "core/SoundManager.h"

#include "core/DebugLog.h"
#include "core/PakInterface.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kBufferMs = 200;

// The stream's file callbacks: the user pointer is the stream's own handle
// from the archive reader. They run on the mixer's thread; the reader is
// read-only by then and each handle belongs to one stream.
void CloseSoundFile(void* user)
{
    GetPakInterface()->Close(static_cast<PakFile*>(user));
}

uint64_t SoundFileLength(void* user)
{
    // The length is the position after a seek to the end, so the handle is left there and the next
    // read depends on a seek before it. A negative Tell becomes 0, as the cast would turn -1 into
    // an enormous length.
    PakFile* file = static_cast<PakFile*>(user);
    PakInterface* reader = GetPakInterface();
    reader->Seek(file, 0, SEEK_END);
    const long end = reader->Tell(file);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

uint32_t ReadSoundFile(void* buffer, uint32_t length, void* user)
{
    // An item size of 1 lets BASS's byte count serve as the item count.
    return static_cast<uint32_t>(GetPakInterface()->Read(buffer, 1, length, static_cast<PakFile*>(user)));
}

bool SeekSoundFile(uint64_t offset, void* user)
{
    // Where long has 32 bits, an offset of 3000000000 would turn negative in the cast below; it is
    // refused instead.
    if (offset > static_cast<uint64_t>(LONG_MAX))
        return false;
    return GetPakInterface()->Seek(static_cast<PakFile*>(user), static_cast<long>(offset), SEEK_SET) == 0;
}

// Filled by position, so the order must stay close, length, read, seek.
const BASS_FILEPROCS kSoundFileProcs = {CloseSoundFile, SoundFileLength, ReadSoundFile, SeekSoundFile};

uint32_t SlideTime(int milliseconds)
{
    // A negative duration becomes 0, an immediate change; cast as it is, -1 would mean a slide of
    // 4294967295 ms, about 49 days.
    return static_cast<uint32_t>(std::max(milliseconds, 0));
}

// The library's code after a call that reported `succeeded`.
int Outcome(bool succeeded)
{
    // The argument is evaluated before this body runs, so the code read here belongs to the
    // caller's BASS call; another BASS call in between would replace it.
    return succeeded ? 0 : BASS_ErrorGetCode();
}

}  // namespace

SoundManager* SoundManager::Instance()
{
    static SoundManager* manager = new SoundManager;
    return manager;
}

int SoundManager::Init(void* window)
{
    const bool with3D = BASS_Init(BASS_DEVICE_DEFAULT, kOutputRate, BASS_DEVICE_MONO | BASS_DEVICE_3D, window, nullptr);
    // The second attempt runs only when the first failed, so the error returned is that of the
    // plain device.
    if (!with3D && !BASS_Init(BASS_DEVICE_DEFAULT, kOutputRate, 0, window, nullptr))
        return BASS_ErrorGetCode();
    if (with3D) {
        if (!BASS_Set3DFactors(1.0f, 1.0f, 1.0f))
            return BASS_ErrorGetCode();
        // BASS holds 3-D changes back until they are applied.
        BASS_Apply3D();
    }
    initialised_ = true;
    // The buffer length affects only streams created afterwards, so it must be set before any
    // sound is loaded.
    BASS_SetConfig(BASS_CONFIG_BUFFER, kBufferMs);
    return BASS_ErrorGetCode();
}

int SoundManager::LoadSoundsList()
{
    if (!initialised_)
        return kNotInitialised;
    TiXmlDocument document;
    if (!LoadXmlDocument(document, kSoundsListPath))
        return kListNotLoaded;
    const TiXmlElement* root = document.FirstChildElement("SoundsList");
    // A missing root also ends up as a null channel, so the one check below covers both cases.
    const TiXmlElement* firstChannel = root ? root->FirstChildElement("Channel") : nullptr;
    if (!firstChannel)
        return kListEmpty;

    // Becomes 0 at the first sound element, even one that fails to load: a list of three sounds
    // with one unreadable file gives 0 and one warning. Only channels without any sound keep
    // kListEmpty.
    int result = kListEmpty;
    // From the first `Channel` (and the first `Sound` of each) on, every
    // following element is taken, whatever its name.
    ForEachElementFrom(firstChannel, nullptr, [&](const TiXmlElement& channel) {
        const std::string channelName = XmlTextAttribute(&channel, "Name");
        ForEachElementFrom(channel.FirstChildElement("Sound"), nullptr, [&](const TiXmlElement& sound) {
            const std::string file = XmlTextAttribute(&sound, "File");
            if (LoadSound(file, XmlTextAttribute(&sound, "Name"), channelName) != 0)
                DebugLog::Instance()->Warning("Sound Manager: Loading failed:\"" + file);
            result = 0;
        });
    });
    return result;
}

int SoundManager::LoadSound(const std::string& file, const std::string& name, const std::string& channel)
{
    // Checked before anything is opened, because storing over an existing entry would lose the
    // handle of its stream.
    if (GetSound(name, channel))
        return kNameTaken;
    PakFile* handle = PakFOpen(file, "rb");
    if (!handle)
        return kFileNotOpened;
    GetPakInterface()->Seek(handle, 0, SEEK_SET);
    // The last argument is the user pointer the callbacks receive. Once the stream exists it owns
    // the file, and CloseSoundFile closes it when the stream is freed.
    const HSTREAM stream = BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, 0, &kSoundFileProcs, handle);
    if (!stream) {
        // The library keeps no file it could not use.
        const int error = BASS_ErrorGetCode();
        PakFClose(handle);
        return error;
    }
    // The channel entry is created with its first loaded sound, so a channel whose sounds all
    // failed is unknown later and gives kNoChannel.
    channels_[channel][name] = Sound{stream, file};
    return 0;
}

HSTREAM SoundManager::GetSound(const std::string& name, const std::string& channel) const
{
    auto sounds = channels_.find(channel);
    if (sounds == channels_.end())
        return 0;
    auto sound = sounds->second.find(name);
    // 0 is no valid BASS handle, so callers pass the result on unchecked and an unknown sound
    // comes back as BASS's own handle error.
    return sound == sounds->second.end() ? 0 : sound->second.stream;
}

bool SoundManager::IsPlaying(const std::string& name, const std::string& channel) const
{
    // For an unknown sound BASS reports handle 0 as stopped, which makes this false.
    return initialised_ && BASS_ChannelIsActive(GetSound(name, channel)) == BASS_ACTIVE_PLAYING;
}

int SoundManager::Play(const std::string& name, const std::string& channel)
{
    if (!initialised_)
        return kNotInitialised;
    // Without the restart flag a paused sound goes on from where it was; PlayFromStart sets the
    // flag to rewind.
    return Outcome(BASS_ChannelPlay(GetSound(name, channel), false));
}

int SoundManager::PlayFromStart(const std::string& name, const std::string& channel)
{
    if (!initialised_)
        return kNotInitialised;
    return Outcome(BASS_ChannelPlay(GetSound(name, channel), true));
}

int SoundManager::Stop(const std::string& name, const std::string& channel)
{
    if (!initialised_)
        return kNotInitialised;
    return Outcome(BASS_ChannelStop(GetSound(name, channel)));
}

int SoundManager::FadeIn(const std::string& name, const std::string& channel, int milliseconds, float volume)
{
    if (!initialised_)
        return kNotInitialised;
    const HSTREAM stream = GetSound(name, channel);
    // The slide starts from the current volume, so it is set to silence first. Playback is not
    // started here; that takes a separate Play.
    if (!BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.0f))
        return BASS_ErrorGetCode();
    return Outcome(BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOL, volume, SlideTime(milliseconds)));
}

int SoundManager::FadeOut(const std::string& name, const std::string& channel, int milliseconds)
{
    if (!initialised_)
        return kNotInitialised;
    // Only the volume moves: a playing sound runs on silently after the fade until it is stopped.
    return Outcome(BASS_ChannelSlideAttribute(GetSound(name, channel), BASS_ATTRIB_VOL, 0.0f, SlideTime(milliseconds)));
}

int SoundManager::SetLoop(const std::string& name, const std::string& channel, bool on)
{
    if (!initialised_)
        return kNotInitialised;
    // The third argument is the mask of flags to change, so the stream's other flags stay as they
    // are. The call returns the new flags, where 0 is a valid result, hence the error code is
    // asked for instead.
    BASS_ChannelFlags(GetSound(name, channel), on ? BASS_SAMPLE_LOOP : 0, BASS_SAMPLE_LOOP);
    return BASS_ErrorGetCode();
}

template <class Call>
int SoundManager::ForEachSound(const std::string& channel, Call&& call)
{
    if (!initialised_)
        return kNotInitialised;
    auto sounds = channels_.find(channel);
    if (sounds == channels_.end())
        return kNoChannel;
    for (const auto& entry : sounds->second) {
        // Sounds visited before the failure keep their change: if the second of three fails, the
        // first is changed and the third is untouched.
        if (!call(entry.second.stream))
            return BASS_ErrorGetCode();
    }
    return 0;
}

int SoundManager::PlayChannel(const std::string& channel)
{
    return ForEachSound(channel, [](HSTREAM stream) { return BASS_ChannelPlay(stream, false); });
}

int SoundManager::PlayChannelFromStart(const std::string& channel)
{
    return ForEachSound(channel, [](HSTREAM stream) { return BASS_ChannelPlay(stream, true); });
}

int SoundManager::ResumeChannel(const std::string& channel)
{
    return ForEachSound(channel, [](HSTREAM stream) {
        // A sound that is not paused counts as success without a call, so stopped sounds stay
        // stopped and the walk goes on.
        return BASS_ChannelIsActive(stream) != BASS_ACTIVE_PAUSED || BASS_ChannelPlay(stream, false);
    });
}

int SoundManager::PauseChannel(const std::string& channel)
{
    return ForEachSound(channel, [](HSTREAM stream) {
        // BASS refuses to pause a stream that is not playing; skipping those keeps one silent
        // sound from ending the walk.
        return BASS_ChannelIsActive(stream) != BASS_ACTIVE_PLAYING || BASS_ChannelPause(stream);
    });
}

int SoundManager::StopChannel(const std::string& channel)
{
    return ForEachSound(channel, [](HSTREAM stream) { return BASS_ChannelStop(stream); });
}

int SoundManager::FadeInChannel(const std::string& channel, float volume, int milliseconds)
{
    return ForEachSound(channel, [&](HSTREAM stream) {
        // A failed volume change skips the slide, so the error ForEachSound reads is still that of
        // the first failure.
        return BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.0f) &&
               BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOL, volume, SlideTime(milliseconds));
    });
}

int SoundManager::FadeOutChannel(const std::string& channel, int milliseconds)
{
    return ForEachSound(channel, [&](HSTREAM stream) {
        return BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOL, 0.0f, SlideTime(milliseconds));
    });
}

int SoundManager::SetChannelVolume(float volume, const std::string& channel)
{
    return ForEachSound(channel, [&](HSTREAM stream) { return BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, volume); });
}

int SoundManager::SetChannelLoop(bool on, const std::string& channel)
{
    // The new flags may well be 0 (loop cleared): only the library's failure
    // value stops the walk.
    return ForEachSound(channel, [&](HSTREAM stream) {
        return BASS_ChannelFlags(stream, on ? BASS_SAMPLE_LOOP : 0, BASS_SAMPLE_LOOP) != static_cast<uint32_t>(-1);
    });
}

float SoundManager::GetChannelVolume(const std::string& channel)
{
    if (!initialised_)
        return 0.0f;
    auto sounds = channels_.find(channel);
    if (sounds == channels_.end() || sounds->second.empty())
        return -1.0f;
    float volume = 0.0f;
    // One stream answers for the whole channel; after a FadeIn or FadeOut of a single sound the
    // others may have a different volume.
    if (!BASS_ChannelGetAttribute(sounds->second.begin()->second.stream, BASS_ATTRIB_VOL, &volume))
        return -1.0f;
    return volume;
}
