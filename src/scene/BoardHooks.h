#pragma once
#include <string>

// What the game board and its input listener ask of the modules above the
// scene. Each is implemented by the module that owns the thing and handed
// over by the program's start-up; an absent one is simply not called.

// The search bar's calls beyond those of a widget (which the board makes
// through the widget itself).
class SearchBarControl {
public:
    virtual ~SearchBarControl() = default;
    // The font of the hidden-object list, by its TrueType font id.
    virtual void SetItemFont(const std::string& fontID) = 0;
    // Ends a hint that the hint button started.
    virtual void CancelHint() = 0;
    virtual void Release() = 0;
};

// The player profiles.
class BoardProfiles {
public:
    virtual ~BoardProfiles() = default;
    // The active player's last saved state file; empty without an active player.
    virtual std::string GetLastSavePath() const = 0;
    // The active player moves on to its next hidden-object group set; nothing
    // without an active player.
    virtual void MoveToNextHOGroup() = 0;
    // Writes the profiles and the current player's saved state.
    virtual void SaveProfiles() = 0;
};

// The physics of the current room, stepped once per frame.
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void Step(float seconds) = 0;
};
