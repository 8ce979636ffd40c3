/*
 * Tests the chess box's rules as plain functions, with no map or mouse. One test steps a reel from
 * given positions, one feeds chosen and then seeded random numbers to the drawing of codes, and
 * one compares reel positions with a fixed code. Codes are columns counted from 0, while a reel's
 * position stands one higher, so column 2 is shown at position 3.
 */
#include "minigames/ChessBoxRules.h"
#include "os/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace chessbox;

TEST(ChessBoxRulesTest, ReelStepsAndWrapsThroughItsBlankEnds)
{
    const struct {
        int from;
        bool left;
        bool jumped;
        int jumpTo, to;
    } cases[] = {
        {9, true, true, 0, 1},   // past the end: jump to 0, then on to 1
        {0, false, true, 9, 8},  // and the other way
        {4, true, false, 0, 5},  {4, false, false, 0, 3},
        {8, true, false, 0, 9},  {1, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        const ReelStep step = StepReel(c.from, c.left);
        EXPECT_EQ(step.jumped, c.jumped) << c.from << c.left;
        // In the rows without a jump the 0 for jumpTo is only a filler and is not compared.
        if (c.jumped) {
            EXPECT_EQ(step.jumpTo, c.jumpTo) << c.from << c.left;
        }
        EXPECT_EQ(step.position, c.to) << c.from << c.left;
    }
}

TEST(ChessBoxRulesTest, CodesAreAlwaysDistinctColumnsDrawnAgainOnARepeat)
{
    // Kept are 3, 5, 1 and 7; each repeat costs one more draw and fills no place, so four codes
    // use up seven numbers.
    std::vector<int> draws = {3, 11, 3, 5, 13, 1, 7};
    std::size_t next = 0;
    EXPECT_EQ(DrawCodes([&] { return draws[next++]; }), (Codes{3, 5, 1, 7}));
    EXPECT_EQ(next, draws.size()) << "11 and 13 are 3 and 5 again";

    os::SeedRandom(1);
    for (int run = 0; run < 1000; ++run) {
        const Codes codes = DrawCodes([] { return os::Rand(); });
        EXPECT_EQ(std::set<int>(codes.begin(), codes.end()).size(), 4u);
        EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int code) { return code >= 0 && code < kColumns; }));
    }
}

TEST(ChessBoxRulesTest, OpenOnlyWhenEveryReelShowsItsPiecesColumn)
{
    // Drawn for pawn, queen, rook, knight; positions are pawn, knight, queen, rook.
    const Codes codes{2, 0, 7, 5};
    EXPECT_EQ(CodeOfReel(codes, kPawn), 2);
    EXPECT_EQ(CodeOfReel(codes, kKnight), 5);
    EXPECT_EQ(CodeOfReel(codes, kQueen), 0);
    EXPECT_EQ(CodeOfReel(codes, kRook), 7);
    // In reel order the columns are 2, 5, 0 and 7, each one below its position here.
    EXPECT_TRUE(IsOpen({3, 6, 1, 8}, codes));
    EXPECT_FALSE(IsOpen({3, 6, 1, 9}, codes));
    EXPECT_FALSE(IsOpen({2, 0, 7, 5}, codes)) << "positions, not columns";
}

}  // namespace
