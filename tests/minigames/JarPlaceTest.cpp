/*
 * Plays a memory game of four rounds in which jars glow in turn and the player presses them in the
 * same order. A round is watched with WatchSequence and then handed to Repeat; RoundsDone, the
 * started counters and the quest runs show what the game made of it. Jars and lights are separate
 * lists, joined by the number each piece keeps in its kind, and much of the checking follows how
 * bright a light is over time. The rest covers wrong presses, skips, reopening and maps with too
 * few jars or lights.
 */
#include "minigames/support/MiniGameSolutions.h"

#include "minigames/MGJarPlace.h"

namespace {

const char* const kMap = "resources\\maps\\games\\34-Jar-Place-mini.xml";

// The jars the game shows are read from their glow.
class JarPlaceTest : public SequenceGameFixture<MGJarPlace> {
protected:
    JarPlaceTest() : SequenceGameFixture("MGJarPlace", GlowingPieces) {}
    void Open(const std::string& map = kMap) { SequenceGameFixture::Open(map); }
    int LightOf(int jar) const
    {
        // A jar's kind is the index of its light, or -1 when it has none, which counts as dark.
        // The value returned grows with the glow: 0 is dark, and a light just pressed is above
        // 240.
        const int light = game_->Pieces().At(jar).kind;
        return light < 0 ? 0 : game_->Lights()[size_t(light)]->Sprite().GetTransparency();
    }

    // Fewer than two jars cannot make a sequence: the game says so, shows
    // nothing, and the skip ends it.
    void ExpectNothingToPlay(const std::string& map)
    {
        Open(map);
        RunFor(5000);
        EXPECT_NE(LogText().find("a sequence needs two"), std::string::npos);
        SkipGame(*game_);
        RunFor(4500);
        EXPECT_FALSE(game_->IsVisible());
        EXPECT_EQ(RunsOf("MGJarPlaceComplete"), 1);
    }
};

TEST_F(JarPlaceTest, FourRoundsSolvedByRepeatingTheJarsShown)
{
    Open();
    ASSERT_EQ(game_->Pieces().Count(), 4);
    RunFor(1000);
    EXPECT_TRUE(MatchesGoldenFrame("minigames/jarplace_opening.png"));
    for (int round = 1; round <= 4; ++round) {
        const std::vector<Showing> shown = WatchSequence(3);
        ASSERT_EQ(shown.size(), 3u) << "round " << round;
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_NE(shown[i].piece, shown[i - 1].piece);
        // "JP_Jar_BR" opens no sequence, so it is never the last one shown.
        EXPECT_NE(shown.back().piece, 0);
        Repeat(shown);
        // The round counts as soon as its last jar is pressed, before the next playback.
        EXPECT_EQ(game_->RoundsDone(), round);
    }
    EXPECT_TRUE(game_->IsCompleted());
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGJarPlaceComplete"), 1);
    EXPECT_EQ(StartedCounters(LogText()),
              (std::vector<std::string>{"MGJarPlaceRound1", "MGJarPlaceRound2", "MGJarPlaceRound3", "MGJarPlaceRound4"}));
}

TEST_F(JarPlaceTest, NoLightGlowsWhileTheGameFadesIn)
{
    // Opened by hand instead of through Open, so that each frame of the fade can be looked at as
    // it passes.
    game_ = Register<MGJarPlace>(name_, kMap);
    FinishRegistry();
    MoveMouse(2, 2);
    RunQuest("ShowWidget", "", 0, name_);
    int fadeFrames = 0;
    // The limit of 200 frames ends the test if the fade never finishes.
    for (Frame(); !game_->IsFadeFinished() && fadeFrames < 200; Frame()) {
        ++fadeFrames;
        ASSERT_EQ(game_->Lights().size(), 4u);
        for (const LMapNode* light : game_->Lights())
            EXPECT_EQ(light->Sprite().GetTransparency(), 0) << light->GetName() << " at alpha " << game_->GetAlpha();
    }
    // A fade that was over at once would skip the loop and check no light at all.
    EXPECT_GT(fadeFrames, 5);
    EXPECT_GT(game_->Pieces().At(0).node->Sprite().GetTransparency(), 200) << "the jars themselves faded in";
}

TEST_F(JarPlaceTest, AJarsLightGlowsWithItsSoundAndFadesInTheFadeTime)
{
    Open();
    const std::vector<Showing> shown = WatchSequence(3);
    ASSERT_FALSE(shown.empty());
    Press(shown[0].piece);
    EXPECT_GT(LightOf(shown[0].piece), 240);
    // In the order of the piece numbers, so a showing's piece picks its sound.
    const char* const sounds[] = {"JP_Jar_BRSound", "JP_Jar_TRSound", "JP_Jar_BLSound", "JP_Jar_TLSound"};
    EXPECT_GE(Sounds(sounds[shown[0].piece]), 2);  // shown, then pressed
    RunFor(1000);
    // The fade is even and takes about two seconds: full at the press, near half of 255 after one
    // second, and gone with its node hidden after 2100 ms.
    EXPECT_NEAR(LightOf(shown[0].piece), 128, 20);
    RunFor(1100);
    EXPECT_EQ(LightOf(shown[0].piece), 0);
    EXPECT_FALSE(game_->Lights()[size_t(game_->Pieces().At(shown[0].piece).kind)]->IsShown());
}

TEST_F(JarPlaceTest, AWrongPressLightsNothingAndShowsTheSameSequenceAgain)
{
    Open();
    const std::vector<Showing> shown = WatchSequence(3);
    ASSERT_EQ(shown.size(), 3u);
    // A jar still glowing from the playback would look as if the wrong press had lit it.
    RunFor(2100);  // every light faded
    // The next jar round, so it always differs from the right one: 3 gives 0.
    const int wrong = (shown[0].piece + 1) % 4;
    Press(wrong);
    EXPECT_EQ(LightOf(wrong), 0);
    EXPECT_EQ(RunsOf("MGJarPlaceError"), 1);
    const std::vector<Showing> again = WatchSequence(3);
    ASSERT_EQ(again.size(), 3u);
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].piece, shown[i].piece);
}

