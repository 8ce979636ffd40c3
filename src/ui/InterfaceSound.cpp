/*
 * Forwards the interface's sound calls to the sound manager, testing before each call that it
 * exists and is initialised, so a manager started later begins to play without a new adapter.
 */
#include "ui/InterfaceSound.h"

#include "core/SoundManager.h"

bool SoundManagerSound::Ready() const
{
    return manager_ && manager_->IsInitialised();
}

void SoundManagerSound::Play(const std::string& name, const std::string& channel)
{
    if (Ready())
        manager_->Play(name, channel);
}

void SoundManagerSound::PlayFromStart(const std::string& name, const std::string& channel)
{
    if (Ready())
        manager_->PlayFromStart(name, channel);
}

void SoundManagerSound::Stop(const std::string& name, const std::string& channel)
{
    if (Ready())
        manager_->Stop(name, channel);
}

bool SoundManagerSound::IsPlaying(const std::string& name, const std::string& channel) const
{
    // Ready() comes first because the manager may be null; an unready one counts as not playing.
    return Ready() && manager_->IsPlaying(name, channel);
}
