#pragma once
#include "audio/BassAudio.h"

#include <map>
#include <string>

// Every sound of the game: one audio stream per sound, loaded from the sound
// list and addressed by its name within its channel ("Music", "Sound",
// "Voice", "Menu"). Channels are played, paused, faded and given a volume as
// a whole. Operations return 0 on success, one of the codes below, or the
// audio library's error code after the call that failed.
class SoundManager {
public:
    static constexpr int kNotInitialised = 1;
    static constexpr int kNameTaken = 46;
    static constexpr int kListNotLoaded = 47;
    static constexpr int kListEmpty = 48;
    static constexpr int kNoChannel = 49;
    static constexpr int kFileNotOpened = 50;

    static constexpr const char* kSoundsListPath = "resources/music/SoundsList.xml";

    // The process's manager, created on first use and never destroyed; the
    // audio library itself is released with BASS_Free at shutdown.
    static SoundManager* Instance();

    // Tests make their own; only one may be initialised at a time, as the
    // audio library has one device.
    SoundManager() = default;

    // Starts the audio library for the window: mono and 3-D first, plainly
    // when that fails.
    int Init(void* window);
    bool IsInitialised() const { return initialised_; }

    // Reads "resources/music/SoundsList.xml" (through the archive when it
    // holds it) and loads every sound in it.
    int LoadSoundsList();

    // Opens `file` through the archive reader and makes a stream over it; the
    // file stays open as long as the stream lives.
    int LoadSound(const std::string& file, const std::string& name, const std::string& channel);

    // 0 when the channel or the name is unknown.
    HSTREAM GetSound(const std::string& name, const std::string& channel) const;
    // True while the sound plays (not paused, not stopped or ended).
    bool IsPlaying(const std::string& name, const std::string& channel) const;

    int Play(const std::string& name, const std::string& channel);
    int PlayFromStart(const std::string& name, const std::string& channel);
    int Stop(const std::string& name, const std::string& channel);
    int FadeIn(const std::string& name, const std::string& channel, int milliseconds, float volume);
    int FadeOut(const std::string& name, const std::string& channel, int milliseconds);
    int SetLoop(const std::string& name, const std::string& channel, bool on);

    // Each visits the channel's sounds in name order and stops at the first
    // failing call.
    int PlayChannel(const std::string& channel);
    int PlayChannelFromStart(const std::string& channel);
    int ResumeChannel(const std::string& channel);  // only the paused sounds
    int PauseChannel(const std::string& channel);   // only the playing sounds
    int StopChannel(const std::string& channel);
    int FadeInChannel(const std::string& channel, float volume, int milliseconds);
    int FadeOutChannel(const std::string& channel, int milliseconds);
    int SetChannelVolume(float volume, const std::string& channel);
    int SetChannelLoop(bool on, const std::string& channel);
    // The volume of the channel's first sound; 0.0 when not initialised,
    // -1.0 for an unknown or empty channel or when the library fails.
    float GetChannelVolume(const std::string& channel);

private:
    struct Sound {
        HSTREAM stream = 0;
        std::string file;
    };
    using Channel = std::map<std::string, Sound>;

    // Runs `call` (HSTREAM) -> bool on each sound of the channel in name
    // order; the library's code of the first call that fails, else 0.
    template <class Call>
    int ForEachSound(const std::string& channel, Call&& call);

    bool initialised_ = false;
    std::map<std::string, Channel> channels_;
};
