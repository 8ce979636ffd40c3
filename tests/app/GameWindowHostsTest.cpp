#include "app/GameWindowHosts.h"
#include "scene/support/BoardWorld.h"

#include <gtest/gtest.h>

namespace {

// The main menu asks the running game to drop the item in hand: its
// picture leaves the cursor and its records no longer pass the source gate.
TEST(GameWindowHostsTest, OpeningTheMenuDropsTheItemInHand)
{
    BoardWorld world;
    world.Start();
    QUItemManager& quest = *world.quest;
    ASSERT_TRUE(quest.AddInventoryItem("key", nullptr));
    ASSERT_TRUE(quest.SetActiveInventoryItem("key"));
    GameWindowHosts hosts(
        {*world.board, quest, *world.gui, world.engine.resources, world.sound, world.timers, *world.searchBar});
    hosts.DropActiveItem();
    EXPECT_FALSE(quest.GetInventory().HasActive());
    EXPECT_TRUE(quest.GetInventory().Contains("key"));
}

}  // namespace
