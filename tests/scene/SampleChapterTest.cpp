// Chapter one of the sample game played through on its real scene maps.
#include "support/QuestFakes.h"
#include "support/SceneEngine.h"
#include "support/SceneTestSupport.h"
#include "support/TempFolder.h"

#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "engine/EngineClock.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Surface.h"
#include "scene/LMap.h"
#include "scene/LMapQuestScene.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

class SampleChapterTest : public ::testing::Test {
protected:
    SampleChapterTest() : engine_(kSource, 1024, 768), map_(engine_.services), scene_(map_, engine_.resources)
    {
        QuestServices services;
        services.rooms = &rooms_;
        services.timers = &timers_;
        services.vars = &vars_;
        services.sound = &sound_;
        services.resources = &engine_.resources;
        services.userFolder = user_.Path();
        manager_ = std::make_unique<QUItemManager>(services);
        manager_->SetSceneMap(&scene_);
        // A player is playing, so that the scripts' diary pages reach the profile.
        hooks_.hasPlayer = true;
        manager_->SetHooks(hooks_.All());
        manager_->Init("resources\\quitem\\RoomMapList.xml");
        manager_->SetCountersEnabled(true);
    }

    // Frames of the game's update for `ms` milliseconds, 20 ms apart.
    void Play(int ms)
    {
        for (int t = 0; t < ms; t += 20) {
            EngineClock::Advance(20);
            manager_->Update();
        }
    }

    // A room change as the board makes it: the working state saved and
    // loaded again with the room to enter.
    bool Enter(const char* room)
    {
        return manager_->LoadActiveState(QUItemManager::kActiveStateFile, true, room, "currentPlayer");
    }

    LMapNode* Node(const char* name) { return map_.FindNode(name); }
    bool Holds(const char* id) { return manager_->GetInventory().Contains(id); }
    int Said(const std::string& textID) { return hooks_.Count("Say " + textID + "|show_say|" + textID + "|1"); }
    int SaidWithVoice(const std::string& textID, const std::string& voice)
    {
        return hooks_.Count("Say " + textID + "|show_say|" + voice + "|1");
    }
    // The lines said since the hooks had recorded `from` calls.
    std::vector<std::string> SaidSince(std::size_t from)
    {
        std::vector<std::string> said;
        for (auto call = hooks_.calls.begin() + std::ptrdiff_t(from); call != hooks_.calls.end(); ++call)
            if (call->rfind("Say ", 0) == 0)
                said.push_back(*call);
        return said;
    }

    SceneEngine engine_;
    LMap map_;
    LMapQuestScene scene_;
    RoomMapList rooms_;
    TimerManager timers_;
    VarDatabase vars_;
    SoundManager sound_;
    RecordingHooks hooks_;
    TempFolder user_;
    std::unique_ptr<QUItemManager> manager_;
};

