#include "minigames/support/MiniGameSolutions.h"

#include "minigames/MGGoddessLake.h"

namespace {

const char* const kMap = "resources\\maps\\games\\38-Goddess-lake-mini.xml";

class GoddessLakeTest : public SolvingFixture {
protected:
    void Open(const std::string& map = kMap)
    {
        game_ = Register<MGGoddessLake>("MGGoddessLake", map);
        FinishRegistry();
        MoveMouse(2, 2);
        OpenGame("MGGoddessLake", 1500);
    }
    const LakeWarrior* Find(const std::string& name) const { return FindWarrior(*game_, name); }
    void Play(const LakeTurn& turn) { TurnWarrior(*game_, turn); }
    int LitCount() const
    {
        int lit = 0;
        for (const auto& warrior : game_->Warriors())
            lit += warrior->lit;
        return lit;
    }

    std::shared_ptr<MGGoddessLake> game_;
};

TEST_F(GoddessLakeTest, TheSampleLakeIsARectangleWithoutLean)
{
    Open();
    ASSERT_EQ(game_->Warriors().size(), 8u);
    EXPECT_FLOAT_EQ(game_->Directions().lean, 0.0f);
    EXPECT_FLOAT_EQ(game_->Directions().goddessX, 512.0f);
    EXPECT_FLOAT_EQ(game_->Directions().goddessY, 384.0f);
    EXPECT_EQ(LitCount(), 1);  // only the source
    EXPECT_TRUE(Find("Warrior_TR")->lit);
    EXPECT_TRUE(MatchesGoldenFrame("minigames/goddesslake_opening.png"));
}

TEST_F(GoddessLakeTest, ThreeRoundsSolvedByTurningTheBeams)
{
    Open();
    SolveGoddessLake(*game_, [this](size_t round) {
        EXPECT_EQ(game_->CurrentRound(), int(round));
        EXPECT_EQ(LitCount(), int(4 + 2 * round));
        if (round == 0) {
            EXPECT_TRUE(MatchesGoldenFrame("minigames/goddesslake_first_round.png"));
        }
    });
    EXPECT_TRUE(game_->IsCompleted());
    EXPECT_EQ(StartedCounters(LogText()), (std::vector<std::string>{"MGGoddessLakeRound1", "MGGoddessLakeRound2"}));
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGGoddessLakeComplete"), 1);
    EXPECT_GE(Sounds("MGGoddessLakeRoundComplete"), 3);
}

TEST_F(GoddessLakeTest, TurningAwayTheBeamThatLitAWarriorLetsItGoDark)
{
    Open();
    Play({"Warrior_TR", 3});
    Play({"Warrior_BL", 4});
    ASSERT_EQ(LitCount(), 3);
    // Back by one step: the beam leaves the bottom-left light point.
    const LakeWarrior* source = Find("Warrior_TR");
    const IND_Entity2d& figure = source->warrior->node->Sprite();
    Click(int(figure.GetPosX()), int(figure.GetPosY()), IND_MBUTTON_RIGHT);
    MoveMouse(2, 2);
    RunFor(1500);
    EXPECT_TRUE(source->lit);
    EXPECT_FALSE(Find("Warrior_BL")->lit);
}

TEST_F(GoddessLakeTest, ShowingTheGameAgainWhileOpenMakesNoSecondSetOfWarriors)
{
    Open();
    RunQuest("ShowWidget", "", 0, "MGGoddessLake");
    RunFor(1500);
    EXPECT_EQ(game_->Warriors().size(), 8u);
    EXPECT_EQ(game_->CurrentRound(), 0);
}

TEST_F(GoddessLakeTest, ARoundDelayOfZeroWaitsForASolutionAndABadOneIsReplaced)
{
    struct Case {
        int delay;
        bool warned;
    };
    for (const Case& c : {Case{0, false}, Case{-5, true}}) {
        SCOPED_TRACE(c.delay);
        settings_.SetVal("MGGoddessLakeRoundDelay", c.delay);
        LogMark mark;
        if (!game_)
            Open();
        else
            OpenGame("MGGoddessLake", 1500);
        RunFor(2000);
        EXPECT_EQ(game_->CurrentRound(), 0);
        EXPECT_FALSE(game_->IsCompleted());
        EXPECT_EQ(mark.Text().find("MGGoddessLakeRoundDelay") != std::string::npos, c.warned);
        RunQuest("HideWidget", "", 0, "MGGoddessLake");
        RunFor(1500);
    }
}

TEST_F(GoddessLakeTest, AMapWithoutTheWarriorsSaysWhichNodeIsMissingAndCanBeSkipped)
{
    WritePicture("beam.png", 200, 10);
    Open(WriteMap("lake.xml", Node("LightBeam", "beam.png", 100, 100, 1) + Node("GoddeesPoint", "beam.png", 500, 400, 2)));
    EXPECT_NE(LogText().find("the map has no node \"Warrior_TR\""), std::string::npos);
    EXPECT_NE(LogText().find("the map has no node \"Warrior_TR_LightPoint\""), std::string::npos);
    EXPECT_TRUE(game_->Warriors().empty());
    RunFor(1000);
    SkipGame(*game_);
    RunFor(4500);
    EXPECT_FALSE(game_->IsVisible());
    EXPECT_EQ(RunsOf("MGGoddessLakeComplete"), 1);
}

}  // namespace
