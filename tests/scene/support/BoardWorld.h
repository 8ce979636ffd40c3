/*
 * Writes a tiny game to disk, builds a real board on it and lets a test play it frame by frame.
 * The BoardWorld constructor writes the files, wires one set of services into the quest manager,
 * interface and board, and gives the board recording fakes; Start then begins the game. Input
 * helpers inject events around a call to Frame, which moves the clock on and runs input, update
 * and drawing. Services are shared by raw pointer, so the board has to be destroyed before them.
 */
#pragma once
#include "BoardFrame.h"
#include "SceneEngine.h"
#include "SceneTestSupport.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetBase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "scene/BoardHooks.h"
#include "scene/INDBoard.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

// The in-game interface's calls, recorded.
class RecordingGUI : public BaseGUI {
public:
    using BaseGUI::BaseGUI;

    // Records the text without passing the call on to BaseGUI. An empty text reaches lastTooltip
    // alone: after lamp_tip and then an empty text, tooltips still holds lamp_tip while
    // lastTooltip is empty.
    void ShowTooltip(const std::string& textId, int x, int y, int, int, int, int) override
    {
        if (!textId.empty())
            tooltips.push_back(textId);
        lastTooltip = textId;
    }
    // Counts the request but leaves penaltyRunning alone; a test that wants the board to see a
    // running penalty sets that field itself.
    void StartPenalty() override { ++penaltyStarts; }
    bool IsPenalty() const override { return penaltyRunning; }
    void ShowExit() override { ++exitQuestions; }
    // Forwards to BaseGUI after counting, unlike the other overrides here, so the real pause still
    // takes place.
    void Pause() override
    {
        ++pauses;
        BaseGUI::Pause();
    }

    std::vector<std::string> tooltips;
    std::string lastTooltip;
    int penaltyStarts = 0;
    bool penaltyRunning = false;
    int exitQuestions = 0;
    int pauses = 0;
};

// A widget that records being shown; also the search bar's other calls.
class RecordingWidget : public WidgetBase, public SearchBarControl {
public:
    explicit RecordingWidget(CIndieLib* engine) : WidgetBase(engine) {}

    void Show() override
    {
        ++shows;
        WidgetBase::Show();
    }
    void SetItemFont(const std::string& fontID) override { font = fontID; }
    void CancelHint() override { ++hintCancels; }
    void Release() override { ++releases; }

    int shows = 0;
    std::string font;
    int hintCancels = 0;
    int releases = 0;
};

// Counts the calls that would change or store profiles. lastSave starts empty, so a test that
// needs a saved game sets it first.
class RecordingProfiles : public BoardProfiles {
public:
    std::string GetLastSavePath() const override { return lastSave; }
    void MoveToNextHOGroup() override { ++nextGroups; }
    void SaveProfiles() override { ++saves; }

    std::string lastSave;
    int nextGroups = 0;
    int saves = 0;
};

class RecordingStepper : public PhysicsStepper {
public:
    void Step(float seconds) override { steps.push_back(seconds); }
    std::vector<float> steps;
};

// A real game board, listener and quest manager on a headless 1024 x 768
// screen, with recording fakes for the interface, search bar, main menu,
// profiles and physics. The quest has two rooms:
//   Hall (layer: node, over state): lamp (4, watch) under key (5, take) and
//     key2 (5, take, later in the list); glass (5, transparent picture) over
//     vase (4, use); low (2, watch); top (13, left); door (4, down; a click
//     loads the Yard); sign (4, none); bag (4, invent); menuItem (4, menu);
//     t_bg (0, not pickable).
//   Yard: wheel, an animation whose item wants to be hinted.
//   Void: its map file is missing.
// Scripted frames run with a manual clock and injected input.
class BoardWorld {
public:
    static constexpr const char* kProgram = "board/";

