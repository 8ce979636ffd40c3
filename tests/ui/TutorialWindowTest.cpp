// The tutorial window: who sees it, its pages and start button, arrows at
// the room's objects, clicks through its holes, and skipping it.
#include "ScreensFixture.h"

#include "scene/LMap.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/WidgetTutorial.h"

#include <algorithm>
#include <utility>

namespace {

using ostrel::WidgetTutorial;

// The window is handed a pointer to this object, so a test steers it through the public fields.
// room stays null until the fixture sets it, and counters keeps every started name in order,
// repeats included.
class FakeTutorialGame : public ostrel::TutorialGame {
public:
    const LMap* GetRoomMap() const override { return room; }
    void StartCounter(const std::string& name) override { counters.push_back(name); }
    const IND_Entity2d* GetPlayCursor() const override { return &cursor; }

    const LMap* room = nullptr;
    std::vector<std::string> counters;
    // No board runs here to place the cursor, so PointAt has to move it.
    IND_Entity2d cursor;
};

class TutorialWindowTest : public ScreensFixture {
protected:
    static constexpr const char* kMap = "resources/maps/GUI/TutorialTest.xml";
    static constexpr const char* kList = "resources/maps/tutorial/TestPages.xml";

    TutorialWindowTest() : room_(engine_.services)
    {
        // No "MainFrame": the window is the screen; the pages hang from the
        // frame's top-left corner (312, 284).
        WriteTestFile(kMap,
                      WindowMap(Node("TextHeader", "header", 512, 250) + Node("MainFrameWindow", "frame", 512, 384) +
                                Node("ButtonPrev", "button", 400, 600) +
                                Node("ButtonStartTutorial", "button", 512, 600) +
                                Node("ButtonNext", "button", 624, 600) +
                                Node("ButtonCloseTutorial", "button", 736, 600) + Node("Arrow", "button", 50, 50)));
        WriteTestFile("resources/maps/tutorial/T1.xml", WindowMap(Node("t_text", "button", 100, 50)));
        // The nodes reach their places by different rules: two share a name with a room node, one
        // ends in "Void" and keeps its own screen position, and the last is offset by the frame's
        // corner.
        WriteTestFile("resources/maps/tutorial/T2.xml",
                      WindowMap(Node("roomLamp", "button", 10, 10) + Node("lampTutorialTarget", "button", 20, 20) +
                                Node("farTutorialTargetVoid", "button", 900, 700) +
                                Node("pageTutorialTarget", "button", 100, 100)));
        WriteTestFile("resources/maps/tutorial/T3.xml", WindowMap(Node("t_text", "button", 100, 50)));
        // The list runs 3, 1, 2 while the tests turn the pages 1, 2, 3, so the order has to come
        // from the ids and not from the file.
        WriteTestFile(kList,
                      "<TutorialPages><page id=\"3\" mapfile=\"resources/maps/tutorial/T3.xml\"/>"
                      "<page id=\"1\" mapfile=\"resources/maps/tutorial/T1.xml\"/>"
                      "<page id=\"2\" mapfile=\"resources/maps/tutorial/T2.xml\"/></TutorialPages>");
        WriteTestFile(
            "resources/maps/rooms/TutorialRoom.xml",
            WindowMap(Node("roomLamp", "button", 200, 300, 4) + Node("lampTutorialTarget", "button", 250, 350, 4)));
        EXPECT_TRUE(room_.Load("resources/maps/rooms/TutorialRoom.xml"));
        game_.room = &room_;
        game_.cursor.SetCollisionArea("cursorPlay", 0, 0, 2, 2);

        window_ = std::make_shared<WidgetTutorial>(services_, kMap, ostrel::TutorialSources{*players_, &game_});
        Register(window_, "WindowTutorial");
        EXPECT_TRUE(window_->LoadPages(kList));
    }

    // The page id must be stored before the window is shown, because the window picks its page as
    // it opens.
    void Open(const std::string& pageId = "")
    {
        settings_.SetText("TutorialPageId", pageId);
        widgets_.ShowWidget("WindowTutorial");
        Settle();
    }
    // Gives the points the arrows swing around, not where they are at the moment. Sorting by x,
    // then y, keeps the comparison free of the order in which the window made them.
    std::vector<std::pair<float, float>> ArrowHomes() const
    {
        std::vector<std::pair<float, float>> homes;
        for (const auto& arrow : window_->Arrows())
            homes.emplace_back(arrow->homeX, arrow->homeY);
        std::sort(homes.begin(), homes.end());
        return homes;
    }
    // Moves both pointers. The cursor jumps at once, but the injected mouse move counts only when
    // the next Frame updates the input.
    void PointAt(int x, int y)
    {
        MoveMouse(x, y);
        game_.cursor.SetPosition(float(x), float(y), 0);
    }

