// The wall labyrinth on its sample map: the stone dragged through the
// corridors presses the nine buttons; crossing the trail releases them and
// the stone glides back; retracing shortens the trail; the stone's step is
// held to 15 pixels either way, and the cursor to its leash.
#include "minigames/CellarPlayFixture.h"

#include "minigames/LabyrinthPlay.h"

#include <cmath>

namespace {

using ostrel::LabyrinthPlay;

const char* const kMap = "resources\\maps\\games\\16-Wall-labirint-mini.xml";

// The corridors' corners (the map's snake through three rows) and the
// stone's start.
struct Point {
    int x, y;
};
constexpr Point kStart{200, 200};
const std::vector<Point> kSnake = {{824, 200}, {824, 360}, {200, 360}, {200, 520}, {824, 520}};

class LabyrinthPlayTest : public CellarPlayFixture {
protected:
    LabyrinthPlayTest()
    {
        play_.Load(kMap);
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
    float StoneX() const { return play_.Stone()->Sprite().GetPosX(); }
    float StoneY() const { return play_.Stone()->Sprite().GetPosY(); }

    // Takes the stone where it lies.
    void Grab()
    {
        Down(int(StoneX()), int(StoneY()));
        Frame();
        ASSERT_TRUE(play_.IsDragging());
    }
    // Holds the mouse at the point until the stone has arrived there.
    void DragTo(Point point)
    {
        MoveMouse(point.x, point.y);
        for (int k = 0; k < 400 && (std::fabs(StoneX() - point.x) > 0.5f || std::fabs(StoneY() - point.y) > 0.5f); ++k)
            Frame();
    }

    LabyrinthPlay play_{setup_};
};

TEST_F(LabyrinthPlayTest, DraggedThroughTheSnakeTheStonePressesEveryButton)
{
    ASSERT_TRUE(play_.IsPlayable());
    EXPECT_EQ(play_.TrailLength(), 1u);
    Grab();
    EXPECT_EQ(heard_.Count("minigame_select!"), 1);
    for (std::size_t k = 0; k + 1 < kSnake.size(); ++k) {
        DragTo(kSnake[k]);
        EXPECT_NEAR(StoneX(), kSnake[k].x, 0.5f) << k;
        EXPECT_NEAR(StoneY(), kSnake[k].y, 0.5f) << k;
        if (k == 0) {
            EXPECT_EQ(play_.PressedCount(), 3);
        }
    }
    EXPECT_EQ(frame_.completes, 0);
    // Over the last button the game is solved, and the stone stops there.
    DragTo(kSnake.back());
    EXPECT_EQ(play_.PressedCount(), 9);
    EXPECT_EQ(frame_.completes, 1);
    EXPECT_EQ(frame_.errors, 0);
    EXPECT_LT(StoneX(), float(kSnake.back().x));
    // One segment per straight run, the first from the start.
    EXPECT_EQ(play_.TrailLength(), kSnake.size());
    EXPECT_EQ(play_.Segment(0)->Sprite().GetPosX(), float(kStart.x));
    EXPECT_GT(heard_.Count("MGWallLabirintButtonDown"), 0);
}

TEST_F(LabyrinthPlayTest, CrossingTheTrailReleasesEveryButtonAndTheStoneGlidesBack)
{
    Grab();
    for (std::size_t k = 0; k < 3; ++k)
        DragTo(kSnake[k]);
    EXPECT_EQ(play_.PressedCount(), 6);
    // Up the left passage onto the first row's segment.
    MoveMouse(kStart.x, kStart.y);
    for (int k = 0; k < 200 && frame_.errors == 0; ++k)
        Frame();
    EXPECT_EQ(frame_.errors, 1);
    EXPECT_EQ(play_.PressedCount(), 0);
    EXPECT_EQ(heard_.Count("MGWallLabirintButtonUp"), 6);
    EXPECT_EQ(heard_.Count("MGWallLabirintCrossPath"), 1);
    EXPECT_TRUE(play_.IsReturning());
    EXPECT_FALSE(play_.IsDragging());

    // The mouse is ignored while the stone goes back along the trail.
    Up(kStart.x, kStart.y);
    for (int k = 0; k < 600 && play_.IsReturning(); ++k)
        Frame();
    EXPECT_FALSE(play_.IsReturning());
    EXPECT_NEAR(StoneX(), kStart.x, 2.0f);
    EXPECT_NEAR(StoneY(), kStart.y, 2.0f);
    EXPECT_EQ(play_.TrailLength(), 1u);
    EXPECT_EQ(frame_.errors, 1);
    EXPECT_EQ(frame_.completes, 0);

    // And it can be taken again.
    Grab();
    DragTo(kSnake[0]);
    EXPECT_EQ(play_.PressedCount(), 3);
}

TEST_F(LabyrinthPlayTest, GoingBackOverTheSegmentBeforeTakesTheCornerBack)
{
    Grab();
    DragTo(kSnake[0]);
    DragTo({824, 300});
    EXPECT_EQ(play_.TrailLength(), 2u);
    DragTo(kSnake[0]);
    EXPECT_EQ(play_.TrailLength(), 1u);
    EXPECT_EQ(frame_.errors, 0);
    EXPECT_EQ(play_.PressedCount(), 3);
}

TEST_F(LabyrinthPlayTest, TheStoneStepsAtMost15PixelsEitherWay)
{
    Grab();
    DragTo(kSnake[0]);
    struct Leg {
        const char* what;
        Point to;
    } legs[] = {{"left", kStart}, {"right", kSnake[0]}, {"left again", kStart}, {"down", {200, 520}}, {"up", kStart}};
    for (const Leg& leg : legs) {
        MoveMouse(leg.to.x, leg.to.y);
        float longest = 0.0f;
        for (int k = 0; k < 400 && (std::fabs(StoneX() - leg.to.x) > 0.5f || std::fabs(StoneY() - leg.to.y) > 0.5f);
             ++k) {
            const float x = StoneX(), y = StoneY();
            Frame();
            longest = std::max({longest, std::fabs(StoneX() - x), std::fabs(StoneY() - y)});
        }
        EXPECT_NEAR(longest, 15.0f, 1e-3) << leg.what;
        EXPECT_EQ(frame_.errors, 0) << leg.what;
    }
}

TEST_F(LabyrinthPlayTest, TheCursorIsHeldWithinItsLimitOfTheStone)
{
    Grab();
    MoveMouse(700, 200);
    Frame();
    ASSERT_FALSE(frame_.mousePuts.empty());
    const auto [x, y] = frame_.mousePuts.back();
    EXPECT_NEAR(std::hypot(x - StoneX(), y - StoneY()), 100.0f, 0.01f);
    EXPECT_NEAR(y, StoneY(), 0.01f);
}

TEST_F(LabyrinthPlayTest, AMapWithoutTheStoneRefusesToStart)
{
    WriteTestFile("resources/maps/games/NoStone.xml", "<map><nodes/></map>");
    LogWatch log;
    play_.Reset();
    play_.Load(TestFolder() + "resources/maps/games/NoStone.xml");
    EXPECT_FALSE(play_.IsPlayable());
    EXPECT_NE(log.NewText().find("MGWallLabirint: cannot start, the map"), std::string::npos);
    Down(200, 200);
    Frames(3);
    EXPECT_FALSE(play_.Stone());
}

}  // namespace
