#include "support/MiniGameFixture.h"

#include "minigames/MGChessBox.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <array>
#include <string>

namespace {

using chessbox::Reel;

constexpr const char* kMap = "resources\\maps\\games\\7-Chess-Box-mini.xml";
// The reels' windows in the sample map, in the order pawn, knight, queen, rook.
constexpr int kReelX[] = {332, 452, 572, 692};
constexpr int kWindowY = 460;
constexpr const char* kReelNames[] = {"CB_Pawn", "CB_Knight", "CB_Queen", "CB_Rook"};
constexpr const char* kClueNames[] = {"CB_Pawn_On_Board", "CB_Knight_On_Board", "CB_Queen_On_Board",
                                      "CB_Rook_On_Board"};

class ChessBoxTest : public MiniGameFixture {
protected:
    void Open(const std::string& map = kMap)
    {
        game = Register<MGChessBox>("MGChessBox", map);
        FinishRegistry();
        OpenGame("MGChessBox");
    }

    int Position(Reel reel) const { return game->GetReels()[reel]->kind; }
    int Target(Reel reel) const { return chessbox::PositionOfColumn(chessbox::CodeOfReel(game->GetCodes(), reel)); }

    // Left clicks from the start (9) to the reel's column: the first jumps to
    // 0 and moves to 1, each further one up a position.
    void Solve(Reel reel)
    {
        for (int click = 0; click < Target(reel); ++click)
            Click(kReelX[reel], kWindowY);
    }