TEST_F(SampleChapterTest, WorkshopToAtticBelfryAndBack)
{
    LogWatch log;
    QUItemManager& m = *manager_;
    m.EnterRoom(rooms_.GetFirstRoomID());
    ASSERT_EQ(rooms_.GetActiveRoomID(), "Workshop");
    ASSERT_NE(Node("ws_key"), nullptr);
    EXPECT_FALSE(Node("ws_key")->IsShown());

    // The lamp: a new picture, the glow fades in and flickers.
    m.ClickItem("ws_lamp");
    EXPECT_EQ(Said("ws_lamp_say_light"), 1);
    EXPECT_TRUE(Node("t_ws_lamp_glow")->IsShown());
    // The glow breathes and never goes out, also at the turn of a breath.
    int faintest = 255;
    for (int frame = 0; frame < 50; ++frame) {
        Play(20);
        faintest = std::min(faintest, int(Node("t_ws_lamp_glow")->Sprite().GetTransparency()));
    }
    EXPECT_GE(faintest, 160);
    EXPECT_TRUE(m.GetCounters().Find("ws_flameFlicker")->Active);
    // The first entry opened the tutorial and gave the diary its first page, once.
    EXPECT_EQ(hooks_.Count("ShowWidget WindowTutorial"), 1);
    EXPECT_EQ(hooks_.Count("AddDiaryPage DiaryPage_Arrival"), 1);

    // Without the key the hatch stays shut.
    m.ClickItem("ws_hatch");
    EXPECT_EQ(Said("ws_hatch_say_locked"), 1);

    // The drawer gives the key; the oil can and the gear are taken too.
    m.ClickItem("ws_drawer");
    EXPECT_TRUE(Node("ws_key")->IsShown());
    m.ClickItem("ws_key");
    EXPECT_TRUE(Holds("ws_key"));
    EXPECT_EQ(Node("ws_key"), nullptr);
    // The node is destroyed; the picture the inventory shows is shared and lives on.
    ASSERT_NE(m.FindInventoryItem("ws_key").image, nullptr);
    EXPECT_TRUE(m.FindInventoryItem("ws_key").image->IsLoaded());
    m.ClickItem("ws_oilcan");
    m.ClickItem("ws_gear");
    EXPECT_EQ(Node("ws_gear"), nullptr);

    // Combining: the gear's slot clicked with the oil can in hand.
    ASSERT_TRUE(m.SetActiveInventoryItem("ws_oilcan"));
    m.ClickInventoryItem("ws_gear");
    m.Update();
    EXPECT_TRUE(Holds("ws_gear_oiled"));
    EXPECT_FALSE(Holds("ws_gear"));
    EXPECT_FALSE(Holds("ws_oilcan"));
    EXPECT_EQ(Said("ws_gear_say_oiled"), 1);

    // The oiled gear sets the clock going: its wheel turns once round.
    ASSERT_TRUE(m.SetActiveInventoryItem("ws_gear_oiled"));
    m.ClickItem("ws_clock");
    EXPECT_FALSE(Holds("ws_gear_oiled"));
    EXPECT_EQ(Said("ws_clock_say_running"), 1);
    ASSERT_NE(m.GetCounters().Find("t_ws_wheelrotate"), nullptr);
    Play(1500);
    EXPECT_GT(Node("t_ws_wheel")->Sprite().GetAngleZ(), 100.0f);

    // The hammer goes back on its hook, shrinking on the way.
    m.ClickItem("ws_hammer");
    Play(800);
    EXPECT_NEAR(Node("ws_hammer")->Sprite().GetPosY(), 330.0f, 8.0f);
    EXPECT_NEAR(Node("ws_hammer")->Sprite().GetScaleX(), 0.8f, 0.03f);

    // The finch flies its loop and lands.
    m.ClickItem("ws_finch");
    Play(1500);
    EXPECT_NE(Node("ws_finch")->Sprite().GetPosX(), 612.0f);
    Play(2000);
    EXPECT_EQ(Said("ws_finch_say_landed"), 1);
    EXPECT_FLOAT_EQ(Node("ws_finch")->Sprite().GetPosX(), 612.0f);

    // The notebooks: the first click also reads the first page (deferred).
    m.ClickItem("ws_books");
    EXPECT_EQ(vars_.GetVal("ws_notebookPage", 0), 1);
    m.ClickItem("ws_books");
    EXPECT_EQ(vars_.GetVal("ws_notebookPage", 0), 2);
    // The window stirs the dust; the note opens the notepad.
    m.ClickItem("ws_window");
    EXPECT_TRUE(Node("t_ws_dust")->GetParticle()->IsEmitting(0));
    // The note is copied into the diary, Mira says her line, and only then
    // does the diary open on the page (its darkening would hide the line).
    const std::size_t beforeNote = hooks_.calls.size();
    m.ClickItem("ws_note");
    Play(3000);
    const std::vector<std::string> note = {"AddDiaryPage DiaryPage_Note",
                                           "Say ws_note_say_read|show_say|ws_note_say_read|1"};
    EXPECT_EQ(std::vector<std::string>(hooks_.calls.begin() + std::ptrdiff_t(beforeNote), hooks_.calls.end()), note);
    Play(1200);
    ASSERT_EQ(hooks_.calls.size(), beforeNote + 3);
    EXPECT_EQ(hooks_.calls.back(), "ShowWidget WindowNotepad");

    // The key opens the hatch along the lid's path.
    ASSERT_TRUE(m.SetActiveInventoryItem("ws_key"));
    m.ClickItem("ws_hatch");
    EXPECT_FALSE(Holds("ws_key"));
    Play(600);
    EXPECT_GT(Node("ws_hatch")->Sprite().GetPosX(), 300.0f);
    Play(1000);
    EXPECT_EQ(m.FindItem("ws_hatch")->mouseClickState, "open");
    EXPECT_FLOAT_EQ(Node("ws_hatch")->Sprite().GetPosX(), 300.0f);

    // Up to the attic: the board turns "loadRoom" into a save and a load.
    m.ClickItem("ws_hatch");
    ASSERT_EQ(hooks_.Count("LoadLevel SaveActiveStateGame.xml|Attic|currentPlayer"), 1);
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Attic", "currentPlayer"));
    EXPECT_EQ(rooms_.GetActiveRoomID(), "Attic");
    EXPECT_EQ(m.GetHOMode(), 1);
    ASSERT_EQ(m.GetHOList().size(), 3u);
    EXPECT_EQ(m.GetHOList()[1].name, "HO_Tools");
    EXPECT_EQ(m.GetHOList()[1].text.substr(m.GetHOList()[1].text.size() - 4), L" (3)");
    EXPECT_EQ(rooms_.GetRoomSounds("Attic"), (std::set<std::string>{"attic_wind"}));
    // Mira's line on entering follows what is found: nothing yet.
    Play(100);
    EXPECT_EQ(Said("at_say_enter"), 1);

    m.ClickItem("at_hatch");
    EXPECT_EQ(Said("at_hatch_say_search"), 1);
    for (const char* id : {"at_tweezers", "at_loupe"}) {
        m.ClickItem(id);
        Play(100);
    }
    // The sparkles where they were found die out: they do not stay to look
    // like hints.
    std::vector<IND_Particle*> sparkles;
    for (const char* sparkle : {"at_tweezersHOfound_part", "at_loupeHOfound_part"}) {
        ASSERT_NE(Node(sparkle), nullptr) << sparkle;
        sparkles.push_back(Node(sparkle)->GetParticle());
    }
    for (int t = 0; t < 2500; t += 20) {
        EngineClock::Advance(20);
        manager_->Update();
        for (IND_Particle* sparkle : sparkles)
            sparkle->Update();
        if (t == 200) {
            EXPECT_GT(sparkles[1]->GetNumParticles(), 0);
        }
    }
    for (IND_Particle* sparkle : sparkles)
        EXPECT_EQ(sparkle->GetNumParticles(), 0);

    // Up the ladder to the belfry: a click knocks the crate up its rail.
    m.ClickItem("at_ladder");
    ASSERT_EQ(hooks_.Count("LoadLevel SaveActiveStateGame.xml|Belfry|currentPlayer"), 1);
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Belfry", "currentPlayer"));
    EXPECT_EQ(rooms_.GetActiveRoomID(), "Belfry");
    EXPECT_EQ(m.GetHOMode(), 0);
    EXPECT_EQ(SaidWithVoice("bf_say_enter", "bf_enter_voice"), 1);
    EXPECT_TRUE(rooms_.GetRoomSounds("Attic").empty());
    m.ClickItem("bf_crate");
    EXPECT_EQ(hooks_.Count("ApplyImpulse bf_crate 0 40"), 1);
    EXPECT_EQ(Said("bf_crate_say_push"), 1);
    m.ClickItem("bf_lantern");
    EXPECT_EQ(Said("bf_lantern_say"), 1);

    // Back down: the two tools found before stay found.
    m.ClickItem("bf_hatch");
    ASSERT_EQ(hooks_.Count("LoadLevel SaveActiveStateGame.xml|Attic|currentPlayer"), 2);
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Attic", "currentPlayer"));
    EXPECT_EQ(m.GetHOMode(), 1);
    ASSERT_EQ(m.GetHOList().size(), 3u);
    EXPECT_EQ(m.GetHOList()[1].text.substr(m.GetHOList()[1].text.size() - 4), L" (1)");
    EXPECT_FALSE(Node("at_loupe")->IsShown());
    Play(100);
    EXPECT_EQ(Said("at_say_enter"), 2);
    for (const char* id : {"at_oilcan", "at_quill", "at_amberdisc"}) {
        m.ClickItem(id);
        Play(100);
    }
    EXPECT_TRUE(Holds("at_amberdisc"));
    Play(2500);
    EXPECT_FALSE(Node("at_quill")->IsShown());
    EXPECT_EQ(Said("at_amberdisc_say_found"), 1);
    EXPECT_EQ(m.FindItem("at_hatch")->mouseClickState, "down");
    EXPECT_EQ(hooks_.Count("AddDiaryPage DiaryPage_Amberdisc"), 1);

    // Up again: the odds and ends on the belfry's floor are looked at and
    // stay; the wedge goes along with the disc, and in hand wedges the crate,
    // which adds a diary page.
    m.ClickItem("at_ladder");
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Belfry", "currentPlayer"));
    ASSERT_EQ(rooms_.GetActiveRoomID(), "Belfry");
    for (const std::string id : {"bf_rope", "bf_weight", "bf_spring", "bf_pin", "bf_cog"}) {
        SCOPED_TRACE(id);
        m.ClickItem(id);
        EXPECT_EQ(Said(id + "_say_look"), 1);
        EXPECT_FALSE(Holds(id.c_str()));
        EXPECT_NE(Node(id.c_str()), nullptr);
    }
    m.ClickItem("bf_wedge");
    EXPECT_TRUE(Holds("bf_wedge"));
    EXPECT_EQ(Node("bf_wedge"), nullptr);
    EXPECT_EQ(m.GetInventory().Items().size(), 2u);
    ASSERT_TRUE(m.SetActiveInventoryItem("bf_wedge"));
    m.ClickItem("bf_crate");
    EXPECT_FALSE(Holds("bf_wedge"));
    EXPECT_EQ(hooks_.Count("ApplyImpulse bf_crate 0 40"), 1);
    EXPECT_EQ(SaidWithVoice("bf_crate_say_wedged", "bf_wedge_voice"), 1);
    EXPECT_EQ(hooks_.Count("AddDiaryPage DiaryPage_Belfry"), 1);
    EXPECT_EQ(m.FindItem("bf_crate")->mouseClickState, "wedged");

    // Through the door into the clockwork: hidden objects shown as pictures,
    // a group to a slot.
    m.ClickItem("bf_door");
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Clockwork", "currentPlayer"));
    EXPECT_EQ(m.GetHOMode(), 2);
    ASSERT_EQ(m.GetHOList().size(), 3u);
    EXPECT_FALSE(Node("cw_hands")->IsShown());
    Play(100);
    EXPECT_EQ(Said("cw_say_enter"), 1);
    for (const char* id : {"cw_hourhand", "cw_minutehand", "cw_striker", "cw_chimebell", "cw_windkey"}) {
        m.ClickItem(id);
        Play(100);
    }
    Play(2500);
    EXPECT_EQ(m.CountOpenHOGroups(), 0);
    EXPECT_FALSE(Node("cw_windkey")->IsShown());
    // Nothing left to find: the bar shows the inventory again.
    EXPECT_EQ(m.GetHOMode(), 0);
    m.ClickItem("cw_door");
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Belfry", "currentPlayer"));
    EXPECT_EQ(m.GetHOMode(), 0);
    // Back into the finished clockwork: its greeting knows it is finished,
    // and the bar goes back to the inventory.
    m.ClickItem("bf_door");
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Clockwork", "currentPlayer"));
    const std::size_t beforeClockwork = hooks_.calls.size();
    Play(200);
    EXPECT_EQ(m.GetHOMode(), 0);
    EXPECT_EQ(SaidSince(beforeClockwork),
              std::vector<std::string>{"Say cw_say_enter_done|show_say|cw_say_enter_done|1"});
    EXPECT_EQ(Said("cw_say_enter"), 1);
    m.ClickItem("cw_door");
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Belfry", "currentPlayer"));
    EXPECT_EQ(Node("bf_wedge"), nullptr);
    m.ClickItem("bf_hatch");
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Attic", "currentPlayer"));
    // The finished attic runs its "allFind" list again, and says nothing but
    // its greeting, which knows the list is done: the disc's line was said
    // when the disc was found.
    const std::size_t beforeAttic = hooks_.calls.size();
    Play(200);
    EXPECT_EQ(SaidSince(beforeAttic), std::vector<std::string>{"Say at_say_enter_done|show_say|at_say_enter_done|1"});
    EXPECT_EQ(Said("at_say_enter"), 2);
    EXPECT_EQ(Said("at_amberdisc_say_found"), 1);
    EXPECT_EQ(m.FindItem("at_hatch")->mouseClickState, "down");

    // Back down: the workshop is as the player left it.
    m.ClickItem("at_hatch");
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Workshop", "currentPlayer"));
    EXPECT_EQ(m.GetHOMode(), 0);
    EXPECT_EQ(Node("ws_key"), nullptr);
    EXPECT_TRUE(Node("t_ws_lamp_glow")->IsShown());
    EXPECT_EQ(Node("ws_lamp")->GetSurfaceFile(), "resources\\images\\rooms\\workshop\\lamp_lit.png");
    EXPECT_EQ(Node("ws_hatch")->GetSurfaceFile(), "resources\\images\\rooms\\workshop\\hatch_open.png");
    EXPECT_EQ(Node("ws_gear"), nullptr);
    EXPECT_EQ(m.FindItem("ws_clock")->mouseClickState, "running");
    EXPECT_TRUE(Holds("at_amberdisc"));
    EXPECT_TRUE(rooms_.GetRoom("Attic").loaded);
    // The attic's nodes are gone; the disc's picture comes from its file.
    const InventoryItem& disc = m.FindInventoryItem("at_amberdisc");
    EXPECT_EQ(disc.IItemFileSurface, "resources\\images\\rooms\\attic\\amberdisc_mini.png");
    ASSERT_NE(disc.image, nullptr);
    EXPECT_TRUE(disc.image->IsLoaded());

    // Coming back did not open the tutorial again.
    Play(100);
    EXPECT_EQ(hooks_.Count("ShowWidget WindowTutorial"), 1);

    // The amber disc in the clock ends the chapter: the ending line, then the
    // main menu with the credits over it.
    ASSERT_TRUE(m.SetActiveInventoryItem("at_amberdisc"));
    m.ClickItem("ws_clock");
    EXPECT_FALSE(m.IsQuitRequested());
    EXPECT_FALSE(Holds("at_amberdisc"));
    EXPECT_EQ(Said("ws_clock_say_disc"), 1);
    EXPECT_EQ(hooks_.Count("AddDiaryPage DiaryPage_Arrival"), 1);
    EXPECT_EQ(m.FindItem("ws_clock")->mouseClickState, "done");
    Play(3800);
    EXPECT_EQ(hooks_.Count("ShowWidget MainMenu"), 0);
    Play(400);
    const std::vector<std::string> ending = {"ShowWidget MainMenu", "ShowWidget WindowCredits"};
    ASSERT_GE(hooks_.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(hooks_.calls.end() - 2, hooks_.calls.end()), ending);
    Play(1000);
    EXPECT_EQ(hooks_.Count("ShowWidget MainMenu"), 1);
    EXPECT_EQ(hooks_.Count("ShowWidget WindowCredits"), 1);

    EXPECT_EQ(log.Count("bad qTaskID"), 0) << log.NewText();
    EXPECT_EQ(log.Count("bad cTaskID"), 0) << log.NewText();
    EXPECT_EQ(log.Count("bad CountersID"), 0) << log.NewText();
}

