// The game board: the curtain of a level load, level loads (first, by
// script, from a saved state that fails), screen placement, pauses, the
// close and quit requests and the physics step.
#include "support/BoardWorld.h"

#include "scene/LevelFade.h"
#include "scene/Listener.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs a fresh LevelFade through each row's steps. In "reaches black" the 0 is skipped, 0.5 s at
// 255 gives 127.5, and 0.6 s more would give 280.5, which is clamped to 255 and ends the fade. A
// speed of zero or below jumps to the end, but still not before the second step.
TEST(LevelFadeTest, StepsTowardsTheEndAndClampsTheAlpha)
{
    const struct {
        const char* name;
        bool towardsBlack;
        double from;
        double speed;
        std::vector<double> steps;  // seconds; the first step after a start is skipped
        double alpha;
        bool finished;
    } cases[] = {
        {"skips the first step", true, 0, 255, {10.0}, 0, false},
        {"darkens by speed", true, 0, 255, {0, 0.5}, 127.5, false},
        {"reaches black", true, 0, 255, {0, 0.5, 0.6}, 255, true},
        {"clears", false, 255, 510, {0, 0.25}, 127.5, false},
        {"reaches clear", false, 255, 255, {0, 2.0}, 0, true},
        {"speed 0 is instant", true, 0, 0, {0, 0.016}, 255, true},
        {"speed 0 clears at once", false, 255, 0, {0, 0.016}, 0, true},
        {"negative speed is instant", true, 0, -300, {0, 0.016}, 255, true},
        {"a start out of range is clamped", false, 900, 255, {0}, 255, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        LevelFade fade;
        fade.Start(test.towardsBlack, test.from, test.speed);
        for (double seconds : test.steps)
            fade.Step(seconds);
        EXPECT_DOUBLE_EQ(fade.GetAlpha(), test.alpha);
        EXPECT_EQ(fade.IsFinished(), test.finished);
        // The byte drops the fraction: 127.5 becomes 127.
        EXPECT_EQ(fade.GetAlphaByte(), uint8_t(test.alpha));
    }
}

// GoogleTest builds a new fixture for each test, so no board, profile or counter carries over from
// one test to the next.
class BoardTest : public ::testing::Test {
protected:
    BoardWorld world_;
};

TEST_F(BoardTest, FirstLoadEntersTheFirstRoomAtOnceAndOpensTheMainMenu)
{
    LogWatch log;
    world_.board->Init();
    EXPECT_EQ(world_.searchBar->font, "Arial16b");
    world_.board->StartGame();

    EXPECT_EQ(world_.ActiveRoom(), "Hall");
    EXPECT_EQ(log.Count("Game: StartGame"), 1);
    EXPECT_EQ(log.Count("Game: QUItemManager: Load room: Hall"), 1);
    // The curtain starts full and already clearing: the first load has no room to darken, so it
    // enters the Hall without waiting for black.
    EXPECT_FALSE(world_.board->GetFade().IsTowardsBlack());
    EXPECT_EQ(world_.board->GetFade().GetAlpha(), 255);
    EXPECT_TRUE(world_.menu->IsVisible());
    EXPECT_FALSE(world_.searchBar->IsVisible());
    EXPECT_FALSE(world_.board->IsNewGame());
    EXPECT_EQ(world_.profiles.saves, 1);

    // The timers are let go before the frames run, as when the menu closes. A full curtain needs
    // about a second at 255 units per second, so 1200 is enough to clear it.
    world_.timers.UnpauseAll();
    world_.Run(1200);
    EXPECT_TRUE(world_.board->GetFade().IsFinished());
    EXPECT_EQ(world_.board->GetFade().GetAlpha(), 0);
}

TEST_F(BoardTest, ScriptedRoomChangeLoadsAtBlackThenClears)
{
    world_.Start();
    world_.Run(1200);
    world_.Click(600, 500);  // the door loads the Yard
    EXPECT_TRUE(world_.board->IsLoadPending());
    EXPECT_TRUE(world_.board->GetFade().IsTowardsBlack());

    // The Hall must stay active for as long as the load is pending, since the rooms change at full
    // black. The limit of 100 frames keeps a load that never comes from hanging the test.
    int frames = 0;
    while (world_.board->IsLoadPending() && frames < 100) {
        EXPECT_EQ(world_.ActiveRoom(), "Hall");
        world_.Frame(100);
        ++frames;
    }
    // Each frame is 100 ms, which adds 25.5 units, so going from 0 to 255 takes ten counted
    // frames.
    EXPECT_GE(frames, 10);  // about a second at 255 units per second
    EXPECT_EQ(world_.ActiveRoom(), "Yard");
    EXPECT_EQ(world_.profiles.saves, 2);
    EXPECT_EQ(world_.searchBar->shows, 1);
    EXPECT_TRUE(world_.searchBar->IsVisible());

    // However long the load took, the next frame keeps the curtain black.
    world_.Frame(5000);
    // Five seconds at 255 units per second would have cleared the whole curtain. An alpha still at
    // 255 shows that the first step after the load is not counted.
    EXPECT_EQ(world_.board->GetFade().GetAlpha(), 255);
    world_.Run(1200);
    EXPECT_TRUE(world_.board->GetFade().IsFinished());
    EXPECT_EQ(world_.board->GetFade().GetAlpha(), 0);
}

TEST_F(BoardTest, FadeSpeedZeroOrNegativeStillChangesRooms)
{
    for (int speed : {0, -40}) {
        SCOPED_TRACE(speed);
        // Each speed gets a world of its own, because the variable has to be set before Start
        // makes the first load.
        BoardWorld world;
        world.vars.SetVal("LoadLevelFadeSpeed", speed);
        world.Start();
        world.Frame();
        EXPECT_TRUE(world.board->GetFade().IsFinished());
        EXPECT_EQ(world.board->GetFade().GetAlpha(), 0);
        world.Click(600, 500);
        world.Run(300);
        EXPECT_EQ(world.ActiveRoom(), "Yard");
        EXPECT_FALSE(world.board->IsLoadPending());
        EXPECT_EQ(world.board->GetFade().GetAlpha(), 0);
    }
}

// A resumed game asks for no room; the line names the one its state enters.
TEST_F(BoardTest, ResumedGameLogsTheRoomOfItsSavedState)
{
    const std::string save = world_.user.Path() + "player1.xml";
    // The active room is the Yard and not the first room, so a fresh start in the Hall could not
    // pass for a resumed game.
    std::ofstream(save) << R"(<ActiveState gameMode="0"><Rooms activeRoomMapID="Level1" activeRoomID="Yard">
<Room roomID="Yard" roomIsActive="1"/></Rooms><Inventory ActiveIItemID=""/></ActiveState>)";
    world_.profiles.lastSave = save;
    world_.board->Init();
    LogWatch log;
    world_.board->StartGame();

    EXPECT_EQ(world_.ActiveRoom(), "Yard");
    // The line break in the searched text pins the end of the line, so a longer room name
    // beginning with Yard would not match.
    EXPECT_EQ(log.Count("Game: QUItemManager: Load room: Yard\n"), 1) << log.NewText();
}

