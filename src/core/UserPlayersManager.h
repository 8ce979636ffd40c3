#pragma once
#include "core/UserPlayer.h"

#include <string>

// The player profiles kept in "users.xml" of the per-user folder. For now
// it holds no players: loading and saving keep nothing yet.
class UserPlayersManager {
public:
    // Created on first use; loaded at start-up and saved at shutdown by the
    // resource manager; it ends with the process.
    static UserPlayersManager* Instance();

    void Load(const std::string& userFolder) {}
    void Save(const std::string& userFolder) {}

    // The active player, else the default player; none while there are none.
    UserPlayer* GetCurrentPlayer() { return nullptr; }
};
