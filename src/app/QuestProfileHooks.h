#pragma once
#include "core/PlayerProfileHooks.h"

class QUItemManager;

// What the player profiles ask of the quest: its running state written to
// the active player's file, and its hidden-object mode and group set.
class QuestProfileHooks : public PlayerGameStateSaver, public QuestHOItemGroup {
public:
    explicit QuestProfileHooks(QUItemManager& quest) : quest_(quest) {}

    bool SaveActiveState(const std::string& path) override;
    int GetHOMode() const override;
    std::string GetHOItemGroup() const override;
    // The active room's group set.
    void SetHOItemGroup(const std::string& group) override;

private:
    QUItemManager& quest_;
};
