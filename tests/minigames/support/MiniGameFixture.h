#pragma once
#include "scene/support/QuestFakes.h"
#include "scene/support/SceneEngine.h"
#include "ui/support/GoldenFrame.h"
#include "ui/support/UiWorld.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "minigames/BaseMiniGame.h"
#include "minigames/MiniGameServices.h"
#include "os/WallClock.h"
#include "scene/Counter.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "support/GameStandIns.h"
#include "support/TempFolder.h"
#include "toolkit/GUIElement.h"
#include "toolkit/GUIManager.h"
#include "ui/OstrelGUI.h"
#include "ui/OstrelInventory.h"
#include "ui/WidgetDialogBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A mini-game in the game's world on a headless 1024 x 768 screen under the
// manual clock: the sample game's pictures and maps (its frame map, the
// games' maps, the message box), a real quest manager in a room "Lab" whose
// lists "<game>Complete" and "<game>Error" count their runs, the real search
// bar and in-game interface, a registry holding the games, the search bar
// and a stand-in main menu, and recorded sounds.
//
// A test registers its game (as the catalogue does), opens it as a script
// would (OpenGame), moves and clicks the mouse in logical pixels and runs
// frames (Frame, RunFor); then it reads what the player and the quest see:
// RunsOf, CounterActive, Sounds, the pieces of its game, or a golden frame.
// The wall clock stands still, so a game's random start is the same in every
// run (SetWallClock moves it for another).
//
// Maps of a test's own go below "resources/maps/test/" (WriteMap), pictures
// below "resources/test/" (WritePicture).
class MiniGameFixture : public ::testing::Test {
protected:
    static constexpr int kFrameMs = 16;
    static constexpr const char* kRoom = "Lab";

    MiniGameFixture() : engine_(Program(), 1024, 768)
    {
        // Games seed their random start with the wall clock's seconds.
        os::SetWallClock([] { return os::FileTimeFromUtc(2026, 12, 17, 12, 0, 0, 0); });
        static const TempFolder logFolder;
        DebugLog::SetFolder(logFolder.Path());
        DebugLog::Instance()->Printf("%s", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        logMark_ = std::make_unique<LogMark>();
        input_.Init(&engine_.screen.render);
        CIndieLib::Instance()->Input = &input_;
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
        for (const char* name : {"WindowButtonFont", "SearchBarHOButtonFont", "ShowSayFont", "MainMenuButtonFont"})
            fonts->AddFont(name, dejaVu + "DejaVuSans-Bold.ttf", 18, false, false);
        GUIManager::Instance()->Init(&engine_.screen.render, fonts);
        TextMap* texts = TextMap::Instance();
        texts->Clear();
        texts->LoadTexts(std::string(OSTREL_SOURCE_DIR) + "/resources/text/textui.xml", 0);
        settings_.SetVal("HintReloadTime", 1);
        WriteQuest();
        QuestServices questServices;
        questServices.rooms = &rooms_;
        questServices.timers = &timers_;
        questServices.vars = &vars_;
        questServices.resources = &engine_.resources;
        questServices.userFolder = folder_.Path();
        quest_ = std::make_unique<QUItemManager>(questServices);
        scene_.layouts["maps/Lab.xml"] = {"*HintCharge", "*HintCharging", "*DiaryPageAdd"};
        quest_->SetSceneMap(&scene_);
        QuestHooks hooks;
        hooks.widgets = &registryHooks_;
        quest_->SetHooks(hooks);
        quest_->Init("quest/RoomMapList.xml");
        quest_->EnterRoom(kRoom);

        gui_ = std::make_unique<OstrelGUI>(BaseGUI::Services{CIndieLib::Instance(), &engine_.resources, &settings_,
                                                             &timers_, &soundManager_},
                                           Interface());
        gui_->BaseGUI::Init();
        gui_->Init();
        searchBar_ = std::make_shared<OstrelInventory>(Interface(), gui_.get());
        // One presented frame, so the first measured frame time is kFrameMs.
        engine_.screen.render.BeginScene();
        engine_.screen.render.EndScene();
    }

    ~MiniGameFixture() override
    {
        widgets_.HideAll();
        while (std::shared_ptr<WidgetBase> top = widgets_.GetTopWidget())
            widgets_.RemoveWidget(top);
        searchBar_->Release();
        searchBar_.reset();
        gui_->BaseGUI::Release();
        gui_->Release();
        gui_.reset();
        quest_.reset();
        GUIManager::Instance()->End();
        CIndieLib::Instance()->Input = nullptr;
        input_.End();
        TextMap::Instance()->Clear();
        os::SetWallClock({});
    }

    // The interface services a game, the search bar and the interface get.
    InterfaceServices Interface()
    {
        InterfaceServices ui;
        ui.engine = CIndieLib::Instance();
        ui.resources = &engine_.resources;
        ui.settings = &settings_;
        ui.timers = &timers_;
        ui.sound = &sound_;
        ui.texts = TextMap::Instance();
        ui.toolkit = GUIManager::Instance();
        ui.fonts = IND_TTF_FontManager::Instance();
        ui.widgets = &widgets_;
        ui.quest = quest_.get();
        ui.rooms = &rooms_;
        ui.gui = gui_.get();
        ui.scene = &scene_;
        return ui;
    }

    MiniGameServices Services()
    {
        return MiniGameServices{WindowServices{engine_.services, *GUIManager::Instance(), soundManager_, settings_,
                                               widgets_},
                                Interface(), searchBar_.get()};
    }

    // Makes the game for its map file and registers it under the next id as
    // the catalogue does (initialised, hidden, modal). Call it for every game
    // before FinishRegistry.
    template <class Game>
    std::shared_ptr<Game> Register(const std::string& name, const std::string& mapFile)
    {
        BaseMiniGame::SetFrameMapPath("resources\\maps\\GUI\\MiniGameTemplate.xml");
        auto game = std::make_shared<Game>(Services(), mapFile);
        game->Init(0, 0, 1024, 768, widgets_.GetNextWidgetId(), name);
        game->SetVisible(false);
        game->SetModal(true);
        widgets_.AddWidget(game);
        return game;
    }

    // After the games: the search bar ("Inventory", shown as in a room) and a
    // stand-in main menu above them, as in the catalogue's order.
    void FinishRegistry()
    {
        searchBar_->Init(0, 0, 1024, 768, widgets_.GetNextWidgetId(), "Inventory");
        searchBar_->ApplySettings();
        widgets_.AddWidget(searchBar_);
        mainMenu_->Init(0, 0, 1024, 768, widgets_.GetNextWidgetId(), "MainMenu");
        mainMenu_->SetVisible(false);
        mainMenu_->SetModal(true);
        widgets_.AddWidget(mainMenu_);
        RunQuest("showGUI", "", 1);
        widgets_.ShowWidget("Inventory");
        RunFor(1000);
    }

    // A script's "ShowWidget" of the game, then the frames of its fade-in.
    void OpenGame(const std::string& name, int fadeMs = 1500)
    {
        RunQuest("ShowWidget", "", 0, name);
        RunFor(fadeMs);
    }

    // One frame: this frame's input, the cursor at the mouse, the registry's
    // update and drawing; the clock moves on by `ms` first.
    virtual void Frame(int ms = kFrameMs)
    {
        EngineClock::Advance(uint64_t(ms));
        input_.Update();
        gui_->SetCursorPosition(float(input_.GetMouseX()), float(input_.GetMouseY()), 1.0f);
        quest_->Update();
        widgets_.Update(input_.GetMouseX(), input_.GetMouseY());
        IND_Render& render = engine_.screen.render;
        render.BeginScene();
        render.ClearViewPort(0, 0, 0);
        widgets_.Render();
        render.EndScene();
    }
    void RunFor(int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += kFrameMs)
            Frame();
    }