    std::shared_ptr<MGChessBox> game;
};

TEST_F(ChessBoxTest, ReelsStartAtNineAndStepThroughTheBlankEnds)
{
    Open();
    ASSERT_TRUE(game->IsPlayable());
    for (const auto& reel : game->GetReels()) {
        EXPECT_EQ(reel->kind, chessbox::kStartPosition);
        EXPECT_FLOAT_EQ(reel->node->Sprite().GetPosY(), game->ReelY(9));
    }
    Click(kReelX[chessbox::kPawn], kWindowY);
    EXPECT_EQ(Position(chessbox::kPawn), 1);
    RightClick(kReelX[chessbox::kRook], kWindowY);
    EXPECT_EQ(Position(chessbox::kRook), 8);
    EXPECT_EQ(Sounds("MGChessBoxFlip"), 2);
    RunFor(1000);
    EXPECT_NEAR(game->GetReels()[chessbox::kPawn]->node->Sprite().GetPosY(), game->ReelY(1), 0.5f)
        << "scrolled down to its row";
}

TEST_F(ChessBoxTest, CluesStandInTheirCodesColumnsTheSameForOneSeed)
{
    Open();
    const chessbox::Codes first = game->GetCodes();
    const Reel drawOrder[] = {chessbox::kPawn, chessbox::kQueen, chessbox::kRook, chessbox::kKnight};
    const char* const clues[] = {"CB_Pawn_On_Board", "CB_Queen_On_Board", "CB_Rook_On_Board", "CB_Knight_On_Board"};
    for (int draw = 0; draw < 4; ++draw) {
        EXPECT_EQ(first[draw], chessbox::CodeOfReel(first, drawOrder[draw]));
        EXPECT_FLOAT_EQ(game->GetGameMap().FindNode(clues[draw])->Sprite().GetPosX(), 316.0f + 56.0f * first[draw])
            << clues[draw];
    }
    widgets_.HideWidget("MGChessBox");
    RunFor(1500);
    OpenGame("MGChessBox");
    EXPECT_EQ(game->GetCodes(), first) << "the same wall-clock second";
}

TEST_F(ChessBoxTest, SolvedByMouseTheBoxOpensAndTheRewardListRuns)
{
    Open();
    for (Reel reel : {chessbox::kPawn, chessbox::kKnight, chessbox::kQueen, chessbox::kRook})
        Solve(reel);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(Sounds("MGChessBoxOpen"), 1);
    EXPECT_EQ(Sounds("minigame_complete"), 1);
    EXPECT_TRUE(game->GetGameMap().FindNode("t_Complete")->IsShown());
    for (Reel reel : {chessbox::kPawn, chessbox::kKnight, chessbox::kQueen, chessbox::kRook}) {
        const MGPuzzleItem& piece = *game->GetReels()[reel];
        EXPECT_FALSE(piece.enabled);
        EXPECT_EQ(piece.node->Sprite().GetRegionY(), (9 - Target(reel)) * 64) << "its column's row, still";
        EXPECT_FLOAT_EQ(piece.node->Sprite().GetPosY(), game->ReelY(9));
    }
    // Clicks after the solution change nothing.
    Click(kReelX[0], kWindowY);
    EXPECT_EQ(Position(chessbox::kPawn), 9);
    RunFor(3000);
    EXPECT_EQ(RunsOf("MGChessBoxComplete"), 1);
    EXPECT_FALSE(game->IsActive());
}

TEST_F(ChessBoxTest, RightReelsOpenTheBoxOnlyOnAClick)
{
    Open();
    std::array<std::shared_ptr<MGPuzzleItem>, 4> reels = game->GetReels();
    for (Reel reel : {chessbox::kPawn, chessbox::kKnight, chessbox::kQueen, chessbox::kRook})
        reels[reel]->kind = Target(reel);
    RunFor(500);
    EXPECT_FALSE(game->IsCompleted()) << "showing the right columns is not enough";
    RightClick(kReelX[0], kWindowY);
    EXPECT_FALSE(game->IsCompleted());
    Click(kReelX[0], kWindowY);
    EXPECT_TRUE(game->IsCompleted());
}

TEST_F(ChessBoxTest, ClickOnACluePieceTurnsNothing)
{
    Open();
    const LMapNode& clue = *game->GetGameMap().FindNode("CB_Queen_On_Board");
    Click(int(clue.Sprite().GetPosX()), int(clue.Sprite().GetPosY()));
    for (const auto& reel : game->GetReels()) {
        EXPECT_EQ(reel->kind, 9);
        EXPECT_FALSE(reel->selected);
    }
    EXPECT_EQ(Sounds("MGChessBoxFlip"), 0);
}

TEST_F(ChessBoxTest, SkipShowsTheSolution)
{
    Open();
    SkipGame(*game);
    EXPECT_TRUE(game->GetGameMap().FindNode("t_Complete")->IsShown());
    EXPECT_EQ(game->GetReels()[chessbox::kQueen]->node->Sprite().GetRegionY(), (9 - Target(chessbox::kQueen)) * 64);
    // Each reel drawn through its column's row alone, in its window.
    RunFor(1500);
    EXPECT_TRUE(MatchesGoldenFrame("minigames/chessbox_skipped.png"));
    RunFor(3000);
    EXPECT_EQ(RunsOf("MGChessBoxComplete"), 1);
}

// Fault: the reels were hung from their strip's top edge, so on a map that
// places every picture by its middle they stood half a strip low, and a
// click at a reel's own place in the map missed it.
TEST_F(ChessBoxTest, AClickAtAReelsPlaceInTheMapTurnsIt)
{
    WritePicture("reel.png", 64, 640);
    WritePicture("clue.png", 56, 56);
    const int reelY = 300;
    std::string nodes;
    for (int reel = 0; reel < 4; ++reel)
        nodes += Node(kReelNames[reel], "reel.png", kReelX[reel], reelY, reel);
    for (int clue = 0; clue < 4; ++clue)
        nodes += Node(kClueNames[clue], "clue.png", 316, 150, 4 + clue);
    Open(WriteMap("ChessCentred.xml", nodes));
    ASSERT_TRUE(game->IsPlayable());
    // Ten rows of 64: at the start the strip's middle stands 288 below the
    // rook's place, so that its top row is centred on that place.
    EXPECT_FLOAT_EQ(game->GetReels()[chessbox::kRook]->node->Sprite().GetPosY(), reelY + 288.0f);
    for (int reel = 0; reel < 4; ++reel) {
        Click(kReelX[reel], reelY);
        EXPECT_EQ(Position(Reel(reel)), 1) << kReelNames[reel];
    }
}

// Fault: the glow of the rook's reel, drawn at the z that follows the reel,
// tied with the box's front and was drawn over it, the whole strip shining
// through the box.
TEST_F(ChessBoxTest, AHoveredReelGlowsOnlyThroughItsWindow)
{
    Open();
    MoveMouse(kReelX[chessbox::kRook], kWindowY);
    RunFor(500);
    ASSERT_TRUE(game->GetReels()[chessbox::kRook]->selected);
    EXPECT_TRUE(MatchesGoldenFrame("minigames/chessbox_rook_hovered.png"));
}

// Fault: a map without one of the four reels made a piece over no node.
TEST_F(ChessBoxTest, MapWithoutAReelPlaysNothingAndSaysWhich)
{
    WritePicture("reel.png", 64, 640);
    WritePicture("clue.png", 56, 56);
    const std::string map = WriteMap(
        "ChessNoRook.xml", Node("CB_Pawn", "reel.png", 332, 140, 0) + Node("CB_Knight", "reel.png", 452, 140, 1) +
                               Node("CB_Queen", "reel.png", 572, 140, 2) +
                               Node("CB_Pawn_On_Board", "clue.png", 316, 250, 3) +
                               Node("CB_Knight_On_Board", "clue.png", 316, 250, 4) +
                               Node("CB_Queen_On_Board", "clue.png", 316, 250, 5) +
                               Node("CB_Rook_On_Board", "clue.png", 316, 250, 6));
    Open(map);
    EXPECT_FALSE(game->IsPlayable());
    EXPECT_NE(LogText().find("!Warning: MGChessBox: the map has no node \"CB_Rook\"; the game cannot start"),
              std::string::npos)
        << LogText();
    Click(kReelX[0], kWindowY);
    EXPECT_TRUE(game->IsPlaying());
    // The skip still lets the player on.
    SkipGame(*game);
    RunFor(4500);
    EXPECT_EQ(RunsOf("MGChessBoxComplete"), 1);
}

}  // namespace
