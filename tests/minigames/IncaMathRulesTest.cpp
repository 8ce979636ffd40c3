// The Inca math lock's rules as tables: the equations drawn over many seeds,
// the number lines' wrap and the stages.
#include "minigames/IncaMathRules.h"

#include "os/Random.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrel::incamath;

// The draws are random, so many seeds stand in for a proof; the seed in each message lets a
// failing draw be repeated.
TEST(IncaMathRules, CodesAlwaysWithinTheDigitPictures)
{
    for (unsigned seed = 0; seed < 2000; ++seed) {
        os::SeedRandom(seed);
        const Codes codes = GenerateCodes();
        for (int table = 0; table < 3; ++table) {
            for (int stage = 0; stage < kStages; ++stage) {
                const Equation& e = codes.tables[table][stage];
                for (int v : {e.a, e.b, e.c}) {
                    ASSERT_GE(v, 1) << "seed " << seed << " table " << table << " stage " << stage;
                    ASSERT_LE(v, kLargest) << "seed " << seed << " table " << table << " stage " << stage;
                }
                switch (stage) {
                case 0: ASSERT_EQ(e.a + e.b, e.c); break;
                case 1: ASSERT_EQ(e.a - e.b, e.c); break;
                // The second factor is the largest that keeps the product within the limit. With a
                // limit of 13, a = 5 gives b = 2 and c = 10.
                default: ASSERT_EQ(e.a * e.b, e.c); ASSERT_EQ(e.b, kLargest / e.a); break;
                }
            }
        }
    }
}

TEST(IncaMathRules, TablesDrawDifferentValuesOfOneStage)
{
    // Six first factors exist, so three tables always find different ones.
    for (unsigned seed = 0; seed < 200; ++seed) {
        os::SeedRandom(seed);
        const Codes codes = GenerateCodes();
        for (int stage = 0; stage < kStages; ++stage) {
            // Multiplication is compared by its first factor because different equations can share
            // a product: with a limit of 13, 3 * 4 and 4 * 3 both give 12.
            auto drawn = [&](int t) { return stage == 2 ? codes.tables[t][stage].a : codes.tables[t][stage].c; };
            EXPECT_NE(drawn(0), drawn(1)) << "seed " << seed;
            EXPECT_NE(drawn(0), drawn(2)) << "seed " << seed;
            EXPECT_NE(drawn(1), drawn(2)) << "seed " << seed;
        }
    }
}

// Positions 0 and 13 act as one place on the line: forward from either lands on 1, back from
// either on 12. The jump between them comes first, so the glide itself is always one row.
TEST(IncaMathRules, LineStepsWrap)
{
    struct Case {
        int from;
        bool forward;
        int to;
        // The row the line is put on before it glides, or -1 when it glides straight from where it
        // is.
        int jumpRow;
    } const cases[] = {
        {0, true, 1, -1},   {5, true, 6, -1},   {12, true, 13, -1},
        {13, true, 1, 0},   // past the last value: jump to row 0, land on 1
        {0, false, 12, 13}, // before the first: jump to row 13, land on 12
        {13, false, 12, -1}, {1, false, 0, -1},
    };
    for (const auto& c : cases) {
        const LineStep step = StepLine(c.from, c.forward);
        EXPECT_EQ(step.position, c.to) << c.from << (c.forward ? " forward" : " back");
        EXPECT_EQ(step.jumpRow, c.jumpRow) << c.from << (c.forward ? " forward" : " back");
    }
}

TEST(IncaMathRules, StagesWrapAndKeepEachLine)
{
    EXPECT_EQ(NextStage(0), 1);
    EXPECT_EQ(NextStage(2), 0);
    EXPECT_EQ(PreviousStage(0), 2);
    EXPECT_EQ(PreviousStage(1), 0);

    Lock lock;
    EXPECT_EQ(lock.positions, (std::array<int, 3>{0, 0, 0}));  // the lines start on value 1
    EXPECT_TRUE(lock.Click(0, true));
    EXPECT_TRUE(lock.Click(0, true));
    // Click answers whether the line moved, and a refused click must leave the positions alone, as
    // the last check shows.
    EXPECT_FALSE(lock.Click(1, true));  // not the stage in view: nothing moves
    lock.stage = NextStage(lock.stage);
    EXPECT_TRUE(lock.Click(1, false));
    // Two steps go from stage 1 through 2 back to 0, and no line may move on the way.
    lock.stage = NextStage(lock.stage);
    lock.stage = NextStage(lock.stage);
    EXPECT_EQ(lock.positions, (std::array<int, 3>{2, 12, 0}));
}

TEST(IncaMathRules, SolvedWhenEveryLineShowsItsAnswer)
{
    Codes codes;
    // The answers are the c values of table 2. A position is one less than the value it shows, so
    // answers 5, 1 and 13 need positions 4, 0 and 12; position 11 shows 12 and keeps the lock
    // shut.
    codes.tables[2][0].c = 5;
    codes.tables[2][1].c = 1;
    codes.tables[2][2].c = 13;
    Lock lock;
    lock.positions = {4, 0, 11};
    EXPECT_FALSE(lock.Solved(codes));
    lock.positions[2] = 12;
    EXPECT_TRUE(lock.Solved(codes));
}

}  // namespace