    // The settings argument is the whole text of Setting.xml. The engine is built in the
    // initialiser list, before the body writes a file, while the quest manager, interface and
    // board are made after the files exist.
    explicit BoardWorld(const std::string& settings = std::string()) : engine(TestFolder() + kProgram, 1024, 768)
    {
        WriteFiles();
        vars.SetVal("DebugMode", 0);
        WriteTestFile(std::string(kProgram) + "resources/Setting.xml", settings.empty() ? "<SettingList/>" : settings);
        CIndieLib* indie = CIndieLib::Instance();
        input.Init(&engine.screen.render);
        // The engine object is reached through a global instance, so the destructor has to take
        // this pointer back.
        indie->Input = &input;

        QuestServices questServices;
        questServices.rooms = &rooms;
        questServices.timers = &timers;
        questServices.vars = &vars;
        questServices.sound = &sound;
        questServices.resources = &engine.resources;
        questServices.userFolder = user.Path();
        quest = std::make_unique<QUItemManager>(questServices);

        gui = std::make_unique<RecordingGUI>(BaseGUI::Services{indie, &engine.resources, &vars, &timers, &sound});
        gui->Init();
        gui->SetPlayCursorImage("resources/t/cursor.png");
        gui->SetCursorAnimation("t/cursors.xml");

        // Unlike the menu below, the search bar is not added to the widget manager; the board
        // receives it directly, once as a widget and once as its control interface.
        searchBar = std::make_shared<RecordingWidget>(indie);
        searchBar->SetVisible(false);
        menu = std::make_shared<RecordingWidget>(indie);
        menu->Init(0, 0, 300, 200, widgets.GetNextWidgetId(), "MainMenu");
        menu->SetVisible(false);
        widgets.AddWidget(menu);

        BoardServices services;
        services.engine = indie;
        services.timers = &timers;
        services.sound = &sound;
        services.vars = &vars;
        services.texts = &engine.services.texts;
        services.fonts = &engine.services.fonts;
        services.rooms = &rooms;
        services.quest = quest.get();
        services.widgets = &widgets;
        services.diary = &diary;
        services.resources = &engine.resources;
        board = std::make_unique<INDBoard>(services);
        board->SetGUI(gui.get());
        board->SetSearchBar(searchBar);
        board->SetSearchBarControl(searchBar.get());
        board->SetProfiles(&profiles);
        board->SetPhysics(nullptr, &stepper);
        // The answer is read at call time, so a test can change chooserAnswer between calls. The
        // open flag is ignored. Capturing this ties the callback to the world's lifetime.
        board->SetDeveloperChooser([this](const std::string& title, bool open) {
            chooserCalls.push_back(title);
            return chooserAnswer;
        });
    }

    ~BoardWorld()
    {
        // The board goes first because it was handed raw pointers to the interface, the search bar
        // control, the profiles and the stepper. The interface is released before it is deleted,
        // and the engine then drops its pointer to input, which dies with this object.
        board.reset();
        gui->Release();
        gui.reset();
        CIndieLib::Instance()->Input = nullptr;
    }

    // Init, then the game starts and the player closes the main menu, which
    // unpauses everything; one frame runs.
    void Start()
    {
        board->Init();
        board->StartGame();
        menu->SetVisible(false);
        timers.UnpauseAll();
        Frame();
    }

    // One frame of the game loop after `milliseconds`.
    void Frame(uint64_t milliseconds = 16)
    {
        EngineClock::Advance(milliseconds);
        RunBoardFrame(input, *board, engine.screen.render);
    }

    // Frames of `step` ms until `milliseconds` have passed.
    void Run(uint64_t milliseconds, uint64_t step = 100)
    {
        // Time is rounded up to whole steps: Run(250) makes three frames of 100 ms, 300 ms in all,
        // and Run(0) makes none. A step of 0 would keep the loop from ending.
        for (uint64_t passed = 0; passed < milliseconds; passed += step)
            Frame(step);
    }

