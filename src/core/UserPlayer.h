#pragma once

// One player's profile: for now only the options start-up applies.
class UserPlayer {
public:
    bool IsFullScreen() const { return fullScreen_; }
    int GetMusicVolume() const { return musicVolume_; }
    // Applies the player's options (screen mode, volumes).
    void ApplyOptions() {}

private:
    bool fullScreen_ = false;
    int musicVolume_ = 75;
};
