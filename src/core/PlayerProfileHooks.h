#pragma once
#include <string>

// What the player profiles ask of the modules above core. Each is implemented
// by the module that owns the thing and handed over by the program's start-up
// (UserPlayersManager::Connect); an absent one is simply not called. Tests use
// recording fakes.

// The quest manager's running game state, written to the current player's own
// file whenever the profiles are saved.
class PlayerGameStateSaver {
public:
    virtual ~PlayerGameStateSaver() = default;
    // Writes the state to `path`, a full path in the per-user folder; false
    // when it could not be written.
    virtual bool SaveActiveState(const std::string& path) = 0;
};

// The quest manager's hidden-object mode and current item group, which a new
// game moves on together with the player's own group.
class QuestHOItemGroup {
public:
    virtual ~QuestHOItemGroup() = default;
    virtual int GetHOMode() const = 0;
    virtual std::string GetHOItemGroup() const = 0;
    virtual void SetHOItemGroup(const std::string& group) = 0;
};

// The search bar, told of every diary page a player gains.
class DiaryPageListener {
public:
    virtual ~DiaryPageListener() = default;
    virtual void OnDiaryPageAdded(const std::string& pageId) = 0;
};

// Whoever tells the player that a save of the profiles or of their game
// failed: the log alone is not enough, the player would lose progress unaware.
class PlayerSaveFailureListener {
public:
    virtual ~PlayerSaveFailureListener() = default;
    virtual void OnPlayerSaveFailed() = 0;
};

struct PlayerProfileHooks {
    PlayerGameStateSaver* gameState = nullptr;
    QuestHOItemGroup* hoItemGroup = nullptr;
    DiaryPageListener* diaryPages = nullptr;
    PlayerSaveFailureListener* saveFailures = nullptr;
};
