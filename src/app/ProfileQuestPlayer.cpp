/*
 * Looks up the active player at each call, so a change of player takes effect at once. Diary pages
 * go to the manager instead of the player, since they must be kept even when nobody is active.
 */
#include "app/ProfileQuestPlayer.h"

#include "core/UserPlayersManager.h"

bool ProfileQuestPlayer::HasCurrentPlayer() const
{
    return players_.GetActivePlayer() != nullptr;
}

std::string ProfileQuestPlayer::GetHOGroupID() const
{
    const std::shared_ptr<UserPlayer> player = players_.GetActivePlayer();
    return player ? player->GetHOItemGroupID() : std::string();
}

void ProfileQuestPlayer::AddDiaryPage(const std::string& page)
{
    players_.AddActivePlayerDiaryPage(page);
}

void ProfileQuestPlayer::AddGeneralDiaryPage(const std::string& page)
{
    players_.AddDiaryPage(page);
}

void ProfileQuestPlayer::ResetProgress()
{
    if (const std::shared_ptr<UserPlayer> player = players_.GetActivePlayer())
        player->ResetProgress();
}
