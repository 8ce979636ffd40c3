/*
 * Covers the hidden-object search at two levels. The first tests work on plain group sets: marking
 * items, counting open groups and building the list. The fixture tests then enter a room of a
 * QuestWorld and follow the same rules through the manager, which decides what is pickable and
 * starts the fade, particles and tasks of a find. Those effects finish in Update, so the tests
 * call it, and where time matters advance the engine clock, before they look at the result.
 */
#include "scene/HiddenObjectSearch.h"
#include "support/QuestWorld.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using W = QuestWorld;

HOItemGroup Group(const std::string& name, const wchar_t* text, std::vector<std::pair<std::string, bool>> items,
                  bool inventory = false)
{
    HOItemGroup group;
    group.name = name;
    group.text = text;
    group.inventory = inventory;
    for (const auto& [id, toInventory] : items)
        group.items[id] = HOItem{id, toInventory, false};
    // The count starts at the number of distinct item ids, so a group without items starts at 0.
    group.count = static_cast<int32_t>(group.items.size());
    return group;
}

HOItemGroupSet Set()
{
    HOItemGroupSet set;
    // This group has no items and stands for itself: it is found by its own name, "cup".
    set["cup"] = Group("cup", L"Cup", {}, true);
    set["tools"] = Group("tools", L"Tools", {{"awl", false}, {"file", true}, {"pliers", false}});
    return set;
}

TEST(HiddenObjectSearchTest, MarkingFindsEachItemOnce)
{
    HOItemGroupSet set = Set();
    struct Step {
        const char* item;
        HOFindResult result;
    };
    // The steps share one set, so order matters: a second "awl" or "cup" is no longer wanted.
    // "file" goes to the inventory by its item flag, "cup" by its group flag.
    const Step steps[] = {
        {"awl", HOFindResult::kFound},       {"awl", HOFindResult::kNotWanted}, {"file", HOFindResult::kToInventory},
        {"cup", HOFindResult::kToInventory}, {"cup", HOFindResult::kNotWanted}, {"stone", HOFindResult::kNotWanted},
    };
    for (const Step& step : steps)
        EXPECT_EQ(MarkHOItemFound(set, step.item), step.result) << step.item;
    EXPECT_FALSE(set["tools"].done);
    EXPECT_EQ(CountOpenHOGroups(set), 1);
    // The result follows the order of groups and then of item ids, not the order of finding, which
    // was awl, file, cup.
    EXPECT_EQ(GetFoundHOItems(set), (std::vector<std::string>{"cup", "awl", "file"}));
    EXPECT_EQ(MarkHOItemFound(set, "pliers"), HOFindResult::kFound);
    EXPECT_TRUE(set["tools"].done);
    EXPECT_EQ(CountOpenHOGroups(set), 0);

    // A reset restores the count to 3 and clears the found marks, so the set can be searched
    // again.
    ResetHOGroups(set);
    EXPECT_EQ(set["tools"].count, 3);
    EXPECT_TRUE(GetFoundHOItems(set).empty());
}

TEST(HiddenObjectSearchTest, ListShowsItemsStillToFind)
{
    HOItemGroupSet set = Set();
    MarkHOItemFound(set, "awl");
    const std::vector<HOListEntry> list = BuildHOList(set);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text, L"Cup");
    EXPECT_TRUE(list[0].inventory);
    // Three items less the found "awl" leaves 2. The cup entry has no items and shows no number.
    EXPECT_EQ(list[1].text, L"Tools (2)");
    EXPECT_FALSE(list[1].done);
}

class HiddenObjectSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each scene test starts in this room, so a test that changes what is read on entry must
        // enter again.
        world.manager->EnterRoom("Cellar");
        world.manager->SetCountersEnabled(true);
    }

    QuestWorld world;
};