// What a room gives once stays given when the player leaves and comes back,
// though the room's enter list hides it for a first visit: the Study's medal
// not yet taken, the Shrine's flames of solved rounds (the lake's three).
// The lit lamp's glow breathes up to its top at any frame time: the last
// step of a rising sweep passes the top by up to a frame's worth, and the
// glow must hold there rather than go out for that frame.
class WorkshopLampTest : public SampleChapterTest, public ::testing::WithParamInterface<int> {};

TEST_P(WorkshopLampTest, GlowNeverFallsBelowItsBottom)
{
    const int frame = GetParam();
    manager_->EnterRoom(rooms_.GetFirstRoomID());
    manager_->ClickItem("ws_lamp");
    const Counter* flicker = manager_->GetCounters().Find("ws_flameFlicker");
    ASSERT_NE(flicker, nullptr);
    const int bottom = flicker->minVal;
    int faintest = 255;
    for (int passed = 0; passed < 3500; passed += frame) {
        EngineClock::Advance(uint64_t(frame));
        manager_->Update();
        faintest = std::min(faintest, int(Node("t_ws_lamp_glow")->Sprite().GetTransparency()));
    }
    EXPECT_TRUE(flicker->Active);
    EXPECT_GE(faintest, bottom);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, WorkshopLampTest, ::testing::Values(16, 17, 23, 33),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

TEST_F(SampleChapterTest, RewardsStayWhenTheirRoomIsEnteredAgain)
{
    LogWatch log;
    QUItemManager& m = *manager_;
    m.EnterRoom(rooms_.GetFirstRoomID());

    ASSERT_TRUE(Enter("Study"));
    EXPECT_FALSE(Node("st_medal")->IsShown());
    m.RunTasks(rooms_.GetRoomTasks("", "MGChessBoxComplete"), false, false);
    EXPECT_TRUE(Node("st_medal")->IsShown());
    ASSERT_TRUE(Enter("Workshop"));
    ASSERT_TRUE(Enter("Study"));
    ASSERT_NE(Node("st_medal"), nullptr);
    EXPECT_TRUE(Node("st_medal")->IsShown());

    ASSERT_TRUE(Enter("Shrine"));
    EXPECT_FALSE(Node("t_sh_flame_head1")->IsShown());
    TaskRecord round;
    round.type = TaskRecord::kQuestTask;
    round.taskID = "startCounter";
    round.text = "MGGodsHeadType0Round1";
    m.RunTasks({round}, false, false);
    Play(200);
    EXPECT_TRUE(Node("t_sh_flame_head1")->IsShown());
    ASSERT_TRUE(Enter("Clockwork"));
    ASSERT_TRUE(Enter("Shrine"));
    EXPECT_TRUE(Node("t_sh_flame_head1")->IsShown());
    EXPECT_FALSE(Node("t_sh_flame_head2")->IsShown());

    // The goddess lake's three rounds: the game starts a counter after the
    // first two, and its "Complete" list follows the third; a flame for each.
    for (const char* counter : {"MGGoddessLakeRound1", "MGGoddessLakeRound2"}) {
        round.text = counter;
        m.RunTasks({round}, false, false);
    }
    Play(200);
    m.RunTasks(rooms_.GetRoomTasks("", "MGGoddessLakeComplete"), false, false);
    const char* const lakeFlames[] = {"t_sh_flame_lake1", "t_sh_flame_lake2", "t_sh_flame_lake3"};
    for (const char* flame : lakeFlames) {
        ASSERT_NE(Node(flame), nullptr) << flame;
        EXPECT_TRUE(Node(flame)->IsShown()) << flame;
    }
    ASSERT_TRUE(Enter("Clockwork"));
    ASSERT_TRUE(Enter("Shrine"));
    for (const char* flame : lakeFlames)
        EXPECT_TRUE(Node(flame)->IsShown()) << flame;
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
}

// Each of the Study's rewards waits for its game: hidden on the first
// visit, shown by the game's "Complete" list, and still shown when the room
// is entered again and when the game is resumed from the player's save.
TEST_F(SampleChapterTest, StudyRewardsShowOnlyOnceTheirGameIsSolved)
{
    LogWatch log;
    QUItemManager& m = *manager_;
    m.EnterRoom(rooms_.GetFirstRoomID());
    const auto shown = [this](const char* node) { return Node(node) && Node(node)->IsShown(); };
    const std::pair<const char*, const char*> rewards[] = {
        {"MGChessBoxComplete", "st_medal"},   {"MGPuzzleFifteenComplete", "st_scarab"},
        {"MGChainComplete", "st_key"},        {"MGPuzzleLibraryComplete", "st_letter"},
        {"MGIncaSunComplete", "st_sunmedal"},
    };
    ASSERT_TRUE(Enter("Study"));
    // Solved one after the other: the games solved so far show their
    // rewards, the others not yet.
    for (std::size_t solved = 0; solved <= std::size(rewards); ++solved) {
        for (std::size_t i = 0; i < std::size(rewards); ++i)
            EXPECT_EQ(shown(rewards[i].second), i < solved) << rewards[i].second << " with " << solved << " solved";
        if (solved < std::size(rewards))
            m.RunTasks(rooms_.GetRoomTasks("", rewards[solved].first), false, false);
    }
    ASSERT_TRUE(Enter("Workshop"));
    ASSERT_TRUE(Enter("Study"));
    for (const auto& [solved, reward] : rewards)
        EXPECT_TRUE(shown(reward)) << reward << " after entering again";

    const std::string playerFile = "player.xml";
    ASSERT_TRUE(m.SaveActiveState(playerFile));
    m.ClearInventory();
    m.Init("resources\\quitem\\RoomMapList.xml");
    ASSERT_TRUE(m.LoadActiveState(playerFile, true, "", "Player"));
    ASSERT_EQ(rooms_.GetActiveRoomID(), "Study");
    for (const auto& [solved, reward] : rewards)
        EXPECT_TRUE(shown(reward)) << reward << " after a resume";
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
}

// The chess box, solved, says what it holds: the medal while it lies inside
// (also after the room is entered again), nothing once the medal is taken.
TEST_F(SampleChapterTest, TheOpenChessBoxSaysWhetherTheMedalIsInside)
{
    LogWatch log;
    QUItemManager& m = *manager_;
    m.EnterRoom(rooms_.GetFirstRoomID());
    ASSERT_TRUE(Enter("Study"));
    m.RunTasks(rooms_.GetRoomTasks("", "MGChessBoxComplete"), false, false);
    ASSERT_EQ(Said("st_chessbox_say_open"), 1);
    // The box clicked before the medal is taken and after, each time also
    // once the room is entered again.
    const char* const lines[] = {"st_chessbox_say_medal", "st_chessbox_say_empty"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        if (line == lines[1]) {
            m.ClickItem("st_medal");
            ASSERT_TRUE(Holds("st_medal"));
        }
        for (int click = 1; click <= 2; ++click) {
            m.ClickItem("st_chessbox");
            EXPECT_EQ(Said(line), click);
            ASSERT_TRUE(Enter("Workshop"));
            ASSERT_TRUE(Enter("Study"));
        }
    }
    EXPECT_EQ(Said("st_chessbox_say_medal"), 2);
    EXPECT_EQ(hooks_.Count("ShowWidget MGChessBox"), 0);
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
}

// The tutorial starts <object>TutorialCounter for a click it lets through:
// the object pops up and settles back to its own size. The finch, the last
// page's object, then closes the tutorial: that page has no Next.
TEST_F(SampleChapterTest, TutorialTargetsPopWhenClicked)
{
    LogWatch log;
    QUItemManager& m = *manager_;
    m.EnterRoom(rooms_.GetFirstRoomID());
    const std::pair<const char*, int> targets[] = {{"ws_lamp", 0}, {"ws_drawer", 0}, {"ws_finch", 1}};
    for (const auto& [target, closes] : targets) {
        SCOPED_TRACE(target);
        TaskRecord start;
        start.type = TaskRecord::kQuestTask;
        start.taskID = "startCounter";
        start.text = std::string(target) + "TutorialCounter";
        m.RunTasks({start}, true, false);
        Play(100);
        EXPECT_GT(Node(target)->Sprite().GetScaleX(), 1.05f);
        Play(400);
        EXPECT_FLOAT_EQ(Node(target)->Sprite().GetScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(Node(target)->Sprite().GetScaleY(), 1.0f);
        EXPECT_EQ(hooks_.Count("HideWidget WindowTutorial"), closes);
    }
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
}

}  // namespace