// The fresh game is saved under the player's path later (at the next room
// change or at exit): the file that could not be read is kept aside.
TEST_F(BoardTest, FailedSavedStateLoadStartsFreshAndKeepsTheFileAside)
{
    const std::string save = world_.user.Path() + "player1.xml";
    // The XML breaks off inside a tag, so it cannot be parsed.
    std::ofstream(save) << "<SaveGame><Items";
    world_.profiles.lastSave = save;
    world_.board->Init();
    LogWatch log;
    world_.board->StartGame();

    EXPECT_EQ(log.Count("!Warning: IndBoard: can't load the saved state " + save +
                        ", starting in the first room; the file is kept as " + save + ".damaged"),
              1)
        << log.NewText();
    // The old path must be gone and the same bytes found under the new name: the file is moved,
    // not copied or rewritten.
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(ReadWholeFile(save + ".damaged"), "<SaveGame><Items");
    // A plain first start saves the profile once. Here it must not, so nothing is written under
    // the player's path during this start.
    EXPECT_EQ(world_.profiles.saves, 0);
    EXPECT_EQ(world_.ActiveRoom(), "Hall");
    EXPECT_FALSE(world_.board->IsLoadPending());
    EXPECT_FALSE(world_.board->GetFade().IsTowardsBlack());
    EXPECT_TRUE(world_.menu->IsVisible());
}

// A room change whose state file cannot be read starts afresh; the player's own save is kept aside first, since the next profile
// save writes the fresh game under its name.
TEST_F(BoardTest, FailedRoomChangeKeepsThePlayersSaveAside)
{
    world_.Start();
    world_.Run(1200);
    const std::string save = world_.user.Path() + "player1.xml";
    std::ofstream(save) << "<ActiveState/>";
    world_.profiles.lastSave = save;
    LogWatch log;
    // The file that fails is the one named here, not the player's save. That is why the save ends
    // up as ".kept", while a save that cannot be read itself becomes ".damaged".
    world_.board->LoadLevel("unreadable.xml", "Yard", "currentPlayer");
    world_.Run(2500);

    // The Yard was asked for, but a fresh game begins in the first room.
    EXPECT_EQ(world_.ActiveRoom(), "Hall");
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(ReadWholeFile(save + ".kept"), "<ActiveState/>");
    EXPECT_EQ(log.Count("!Warning: IndBoard: the player's saved game " + save + " is kept as " + save + ".kept"), 1)
        << log.NewText();
}

