#pragma once
#include "scene/BoardHooks.h"

class BaseResources;
class UserPlayersManager;

// The game board's view of the player profiles: the active player's saved
// game, its next hidden-object group set, and saving.
class PlayerBoardProfiles : public BoardProfiles {
public:
    PlayerBoardProfiles(UserPlayersManager& players, BaseResources& resources)
        : players_(players), resources_(resources)
    {
    }

    // Empty also when the saved file has gone: the game then starts afresh
    // instead of failing to load.
    std::string GetLastSavePath() const override;
    void MoveToNextHOGroup() override;
    void SaveProfiles() override;

private:
    UserPlayersManager& players_;
    BaseResources& resources_;
};
