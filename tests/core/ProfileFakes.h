/*
 * Records the calls that arrive through the profile hook interfaces, so that a test can set the
 * answers beforehand and check the arguments or counts afterwards. The records only grow: a fake
 * used for several steps still holds those of the earlier ones.
 */
#pragma once
#include "core/PlayerProfileHooks.h"

#include <string>
#include <vector>

// Recording stand-ins for the quest manager, the search bar and the interface
// that the player profiles call.
class FakeGameStateSaver : public PlayerGameStateSaver {
public:
    bool SaveActiveState(const std::string& path) override
    {
        paths.push_back(path);
        return writes;
    }
    std::vector<std::string> paths;
    // The answer of SaveActiveState; false plays a failed save, whose path is recorded all the
    // same.
    bool writes = true;
};

class FakeQuestHOItemGroup : public QuestHOItemGroup {
public:
    int GetHOMode() const override { return mode; }
    std::string GetHOItemGroup() const override { return group; }
    void SetHOItemGroup(const std::string& value) override
    {
        group = value;
        sets.push_back(value);
    }
    int mode = 0;
    std::string group = "1";
    // The values passed to SetHOItemGroup in call order, repeats included.
    std::vector<std::string> sets;
};

class FakeDiaryPageListener : public DiaryPageListener {
public:
    void OnDiaryPageAdded(const std::string& pageId) override { added.push_back(pageId); }
    std::vector<std::string> added;
};

class FakeSaveFailureListener : public PlayerSaveFailureListener {
public:
    void OnPlayerSaveFailed() override { ++told; }
    int told = 0;
};