    // The mouse moves there; one frame.
    void Point(int x, int y)
    {
        input.Inject({InputEvent::Type::MouseMove, 0, x, y});
        Frame();
    }
    // One frame with a press and release of the button where the mouse is.
    void Press(int button = IND_MBUTTON_LEFT)
    {
        // The release is injected after the frame, so this frame sees the button down and the
        // release belongs to the next one. Run one more Frame when a test depends on the button
        // being up.
        input.Inject({InputEvent::Type::ButtonDown, button});
        Frame();
        input.Inject({InputEvent::Type::ButtonUp, button});
    }
    // Takes two frames, 32 ms together: the first brings the mouse over the target, the second
    // presses on it.
    void Click(int x, int y)
    {
        Point(x, y);
        Press();
    }
    // The held keys go down before the pressed one, so the frame sees the full combination; the
    // releases are left for the next frame.
    void PressKeys(std::initializer_list<int> held, int pressed)
    {
        for (int key : held)
            input.Inject({InputEvent::Type::KeyDown, key});
        input.Inject({InputEvent::Type::KeyDown, pressed});
        Frame();
        input.Inject({InputEvent::Type::KeyUp, pressed});
        for (int key : held)
            input.Inject({InputEvent::Type::KeyUp, key});
    }

    std::string ActiveRoom() const { return rooms.GetActiveRoomID(); }

    // Declaration order matters: members are built top down and destroyed bottom up, so what
    // others point to stands above them, such as timers before widgets, which takes its address at
    // construction.
    SceneEngine engine;
    IND_Input input;
    TempFolder user;
    TimerManager timers;
    VarDatabase vars;
    SoundManager sound;
    RoomMapList rooms;
    WidgetManager widgets{&timers};
    DiaryPageMaps diary;
    std::unique_ptr<QUItemManager> quest;
    std::unique_ptr<RecordingGUI> gui;
    std::shared_ptr<RecordingWidget> searchBar;
    std::shared_ptr<RecordingWidget> menu;
    RecordingProfiles profiles;
    RecordingStepper stepper;
    std::vector<std::string> chooserCalls;
    std::string chooserAnswer;
    std::unique_ptr<INDBoard> board;

private:
    static void Write(const std::string& path, const std::string& text)
    {
        WriteTestFile(std::string(kProgram) + path, text);
    }

