#pragma once
#include "scene/QuestHooks.h"

class UserPlayersManager;

// The quest's view of the active player's profile; the quest's calls do
// nothing while no player is active, but a diary page is kept for the first
// player made.
class ProfileQuestPlayer : public QuestPlayer {
public:
    explicit ProfileQuestPlayer(UserPlayersManager& players) : players_(players) {}

    bool HasCurrentPlayer() const override;
    std::string GetHOGroupID() const override;
    void AddDiaryPage(const std::string& page) override;
    // Every player, those made later in this run included, gets the page.
    void AddGeneralDiaryPage(const std::string& page) override;
    void ResetProgress() override;

private:
    UserPlayersManager& players_;
};
