#include "support/MiniGameFixture.h"
#include "support/TestGame.h"

#include "ui/HintButton.h"
#include "ui/WidgetDialogBox.h"

#include <string>

namespace {

// The test game: "Solve" at (300, 300), "Wrong" at (600, 300), each 100 x 100.
class FrameTest : public MiniGameFixture {
protected:
    void Make(int games = 1)
    {
        WritePicture("piece.png", 100, 100);
        const std::string map = WriteMap("TestGame.xml", Node("Solve", "piece.png", 300, 300, 0) +
                                                             Node("Wrong", "piece.png", 600, 300, 1));
        game = Register<TestGame>("TestGame", map);
        if (games > 1)
            second = Register<TestGame>("MGChain", map);
        FinishRegistry();
    }

    std::shared_ptr<TestGame> game;
    std::shared_ptr<TestGame> second;
};

TEST_F(FrameTest, CompleteListRunsOnceWhenTheCompleteTimeHasPassedThenTheGameCloses)
{
    Make();
    OpenGame("TestGame");
    ASSERT_TRUE(game->IsPlaying());
    Click(300, 300);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(Sounds("minigame_complete"), 1);
    EXPECT_TRUE(game->GetCompleteNodes().front()->IsShown());

    RunFor(2900);
    EXPECT_EQ(RunsOf("TestGameComplete"), 0) << "3000 ms have not passed yet";
    EXPECT_TRUE(game->IsActive());
    RunFor(200);
    EXPECT_EQ(RunsOf("TestGameComplete"), 1);
    EXPECT_FALSE(game->IsActive()) << "closing";
    RunFor(3000);
    EXPECT_EQ(RunsOf("TestGameComplete"), 1);
    EXPECT_FALSE(game->IsVisible());
    EXPECT_GE(game->resets, 2) << "reset when opened and once its fade-out ended";
}

TEST_F(FrameTest, NothingButTheFadeRunsWhileTheGameFadesInOrOut)
{
    settings_.SetVal("MGCompleteTime", 0);
    Make();
    RunQuest("ShowWidget", "", 0, "TestGame");
    Frame();
    // Solved in its first frame (as a drawing game without a symbol is).
    game->Complete();
    RunFor(500);
    EXPECT_FALSE(game->IsFadeFinished());
    EXPECT_EQ(RunsOf("TestGameComplete"), 0);
    EXPECT_EQ(game->GetInfoAlpha(), 0.0) << "no info display while fading";
    EXPECT_EQ(game->playedFrames, 0);
    RunFor(1000);
    EXPECT_EQ(RunsOf("TestGameComplete"), 1) << "checked once the fade-in has ended";
    // Fading out: a second completion does nothing.
    game->Complete();
    RunFor(500);
    EXPECT_TRUE(game->IsVisible());
    EXPECT_EQ(RunsOf("TestGameComplete"), 1);
}

TEST_F(FrameTest, SearchBarComesBackOnlyWhenItWasShownBeforeTheGame)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        if (!game)
            Make();
        if (!shown) {
            widgets_.HideWidget("Inventory");
            RunFor(1000);
        }
        ASSERT_EQ(searchBar_->IsActive(), shown);
        OpenGame("TestGame");
        EXPECT_FALSE(searchBar_->IsActive());
        EXPECT_EQ(game->WasSearchBarShown(), shown);
        Click(300, 300);
        RunFor(5000);
        ASSERT_FALSE(game->IsVisible());
        EXPECT_EQ(searchBar_->IsActive(), shown);
        EXPECT_EQ(searchBar_->IsVisible(), shown);
    }
}

