/*
 * Drives one puzzle piece, wrapped round a node of a small map written and loaded for each test,
 * through its movement, glow, flipping, fading and swapping. A test sets the piece's public fields
 * or calls a method, lets frames pass on a hand-driven clock, then reads the node's sprite, the
 * glow overlay or the fields the piece itself rewrote. Nothing glides or fades until Step runs the
 * piece's Update, so a check made without Step sees only what happens at once. The glow order test
 * builds its own map and reads drawn pixels, and the last test asks the map alone what lies under
 * a cursor.
 */
#include "WindowFixture.h"

#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Render.h"
#include "scene/LMap.h"
#include "ui/MGPuzzleItem.h"
#include "ui/PickNode.h"

#include <limits>

namespace {

// A map of two pieces on layer 0: "piece" 100 x 30 at (200, 100) and "t_deco"
// at the same place, not pickable.
class PuzzleItemTest : public WindowFixture {
protected:
    PuzzleItemTest() : map_(engine_.services)
    {
        WriteTestFile("resources/maps/games/TestPieces.xml",
                      WindowMap(Node("piece", "button", 200, 100) + Node("t_deco", "button", 200, 100) +
                                Node("other", "button", 600, 100)));
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which GoogleTest
        // does not allow in a constructor.
        EXPECT_TRUE(map_.Load("resources/maps/games/TestPieces.xml"));
        piece_ = std::make_unique<MGPuzzleItem>(services_, map_.FindNode("piece"), &map_);
        piece_->Init();
    }

    // One frame of `ms` milliseconds, then the piece's step.
    void Step(int ms = kFrameMs)
    {
        // The clock moves first, then the empty frame opens and closes, and the piece updates
        // last, so a frame time taken by the render already covers `ms` when Update runs.
        IND_Render& render = engine_.screen.render;
        EngineClock::Advance(uint64_t(ms));
        render.BeginScene();
        render.EndScene();
        piece_->Update();
    }
    const IND_Entity2d& Sprite() { return piece_->node->Sprite(); }

