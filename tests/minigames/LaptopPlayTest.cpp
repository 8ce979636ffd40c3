// The goldminer laptop on its sample map: the password row, the reels, the
// hook's drop and pull, marking, completion, and a game closed in the
// middle of a catch.
#include "minigames/CellarPlayFixture.h"

#include "minigames/LaptopPlay.h"
#include "minigames/LaptopRules.h"
#include "os/Random.h"

#include <climits>
#include <set>

namespace {

using ostrel::LaptopPlay;

const char* const kMap = "resources\\maps\\games\\2-Laptop-mini.xml";

class LaptopPlayTest : public CellarPlayFixture {
protected:
    LaptopPlayTest()
    {
        settings_.SetVal("MGLaptopTargetCount", 4);
        settings_.SetVal("MGLaptopReel1Speed", 100);
        settings_.SetVal("MGLaptopReel2Speed", -100);
    }

    void Open()
    {
        play_.Reset();
        play_.Load(kMap);
        play_.Show();
        play_.Fade(255);
    }
    void Frame()
    {
        Step([this](int x, int y) { play_.Update(x, y); });
    }
    void Frames(int count)
    {
        for (int k = 0; k < count; ++k)
            Frame();
    }
    // Frames until the hook is back up, at most `limit`.
    void UntilHookUp(int limit = 200)
    {
        for (int k = 0; k < limit && (play_.IsDropping() || play_.IsRising()); ++k)
            Frame();
    }
    // Puts the first item of the first reel right under the hook.
    LMapNode* ItemUnderHook()
    {
        for (int k = 0; k < 300 && play_.Reels().front().items.empty(); ++k)
            Frame();
        LMapNode* item = play_.Reels().front().items.front();
        item->SetPosition(play_.Slider()->Sprite().GetPosX(), play_.Reels().front().y, -1);
        return item;
    }