    LMap room_;
    FakeTutorialGame game_;
    std::shared_ptr<WidgetTutorial> window_;
};

TEST_F(TutorialWindowTest, APlayerWithTheTutorialOffNeverSeesIt)
{
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    players_->GetActivePlayer()->NextHOItemGroup();  // a new game: the tutorial goes off
    widgets_.ShowWidget("WindowTutorial");
    Frames(3);
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_FALSE(window_->IsActive());
}

TEST_F(TutorialWindowTest, OpensWithoutDarkeningAndModalOnlyWhenTheSettingSaysSo)
{
    Open();
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_EQ(window_->GetDimFactor(), 0.0);
    EXPECT_FALSE(window_->IsModal());
    // Closing takes two steps: this call only brings up the question, and accepting it closes the
    // window. It has to be closed before Open can show it afresh with the changed setting.
    window_->OnCloseTutorial(nullptr, 0, 0, 1);
    window_->GetSkipBox()->OnAccept();
    Settle();
    settings_.SetVal("TutorialWindowModal", 1);
    Open();
    EXPECT_TRUE(window_->IsModal());
}

TEST_F(TutorialWindowTest, TheStartButtonShowsOnTheFirstPageOnlyAndTurnsToTheSecond)
{
    Open();
    EXPECT_EQ(*window_->Pages().CurrentId(), "1");
    EXPECT_TRUE(window_->GetStartButton()->IsVisible());
    window_->OnStartTutorial(nullptr, 0, 0, 1);
    EXPECT_EQ(*window_->Pages().CurrentId(), "2");
    EXPECT_FALSE(window_->GetStartButton()->IsVisible());
    // From page 2 the first call reaches page 3 and the second stays there, as the last page does
    // not wrap round. One step back therefore lands on 2.
    window_->OnNextPage(nullptr, 0, 0, 1);
    window_->OnNextPage(nullptr, 0, 0, 1);
    EXPECT_EQ(*window_->Pages().CurrentId(), "3");
    window_->OnPrevPage(nullptr, 0, 0, 1);
    EXPECT_EQ(*window_->Pages().CurrentId(), "2");
}

TEST_F(TutorialWindowTest, ArrowsPointAtRoomObjectsOnceAndAtTargetsWhereThePageSetsThem)
{
    Open("2");
    // Listed by ascending x, as ArrowHomes sorts. The page target at (100, 100) lands at 312 + 100
    // = 412 and 284 + 100 = 384.
    const std::vector<std::pair<float, float>> expected = {
        {200.0f, 300.0f},  // the room's lamp, where the page's node moves too
        {250.0f, 350.0f},  // a target the room also has: one arrow, at the room's node
        {412.0f, 384.0f},  // a page target, placed from the frame's corner
        {900.0f, 700.0f},  // a "Void" target, placed on the screen
    };
    EXPECT_EQ(ArrowHomes(), expected);
    const LMapNode* lamp = window_->Pages().Current()->FindNode("roomLamp");
    EXPECT_EQ(lamp->Sprite().GetPosX(), 200.0f);
    EXPECT_EQ(lamp->Sprite().GetPosY(), 300.0f);

    // Another page's arrows replace these.
    window_->OnNextPage(nullptr, 0, 0, 1);
    // Page 3 has neither a node named like a room object nor a target, so the list ends up empty.
    EXPECT_TRUE(window_->Arrows().empty());
}

TEST_F(TutorialWindowTest, ArrowsBobTenPixelsAroundTheirTarget)
{
    Open("2");
    float lowest = 1e9f, highest = -1e9f;
    // Both ends of the swing have to come up within these 30 frames, 480 ms of clock time.
    for (int i = 0; i < 30; ++i) {
        Frame();
        const float y = window_->Arrows().front()->node->Sprite().GetPosY() - window_->Arrows().front()->homeY;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(highest, 10.0f, 0.5f);
    EXPECT_NEAR(lowest, -10.0f, 0.5f);
}

TEST_F(TutorialWindowTest, AClickThroughAHoleStartsTheRoomCounterAndReachesTheRoom)
{
    Open("2");
    // HitTest is false over a hole, which is how the window lets the pointer through to the room.
    PointAt(200, 300);
    Frame();
    EXPECT_FALSE(window_->HitTest(200, 300));
    Click(200, 300);
    Frame();
    EXPECT_EQ(game_.counters, std::vector<std::string>{"roomLampTutorialCounter"});
    // The press is left for the room.
    EXPECT_TRUE(input_.OnMouseButtonPress(IND_MBUTTON_LEFT));

    // This point is outside the frame's picture but still on the window, which covers the screen.
    // With no hole there the window takes the press and starts no counter.
    PointAt(100, 100);
    Click(100, 100);
    Frame();
    EXPECT_TRUE(window_->HitTest(100, 100));
    EXPECT_FALSE(input_.OnMouseButtonPress(IND_MBUTTON_LEFT));
    EXPECT_EQ(game_.counters.size(), 1u);
}

TEST_F(TutorialWindowTest, SkippingAsksFirstAndEscapeBelongsToTheQuestion)
{
    Open();
    Press(IND_ESCAPE);
    Frame();
    const auto& skip = window_->GetSkipBox();
    ASSERT_TRUE(skip);
    EXPECT_TRUE(skip->IsActive());
    Settle();
    // Escape closes the question without asking again; the tutorial stays.
    Press(IND_ESCAPE);
    Frame();
    // Closing ends activity at once, while visibility lasts until the fade out is over, hence the
    // Settle between the two checks.
    EXPECT_FALSE(skip->IsActive());
    Settle();
    EXPECT_FALSE(skip->IsVisible());
    EXPECT_TRUE(window_->IsActive());

    window_->OnCloseTutorial(nullptr, 0, 0, 1);
    Settle();
    skip->OnAccept();
    EXPECT_FALSE(window_->IsActive());
    Settle();
    EXPECT_FALSE(window_->IsVisible());
}

}  // namespace
