#pragma once
#include <string>

class SoundManager;

// The sounds the interface plays, by name and channel.
class InterfaceSound {
public:
    virtual ~InterfaceSound() = default;
    // Plays on unless it plays already.
    virtual void Play(const std::string& name, const std::string& channel) = 0;
    virtual void PlayFromStart(const std::string& name, const std::string& channel) = 0;
    virtual void Stop(const std::string& name, const std::string& channel) = 0;
    virtual bool IsPlaying(const std::string& name, const std::string& channel) const = 0;
};

// The sound manager's sounds; nothing plays while it is not started.
class SoundManagerSound : public InterfaceSound {
public:
    explicit SoundManagerSound(SoundManager* manager) : manager_(manager) {}

    void Play(const std::string& name, const std::string& channel) override;
    void PlayFromStart(const std::string& name, const std::string& channel) override;
    void Stop(const std::string& name, const std::string& channel) override;
    bool IsPlaying(const std::string& name, const std::string& channel) const override;

private:
    bool Ready() const;

    SoundManager* manager_;
};