TEST_F(BoardTest, LastSaveThatIsAFolderStartsFreshSilently)
{
    // The path exists but is no file. The board treats it as having no save: no warning, the first
    // room, and the one profile save of a plain first start.
    world_.profiles.lastSave = world_.user.Path();
    world_.board->Init();
    LogWatch log;
    world_.board->StartGame();
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
    EXPECT_EQ(world_.ActiveRoom(), "Hall");
    EXPECT_EQ(world_.profiles.saves, 1);
}

TEST_F(BoardTest, RestartMovesThePlayerOnAndReinitialisesBehindTheCurtain)
{
    world_.Start();
    world_.Run(1200);
    LogWatch log;
    world_.board->RestartGame();
    // The player is moved on within the call itself, before any frame runs. The reinitialising is
    // looked for after the frames that bring the curtain down.
    EXPECT_EQ(world_.profiles.nextGroups, 1);
    world_.Run(1500);
    EXPECT_EQ(log.Count("Game: QUItemManager: Reinit."), 1);
    EXPECT_EQ(world_.ActiveRoom(), "Hall");
    EXPECT_TRUE(world_.menu->IsVisible());
}

TEST_F(BoardTest, RoomWhoseMapFailsLeavesTheBoardDrawingAndListening)
{
    world_.Start();
    world_.Run(1200);
    LogWatch log;
    // The state file name is the usual one and the room is what fails, so this takes another path
    // than an unreadable state.
    world_.board->LoadLevel(QUItemManager::kActiveStateFile, "Void", "currentPlayer");
    world_.Run(2500);
    EXPECT_GE(log.Count("!Warning"), 1);
    EXPECT_FALSE(world_.board->IsLoadPending());
    // The curtain has to clear even though no room came up, or the screen would stay black.
    EXPECT_TRUE(world_.board->GetFade().IsFinished());
    EXPECT_EQ(world_.board->GetFade().GetAlpha(), 0);
    world_.Point(900, 700);
    world_.Press();
    // The counted click shows that the listener still gets input after the failed load.
    EXPECT_EQ(world_.board->GetListener()->GetClickCount(), 1);
}

// The scale is the smaller of width / 1024 and height / 768, and the space left over is split
// evenly. For 1280 x 1024 that is 1.25 against 1.333, so the picture is 960 high and 64 / 2 = 32
// is the top offset. For 1920 x 1080 it is 1.40625, 1440 wide, leaving 480 / 2 = 240 at the side.
TEST_F(BoardTest, ScreenSizeGivesScaleAndOffset)
{
    world_.board->Init();
    const struct {
        int width, height;
        float scale;
        int x, y;
    } cases[] = {
        {1024, 768, 1.0f, 0, 0},
        {1280, 1024, 1.25f, 0, 32},
        {800, 600, 0.78125f, 0, 0},
        {1920, 1080, 1.40625f, 240, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.width);
        world_.board->SetScreenSize(test.width, test.height);
        EXPECT_FLOAT_EQ(world_.board->GetScale(), test.scale);
        EXPECT_EQ(world_.board->GetViewportX(), test.x);
        EXPECT_EQ(world_.board->GetViewportY(), test.y);
        // The listener's cameras must zoom by the board's scale, or drawing and placement would
        // disagree.
        for (int camera = 0; camera < Listener::kCameraCount; ++camera)
            EXPECT_FLOAT_EQ(world_.board->GetListener()->GetZoom(Listener::Camera(camera)), test.scale);
    }
}

// A pause takes effect from state 0 only: it gives 1 and pauses the interface, or 2 when the
// timers are to stop as well. States 1 and 2 stay as they are, so a second pause neither changes
// the kind nor pauses the interface again.
TEST_F(BoardTest, PauseFollowsTheTable)
{
    world_.Start();
    const struct {
        int state;
        bool pauseTimers;
        int newState;
        int interfacePauses;
    } cases[] = {
        {0, false, 1, 1},
        {0, true, 2, 0},
        {1, false, 1, 0},
        {1, true, 1, 0},
        {2, false, 2, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.state << " " << test.pauseTimers);
        // The rows share one interface, so its counter starts from zero for each.
        world_.gui->pauses = 0;
        world_.board->SetPauseState(test.state);
        world_.board->Pause(test.pauseTimers);
        EXPECT_EQ(world_.board->GetPauseState(), test.newState);
        EXPECT_EQ(world_.gui->pauses, test.interfacePauses);
    }
}

