// The circle of destiny's rules as tables: the word a circle shows at an
// angle, when the slider lights, and presses on halves and faces in every
// order.
#include "minigames/CircleOfDestinyRules.h"
#include "minigames/MiniGameSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrel::destiny;

TEST(CircleOfDestinyRules, WordIndexAtAngles)
{
    // The angle is brought into one full turn, divided by the step, and the fraction dropped: 405
    // becomes 45 and gives word 1, -45 becomes 315 and gives word 7, and 44.9 has not yet reached
    // word 1.
    struct Case {
        float angle;
        int step;
        int index;
    } const cases[] = {
        {0, 45, 0},    {45, 45, 1},   {315, 45, 7},  {360, 45, 0},  // eight turns left: back at word 0
        {-45, 45, 7},                                                // one turn right from 0
        {-360, 45, 0}, {720, 45, 0},  {405, 45, 1},  {44.9f, 45, 0}, {90, 30, 3}, {359, 360, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordIndex(c.angle, c.step), c.index) << c.angle << " by " << c.step;
}

TEST(CircleOfDestinyRules, RotateAngleMustDivideAFullTurn)
{
    // 0 would divide by zero; above 360 the step count is 0 and the random
    // start would take a remainder by it.
    const SettingRule& rotateAngle = GameSettings("MGCircleOfDestiny").Rule("MGCircleOfDestinyRotateAngle");
    for (int bad : {0, -45, 361, 720})
        EXPECT_FALSE(rotateAngle.Allows(bad)) << bad;
    for (int good : {1, 45, 360})
        EXPECT_TRUE(rotateAngle.Allows(good)) << good;
    EXPECT_EQ(StepCount(45), 8);
    EXPECT_EQ(StepCount(360), 1);
}

TEST(CircleOfDestinyRules, CodeSplitAndSharedWord)
{
    const auto words = SplitCode("CD_Angry_Half_1; CD_Loud ;;x");
    // The spaces around CD_Loud are dropped, but the gap between the two semicolons still counts
    // as an entry, which makes x the fourth. Dropping the gap would shift the later words away
    // from their angles.
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0], "CD_Angry_Half_1");
    EXPECT_EQ(words[1], "CD_Loud");
    EXPECT_EQ(words[2], "");
    EXPECT_TRUE(SplitCode("").empty());

    const std::vector<std::string> one = {"a", "b", ""};
    const std::vector<std::string> two = {"b", "b", ""};
    // Each circle has its own index: entry 1 of the first list and entry 0 of the second are both
    // "b", while entry 0 of the first is "a" and shares nothing.
    EXPECT_EQ(SharedWord(one, 1, two, 0), "b");
    EXPECT_EQ(SharedWord(one, 0, two, 0), "");
    EXPECT_EQ(SharedWord(one, 2, two, 2), "");  // empty entries never match a piece
    EXPECT_EQ(SharedWord(one, 3, two, 1), "");  // beyond the shorter list: no word
}

// A fresh board of four faces and their eight halves, with nothing lit. The tests set the slider
// word themselves.
Buttons Board()
{
    Buttons b;
    for (const char* face : {"CD_Angry", "CD_Shaman", "CD_Sleep", "CD_Loud"}) {
        b.faces.insert(face);
        b.halves.insert(HalfName(face, 1));
        b.halves.insert(HalfName(face, 2));
    }
    return b;
}

TEST(CircleOfDestinyRules, SliderLightsOnlyForAnUnlitButton)
{
    Buttons b = Board();
    EXPECT_EQ(SliderWordFor(b, "CD_Angry_Half_1"), "CD_Angry_Half_1");
    EXPECT_EQ(SliderWordFor(b, "Nobody"), "");
    EXPECT_EQ(SliderWordFor(b, ""), "");
    // Lit directly and not by a press, so this checks the slider's rule alone: a button already
    // lit is not offered again.
    b.lit.insert("CD_Angry_Half_1");
    EXPECT_EQ(SliderWordFor(b, "CD_Angry_Half_1"), "");
}

TEST(CircleOfDestinyRules, PressesInEveryOrder)
{
    // The slider word is given for each step and replaces what the press before it left, so
    // presses are tested apart from the turning of circles.
    struct Step {
        const char* slider;  // the slider word before the press
        const char* press;
        PressResult result;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } const cases[] = {
        {"face before its halves", {{"", "CD_Angry", PressResult::Error}}},
        {"half with the slider dark", {{"", "CD_Angry_Half_1", PressResult::Error}}},
        {"half while the slider names another",
         {{"CD_Angry_Half_2", "CD_Angry_Half_1", PressResult::Error}}},
        {"face with one half lit",
         {{"CD_Angry_Half_2", "CD_Angry_Half_2", PressResult::Lit}, {"", "CD_Angry", PressResult::Error}}},
        {"halves in either order, then the face",
         {{"CD_Angry_Half_2", "CD_Angry_Half_2", PressResult::Lit},
          {"CD_Angry_Half_1", "CD_Angry_Half_1", PressResult::Lit},
          {"", "CD_Angry", PressResult::Lit}}},
        {"a lit half pressed again", {{"CD_Loud_Half_1", "CD_Loud_Half_1", PressResult::Lit},
                                      {"", "CD_Loud_Half_1", PressResult::Error}}},
    };
    for (const auto& c : cases) {
        // A new board for each case, but one board for the steps within it: the face in the last
        // step of a case depends on the halves lit by the earlier steps.
        Buttons b = Board();
        for (const auto& step : c.steps) {
            b.sliderWord = step.slider;
            // Must be a copy, since Press changes the board's own set and the comparison after an
            // error needs the state from before.
            const auto litBefore = b.lit;
            EXPECT_EQ(Press(b, step.press), step.result) << c.name << ": " << step.press;
            if (step.result == PressResult::Error) {
                EXPECT_EQ(b.lit, litBefore) << c.name;
                EXPECT_EQ(b.sliderWord, step.slider) << c.name << ": an error leaves the slider";
            } else {
                EXPECT_TRUE(b.lit.count(step.press)) << c.name;
                EXPECT_EQ(b.sliderWord, "") << c.name << ": lighting puts the slider out";
            }
        }
    }
}

TEST(CircleOfDestinyRules, SolvedWhenEveryFaceIsLit)
{
    Buttons b = Board();
    for (const char* face : {"CD_Angry", "CD_Shaman", "CD_Sleep", "CD_Loud"}) {
        // Asked before each face, so with none, one, two and three faces lit the board must still
        // count as unsolved.
        EXPECT_FALSE(Solved(b));
        for (int half = 1; half <= 2; ++half) {
            // Needed before each half: lighting one clears the slider word, and a press with the
            // slider dark is an error.
            b.sliderWord = HalfName(face, half);
            ASSERT_EQ(Press(b, HalfName(face, half)), PressResult::Lit);
        }
        ASSERT_EQ(Press(b, face), PressResult::Lit);
    }
    EXPECT_TRUE(Solved(b));
}

}  // namespace
