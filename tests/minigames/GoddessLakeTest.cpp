#include "minigames/support/MiniGameSolutions.h"

#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "minigames/GameMapTools.h"
#include "minigames/MGGoddessLake.h"

#include <cmath>

namespace {

const char* const kMap = "resources\\maps\\games\\38-Goddess-lake-mini.xml";

// Whether the first 120 pixels of the warrior's beam, as drawn, run across
// its own figure.
bool BeamCrossesItsWarrior(const LakeWarrior& warrior)
{
    const IND_Entity2d& beam = warrior.beam->node->Sprite();
    const IND_Entity2d& figure = warrior.warrior->node->Sprite();
    const float halfWidth = ostrel::ImageWidth(*warrior.warrior->node) / 2.0f;
    const float halfHeight = ostrel::ImageHeight(*warrior.warrior->node) / 2.0f;
    const float radians = beam.GetAngleZ() * 3.14159265f / 180.0f;
    for (float along = 0.0f; along < 120.0f; along += 2.0f) {
        const float x = beam.GetPosX() + std::cos(radians) * along;
        const float y = beam.GetPosY() + std::sin(radians) * along;
        if (std::fabs(x - figure.GetPosX()) < halfWidth && std::fabs(y - figure.GetPosY()) < halfHeight)
            return true;
    }
    return false;
}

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
    StartLake(SampleLake());
    Open();
    ASSERT_EQ(game_->Warriors().size(), 8u);
    EXPECT_FLOAT_EQ(game_->Directions().lean, 0.0f);
    EXPECT_FLOAT_EQ(game_->Directions().goddessX, 512.0f);
    EXPECT_FLOAT_EQ(game_->Directions().goddessY, 384.0f);
    EXPECT_EQ(LitCount(), 1);  // only the source
    EXPECT_TRUE(Find("Warrior_TR")->lit);
    EXPECT_TRUE(MatchesGoldenFrame("minigames/goddesslake_opening.png"));
}

// Every frame, whether a shining beam that still stands at its start (a
// warrior's first beam of a round) runs across its own warrior.
class LakeFirstBeamsTest : public GoddessLakeTest {
protected:
    void Frame(int ms = kFrameMs) override
    {
        GoddessLakeTest::Frame(ms);
        if (!game_ || crossing_)
            return;
        for (const auto& warrior : game_->Warriors()) {
            const std::string& name = warrior->warrior->node->GetName();
            const int start = settings_.GetVal("MGGoddessLake" + name + "Angle", 0);
            const bool leftSide = warrior->beam->node->Sprite().GetPosX() < game_->Directions().goddessX;
            const int startStep = ((leftSide ? -start : start) % 360 + 360) % 360;
            if (warrior->lit && warrior->beam->kind == startStep && BeamCrossesItsWarrior(*warrior)) {
                crossing_ = true;
                ADD_FAILURE() << name << "'s beam at " << warrior->beam->node->Sprite().GetAngleZ() << " in round "
                              << game_->CurrentRound();
            }
        }
    }

    bool crossing_ = false;
};

// Fault: a warrior's first beam of a round ran back across the warrior, who
// stands behind its light point: the sample set no starts, and at 0 a beam
// on the right of the lake points at its warrior; and every round turned
// each beam to its start from 0, sweeping it across the warrior.
TEST_F(LakeFirstBeamsTest, NoFirstBeamCrossesItsOwnWarriorInTheSampleLake)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadXmlDocument(document, std::string(OSTREL_SOURCE_DIR) + "/resources/Setting.xml"));
    std::vector<std::pair<std::string, int>> sampleStarts;
    const std::string prefix = "MGGoddessLakeWarrior";
    ForEachChildElement(document.RootElement() ? document.RootElement()->FirstChildElement("InitVars") : nullptr, "var",
                        [&](const TiXmlElement& var) {
                            const std::string key = XmlTextAttribute(&var, "varID");
                            // "MGGoddessLake" + the warrior + "Angle".
                            if (key.compare(0, prefix.size(), prefix) == 0)
                                sampleStarts.push_back({key.substr(13, key.size() - 13 - 5), XmlIntAttribute(&var, "varVal")});
                        });
    std::vector<std::pair<std::string, int>> solutionStarts;
    for (const auto& [warrior, degrees] : SampleLake().starts)
        solutionStarts.push_back({warrior, degrees});
    ASSERT_EQ(sampleStarts, solutionStarts) << "the sample's starts are those its solution starts from";

    StartLake(SampleLake());
    Open();
    SolveGoddessLake(*game_, [](size_t) {});
    EXPECT_TRUE(game_->IsCompleted());
}

TEST_F(GoddessLakeTest, ThreeRoundsSolvedByTurningTheBeams)
{
    StartLake(SampleLake());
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

// Fault: a start between two directions turns nothing, and the reset of the
// next round set the sprite's angle but not its target, so the beam swung
// back to the last round's aim.
TEST_F(GoddessLakeTest, EveryRoundStartsFromTheSetStartsBetweenTwoDirectionsToo)
{
    settings_.SetVal("MGGoddessLakeRotateAngle", 15);
    const char* const turned[] = {"Warrior_TR", "Warrior_BL"};  // one on either side
    for (const char* warrior : turned)
        settings_.SetVal(std::string("MGGoddessLake") + warrior + "Angle", 30);
    Open();
    std::vector<float> opening;
    for (const char* warrior : turned)
        opening.push_back(Find(warrior)->beam->targetAngle);
    for (const LakeTurn& turn : SampleLake().rounds[0])
        Play(turn);
    RunFor(2100);
    ASSERT_EQ(game_->CurrentRound(), 1);
    RunFor(1000);
    for (size_t i = 0; i < std::size(turned); ++i) {
        SCOPED_TRACE(turned[i]);
        const MGPuzzleItem& beam = *Find(turned[i])->beam;
        EXPECT_EQ(beam.kind, i == 0 ? 30 : 330);
        EXPECT_FLOAT_EQ(beam.targetAngle, opening[i]);
        EXPECT_NEAR(beam.node->Sprite().GetAngleZ(), opening[i], 1.0f);
    }
}

TEST_F(GoddessLakeTest, TurningAwayTheBeamThatLitAWarriorLetsItGoDark)
{
    Open();
    Play(SampleLake().rounds[0][0]);  // across the goddess to the bottom left
    Play(SampleLake().rounds[0][1]);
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
