/*
 * Asks for the active player anew at each call; with none, the path is empty and the group stays
 * as it is, while saving goes ahead regardless.
 */
#include "app/PlayerBoardProfiles.h"

#include "core/BaseResources.h"
#include "core/UserPlayersManager.h"

std::string PlayerBoardProfiles::GetLastSavePath() const
{
    const std::shared_ptr<UserPlayer> player = players_.GetActivePlayer();
    return player && player->HasSavedGame() ? player->GetLastSave() : std::string();
}

void PlayerBoardProfiles::MoveToNextHOGroup()
{
    if (const std::shared_ptr<UserPlayer> player = players_.GetActivePlayer())
        player->NextHOItemGroup();
}

void PlayerBoardProfiles::SaveProfiles()
{
    resources_.SaveUsers();
}
