/*
 * Gives interface tests a small working game: constructing the fixture switches the engine to a
 * manual clock, writes pictures, quest files and texts into a temporary folder, then starts a
 * quest manager over them. Tests hand its parts to interface code through Services or
 * BaseServices, move time with Frame, trigger tasks with RunQuest and read requested sounds from
 * the recorder. The clock and the text map are shared by the whole process, and the destructor
 * resets both, so two of these worlds must not overlap.
 */
#pragma once
#include "core/BaseGUI.h"
#include "core/DummyEngine.h"
#include "core/SharedResources.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Input.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "os/ProgramFolder.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "scene/support/QuestFakes.h"
#include "support/TempFolder.h"
#include "toolkit/GUIManager.h"
#include "ui/InterfaceSound.h"
#include "ui/InterfaceServices.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Every sound the interface asked for, as "play|name|channel",
// "start|name|channel" (from the start) or "stop|name|channel".
class RecordingSound : public InterfaceSound {
public:
    // Logging a request leaves `playing` alone, so a sound asked for here reports as playing only
    // if the test lists it there.
    void Play(const std::string& name, const std::string& channel) override { Log("play", name, channel); }
    void PlayFromStart(const std::string& name, const std::string& channel) override
    {
        Log("start", name, channel);
    }
    void Stop(const std::string& name, const std::string& channel) override { Log("stop", name, channel); }
    bool IsPlaying(const std::string& name, const std::string& channel) const override
    {
        return std::find(playing.begin(), playing.end(), name + "|" + channel) != playing.end();
    }

    // Matches the whole entry: "play|click|ui" does not count a "start|click|ui", and repeated
    // requests each add one.
    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

    std::vector<std::string> calls;
    // "name|channel" of the sounds that count as playing.
    std::vector<std::string> playing;

private:
    void Log(const char* what, const std::string& name, const std::string& channel)
    {
        calls.push_back(std::string(what) + "|" + name + "|" + channel);
    }
};

// The interface's world on the headless engine under the manual clock: the
// interface pictures (plain colours of known sizes) in a resources folder of
// its own, the texts, a real quest manager over a fake scene map with a
// hidden-object room, recorded sounds.
class UiWorld {
public:
    // Sizes the tests rely on.
    static constexpr int kBarHeight = 100;
    static constexpr int kTopBarHeight = 90;
    static constexpr int kGreyHeight = 100;
    // Shared by the slot's plain and hover pictures, so hovering changes the colour and not the
    // size.
    static constexpr int kSlotWidth = 100;
    static constexpr int kSlotHeight = 80;

    UiWorld()
    {
        // Comes first so that the quest set-up and the first EndScene below already run on the
        // manual clock.
        EngineClock::UseManual(1000);
        os::SetProgramFolder(data.Path());
        WritePictures();
        WriteQuest();
        WriteTexts();
        // Clear has to precede SetVal or it would wipe the counter. The zero gives the Cellar's
        // coinsComplete task, a VarIncVal on coinsDone, a known start.
        vars.Clear();
        vars.SetVal("coinsDone", 0);
        // The layout keys repeat the nodeMapFile values in WriteQuest; rename a map in both
        // places.
        scene.layouts["maps/Hall.xml"] = {"key", "oil", "*DiaryPageAdd", "*HintCharge", "*HintCharging"};
        scene.layouts["maps/Cellar.xml"] = {"cup",           "coin",           "ring",          "vase",
                                            "coins",         "*FoundObj",      "*HintObj",      "*InventoryFire",
                                            "*EncItemComplete", "*DiaryPageAdd", "*HintCharge", "*HintCharging"};
        QuestServices services;
        services.rooms = &rooms;
        services.timers = &timers;
        services.vars = &vars;
        services.resources = &resources;
        services.userFolder = data.Path();
        quest = std::make_unique<QUItemManager>(services);
        quest->SetSceneMap(&scene);
        // Needs the files written above and the scene map already attached, so it ends the quest
        // set-up.
        quest->Init("quest/RoomMapList.xml");
        // The first presented frame has no frame time; later ones do.
        dummy.engine->Render->EndScene();
    }
    ~UiWorld()
    {
        // Ends the quest manager while the texts, the manual clock and the members it was given
        // still exist; left to member destruction, it would go after the two resets below.
        quest.reset();
        TextMap::Instance()->Clear();
        EngineClock::UseReal();
    }

