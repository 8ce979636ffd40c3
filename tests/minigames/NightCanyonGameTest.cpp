// The night canyon played by mouse on the sample game's map: every star
// dragged to a free place of its kind, the bridge growing, and maps without
// the moon or the bridge.
#include "minigames/support/MiniGameSolutions.h"

#include "minigames/MGNightCanyon.h"
#include "minigames/NightCanyonRules.h"
#include "scene/LMapNode.h"
#include "engine/IND_Surface.h"
#include "os/WallClock.h"
#include "ui/MGPuzzleItem.h"

#include <climits>

namespace {

using namespace ostrel::canyon;

constexpr const char* kMap = "resources\\maps\\games\\33-Night-canyon-mini.xml";

class NightCanyonGameTest : public SolvingFixture {
protected:
    // The game has to be registered before the registry is finished, and only then can it be
    // opened by name.
    void Open(const std::string& map = kMap)
    {
        game = Register<MGNightCanyon>(MGNightCanyon::kGame, map);
        FinishRegistry();
        OpenGame(MGNightCanyon::kGame);
    }

    bool PlaceOne() { return PlaceStar(*game); }

    // Kept by the fixture so that a test can still look at the game's state after it has completed
    // or closed.
    std::shared_ptr<MGNightCanyon> game;
};

TEST_F(NightCanyonGameTest, EveryStarPlacedSolvesTheGame)
{
    Open();
    const auto& stars = game->Stars();
    ASSERT_EQ(stars.size(), 9u);
    for (const auto& star : stars) {
        // The scattered stars lie within x 200 to 704 and y 20 to 299.
        const IND_Entity2d& sprite = star->node->Sprite();
        EXPECT_GE(sprite.GetPosX(), 200);
        EXPECT_LE(sprite.GetPosX(), 704);
        EXPECT_GE(sprite.GetPosY(), 20);
        EXPECT_LE(sprite.GetPosY(), 299);
        EXPECT_NE(star->node->GetName(), "NC_Moon");
    }
    // Nine stars need nine placements. The limit only keeps a game that never completes from
    // looping forever, and a failed placement ends the test at once.
    for (int tries = 0; tries < 40 && !game->IsCompleted(); ++tries)
        ASSERT_TRUE(PlaceOne());
    EXPECT_EQ(game->Taken().size(), 9u);
    EXPECT_FLOAT_EQ(game->BridgeAlpha(), 255.0f) << "shown whole at completion";
    EXPECT_EQ(Sounds("MGNightCanyonPlace"), 9);
    // Leaves time for the glide that follows completion. A star may have been put on another
    // star's place of its kind, so only now does each have to be at its own home.
    RunFor(3200);
    EXPECT_EQ(RunsOf("MGNightCanyonComplete"), 1);
    for (const auto& star : stars) {
        EXPECT_NEAR(star->node->Sprite().GetPosX(), star->homeX, 2.0f) << "each star glides to its own place";
        EXPECT_NEAR(star->node->Sprite().GetPosY(), star->homeY, 2.0f);
    }
}

// Left, top, right and bottom of a node's picture as drawn.
struct Box {
    float left, top, right, bottom;
};
// The hot spot is a fraction of the picture, so it is scaled by the size before it is taken off
// the position. A picture 30 wide at x 100 with hot spot 0.5 spans 85 to 115.
Box PictureBox(const LMapNode& node)
{
    const IND_Entity2d& sprite = node.Sprite();
    const float width = float(node.GetSurface()->GetWidth());
    const float height = float(node.GetSurface()->GetHeight());
    const float left = sprite.GetPosX() - sprite.GetHotSpotX() * width;
    const float top = sprite.GetPosY() - sprite.GetHotSpotY() * height;
    return {left, top, left + width, top + height};
}
// Boxes that only share an edge do not overlap, as the comparisons are strict.
bool BoxesOverlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Scattered stars may fall neither under the frame's bands nor on one
// another: at every start each star is wholly in sight and its middle picks
// that star.
TEST_F(NightCanyonGameTest, EveryScatteredStarCanBeGrabbedAtItsMiddle)
{
    Open();
    std::vector<const LMapNode*> frameNodes;
    for (const auto& node : game->GetMap().GetLayer(0))
        if (node->IsShown() && node->GetSurface())
            frameNodes.push_back(node.get());
    // Without this check a map with no bands would pass the overlap test below with nothing
    // compared.
    ASSERT_EQ(frameNodes.size(), 2u) << "the two bands";
    for (int seconds = 0; seconds < 100; ++seconds) {
        // File time counts steps of 100 nanoseconds, so 10000000 is one second. A fixed clock
        // makes the hundred starts the same on every run, and seconds is captured by value because
        // the clock outlives this statement.
        os::SetWallClock([seconds] { return os::FileTimeFromUtc(2026, 12, 17, 12, 0, 0, 0) + seconds * 10000000LL; });
        game->Show();
        for (const auto& star : game->Stars()) {
            const float x = star->node->Sprite().GetPosX(), y = star->node->Sprite().GetPosY();
            for (const LMapNode* band : frameNodes)
                EXPECT_FALSE(BoxesOverlap(PictureBox(*band), PictureBox(*star->node)))
                    << band->GetName() << " over " << star->node->GetName() << " at " << x << "," << y << ", start "
                    << seconds;
            gui_->SetCursorPosition(x, y, 1.0f);
            // Picking at the star's middle must give the star itself; another star lying over that
            // point would be returned instead.
            EXPECT_EQ(game->PickNode(game->Map(), int(x), int(y)), star->node)
                << star->node->GetName() << " at " << x << "," << y << ", start " << seconds;
        }
    }
}

TEST_F(NightCanyonGameTest, BridgeGrowsByTheStarsWeight)
{
    Open();
    ASSERT_TRUE(PlaceOne());  // the map lists big stars first
    // One big star is worth 15 of the 255 at which the bridge is whole. The sprite's transparency
    // has to follow the game's own value.
    EXPECT_FLOAT_EQ(game->BridgeAlpha(), 15.0f);
    EXPECT_TRUE(game->Bridge()->IsShown());
    EXPECT_EQ(game->Bridge()->Sprite().GetTransparency(), 15);
}

TEST_F(NightCanyonGameTest, TheWholeBridgeFadesOutWithTheGame)
{
    Open();
    SkipGame(*game);
    ASSERT_TRUE(game->IsCompleted());
    ASSERT_EQ(game->Bridge()->Sprite().GetTransparency(), 255);
    int fadingFrames = 0;
    // The frame limit ends the loop if the game never hides, and the check after it then fails.
    for (int k = 0; k < 400 && game->IsVisible(); ++k) {
        Frame();
        // Only frames of the fade out count: before it starts and while fading in there is nothing
        // to compare.
        if (game->IsFadeFinished() || game->IsFadingIn())
            continue;
        ++fadingFrames;
        // The bridge may not be more opaque than the game around it, or it would stay behind while
        // the rest vanishes.
        EXPECT_LE(game->Bridge()->Sprite().GetTransparency(), int(game->GetAlpha()));
    }
    // Makes sure that the comparison above really ran on a number of frames.
    EXPECT_GT(fadingFrames, 5);
    EXPECT_FALSE(game->IsVisible());
}

TEST_F(NightCanyonGameTest, StarDroppedAwayFromAnyPlaceStaysLoose)
{
    Open();
    const auto& star = game->Stars()[0];
    const IND_Entity2d& sprite = star->node->Sprite();
    const int x = int(sprite.GetPosX()), y = int(sprite.GetPosY());
    // Drops the star well below where it lay: one at (300, 100) lands at (303, 400).
    Drag(x, y, x + 3, y + 300 > 700 ? y - 10 : y + 300);
    EXPECT_FALSE(star->locked);
    EXPECT_TRUE(game->Taken().empty());
}

// Below 0 no star could ever reach a place: such an accuracy goes back to
// the default, 5 pixels, with a warning.
TEST_F(NightCanyonGameTest, ANegativeAccuracyFallsBackToTheDefault)
{
    // An accuracy of 0 is valid and kept without a warning, but a star dropped 4 pixels away then
    // does not snap.
    struct Case {
        int accuracy;
        bool warned;
        bool snapsFourPixelsAway;
    } const cases[] = {{-1, true, true}, {INT_MIN, true, true}, {0, false, false}, {4, false, true}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        // The game is closed and given time to fade out, so that the next opening reads the new
        // accuracy.
        RunQuest("HideWidget", "", 0, MGNightCanyon::kGame);
        RunFor(1500);
        settings_.SetVal("MGNightCanyonAccuracy", c.accuracy);
        // Set just before opening, so a warning from an earlier case is not counted again.
        LogMark mark;
        OpenGame(MGNightCanyon::kGame);
        EXPECT_EQ(mark.Text().find("setting \"MGNightCanyonAccuracy\"") != std::string::npos, c.warned);
        const auto& star = game->Stars()[0];
        const IND_Entity2d& sprite = star->node->Sprite();
        // The drop is 4 off on both axes, about 5.7 in a straight line. That it snaps at accuracy
        // 4 and at the default 5 shows that each axis is measured by itself and the limit is
        // included.
        Drag(int(sprite.GetPosX()), int(sprite.GetPosY()), int(star->homeX) + 4, int(star->homeY) + 4);
        EXPECT_EQ(star->locked, c.snapsFourPixelsAway);
    }
}

TEST_F(NightCanyonGameTest, MapWithoutMoonOrBridgePlaysOn)
{
    // The picture must exist before the map that names it is loaded.
    WritePicture("star.png", 30, 30);
    Open(WriteMap("Stars.xml", Node("NC_Big_Star_1", "star.png", 800, 100, 0) +
                                   Node("NC_Small_Star_1", "star.png", 900, 200, 1)));
    // Both missing nodes are named in the log, but neither keeps the game from starting.
    EXPECT_NE(LogText().find("t_NC_Bridge"), std::string::npos);
    EXPECT_NE(LogText().find("NC_Moon"), std::string::npos);
    for (int tries = 0; tries < 5 && !game->IsCompleted(); ++tries)
        ASSERT_TRUE(PlaceOne());
    // Two stars are enough to complete this map, and placing them must work while Bridge() is
    // null.
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(game->Bridge(), nullptr);
}

}  // namespace