TEST_F(JarPlaceTest, ASkipInRoundTwoStartsRoundsTwoToFourInOrder)
{
    Open();
    Repeat(WatchSequence(3));
    // Set after round 1 is solved, so that only the counters the skip starts are compared.
    LogMark mark;
    SkipGame(*game_);
    EXPECT_TRUE(game_->IsCompleted());
    EXPECT_EQ(StartedCounters(mark.Text()),
              (std::vector<std::string>{"MGJarPlaceRound2", "MGJarPlaceRound3", "MGJarPlaceRound4"}));
    RunFor(4500);
    EXPECT_EQ(RunsOf("MGJarPlaceComplete"), 1);
}

TEST_F(JarPlaceTest, CloseDuringThePlaybackThenOpenAgainStartsClean)
{
    Open();
    RunFor(3500);
    RunQuest("HideWidget", "", 0, "MGJarPlace");
    RunFor(1500);
    ASSERT_FALSE(game_->IsVisible());
    OpenGame("MGJarPlace", 500);
    // A jar left selected by the interrupted playback would carry over into the new game.
    for (int jar = 0; jar < game_->Pieces().Count(); ++jar)
        EXPECT_FALSE(game_->Pieces().At(jar).selected) << jar;
    const std::vector<Showing> shown = WatchSequence(3);
    ASSERT_EQ(shown.size(), 3u);
    Repeat(shown);
    EXPECT_EQ(game_->RoundsDone(), 1);
}

TEST_F(JarPlaceTest, AJarWithoutALightLightsNothing)
{
    WritePicture("jar.png", 60, 60);
    // Two jars, enough for a sequence, but a light for the first only.
    const std::string map = WriteMap("jars.xml", Node("JP_Jar_BR_Light", "jar.png", 300, 300, 0) +
                                                     Node("JP_Jar_BR", "jar.png", 300, 300, 1) +
                                                     Node("JP_Jar_TR", "jar.png", 600, 300, 1));
    Open(map);
    ASSERT_EQ(game_->Pieces().Count(), 2);
    EXPECT_EQ(game_->Pieces().At(1).kind, -1);
    RunFor(6000);  // the playback is over, the light faded
    Press(1);
    // The press on jar 1 must not borrow the one light there is, which belongs to jar 0.
    EXPECT_EQ(LightOf(0), 0);
}

TEST_F(JarPlaceTest, OneJarNeitherHangsNorDividesAndTheSkipEndsTheGame)
{
    WritePicture("jar.png", 60, 60);
    // With a single jar, a search for a neighbour that differs from the last would never end.
    ExpectNothingToPlay(WriteMap("one.xml", Node("JP_Jar_TL", "jar.png", 300, 300, 1)));
}

TEST_F(JarPlaceTest, NoJarNeitherHangsNorDividesAndTheSkipEndsTheGame)
{
    // With no jars, a draw taken modulo their number would divide by zero.
    ExpectNothingToPlay(WriteMap("none.xml", ""));
}

}  // namespace