    // Fills a new struct on each call with pointers into this world and to shared instances, so
    // the world must outlive whatever receives it.
    InterfaceServices Services()
    {
        InterfaceServices ui;
        ui.engine = dummy.engine;
        ui.resources = &resources;
        ui.settings = &vars;
        ui.timers = &timers;
        ui.sound = &sound;
        ui.texts = TextMap::Instance();
        ui.toolkit = GUIManager::Instance();
        ui.fonts = IND_TTF_FontManager::Instance();
        ui.widgets = &widgets;
        ui.quest = quest.get();
        ui.rooms = &rooms;
        ui.scene = &scene;
        // Captures the world rather than the flag's value, so a test can flip developerOverlay
        // after the interface is built and the next call sees it.
        ui.developerOverlay = [this] { return developerOverlay; };
        return ui;
    }

    // Passes the SoundManager member, not the recorder, so `sound.calls` is no place to look for
    // sounds requested through these services.
    BaseGUI::Services BaseServices()
    {
        return BaseGUI::Services{dummy.engine, &resources, &vars, &timers, &soundManager};
    }

    // One frame of `ms` milliseconds: the clock moves on and the engine
    // presents, so its frame time is `ms`.
    void Frame(int ms)
    {
        // Advancing before presenting puts the step into this frame; swapped, it would show up one
        // frame late. `ms` must not be negative, since the unsigned cast would make -1 a huge
        // step.
        EngineClock::Advance(uint64_t(ms));
        dummy.engine->Render->EndScene();
    }

    bool RunQuest(const char* taskID, const std::string& destID = "", int val = 0, const std::string& text = "")
    {
        // QuestTask takes the text before the value, the reverse of this method's parameters.
        // RunQuest("VarIncVal", "coinsDone") builds a task with value 0 and no text.
        return quest->RunQTask(QuestTask(taskID, destID, text, val), false);
    }

    // The interface's fonts from Debian's DejaVu set.
    void AddFonts()
    {
        const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        for (const char* name : {"SearchBarHOButtonFont", "WindowHeaderFont", "ShowSayFont"})
            EXPECT_TRUE(fonts->AddFont(name, path, 14, false, false)) << name;
    }

    // A picture of one colour, drawn by tests as an inventory item.
    std::shared_ptr<IND_Surface> Picture(const std::string& name, int width, int height)
    {
        // `resources` is rooted at the resources folder, so the file is written with that prefix
        // and loaded without it.
        WriteColour("resources/" + name, width, height, 40, 200, 40);
        return resources.LoadSurfaceAlpha(name);
    }

    void WriteColour(const std::string& relative, int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> pixels;
        // Four bytes per pixel: the 1024 x 100 bar takes 409600. Casting the width first keeps the
        // product in size_t.
        pixels.reserve(size_t(width) * height * 4);
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), {r, g, b, 255});
        const std::string path = data.Path() + relative;
        // Builds nested folders such as resources/images/gui/texts; folders that already exist are
        // no error.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(WritePng(path, RgbaImage{width, height, pixels})) << path;
    }

    DummyEngine dummy;
    // Declaration order matters: `resources` is built from this folder's path and `widgets` from
    // the timers' address, so each must follow what it uses.
    TempFolder data;
    SharedResources resources{data.Path() + "resources/"};
    TimerManager timers;
    VarDatabase vars;
    SoundManager soundManager;
    RecordingSound sound;
    RoomMapList rooms;
    FakeSceneMap scene;
    WidgetManager widgets{&timers};
    std::unique_ptr<QUItemManager> quest;
    bool developerOverlay = false;