TEST_F(FrameTest, InfoDisplayFadesTheNotesInHoldsThemAndFadesThemOut)
{
    const struct {
        const char* name;
        bool set;
        double risen, held, fallen;
    } cases[] = {
        // All three absent (8 each): shown fully transparent for 8 s.
        {"defaults", false, 0.0, 0.0, 0.0},
        // 8 s in all, 2 s of fade, 100 per second: rising for whole seconds
        // 0 to 2 (255 at 2.55 s), held where rise and fall cancel, falling
        // for seconds 6 and 7 (read 0.05 s before the end).
        {"worked example", true, 255.0, 253.4, 253.4 - 100 * 1.95},
    };
    Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.set) {
            settings_.SetVal("MGInfoShow", 8);
            settings_.SetVal("MGInfoShowFade", 2);
            settings_.SetVal("MGInfoShowFadeSpeed", 100);
        }
        OpenGame("TestGame");
        LMapNode& note = *game->GetErrorNodes().front();
        Click(600, 300);
        EXPECT_EQ(RunsOf("TestGameError"), 1);
        RunFor(2900);
        EXPECT_TRUE(note.IsShown());
        EXPECT_NEAR(game->GetInfoAlpha(), c.risen, 2.0);
        RunFor(3000);
        EXPECT_NEAR(game->GetInfoAlpha(), c.held, 2.0);
        EXPECT_EQ(note.Sprite().GetTransparency(), int(game->GetInfoAlpha()));
        RunFor(2000);
        EXPECT_NEAR(game->GetInfoAlpha(), c.fallen, 2.0);
        EXPECT_TRUE(note.IsShown());
        RunFor(200);
        EXPECT_FALSE(note.IsShown()) << "hidden at 8 s";
        widgets_.HideWidget("TestGame");
        RunFor(1500);
        vars_.SetVal("TestGameError", 0);
    }
}

TEST_F(FrameTest, SkipPlaysTheCompletionAndRunsTheCompleteListLikeASolution)
{
    Make();
    OpenGame("TestGame");
    SkipGame(*game);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(Sounds("minigame_complete"), 1);
    RunFor(1100);  // the question fades out above the game, which waits
    EXPECT_TRUE(game->GetCompleteNodes().front()->IsShown());
    EXPECT_FALSE(game->GetSkipButton()->IsActive()) << "the disc is back at rest";
    RunFor(1500);
    EXPECT_EQ(RunsOf("TestGameComplete"), 0);
    RunFor(500);
    EXPECT_EQ(RunsOf("TestGameComplete"), 1);
    EXPECT_FALSE(game->IsActive());
}

TEST_F(FrameTest, NoOnTheSkipQuestionOnlyClosesIt)
{
    Make();
    OpenGame("TestGame");
    RunFor(1100);
    ClickElement(*game, "TestGameHintButton");
    const std::shared_ptr<ostrel::WidgetDialogBox> box = game->GetSkipBox();
    ASSERT_TRUE(box && box->IsActive());
    RunFor(600);
    ClickElement(*box, box->GetName() + "ButtonNo");
    RunFor(1000);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_FALSE(game->IsCompleted());
    EXPECT_TRUE(game->IsPlaying());
}

// Fault: the skip buttons stay live for the complete time, and a skip
// accepted then ran the completion a second time.
TEST_F(FrameTest, SkipAfterTheSolutionIsIgnored)
{
    Make();
    OpenGame("TestGame");
    RunFor(1100);
    Click(300, 300);
    ClickElement(*game, "TestGameHintButton");
    EXPECT_FALSE(game->GetSkipBox()) << "no question for a solved game";
    EXPECT_FALSE(game->GetSkipButton()->IsActive());
    // A question already open when the game was solved.
    game->OnSkipAccepted();
    RunFor(4000);
    EXPECT_EQ(Sounds("minigame_complete"), 1);
    EXPECT_EQ(RunsOf("TestGameComplete"), 1);
}

// Fault: a solved game closed from outside before its complete time left the
// shared timer running, and the next game opened ran its own "Complete" list
// and closed right after its fade-in.
TEST_F(FrameTest, SolvedGameClosedFromOutsideLeavesNothingRunningForTheNext)
{
    const struct {
        const char* name;
        bool playerSwitch;
    } cases[] = {{"a script hides it", false}, {"the player switch hides everything", true}};
    Make(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGame("TestGame");
        Click(300, 300);
        RunFor(1000);
        if (c.playerSwitch)
            widgets_.HideAll();
        else
            RunQuest("HideWidget", "", 0, "TestGame");
        RunFor(1500);
        ASSERT_FALSE(game->IsVisible());
        OpenGame("MGChain");
        RunFor(5000);
        EXPECT_TRUE(second->IsPlaying());
        EXPECT_EQ(RunsOf("MGChainComplete"), 0);
        EXPECT_EQ(RunsOf("TestGameComplete"), 0);
        widgets_.HideWidget("MGChain");
        RunFor(1500);
    }
}

