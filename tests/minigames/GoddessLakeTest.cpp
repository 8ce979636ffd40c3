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
    // Opened again after a case's settings; made the first time.
    void Reopen()
    {
        if (!game_)
            Open();
        else
            OpenGame("MGGoddessLake", 1500);
    }
    // Closed by the quest, as a room does, for the next case.
    void Close()
    {
        RunQuest("HideWidget", "", 0, "MGGoddessLake");
        RunFor(1500);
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

// Steps of 90 keep a beam to every other direction: a lake started on the
// right ones is solved with half the clicks.
TEST_F(GoddessLakeTest, ALakeWhoseSolutionLiesTwoStepsOf90FromTheStartIsSolvedInStepsOf90)
{
    settings_.SetVal("MGGoddessLakeRotateAngle", 90);
    StartLake(RightAngleLake());
    Open();
    SolveGoddessLake(*game_, [this](size_t round) { EXPECT_EQ(LitCount(), int(4 + 2 * round)); }, RightAngleLake());
    EXPECT_TRUE(game_->IsCompleted());
    EXPECT_EQ(LogText().find("MGGoddessLake: setting"), std::string::npos) << LogText();
}

TEST_F(GoddessLakeTest, AStepOrStartThatCanNeverTurnABeamOntoADirectionIsReplaced)
{
    struct Case {
        int step;
        int start;           // of "Warrior_TR", on the right of the lake
        const char* warned;  // the key replaced, if any
        int count;           // where the beam's count starts
        int clicked;         // and where one left click takes it
    };
    const Case cases[] = {
        {45, 0, nullptr, 0, 45},
        {15, 15, nullptr, 15, 30},
        {135, 0, nullptr, 0, 135},
        {90, 45, nullptr, 45, 135},
        {405, -45, nullptr, 315, 0},  // whole turns of the step count for nothing
        {1, 7, nullptr, 7, 8},
        {90, 15, "MGGoddessLakeWarrior_TRAngle", 0, 90},
        {45, 10, "MGGoddessLakeWarrior_TRAngle", 0, 45},
        {0, 0, "MGGoddessLakeRotateAngle", 0, 45},
        {360, 0, "MGGoddessLakeRotateAngle", 0, 45},
        {40, 0, "MGGoddessLakeRotateAngle", 0, 45},  // meets 0 and no other direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + ", " + std::to_string(c.start));
        settings_.SetVal("MGGoddessLakeRotateAngle", c.step);
        settings_.SetVal("MGGoddessLakeWarrior_TRAngle", c.start);
        LogMark mark;
        Reopen();
        const LakeWarrior* source = Find("Warrior_TR");
        EXPECT_EQ(source->beam->kind, c.count);
        const IND_Entity2d& figure = source->warrior->node->Sprite();
        Click(int(figure.GetPosX()), int(figure.GetPosY()));
        EXPECT_EQ(source->beam->kind, c.clicked);
        const std::string log = mark.Text();
        for (const char* key : {"MGGoddessLakeRotateAngle", "MGGoddessLakeWarrior_TRAngle"}) {
            const bool warned = c.warned && std::string(c.warned) == key;
            EXPECT_EQ(log.find("!Warning: MGGoddessLake: setting \"" + std::string(key) + "\"") != std::string::npos,
                      warned)
                << key << "\n" << log;
        }
        Close();
    }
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
        Reopen();
        RunFor(2000);
        EXPECT_EQ(game_->CurrentRound(), 0);
        EXPECT_FALSE(game_->IsCompleted());
        EXPECT_EQ(mark.Text().find("MGGoddessLakeRoundDelay") != std::string::npos, c.warned);
        Close();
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