private:
    void WritePictures()
    {
        // Each hover picture has its plain one's size but a lighter colour, so one pixel tells
        // which was drawn.
        const std::string bar = "resources/images/gui/search-bar/";
        WriteColour(bar + "search-bar_0006_Search bar bot.png", 1024, kBarHeight, 90, 60, 30);
        WriteColour(bar + "search-bar_0007_Search bar top.png", 1024, kTopBarHeight, 60, 40, 90);
        WriteColour(bar + "search-bar_0000_Menu.png", 80, 30, 200, 180, 60);
        WriteColour(bar + "search-bar_0000_Menu-hover.png", 80, 30, 250, 230, 90);
        WriteColour(bar + "search-bar_0003_Lock.png", 60, 60, 120, 120, 120);
        WriteColour(bar + "search-bar-inv-1.png", kSlotWidth, kSlotHeight, 70, 50, 20);
        WriteColour(bar + "search-bar-inv-1-hover.png", kSlotWidth, kSlotHeight, 110, 80, 30);
        WriteColour(bar + "search-bar_0002_Note.png", 50, 50, 230, 230, 210);
        WriteColour(bar + "search-bar_0002_Note-hover.png", 50, 50, 255, 255, 240);
        WriteColour(bar + "search-bar_0005_Amberdisc.png", 60, kGreyHeight, 230, 150, 20);
        WriteColour(bar + "search-bar_0005_Amberdisc-hover.png", 60, kGreyHeight, 250, 190, 60);
        WriteColour(bar + "search-bar_0005_Amberdisc_gray.png", 60, kGreyHeight, 128, 128, 128);
        const std::string texts = "resources/images/gui/texts/";
        WriteColour(texts + "In-game-comments_0003_Comments_back.png", 600, 80, 20, 20, 60);
        WriteColour(texts + "In-game-comments_0002_Orvik.png", 60, 80, 160, 100, 60);
        for (const char* side : {"tooltip_left.png", "tooltip_right.png", "tooltip_center.png"})
            WriteColour(texts + side, 10, 20, 10, 10, 10);
    }

    void WriteQuest()
    {
        data.Write("quest/RoomMapList.xml",
                   "<RoomMapList><RoomMap id='Level1' file='quest/Level1.xml'/></RoomMapList>");
        data.Write("quest/Level1.xml", R"(<RoomList><Level1>
<Room id="Hall" nodeMapFile="maps/Hall.xml" itemFile="quest/Hall_items.xml"/>
<Room id="Cellar" nodeMapFile="maps/Cellar.xml" itemFile="quest/Cellar_items.xml" roomBackID="Hall">
  <Tasks ID="enterRoom"><qTask taskID="setHOmode" val="1"/></Tasks>
  <Tasks ID="coinsComplete"><qTask taskID="VarIncVal" destID="coinsDone"/></Tasks>
</Room>
</Level1></RoomList>)");
        data.Write("quest/Hall_items.xml", R"(<ItemList><key/><oil/></ItemList>)");
        // The groups differ in shape: cup lists no parts, coins joins coin and ring, and relics
        // pairs vase with ghost, which is in neither this item list nor the Cellar's layout.
        data.Write("quest/Cellar_items.xml", R"(<ItemList>
<cup/><coin/><ring/><vase/>
<HOGroups>
  <HOItemGroups ItemGroupsID="1">
    <HOItemGroup groupNameID="cup" inventory="0"/>
    <HOItemGroup groupNameID="coins" inventory="0">
      <HOItem itemID="coin" inventory="0"/><HOItem itemID="ring" inventory="0"/>
    </HOItemGroup>
    <HOItemGroup groupNameID="relics" inventory="0">
      <HOItem itemID="vase" inventory="0"/><HOItem itemID="ghost" inventory="0"/>
    </HOItemGroup>
  </HOItemGroups>
</HOGroups>
</ItemList>)");
    }

    void WriteTexts()
    {
        TextMap* texts = TextMap::Instance();
        // Drops texts an earlier user of the shared map may have left.
        texts->Clear();
        // The file is written while the argument is evaluated, so it exists before loading starts.
        // The groups cup, coins and relics have texts; coin, ring and vase have none.
        texts->LoadTexts(data.Write("text/story.xml", R"(<texts>
<text id="key" t="An old key" cp="1252"/>
<text id="door_locked" t="It is locked." cp="1252"/>
<text id="lamp_lit" t="The lamp burns." cp="1252"/>
<text id="ButtonHint" t="Hint" cp="1252"/>
<text id="ButtonNotepad" t="Diary" cp="1252"/>
<text id="cup" t="Cup" cp="1252"/>
<text id="coins" t="Coins" cp="1252"/>
<text id="relics" t="Relics" cp="1252"/>
</texts>)"),
                           1);
        // There is no second Clear, which would drop the story texts just loaded.
        texts->LoadTexts(data.Write("text/any.xml", R"(<texts>
<text id="any_one" t="Nothing there." cp="1252"/>
<text id="any_two" t="Not now." cp="1252"/>
</texts>)"),
                           3);
    }
};