TEST_F(FrameTest, GameSolvedAsItOpensWhileAnotherFadesOutKeepsItsCompletion)
{
    Make(2);
    second->solvedOnShow = true;
    OpenGame("TestGame");
    Click(300, 300);
    RunQuest("HideWidget", "", 0, "TestGame");
    RunQuest("ShowWidget", "", 0, "MGChain");
    RunFor(1500);
    ASSERT_FALSE(game->IsVisible()) << "the first has faded out meanwhile";
    RunFor(2000);
    EXPECT_EQ(RunsOf("MGChainComplete"), 1);
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(RunsOf("TestGameComplete"), 0);
}

// Fault: a negative complete time closed every game on its first active
// frame, the timer's unsigned ticks being always above it.
TEST_F(FrameTest, NegativeCompleteTimeFallsBackToTheDefaultWithAWarning)
{
    settings_.SetVal("MGCompleteTime", -5);
    Make();
    EXPECT_EQ(game->GetCompleteTime(), 3000.0f);
    EXPECT_NE(LogText().find("!Warning: the mini-game frame: setting \"MGCompleteTime\" = -5 is outside 0..600000; using 3000"),
              std::string::npos)
        << LogText();
    OpenGame("TestGame");
    RunFor(2000);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_EQ(RunsOf("TestGameComplete"), 0);
}

TEST_F(FrameTest, PickNodeSkipsNamesWithTAndClearPixelsAndPrefersTheLaterNode)
{
    WritePicture("piece.png", 100, 100);
    WritePicture("clear.png", 100, 100, 0);
    const std::string map = WriteMap(
        "Pick.xml", Node("Under", "piece.png", 200, 200, 0) + Node("t_Over", "piece.png", 200, 200, 1) +
                        Node("Earlier", "piece.png", 500, 200, 2) + Node("Later", "piece.png", 540, 200, 3) +
                        Node("Solid", "piece.png", 800, 200, 4) + Node("Clear", "clear.png", 800, 200, 5));
    game = Register<TestGame>("TestGame", map);
    FinishRegistry();
    OpenGame("TestGame");
    const struct {
        int x, y;
        const char* picked;
    } cases[] = {
        {200, 200, "Under"},   // "t_" is never picked, even above
        {470, 200, "Earlier"}, // only the earlier one there
        {520, 200, "Later"},   // both: the later one in the map
        {800, 200, "Solid"},   // the later one is transparent there
        {200, 400, "none"},
    };
    for (const auto& c : cases) {
        MoveMouse(c.x, c.y);
        Frame();
        const LMapNode* node = game->PickNode(game->map_, c.x, c.y);
        EXPECT_EQ(node ? node->GetName() : std::string("none"), c.picked) << c.x << "," << c.y;
    }
    game->map_.FindNode("Solid")->SetShow(false);
    EXPECT_EQ(game->PickNode(game->map_, 800, 200), nullptr) << "hidden";
}

TEST_F(FrameTest, MenuButtonOpensTheMainMenuAsTheSearchBarsDoes)
{
    Make();
    OpenGame("TestGame");
    ClickElement(*game, "TestGameMenuButton");
    EXPECT_TRUE(mainMenu_->IsVisible());
    EXPECT_GE(Sounds("button_click"), 1);
}

TEST_F(FrameTest, OpeningScreenOfTheFrame)
{
    Make();
    OpenGame("TestGame");
    EXPECT_TRUE(MatchesGoldenFrame("minigames/frame_opening.png"));
}

}  // namespace
