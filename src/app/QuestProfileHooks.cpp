#include "app/QuestProfileHooks.h"

#include "scene/QUItemManager.h"

bool QuestProfileHooks::SaveActiveState(const std::string& path)
{
    // A failed write keeps the old file and is logged by the quest.
    return quest_.SaveActiveState(path);
}

int QuestProfileHooks::GetHOMode() const
{
    return quest_.GetHOMode();
}

std::string QuestProfileHooks::GetHOItemGroup() const
{
    return quest_.GetActiveHOGroupSetID();
}

void QuestProfileHooks::SetHOItemGroup(const std::string& group)
{
    quest_.SelectHOGroupSet("", group);
}