    void MoveMouse(int x, int y) { input_.Inject({InputEvent::Type::MouseMove, 0, x, y}); }
    // Press and release of a button at (x, y), seen in the next frame; the
    // frame after it is run too, so the release is seen as well.
    void Click(int x, int y, int button = IND_MBUTTON_LEFT)
    {
        MoveMouse(x, y);
        Frame();
        input_.Inject({InputEvent::Type::ButtonDown, button});
        Frame();
        input_.Inject({InputEvent::Type::ButtonUp, button});
        Frame();
    }
    void RightClick(int x, int y) { Click(x, y, IND_MBUTTON_RIGHT); }
    // The presses a plain Click does not show: press and release in one
    // frame (a quick click, a touchpad tap, synthetic input); or the button
    // held a quarter of a second and released with the mouse moved off to
    // (2, 2), where no game has a node.
    enum class QuickPress { SameFrame, ReleasedAway };
    void QuickClick(QuickPress how, int x, int y, int button = IND_MBUTTON_LEFT)
    {
        MoveMouse(x, y);
        Frame();
        input_.Inject({InputEvent::Type::ButtonDown, button});
        if (how == QuickPress::ReleasedAway) {
            RunFor(250);
            MoveMouse(2, 2);
        }
        input_.Inject({InputEvent::Type::ButtonUp, button});
        Frame();
    }
    // Button down at `from`, moved in `steps` frames to `to`, released there.
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 10)
    {
        MoveMouse(fromX, fromY);
        Frame();
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        Frame();
        for (int step = 1; step <= steps; ++step) {
            MoveMouse(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
            Frame();
        }
        input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        Frame();
    }
    // A click on the middle of a toolkit element of a widget (its name as
    // the widget added it).
    void ClickElement(const WidgetBase& widget, const std::string& element)
    {
        GUIElement* found = GUIManager::Instance()->FindElement(element, widget.GetLayer());
        ASSERT_TRUE(found) << element;
        const GUIRect& rect = found->GetRect();
        Click(widget.GetRect().x + (rect.left + rect.right) / 2, widget.GetRect().y + (rect.top + rect.bottom) / 2);
    }
    // The skip button once it has recharged, then Yes on the question.
    void SkipGame(const BaseMiniGame& game)
    {
        RunFor(1100);
        ClickElement(game, game.GetName() + "HintButton");
        ASSERT_TRUE(game.GetSkipBox());
        RunFor(600);
        ClickElement(*game.GetSkipBox(), game.GetSkipBox()->GetName() + "ButtonYes");
    }

    // How often the room's list of that name ran.
    int RunsOf(const std::string& list) const { return vars_.GetVal(list, 0); }
    bool CounterActive(const std::string& name) const
    {
        const Counter* counter = quest_->GetCounters().Find(name);
        return counter && counter->Active;
    }
    // How often a sound was played on the channel "Sound", from its start or not.
    int Sounds(const std::string& name) const
    {
        return sound_.Count("start|" + name + "|Sound") + sound_.Count("play|" + name + "|Sound");
    }

    bool RunQuest(const char* taskID, const std::string& destID = "", int val = 0, const std::string& text = "")
    {
        return quest_->RunQTask(QuestTask(taskID, destID, text, val), false);
    }

    ::testing::AssertionResult MatchesGoldenFrame(const std::string& name, int tolerance = 2)
    {
        return MatchesGolden(engine_.screen.render, 1024, 768, name, tolerance);
    }

    // A map of this test below "resources/maps/test/"; returns its path as a
    // game is given it.
    std::string WriteMap(const std::string& file, const std::string& nodes)
    {
        folder_.Write("resources/maps/test/" + file, "<map><nodes>" + nodes + "</nodes></map>");
        return "resources\\maps\\test\\" + file;
    }
    // Nodes enter their layer's list at the index of their z: give each of a
    // map its own, rising, to keep the map's order.
    static std::string Node(const std::string& name, const std::string& picture, int x, int y, int z)
    {
        return "<node item_id=\"" + name + "\" file_surface=\"resources\\test\\" + picture + "\" x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" + std::to_string(z) + "\" layer=\"0\"/>";
    }
    // A picture of one colour below "resources/test/"; `alpha` 0 makes it
    // transparent throughout.
    void WritePicture(const std::string& file, int width, int height, uint8_t alpha = 255)
    {
        RgbaImage picture{width, height, {}};
        for (int i = 0; i < width * height; ++i)
            picture.pixels.insert(picture.pixels.end(), {60, 140, 200, alpha});
        const std::string path = folder_.Path() + "resources/test/" + file;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(WritePng(path, picture)) << path;
    }

    // What the log gained since the fixture was made.
    std::string LogText() const { return logMark_->Text(); }

    // The program folder: the sample game's pictures and maps, linked, beside
    // the test's own files.
    std::string Program()
    {
        const std::string source = std::string(OSTREL_SOURCE_DIR) + "/resources/";
        const std::string own = folder_.Path() + "resources/";
        std::filesystem::create_directories(own + "maps");
        std::filesystem::create_symlink(source + "images", own + "images");
        std::filesystem::create_symlink(source + "maps/GUI", own + "maps/GUI");
        std::filesystem::create_symlink(source + "maps/games", own + "maps/games");
        return folder_.Path();
    }

    TempFolder folder_;
    SceneEngine engine_;
    IND_Input input_;
    TimerManager timers_;
    WidgetManager widgets_{&timers_};
    RegistryWidgets registryHooks_{widgets_};
    VarDatabase settings_;
    VarDatabase vars_;
    SoundManager soundManager_;
    RecordingSound sound_;
    RoomMapList rooms_;
    FakeSceneMap scene_;
    std::unique_ptr<QUItemManager> quest_;
    std::unique_ptr<OstrelGUI> gui_;
    std::shared_ptr<OstrelInventory> searchBar_;
    std::shared_ptr<WidgetBase> mainMenu_ = std::make_shared<WidgetBase>();
    std::unique_ptr<LogMark> logMark_;

private:
    // The room "Lab" with a counting "Complete" and "Error" list for every
    // game and for the frame's test game.
    void WriteQuest()
    {
        static const char* const games[] = {
            "TestGame",       "MGPuzzleLibrary", "MGGoldminerLaptop", "MGPuzzleFifteen",   "MGChain",
            "MGChessBox",     "MGIncaSun",       "MGNightCanyon",     "MGIncaMath",        "MGWallLabirint",
            "MGGodsHead",     "MGKnots",         "MGAboveTheMarsh",   "MGJarPlace",        "MGDrawing",
            "MGCircleOfDestiny", "MGGoddessLake"};
        std::string lists;
        for (const char* game : games)
            for (const char* suffix : {"Complete", "Error"}) {
                const std::string list = std::string(game) + suffix;
                lists += "<Tasks ID=\"" + list + "\"><qTask taskID=\"VarIncVal\" destID=\"" + list + "\"/></Tasks>";
                vars_.SetVal(list, 0);
            }
        folder_.Write("quest/RoomMapList.xml", "<RoomMapList><RoomMap id='Level1' file='quest/Level1.xml'/></RoomMapList>");
        folder_.Write("quest/Level1.xml", "<RoomList><Level1><Room id=\"Lab\" nodeMapFile=\"maps/Lab.xml\" "
                                          "itemFile=\"quest/Lab_items.xml\">" +
                                              lists + "</Room></Level1></RoomList>");
        folder_.Write("quest/Lab_items.xml", "<ItemList/>");
    }
};