    static void WriteFiles()
    {
        const std::string program = kProgram;
        for (const char* name : {"lamp", "key", "key2", "vase", "low", "top", "door", "sign", "bag", "menu"})
            WriteTestPicture(program + "resources/t/" + name + ".png", 40, 40);
        WriteTestPicture(program + "resources/t/glass.png", 40, 40, 0);
        WriteTestPicture(program + "resources/t/bg.png", 64, 48);
        WriteTestPicture(program + "resources/t/cursor.png", 8, 8);
        Write("resources/t/spark.xml", "<particles><emitter texture=\"key.png\" rate=\"20\" life=\"500\"/></particles>");
        std::string cursors = "<animation><frame name=\"f\" file=\"cursor.png\"/>";
        for (const char* sequence : {"rest", "watch", "take", "use", "exit"})
            cursors += std::string("<sequence name=\"") + sequence + "\"><step frame=\"f\" time=\"100\"/></sequence>";
        Write("resources/t/cursors.xml", cursors + "</animation>");
        Write("resources/t/anim.xml", "<animation><frame name=\"f\" file=\"key.png\"/>"
                                      "<sequence name=\"one\"><step frame=\"f\" time=\"100\"/></sequence></animation>");
        Write("resources/maps/roomPart.xml",
              "<map><nodes>"
              "<partnode item_id=\"partOver\" file=\"resources/t/spark.xml\" x=\"-200\" y=\"-200\" z=\"0\" layer=\"11\"/>"
              "<partnode item_id=\"partOverNode\" file=\"resources/t/spark.xml\" x=\"-200\" y=\"-200\" z=\"1\" layer=\"11\"/>"
              "</nodes></map>");
        // This list leads to L.xml, and L.xml leads to each room's map and item files. The id
        // Level1 is also the element name inside L.xml.
        Write("resources/quitem/RoomMapList.xml",
              "<RoomMapList><RoomMap id=\"Level1\" file=\"resources/quitem/L.xml\"/></RoomMapList>");
        Write("resources/quitem/L.xml", R"(<RoomList><Level1>
<Room id="Hall" nodeMapFile="resources/maps/Hall.xml" itemFile="resources/quitem/Hall_items.xml"/>
<Room id="Yard" nodeMapFile="resources/maps/Yard.xml" itemFile="resources/quitem/Yard_items.xml"/>
<Room id="Void" nodeMapFile="resources/maps/Missing.xml"/>
</Level1></RoomList>)");
        // Names beginning with t_ use bg.png, other names a picture of their own. Both characters
        // are tested: t_bg gives bg.png, while top, which also starts with t, keeps top.png.
        const auto node = [](const char* name, int x, int y, int z, int layer) {
            return std::string("<node item_id=\"") + name + "\" file_surface=\"resources/t/" +
                   (name[0] == 't' && name[1] == '_' ? "bg" : name) + ".png\" x=\"" + std::to_string(x) +
                   "\" y=\"" + std::to_string(y) + "\" z=\"" + std::to_string(z) + "\" layer=\"" +
                   std::to_string(layer) + "\"/>";
        };
        // Here z counts up from 0 within each layer: layer 5 holds key 0, key2 1 and glass 2. The
        // keys are shifted from the lamp by 10 and 15 pixels, less than the 40-pixel picture size,
        // so one point can hit all three.
        Write("resources/maps/Hall.xml",
              "<map><nodes>" + node("t_bg", 512, 384, 0, 0) + node("low", 600, 200, 0, 2) +
                  node("lamp", 200, 200, 0, 4) + node("vase", 400, 200, 1, 4) + node("door", 600, 500, 2, 4) +
                  node("sign", 100, 500, 3, 4) + node("bag", 200, 500, 4, 4) + node("menu", 300, 500, 5, 4) +
                  node("key", 210, 210, 0, 5) + node("key2", 215, 215, 1, 5) + node("glass", 400, 200, 2, 5) +
                  node("top", 800, 200, 0, 13) + "</nodes></map>");
        Write("resources/maps/Yard.xml",
              "<map><nodes><animnode item_id=\"wheel\" file_surface=\"resources/t/anim.xml\" sequense=\"0\" "
              "x=\"300\" y=\"300\" z=\"0\" layer=\"4\"/></nodes></map>");
        // One state serves as both the active value and the id of its OverState, so the two stay
        // equal. The extra text is pasted inside the tag and therefore starts with a space.
        const auto item = [](const char* name, const char* state, const std::string& extra = std::string()) {
            return std::string("<") + name + "><MouseOver IsOver=\"" + state + "\"><OverState ID=\"" + state +
                   "\" text=\"" + name + "_tip\"" + extra + "/></MouseOver></" + name + ">";
        };
        // The door is spelled out because it alone has a click script: IsClick names go, and the
        // Tasks entry with that id loads the Yard.
        Write("resources/quitem/Hall_items.xml",
              "<ItemList>" + item("lamp", "watch", " sound=\"lamp_hum\"") + item("key", "take") +
                  item("key2", "take") + item("vase", "use") + item("low", "watch") + item("top", "left") +
                  item("sign", "none") + item("bag", "invent") + item("menu", "menu") + item("glass", "use") +
                  R"(<door><MouseOver IsOver="down"><OverState ID="down" text="door_tip"/></MouseOver>
<MouseClick IsClick="go"><Tasks ID="go"><qTask taskID="loadRoom" text="Yard"/></Tasks></MouseClick></door>)"
                  "</ItemList>");
        Write("resources/quitem/Yard_items.xml", "<ItemList>" + item("wheel", "watch") + "</ItemList>");
    }
};