    // Declared before piece_ and so destroyed after it: the piece holds pointers to this map and
    // to a node in it.
    LMap map_;
    std::unique_ptr<MGPuzzleItem> piece_;
};

TEST_F(PuzzleItemTest, NormalizeAngle)
{
    // Whole turns are added or taken off until the angle lies in [0, 360): 450 - 360 = 90, -90 +
    // 360 = 270. The comparison treats -0 and 0 as equal.
    const struct {
        float in, out;
    } cases[] = {{0, 0}, {359.5f, 359.5f}, {360, 0}, {450, 90}, {1080, 0}, {-90, 270}, {-720, 0}, {-0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MGPuzzleItem::NormalizeAngle(c.in), c.out) << c.in;
    // Floats near 1e9 are 64 apart, so subtracting 360 would really take off 384; only the range
    // is checked here.
    const float huge = MGPuzzleItem::NormalizeAngle(1e9f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 360.0f);
    // A floating remainder of infinity is NaN, which equals nothing, so this input needs an answer
    // of its own.
    EXPECT_EQ(MGPuzzleItem::NormalizeAngle(std::numeric_limits<float>::infinity()), 0.0f);
}

TEST_F(PuzzleItemTest, CheckPlaceAcceptsTheToleranceInclusively)
{
    // Offsets from the home place (200, 100). The angle is compared as it stands, without
    // wrapping: 359 fails although it is one degree from 0.
    const struct {
        float dx, dy, angle;
        bool home;
    } cases[] = {
        {0, 0, 0, true},      {5, 0, 0, true}, {0, -5, 0, true},    {5.01f, 0, 0, false},
        {0, 5.01f, 0, false}, {0, 0, 5, true}, {0, 0, 5.5f, false}, {0, 0, 359, false},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that a failed check has a lock to clear.
        piece_->locked = true;
        piece_->node->SetPosition(200 + c.dx, 100 + c.dy, -1);
        piece_->node->Sprite().SetAngleXYZ(0, 0, c.angle);
        EXPECT_EQ(piece_->CheckPlace(), c.home) << c.dx << ", " << c.dy << ", " << c.angle;
        EXPECT_EQ(piece_->locked, c.home) << "a failed check unlocks";
        // Success also snaps the sprite: a piece accepted at x 205 stands at exactly 200 without a
        // Step.
        if (c.home) {
            EXPECT_EQ(Sprite().GetPosX(), 200.0f);
            EXPECT_EQ(piece_->targetY, 100.0f);
        }
    }
}

TEST_F(PuzzleItemTest, TurnIsNormalisedOnArrivalAndASlowFrameDoesNotOvershoot)
{
    piece_->targetAngle = 450;
    // Update rewrites targetAngle from 450 to 90 on arrival, which ends the loop; the limit of 200
    // frames keeps a piece that never arrives from hanging the test.
    for (int i = 0; i < 200 && piece_->targetAngle != 90; ++i)
        Step();
    EXPECT_EQ(piece_->targetAngle, 90.0f);
    EXPECT_EQ(Sprite().GetAngleZ(), 90.0f);

    piece_->targetAngle = 180.5f;
    piece_->node->Sprite().SetAngleXYZ(0, 0, 180);
    Step();
    EXPECT_EQ(piece_->targetAngle, 180.5f) << "within a degree: untouched";

    // A one-second frame would carry the piece seven times the distance.
    piece_->targetX = 300;
    piece_->targetAngle = 270;
    Step(1000);
    EXPECT_EQ(Sprite().GetPosX(), 300.0f);
    EXPECT_EQ(Sprite().GetAngleZ(), 270.0f);
}

TEST_F(PuzzleItemTest, SetPositionKeepsOrMovesTheTarget)
{
    // With 1.0 as third argument the sprite and overlay jump but the target stays at 200; with
    // 0.0, below, the target moves along and the piece stays put.
    piece_->SetPosition(260, 140, 1.0f, -1);
    EXPECT_EQ(Sprite().GetPosX(), 260.0f);
    EXPECT_EQ(piece_->overlay.GetPosX(), 260.0f);
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_EQ(Sprite().GetPosX(), 200.0f) << "glides back to the old target";
    piece_->SetPosition(260, 140, 0.0f, 7);
    Step();
    EXPECT_EQ(Sprite().GetPosX(), 260.0f);
    EXPECT_EQ(Sprite().GetPosZ(), 7);
}

TEST_F(PuzzleItemTest, GlowFollowsSelectionLockAndEnabled)
{
    const auto glowAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
        return piece_->glow;
    };
    piece_->Select();
    // Ten frames of 16 ms make 160 ms, just over the 143 ms the glow needs.
    EXPECT_EQ(glowAfter(10), 1.0f) << "comes in 1/7 s";
    EXPECT_EQ(piece_->overlay.GetTransparency(), 255);
    piece_->locked = true;
    piece_->Deselect();
    EXPECT_TRUE(piece_->selected) << "a locked piece keeps its selection";
    EXPECT_EQ(glowAfter(10), 1.0f);
    piece_->enabled = false;
    // Disabling puts the glow out in a single frame, with no fade, though the piece is still
    // selected.
    EXPECT_EQ(glowAfter(1), 0.0f);
    EXPECT_EQ(piece_->overlay.GetTransparency(), 0);
}

// Fault: the glow took the z after its node's, which in a map is the next
// node's, and the tie drew the glow over that node.
TEST_F(PuzzleItemTest, GlowShowsOverItsNodeButNotOverTheNextOne)
{
    const auto node = [](const std::string& name, int x, int z) {
        return "<node item_id=\"" + name + "\" file_surface=\"resources/ui/button.png\" x=\"" + std::to_string(x) +
               "\" y=\"600\" z=\"" + std::to_string(z) + "\" layer=\"0\"/>";
    };
    // "open" stands alone; "covered" lies under "t_cover", the next node.
    WriteTestFile("resources/maps/games/TestCovered.xml",
                  WindowMap(node("open", 300, 0) + node("covered", 700, 1) + node("t_cover", 700, 2)));
    LMap map(engine_.services);
    ASSERT_TRUE(map.Load("resources/maps/games/TestCovered.xml"));
    std::vector<std::unique_ptr<MGPuzzleItem>> pieces;
    for (const char* name : {"open", "covered"}) {
        pieces.push_back(std::make_unique<MGPuzzleItem>(services_, map.FindNode(name), &map));
        pieces.back()->Init();
    }
    // One frame of the pieces, drawn; the colour at (x, 600).
    std::vector<uint8_t> pixels;
    // Draws before updating, so each picture shows the state left by the previous frame's Update.
    const auto drawFrame = [&] {
        IND_Render& render = engine_.screen.render;
        EngineClock::Advance(kFrameMs);
        render.BeginScene();
        render.ClearViewPort(0, 0, 0);
        engine_.managers.sprites.RenderEntities2d(0);
        render.EndScene();
        pixels = render.ReadPixels();
        for (const auto& piece : pieces)
            piece->Update();
    };
    const auto colourAt = [&](int x) {
        // Four bytes a pixel, 1024 pixels a row: x 300 starts at byte (600 * 1024 + 300) * 4 =
        // 2458800. The fourth byte is left out of the comparison.
        const auto at = std::ptrdiff_t((size_t(600) * 1024 + size_t(x)) * 4);
        return std::vector<uint8_t>(pixels.begin() + at, pixels.begin() + at + 3);
    };
    drawFrame();
    const std::vector<uint8_t> plain = colourAt(300);
    for (const auto& piece : pieces)
        piece->selected = true;
    for (int frame = 0; frame < 20; ++frame)
        drawFrame();
    // Without a fully opaque glow on the covered piece, the unchanged colour at 700 would prove
    // nothing.
    ASSERT_EQ(pieces[1]->overlay.GetTransparency(), 255);
    EXPECT_NE(colourAt(300), plain) << "a glow over its own node";
    EXPECT_EQ(colourAt(700), plain) << "the glow drawn over the node that follows";
}

TEST_F(PuzzleItemTest, FlipCallsBackAndSwapsFacesOnlyWhenEnabled)
{
    int flips = 0;
    MGPuzzleItem* plain = piece_.get();
    // The sum tells when the call came: 1 for once before the turn, 100 for once after it.
    piece_->onFlip = [plain, &flips] { flips += plain->flipped ? 100 : 1; };
    piece_->SetFlipped(true);
    EXPECT_EQ(flips, 1) << "called before the piece turns";
    EXPECT_TRUE(piece_->flipped);
    EXPECT_EQ(Sprite().GetSurface(), piece_->frontSurface) << "no back face";
    piece_->SetFlipped(false);
    piece_->enabled = false;
    piece_->SetFlipped(true);
    // Still 1, so neither turning back nor the refused flip of a disabled piece called onFlip.
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(piece_->flipped);
}

TEST_F(PuzzleItemTest, SwapPlacesAtOnceOrGliding)
{
    MGPuzzleItem other(services_, map_.FindNode("other"), &map_);
    other.Init();
    MGPuzzleItem::SwapPlaces(*piece_, other, true);
    EXPECT_EQ(piece_->targetX, 600.0f);
    EXPECT_EQ(other.targetX, 200.0f);
    EXPECT_EQ(Sprite().GetPosX(), 200.0f) << "Update glides them";
    // No Step has run, so the sprites still stand at 200 and 600 while the targets are already
    // exchanged; that is why both end at 600.
    MGPuzzleItem::SwapPlaces(*piece_, other, false);
    EXPECT_EQ(Sprite().GetPosX(), 600.0f);
    EXPECT_EQ(other.node->Sprite().GetPosX(), 600.0f) << "to the first's former target";
}

TEST_F(PuzzleItemTest, FastFadeLandsOnAMiddleTargetInsteadOfSwingingRoundIt)
{
    // 10 per second in 16 ms frames steps 0.16: from 0.45 that would cross
    // 0.5 and swing between 0.61 and 0.45 for ever.
    piece_->alpha = 0.45f;
    piece_->alphaTarget = 0.5f;
    piece_->alphaRate = 10.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(piece_->alpha, 0.5f) << frame;
    }
    // 0.5 * 255 = 127.5, cut to 127.
    EXPECT_EQ(Sprite().GetTransparency(), 127);
    // A slow step from afar still moves by the rate only.
    piece_->alphaTarget = 0.0f;
    piece_->alphaRate = 1.0f;
    Step(100);
    EXPECT_NEAR(piece_->alpha, 0.4f, 1e-5f);
}

TEST_F(PuzzleItemTest, PickNodeFindsTheTopmostPickableNodeUnderTheCursor)
{
    IND_Entity2d cursor;
    cursor.SetCollisionArea("cursorPlay", 0, 0, 3, 3);
    const auto pickAt = [&](int x, int y) {
        cursor.SetPosition(float(x), float(y), 0);
        LMapNode* node = ostrel::PickNode(map_, x, y, cursor, engine_.managers.sprites);
        return node ? node->GetName() : std::string("none");
    };
    EXPECT_EQ(pickAt(200, 100), "piece") << "t_deco lies above but is not pickable";
    EXPECT_EQ(pickAt(600, 100), "other");
    EXPECT_EQ(pickAt(400, 100), "none");
    map_.FindNode("piece")->SetShow(false);
    // Hiding the piece does not let the pick fall through to "t_deco" at the same place.
    EXPECT_EQ(pickAt(200, 100), "none");
}

}  // namespace