TEST_F(HiddenObjectSceneTest, OnlyTheChosenSetIsPickable)
{
    EXPECT_EQ(world.manager->GetActiveHOGroupSetID(), "1");
    EXPECT_TRUE(world.scene.Find("cup")->pickable);
    EXPECT_TRUE(world.scene.Find("coin")->pickable);
    // "vase" is an item of set 1 and the group of set 2: set 1 wins.
    EXPECT_TRUE(world.scene.Find("vase")->pickable);
    // Choosing a set also withdraws the previous one: "cup" and "ring" stop being pickable while
    // "vase", the group of set 2, stays so.
    world.manager->SelectHOGroupSet("", "2");
    EXPECT_FALSE(world.scene.Find("cup")->pickable);
    EXPECT_FALSE(world.scene.Find("ring")->pickable);
    EXPECT_TRUE(world.scene.Find("vase")->pickable);
    // With an ID that matches no set here, the old choice is not kept and even "vase" is refused.
    world.manager->SelectHOGroupSet("", "9");
    EXPECT_FALSE(world.scene.Find("vase")->pickable);
}

TEST_F(HiddenObjectSceneTest, ThePlayersGroupSetIsTakenOnEnteringARoom)
{
    // Set before the second EnterRoom, since the player's set is read on entry.
    world.hooks.hoGroupID = "2";
    world.manager->EnterRoom("Cellar");
    EXPECT_EQ(world.manager->GetActiveHOGroupSetID(), "2");
    ASSERT_EQ(world.manager->GetHOList().size(), 1u);
    EXPECT_EQ(world.manager->GetHOList()[0].name, "vase");
    EXPECT_FALSE(world.scene.Find("cup")->pickable);
}

TEST_F(HiddenObjectSceneTest, FindingFadesTheNodeAndFillsTheInventory)
{
    world.manager->ClickItem("coin");
    FakeNode& coin = *world.scene.Find("coin");
    EXPECT_EQ(coin.z, 1000);
    // The item counts as invisible at once, although its node is still shown until the fade ends.
    EXPECT_FALSE(world.manager->FindItem("coin")->NodeVisible);
    EXPECT_TRUE(world.manager->GetInventory().Contains("coin"));
    // Helper names are built from the item id: the particle node adds "HOfound_part" and the fade
    // counter "HOfound".
    const FakeNode* sparkle = world.scene.Find("coinHOfound_part");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FLOAT_EQ(sparkle->x, 100);
    EXPECT_TRUE(sparkle->emitting);
    ASSERT_NE(world.manager->GetCounters().Find("coinHOfound"), nullptr);
    EXPECT_EQ(world.manager->GetHOList()[0].text, L" (2)");  // "coins": no text table here

    // The fade runs "HOItemHideFadeSpeed" units, then hides the node, puts
    // the item in its "invent" state and saves.
    world.manager->Update();
    // One Update runs before the clock jumps by 2100 and one after it; the second sees the fade
    // finished and removes the counter.
    EngineClock::Advance(2100);
    world.manager->Update();
    EXPECT_FALSE(coin.shown);
    EXPECT_EQ(world.manager->GetCounters().Find("coinHOfound"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(world.SavePath()));

    world.manager->ClickItem("coin");  // found before: nothing
    EXPECT_EQ(world.manager->GetCounters().Find("coinHOfound"), nullptr);
}

TEST_F(HiddenObjectSceneTest, AllFindRunsOnceWhenEveryGroupIsDone)
{
    world.manager->LoadActiveState(QUItemManager::kActiveStateFile, true, "Cellar", "currentPlayer");
    for (const char* id : {"cup", "coin", "ring"})
        world.manager->RunTasks({W::Q("HOItemFound", id)}, true, false);
    // Three of the four finds are made, so "vase" keeps its group open and the closing task must
    // not run yet.
    world.manager->Update();
    EXPECT_EQ(world.hooks.Count("Say all_found|show_say|all_found|1"), 0);
    world.manager->RunTasks({W::Q("HOItemFound", "vase")}, true, false);
    world.manager->Update();
    // The second Update shows that the finished state does not start the task again: the count
    // stays at 1.
    world.manager->Update();
    EXPECT_EQ(world.hooks.Count("Say all_found|show_say|all_found|1"), 1);
}

TEST_F(HiddenObjectSceneTest, HintParticleGoesToTheAskedItem)
{
    world.manager->SetHOHintItem("ring");
    world.manager->SetHOHintItem("cup");  // one at a time
    world.manager->Update();
    ASSERT_NE(world.scene.Find("ringHOhint"), nullptr);
    EXPECT_EQ(world.scene.Find("cupHOhint"), nullptr);
    EXPECT_EQ(world.scene.Find("ringHOhint")->loop, 0);
}

}  // namespace