// A game stands still from its start until the main menu first lets it go:
// behind a new game's curtain (the game being left was saved) and under the
// menu the new game opens with, whatever the focus does meanwhile; not under
// a menu opened in play, nor behind a room change's curtain, nor where no
// main menu opens to let it go.
TEST_F(BoardTest, AGameIsHeldFromItsStartUntilTheMenuFirstLetsItGo)
{
    INDBoard& board = *world_.board;
    board.Init();
    // As the main menu does when it opens and when it closes.
    const auto menuPauses = [&] { board.Pause(true); };
    const auto menuCloses = [&] {
        board.EndMenuPause();
        world_.timers.UnpauseAll();
        world_.menu->SetVisible(false);
    };
    // As the window hook does.
    const auto focusLost = [&] { board.Pause(false); };
    // Only state 1, the pause of a lost focus, is undone; a menu's state 2 stays. If the focus
    // went first, the menu's Pause(true) leaves the state at 1, and the focus coming back then
    // sets it to 0 with the menu still open. The hold therefore cannot rest on the pause state
    // alone.
    const auto focusBack = [&] {
        if (board.GetPauseState() == 1)
            board.SetPauseState(0);
    };
    // Runs until the new game has loaded and its menu is up, then makes the menu's pause by hand.
    const auto loadNewGame = [&] {
        world_.Run(2500);
        EXPECT_TRUE(world_.menu->IsVisible());
        menuPauses();
    };
    const auto roomChange = [&] {
        world_.Click(600, 500);
        EXPECT_TRUE(board.IsLoadPending());
    };
    // The rows are one continuous story: each starts from what the row before left behind, so
    // moving or removing one changes what the later ones test.
    const struct {
        const char* what;
        std::function<void()> act;
        bool held;
    } steps[] = {
        {"before the start", [] {}, false},
        {"the first start, under the menu", [&] { board.StartGame(); menuPauses(); }, true},
        {"played", menuCloses, false},
        {"a menu opened in play", menuPauses, false},
        {"closed again", menuCloses, false},
        {"a room change's curtain", roomChange, false},
        {"the next room", [&] { world_.Run(2500); }, false},
        {"a player switch's curtain", [&] { board.StartGame(); }, true},
        {"the focus lost and back during it", [&] { focusLost(); focusBack(); }, true},
        {"the new game under the menu", loadNewGame, true},
        {"played", menuCloses, false},

        {"a restart's curtain", [&] { board.RestartGame(); }, true},
        {"the focus lost during it", focusLost, true},
        {"the new game under the menu, the focus still away", loadNewGame, true},
        {"the focus back behind the menu", focusBack, true},
        {"played after the restart", menuCloses, false},
        {"a room change's curtain after the restart", roomChange, false},
        {"the next room after the restart", [&] { world_.Run(2500); }, false},

        {"a switch's curtain", [&] { board.StartGame(); }, true},
        {"the focus lost during the switch", focusLost, true},
        {"the switched game under the menu, the focus still away", loadNewGame, true},
        {"the focus back behind the switched game's menu", focusBack, true},
        {"played after the switch", menuCloses, false},
        {"a room change's curtain after the switch", roomChange, false},
        {"the next room after the switch", [&] { world_.Run(2500); }, false},

        {"no main menu: a switch's curtain", [&] { world_.widgets.RemoveWidget(world_.menu); board.StartGame(); },
         true},
        {"no main menu: the new game", [&] { world_.Run(2500); }, false},
        {"no main menu: a room change's curtain", roomChange, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(board.IsGameHeld(), step.held);
    }
    // The last step only begins a room change and runs no frame, so the Hall is still active.
    EXPECT_EQ(world_.ActiveRoom(), "Hall");
}

TEST_F(BoardTest, NothingPausesOrClosesBeforeTheGameStarts)
{
    world_.board->Init();
    world_.board->Pause(false);
    world_.board->SetCloseRequest(true);
    // Both calls came before StartGame and must leave no trace, not even one that shows up later.
    EXPECT_EQ(world_.board->GetPauseState(), 0);
    EXPECT_FALSE(world_.board->IsCloseRequested());

    world_.board->StartGame();
    world_.board->SetCloseRequest(true);
    world_.board->Pause(false);
    EXPECT_TRUE(world_.board->IsCloseRequested());
    // The close request came first here, and the pause after it leaves the state at 0, where the
    // same call gives 1 in the pause table.
    EXPECT_EQ(world_.board->GetPauseState(), 0);
}

TEST_F(BoardTest, QuitRequestAsksTheExitQuestionOnce)
{
    world_.Start();
    world_.quest->SetQuitRequested(true);
    world_.Frame();
    // The second frame would ask again if the first had not cleared the request.
    world_.Frame();
    EXPECT_EQ(world_.gui->exitQuestions, 1);
    EXPECT_FALSE(world_.quest->IsQuitRequested());
}

TEST_F(BoardTest, AltF4EndsTheGameOnlyOnceStarted)
{
    world_.board->Init();
    world_.PressKeys({IND_LALT}, IND_F4);
    EXPECT_FALSE(world_.board->IsCloseRequested());
    world_.board->StartGame();
    // The right Alt is used here and the left one before the start; the refusal above comes from
    // the game not having started.
    world_.PressKeys({IND_RALT}, IND_F4);
    EXPECT_TRUE(world_.board->IsCloseRequested());
}

// Key changes of one frame, in the order they came.
struct ShortcutCase {
    const char* what;
    // Alt is pressed in a frame of its own before the events, so it counts as held and not as
    // newly pressed.
    bool altHeldBefore;
    std::vector<InputEvent> events;
    // Whether the frame is expected to reset the screen.
    bool switches;
};

TEST_F(BoardTest, AltEnterCountsWhenAltWasDownAtTheMomentEnterWent)
{
    using T = InputEvent::Type;
    // Alt's state at the end of the frame would give wrong answers: in the second case it is up
    // again by then and the switch must still happen, and in the last it is down but came too
    // late. The events have to be followed in order.
    const ShortcutCase cases[] = {
        {"Alt held across frames", true, {{T::KeyDown, IND_RETURN}, {T::KeyUp, IND_RETURN}}, true},
        {"Alt down and up around Enter within one frame", false,
         {{T::KeyDown, IND_LALT}, {T::KeyDown, IND_RETURN}, {T::KeyUp, IND_LALT}, {T::KeyUp, IND_RETURN}},
         true},
        {"Alt let go before Enter", false, {{T::KeyDown, IND_RALT}, {T::KeyUp, IND_RALT}, {T::KeyDown, IND_RETURN}}, false},
        {"Enter before Alt", false, {{T::KeyDown, IND_RETURN}, {T::KeyDown, IND_LALT}}, false},
    };
    world_.Start();
    for (const ShortcutCase& c : cases) {
        // The first case never lets go of Alt; without the reset it would still be down in the
        // cases after it.
        world_.input.Reset();
        if (c.altHeldBefore) {
            world_.input.Inject({T::KeyDown, IND_LALT});
            world_.Frame();
        }
        for (const InputEvent& event : c.events)
            world_.input.Inject(event);
        // The watch starts just before the frame under test, so the frame that pressed Alt adds
        // nothing to it.
        LogWatch log;
        world_.Frame();
        EXPECT_EQ(log.NewText().find("Options: Reset screen") != std::string::npos, c.switches) << c.what;
    }
}

TEST_F(BoardTest, PhysicsStepsOncePerFrameEvenBeforeTheFrameRateIsKnown)
{
    world_.Start();
    world_.Run(2000);
    ASSERT_FALSE(world_.stepper.steps.empty());
    // With no frame rate known yet the step is 1. Once frames of 100 ms have been measured, the
    // rate is 10 and the step 1 / 10.
    EXPECT_FLOAT_EQ(world_.stepper.steps.front(), 1.0f);
    EXPECT_FLOAT_EQ(world_.stepper.steps.back(), 1.0f / 10.0f);  // frames of 100 ms
}

TEST_F(BoardTest, FinalizeReleasesInOrder)
{
    world_.Start();
    LogWatch log;
    world_.board->Finalize();
    const std::string text = log.NewText();
    const char* order[] = {"Finalizing: IndBoard...", "IndBoard.Listener", "IndBoard.Map", "IndBoard.Inventory",
                           "IndBoard.GUI", "IndBoard.QUItemManager", "IndBoard.WidgetManager", "IndBoard.Resources",
                           "IndBoard.Particles", "Finalizing: IndBoard OK"};
    size_t position = 0;
    for (const char* line : order) {
        // Each search starts where the line before was found, so a line that is present but too
        // early counts as missing.
        const size_t found = text.find(line, position);
        // Stops at the first missing line, since npos as the next starting point would make every
        // later search fail too.
        ASSERT_NE(found, std::string::npos) << line;
        position = found;
    }
    EXPECT_EQ(world_.searchBar->releases, 1);
}

}  // namespace