    LaptopPlay play_{setup_};
};

TEST_F(LaptopPlayTest, PasswordRowOfDistinctSymbolsCentredOnItsPlate)
{
    Open();
    ASSERT_TRUE(play_.IsPlayable());
    const std::vector<LMapNode*>& row = play_.PasswordRow();
    ASSERT_EQ(row.size(), 4u);
    std::set<std::string> names;
    std::vector<int> widths;
    for (const LMapNode* slot : row) {
        names.insert(slot->GetName());
        widths.push_back(44);
        EXPECT_EQ(slot->Sprite().GetPosY(), 628.0f);
        EXPECT_TRUE(slot->IsShown());
    }
    EXPECT_EQ(names.size(), 4u);
    const std::vector<float> xs = ostrel::PasswordSlotXs(512.0f, widths);
    for (std::size_t k = 0; k < row.size(); ++k)
        EXPECT_EQ(row[k]->Sprite().GetPosX(), xs[k]);
}

TEST_F(LaptopPlayTest, ReelsSpawnAtTheirEdgeAndItemsLeaveAtTheFarOne)
{
    Open();
    MoveMouse(10, 10);
    Frame();
    const auto& reels = play_.Reels();
    ASSERT_EQ(reels.size(), 4u);
    for (const LaptopPlay::Reel& reel : reels) {
        ASSERT_EQ(reel.items.size(), 1u);
        EXPECT_GE(reel.spawnDelay, 1.0f);
        EXPECT_LT(reel.spawnDelay, 3.0f);
    }
    EXPECT_NEAR(reels[0].items[0]->Sprite().GetPosX(), play_.FieldLeft(), 2.0f);
    EXPECT_NEAR(reels[1].items[0]->Sprite().GetPosX(), play_.FieldRight(), 2.0f);
    EXPECT_EQ(reels[0].items[0]->Sprite().GetPosY(), reels[0].y);

    // 720 pixels at 100 a second: the first item is gone after 7.2 seconds.
    LMapNode* first = reels[0].items[0];
    Frames(460);
    for (const LMapNode* item : play_.Reels()[0].items)
        EXPECT_NE(item, first);
    EXPECT_LE(play_.Reels()[0].items.size(), 8u);
}

TEST_F(LaptopPlayTest, ADropThatMissesComesBackEmpty)
{
    Open();
    MoveMouse(512, 300);
    Frame();
    // Nothing on the hook's way: the reels' first items are still at the edges.
    Click(512, 300);
    Frame();
    EXPECT_TRUE(play_.IsDropping());
    Click(700, 300);
    Frame();
    EXPECT_EQ(play_.Slider()->Sprite().GetPosX(), 512.0f) << "the slider waits for the hook";
    UntilHookUp();
    EXPECT_FALSE(play_.IsDropping() || play_.IsRising());
    EXPECT_EQ(heard_.Count("MGLaptopItemMiss"), 1);
    EXPECT_EQ(heard_.Count("MGLaptopItemTarget"), 0);
    EXPECT_EQ(play_.Hook()->Sprite().GetPosY(), play_.Slider()->Sprite().GetPosY());
}

TEST_F(LaptopPlayTest, ACatchOfAWantedSymbolMarksItsSlotAndAllMarkedCompletes)
{
    Open();
    MoveMouse(512, 300);
    Frame();
    for (std::size_t slot = 0; slot < play_.PasswordRow().size(); ++slot) {
        LMapNode* item = ItemUnderHook();
        const std::string name = play_.PasswordRow()[slot]->GetName();
        item->SetName(name);
        Click(512, 300);
        Frame();
        for (int k = 0; k < 60 && !play_.Caught(); ++k)
            Frame();
        ASSERT_EQ(play_.Caught(), item);
        EXPECT_TRUE(play_.IsRising());
        UntilHookUp();
        EXPECT_TRUE(play_.Marked()[slot]);
        EXPECT_EQ(play_.PasswordRow()[slot]->Sprite().GetTransparency(), 128);
        EXPECT_EQ(heard_.Count("MGLaptopCapture!"), int(slot) + 1);
        EXPECT_EQ(frame_.completes, slot + 1 == play_.PasswordRow().size() ? 1 : 0);
        Frames(120);
    }
    EXPECT_EQ(heard_.Count("MGLaptopItemTarget"), 4);
    // Completed: no more items come.
    std::size_t items = 0;
    for (const LaptopPlay::Reel& reel : play_.Reels())
        items += reel.items.size();
    Frames(300);
    std::size_t after = 0;
    for (const LaptopPlay::Reel& reel : play_.Reels())
        after += reel.items.size();
    EXPECT_LE(after, items);
}

// The skip accepted while the hook pulls up the last wanted symbol: the
// game is complete already, so bringing the symbol up completes nothing.
TEST_F(LaptopPlayTest, ASkipWhileTheLastSymbolRisesCompletesOnce)
{
    Open();
    MoveMouse(512, 300);
    Frame();
    const std::size_t slots = play_.PasswordRow().size();
    for (std::size_t slot = 0; slot < slots; ++slot) {
        ItemUnderHook()->SetName(play_.PasswordRow()[slot]->GetName());
        Click(512, 300);
        Frame();
        for (int k = 0; k < 60 && !play_.Caught(); ++k)
            Frame();
        ASSERT_TRUE(play_.IsRising());
        if (slot + 1 == slots)
            frame_.CompleteGame();  // the skip
        UntilHookUp();
        Frames(120);
    }
    EXPECT_EQ(frame_.completes, 1);
}

TEST_F(LaptopPlayTest, ASymbolNotAskedForMarksNothing)
{
    Open();
    MoveMouse(512, 300);
    Frame();
    ItemUnderHook()->SetName("none");
    Click(512, 300);
    Frame();
    UntilHookUp();
    EXPECT_EQ(heard_.Count("MGLaptopItemTarget"), 1);
    for (bool marked : play_.Marked())
        EXPECT_FALSE(marked);
    EXPECT_EQ(frame_.completes, 0);
}

// A player switch or a script hides the game while the hook pulls a symbol
// up: the frame resets the game, which clears its map. Opened again, the
// game starts clean and the next frames touch nothing of the old map.
TEST_F(LaptopPlayTest, ClosedMidCatchItReopensClean)
{
    Open();
    MoveMouse(512, 300);
    Frame();
    ItemUnderHook();
    Click(512, 300);
    Frame();
    for (int k = 0; k < 60 && !play_.Caught(); ++k)
        Frame();
    ASSERT_TRUE(play_.Caught());
    ASSERT_TRUE(play_.IsRising());

    Open();
    EXPECT_FALSE(play_.Caught());
    EXPECT_FALSE(play_.IsDropping());
    EXPECT_FALSE(play_.IsRising());
    Frames(30);
    EXPECT_EQ(play_.Hook()->Sprite().GetPosY(), play_.Slider()->Sprite().GetPosY());
    EXPECT_EQ(heard_.Count("MGLaptopItemTarget") + heard_.Count("MGLaptopItemMiss"), 0);
}

TEST_F(LaptopPlayTest, SettingsThatWouldBreakTheReelsAreReplaced)
{
    settings_.SetVal("MGLaptopItemsRespMinTime", 2000);
    settings_.SetVal("MGLaptopItemsRespMaxTime", 2000);
    settings_.SetVal("MGLaptopTargetCount", 20);
    settings_.SetVal("MGLaptopDropSpeed", 0);
    LogWatch log;
    Open();
    EXPECT_EQ(log.Count("!Warning: MGGoldminerLaptop: setting \"MGLaptopItemsRespMaxTime\" = 2000"), 1) << log.NewText();
    EXPECT_EQ(log.Count("!Warning: MGGoldminerLaptop: setting \"MGLaptopTargetCount\" = 20"), 1) << log.NewText();
    EXPECT_EQ(log.Count("!Warning: MGGoldminerLaptop: setting \"MGLaptopDropSpeed\" = 0"), 1) << log.NewText();
    // Every template's name once: the row cannot ask for more.
    EXPECT_EQ(play_.PasswordRow().size(), 8u);
    MoveMouse(10, 10);
    Frames(5);
    for (const LaptopPlay::Reel& reel : play_.Reels()) {
        EXPECT_GE(reel.spawnDelay, 1.0f);
        EXPECT_LT(reel.spawnDelay, 3.0f);
    }
}

// The percent is only compared with a draw's remainder by 100: 0 or less
// brings password symbols by chance alone, 100 or more always. Every value is
// kept as written.
TEST_F(LaptopPlayTest, EveryTargetPercentIsKeptWithoutAWarning)
{
    for (const int percent : {INT_MIN, -5, 0, 1, 100, 101, INT_MAX}) {
        SCOPED_TRACE(percent);
        settings_.SetVal("MGLaptopItemsTargetPercent", percent);
        LogWatch log;
        Open();
        EXPECT_EQ(log.Count("MGLaptopItemsTargetPercent"), 0) << log.NewText();
    }
}

TEST_F(LaptopPlayTest, AMapWithoutReelsOrSymbolsRefusesToStart)
{
    WriteTestFile("resources/maps/games/NoReels.xml",
                  "<map><nodes><node item_id=\"LP_Field\" file_surface=\"resources\\images\\games\\laptop\\field.png\""
                  " x=\"512\" y=\"392\" z=\"0\" layer=\"0\"/></nodes></map>");
    LogWatch log;
    play_.Load(std::string(TestFolder()) + "resources/maps/games/NoReels.xml");
    play_.Show();
    EXPECT_FALSE(play_.IsPlayable());
    EXPECT_EQ(log.Count("MGGoldminerLaptop: cannot start"), 1) << log.NewText();
    EXPECT_NE(log.NewText().find("LP_Button_Reel_1..4"), std::string::npos);
    Click(512, 300);
    Frames(3);
    EXPECT_TRUE(play_.Reels().empty());
}

}  // namespace
