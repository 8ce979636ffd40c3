#include "core/XmlDocument.h"
#include "os/ProgramFolder.h"
#include "scene/ItemFileReader.h"
#include "scene/NaturalCubicSpline.h"
#include "scene/RoomMapList.h"
#include "scene/TaskListReader.h"
#include "support/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The sample game's first chapter, read from the repository's resources.
class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        os::SetProgramFolder(OSTREL_SOURCE_DIR);
        list_.Load("resources\\quitem\\RoomMapList.xml");
    }
    void TearDown() override { os::SetProgramFolder(TestFolder()); }

    RoomMapList list_;
    LogWatch log_;
};

TEST_F(SampleDataTest, RoomsItemsAndGroupsLoadCleanly)
{
    const auto& rooms = list_.GetRooms();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(list_.GetFirstRoomID(), "Workshop");
    EXPECT_EQ(list_.GetRoomBackID("Attic"), "Workshop");
    EXPECT_FALSE(list_.GetRoomTasks("Workshop", "enterRoom").empty());
    EXPECT_FALSE(list_.GetRoomTasks("Attic", "allFind").empty());

    QuestItemTables tables;
    for (const auto& [id, room] : rooms)
        ReadItemFile(tables, room.itemFile, id);
    EXPECT_GE(tables.items.size(), 10u);
    for (const auto& [id, item] : tables.items) {
        SCOPED_TRACE(id);
        // Every state an item starts in is one it defines.
        if (item.initialClickState != QUItem::kNoState) {
            EXPECT_FALSE(item.GetClickTasks("").empty());
        }
        if (item.initialOverState != QUItem::kNoState || !item.overStates.empty()) {
            EXPECT_EQ(item.overStates.count(item.initialOverState), 1u);
        }
    }
    const HOItemGroupSet& set = tables.hoGroups.at("Attic").at("1");
    EXPECT_EQ(set.size(), 3u);
    for (const auto& [name, group] : set) {
        for (const auto& [itemID, hoItem] : group.items)
            EXPECT_EQ(tables.items.at(itemID).initialClickState, QUItem::kHOItemState) << itemID;
        if (group.items.empty()) {
            EXPECT_EQ(tables.items.at(name).initialClickState, QUItem::kHOItemState) << name;
        }
    }
    EXPECT_EQ(log_.Count("!Warning"), 0) << log_.NewText();
}

TEST_F(SampleDataTest, CounterFileHoldsASplinePath)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadXmlDocument(document, list_.GetRoom("Workshop").itemCountersFile));
    const TiXmlElement* counters = document.FirstChildElement("Counters");
    ASSERT_NE(counters, nullptr);
    int splines = 0;
    for (const TiXmlElement* counter = counters->FirstChildElement(); counter;
         counter = counter->NextSiblingElement()) {
        const CounterTaskGroups groups = ReadCounterTaskGroups(counter->FirstChildElement("Tasks"));
        EXPECT_EQ(groups.count("task"), 1u) << counter->Value();
        if (const TiXmlElement* element = counter->FirstChildElement("NCSpline")) {
            NaturalCubicSpline spline;
            spline.Load(element);
            EXPECT_GT(spline.GetLength(), 100.0f);
            EXPECT_EQ(spline.GetPointAt(0.0f), spline.GetControlPoint(0));
            ++splines;
        }
    }
    EXPECT_EQ(splines, 2);  // the finch's flight and the hatch lid
    EXPECT_EQ(log_.Count("!Warning"), 0) << log_.NewText();
}

}  // namespace
