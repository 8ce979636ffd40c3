/*
 * Plays the catalogue's mini-games and windows from fuzz input, in a world that is set up once and
 * reused for input after input. The constructor fills a program folder with sample files and a
 * one-room quest, then starts input, fonts, quest and interface around it. Each play decodes its
 * bytes into a script, resets settings and clock, overwrites one map with the script's bytes,
 * makes the widget and steps it through two openings. It then removes the widget and puts the map
 * back, because leftover widgets, held buttons or an altered map would make the next input's
 * result depend on this one.
 */
#include "FuzzPlayWorld.h"

#include "scene/support/SceneEngine.h"

#include "core/CIndieLib.h"
#include "core/SettingsFile.h"
#include "core/TextMap.h"
#include "core/XmlDocument.h"
#include "engine/EngineClock.h"
#include "engine/EngineXml.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "minigames/BaseMiniGame.h"
#include "os/WallClock.h"
#include "scene/QUItemManager.h"
#include "toolkit/GUIManager.h"
#include "ui/OstrelGUI.h"
#include "ui/OstrelInventory.h"
#include "ui/WidgetBaseOstrel.h"
#include "ui/WidgetDialogBox.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Frames long enough that a fade of the default speed ends in a few.
constexpr int kFadeFrameMs = 250;
// Bounds the waits in Open and Close: 40 frames of 250 ms are 10 seconds of engine time, after
// which the play goes on even if the fade has not ended.
constexpr int kFadeFrameLimit = 40;
const char* const kRoom = "Lab";

// Ends with '/', so callers append a relative path directly.
const std::string& SampleResources()
{
    static const std::string folder = std::string(OSTREL_SOURCE_DIR) + "/resources/";
    return folder;
}

// A catalogue's map path ("resources\\maps\\...") below a program folder.
std::string RelativePath(const std::string& mapFile)
{
    std::string relative = mapFile;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return relative;
}

}  // namespace

// The order matters: the files must exist before anything loads them, and the quest and the
// interface must exist before Interface() can hand out pointers to them. The program folder has to
// end with '/', since file names are appended to it as plain text.
FuzzPlayWorld::FuzzPlayWorld(SceneEngine& engine, const std::string& programFolder)
    : engine_(engine), folder_(programFolder)
{
    CopySampleFiles();
    ReadSampleSettings();
    PinSamplePictures();
    input_.Init(&engine_.screen.render);
    CIndieLib::Instance()->Input = &input_;
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    std::vector<FontSetting> fontSettings;
    ReadFontSettings(SampleResources(), fontSettings);
    for (const FontSetting& font : fontSettings)
        fonts->AddFont(font.id, SampleResources() + font.path, font.size, font.bold, font.italic);
    GUIManager::Instance()->Init(&engine_.screen.render, fonts);
    TextMap::Instance()->LoadTexts(SampleResources() + "text/textui.xml", 0);
    ostrel::WidgetDialogBox::SetMapPath(ostrel::WidgetDialogBox::kDefaultMapPath);

    // The quest files must be written before the Init below, which is given the name of the room
    // list among them.
    WriteQuest();
    QuestServices questServices;
    questServices.rooms = &rooms_;
    questServices.timers = &timers_;
    questServices.vars = &vars_;
    questServices.resources = &engine_.resources;
    questServices.userFolder = folder_;
    quest_ = std::make_unique<QUItemManager>(questServices);
    // The key is the nodeMapFile that WriteQuest gives the room. WriteQuest writes no file of that
    // name; the layout is supplied here in memory.
    scene_.layouts["maps/Lab.xml"] = {"*HintCharge", "*HintCharging", "*DiaryPageAdd"};
    quest_->SetSceneMap(&scene_);
    QuestHooks hooks;
    hooks.widgets = &registryHooks_;
    quest_->SetHooks(hooks);
    quest_->Init("quest/RoomMapList.xml");
    quest_->EnterRoom(kRoom);

    // The interface gets the address of settings_, so later resets assign into this same object
    // rather than replacing it.
    settings_ = sampleSettings_;
    // At this point Interface() still carries a null gui, as gui_ is only assigned once the
    // constructor returns. The search bar below gets the finished pointer.
    gui_ = std::make_unique<OstrelGUI>(
        BaseGUI::Services{CIndieLib::Instance(), &engine_.resources, &settings_, &timers_, &soundManager_},
        Interface());
    gui_->BaseGUI::Init();
    gui_->Init();
    searchBar_ = std::make_shared<OstrelInventory>(Interface(), gui_.get());

    // The games' ids come first, then the search bar and the main menu, then
    // the windows, as in the catalogue.
    widgets_.SetNextWidgetId(gameId_ + int(WidgetCatalogue::MiniGames().size()));
    searchBar_->Init(0, 0, kScreenWidth, kScreenHeight, widgets_.GetNextWidgetId(), "Inventory");
    searchBar_->ApplySettings();
    widgets_.AddWidget(searchBar_);
    mainMenu_->Init(0, 0, kScreenWidth, kScreenHeight, widgets_.GetNextWidgetId(), "MainMenu");
    mainMenu_->SetVisible(false);
    mainMenu_->SetModal(true);
    widgets_.AddWidget(mainMenu_);
    // The first id after the search bar and the main menu. Windows are registered under it, and
    // Clear returns the counter to it after each play.
    windowId_ = widgets_.GetNextWidgetId();
    quest_->RunQTask(QuestTask("showGUI", "", "", 1), false);
    widgets_.ShowWidget("Inventory");
    // One presented frame, so the first measured frame time is the first
    // frame's; then the search bar settles.
    engine_.screen.render.BeginScene();
    engine_.screen.render.EndScene();
    for (int i = 0; i < 4; ++i)
        Frame(kFadeFrameMs);
}

// Takes the world down from its users to what they use: widgets first, then the search bar, which
// was given a raw pointer to gui_, then the interface, and then the quest whose pointer the
// interface was given.
FuzzPlayWorld::~FuzzPlayWorld()
{
    widgets_.HideAll();
    // Relies on RemoveWidget taking the top widget off the list; the loop ends when no top widget
    // is left.
    while (std::shared_ptr<WidgetBase> top = widgets_.GetTopWidget())
        widgets_.RemoveWidget(top);
    searchBar_->Release();
    searchBar_.reset();
    gui_->BaseGUI::Release();
    gui_->Release();
    gui_.reset();
    quest_.reset();
    GUIManager::Instance()->End();
    // The singleton outlives this object, so it must not keep a pointer to the member input_.
    CIndieLib::Instance()->Input = nullptr;
    input_.End();
    TextMap::Instance()->Clear();
    os::SetWallClock({});
}

void FuzzPlayWorld::CopySampleFiles()
{
    namespace fs = std::filesystem;
    // Creating "maps" here also makes the parent folder that the links to maps/tutorial, maps/help
    // and maps/diary need.
    const fs::path own = fs::path(folder_) / "resources";
    fs::create_directories(own / "maps");
    for (const char* linked : {"images", "particles", "fonts", "maps/tutorial", "maps/help", "maps/diary"}) {
        // The error code keeps a link left by an earlier world in the same folder from throwing;
        // its value is not read, so other failures to link pass silently too.
        std::error_code exists;
        fs::create_directory_symlink(SampleResources() + linked, own / linked, exists);
    }
    // Copies: a target writes its map over one of them.
    for (const char* copied : {"maps/GUI", "maps/games"})
        fs::copy(SampleResources() + copied, own / copied,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Loads the sample pictures once and holds a reference to each, so they stay alive between plays
// even when no widget uses them.
void FuzzPlayWorld::PinSamplePictures()
{
    namespace fs = std::filesystem;
    for (const char* folder : {"images/games", "images/gui"})
        for (const auto& file : fs::recursive_directory_iterator(SampleResources() + folder)) {
            if (file.path().extension() != ".png")
                continue;
            // As the sample's maps write them.
            std::string path = "resources/" + fs::relative(file.path(), SampleResources()).string();
            // The name must be spelled as the maps spell it: images/gui/a.png is requested as
            // resources\images\gui\a.png.
            std::replace(path.begin(), path.end(), '/', '\\');
            if (std::shared_ptr<IND_Surface> surface = engine_.resources.LoadSurfaceAlpha(path))
                pinnedPictures_.push_back(surface);
        }
}

// Keeps a pristine copy of the sample's settings, from which each play starts, and gathers the ids
// a script may change.
void FuzzPlayWorld::ReadSampleSettings()
{
    TiXmlDocument document;
    LoadXmlDocument(document, SampleResources() + "Setting.xml");
    const TiXmlElement* list = document.FirstChildElement("SettingList");
    ForEachChildElement(list ? list->FirstChildElement("InitVars") : nullptr, "var", [this](const TiXmlElement& var) {
        const std::string id = XmlTextAttribute(&var, "varID");
        sampleSettings_.SetVal(id, XmlIntAttribute(&var, "varVal"));
        sampleSettings_.SetText(id, XmlTextAttribute(&var, "varText"));
        // Only ids starting with "MG" that carry a varVal become script keys. They stay in file
        // order, and a script picks them by position, so reordering Setting.xml changes what an
        // existing input sets.
        if (id.compare(0, 2, "MG") == 0 && var.Attribute("varVal"))
            settingKeys_.push_back(id);
    });
}

// Writes a quest with one room, whose id matches kRoom. For each mini-game it holds two task
// lists, so a game named X finds XComplete and XError, and each list only has a VarIncVal task on
// a variable of the list's own name.
void FuzzPlayWorld::WriteQuest()
{
    std::string lists;
    for (const WidgetCatalogue::Entry& game : WidgetCatalogue::MiniGames())
        for (const char* suffix : {"Complete", "Error"}) {
            const std::string list = std::string(game.name) + suffix;
            lists += "<Tasks ID=\"" + list + "\"><qTask taskID=\"VarIncVal\" destID=\"" + list + "\"/></Tasks>";
        }
    const auto write = [this](const std::string& file, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder_ + file).parent_path());
        std::ofstream(folder_ + file, std::ios::binary | std::ios::trunc) << text;
    };
    write("quest/RoomMapList.xml", "<RoomMapList><RoomMap id='Level1' file='quest/Level1.xml'/></RoomMapList>");
    write("quest/Level1.xml", "<RoomList><Level1><Room id=\"Lab\" nodeMapFile=\"maps/Lab.xml\" "
                              "itemFile=\"quest/Lab_items.xml\">" +
                                  lists + "</Room></Level1></RoomList>");
    write("quest/Lab_items.xml", "<ItemList/>");
}

// Built afresh on each call, with plain pointers to this world's parts. The quest and gui pointers
// are null until those members are made, so a copy taken early stays incomplete.
InterfaceServices FuzzPlayWorld::Interface()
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

WindowServices FuzzPlayWorld::ForWindows()
{
    return WindowServices{engine_.services, *GUIManager::Instance(), soundManager_, settings_, widgets_};
}

WidgetCatalogue::Parts FuzzPlayWorld::CatalogueParts()
{
    // The last part is a function, so a widget that needs the interface gets the pointers as they
    // are when it asks. It captures this and must not be called after the world is gone.
    return {ForWindows(), searchBar_, engineLock_, players_, diaryPages_, noGame_, noGame_, nullptr, nullptr,
            [this] { return Interface(); }};
}

void FuzzPlayWorld::PlayMiniGame(const std::string& bytes)
{
    const PlayScript script = ReadPlayScript(bytes);
    const std::vector<WidgetCatalogue::Entry>& games = WidgetCatalogue::MiniGames();
    // The low bits and the top bit both count here: with 10 games, a choice of 0x83 is 131 and
    // picks game 1.
    const WidgetCatalogue::Entry& game = games[script.choice % games.size()];
    // The top bit sends the script's bytes to the frame map instead, while the game's own map
    // keeps the sample's content.
    const std::string mapFile = script.choice & 0x80 ? WidgetCatalogue::kFrameMapPath : game.mapFile;
    Prepare(script);
    // Must come before Register, which makes and initializes the widget, so that a map loaded
    // there is the script's.
    WriteMap(mapFile, script.map);
    BaseMiniGame::SetFrameMapPath(WidgetCatalogue::kFrameMapPath);
    std::shared_ptr<WidgetBase> widget = Register(game, gameId_);
    Play(game.name, script);
    Clear(widget);
    Restore(mapFile);
}

void FuzzPlayWorld::PlayWindow(const std::string& bytes)
{
    const PlayScript script = ReadPlayScript(bytes);
    std::vector<WidgetCatalogue::Entry> windows;
    // Entries with an empty map path are left out, as there would be no file for the script's
    // bytes to replace.
    for (const WidgetCatalogue::Entry& entry : WidgetCatalogue::Windows())
        if (*entry.mapFile)
            windows.push_back(entry);
    // After the catalogue's windows: a notice box and a question box.
    const size_t choice = script.choice % (windows.size() + 2);
    // With 10 windows the choice runs from 0 to 11: 0 to 9 are windows, 10 is a box of type 0 and
    // 11 a box of type 1.
    const bool box = choice >= windows.size();
    const std::string mapFile = box ? ostrel::WidgetDialogBox::kDefaultMapPath : windows[choice].mapFile;
    Prepare(script);
    WriteMap(mapFile, script.map);
    std::shared_ptr<WidgetBase> widget;
    if (box) {
        // The box registers itself instead of going through Register, so the id counter is set
        // beforehand.
        widgets_.SetNextWidgetId(windowId_);
        const int type = int(choice - windows.size());
        auto made = std::make_shared<ostrel::WidgetDialogBox>(ForWindows(), "FuzzHeader", type);
        made->Register();
        made->SetMessage("FuzzMessage", L"");
        widget = made;
    } else {
        widget = Register(windows[choice], windowId_);
    }
    // The name is asked of the widget, because a box has no catalogue entry to take it from.
    Play(widget->GetName(), script);
    Clear(widget);
    Restore(mapFile);
}

void FuzzPlayWorld::Prepare(const PlayScript& script)
{
    // Undoes what the previous play changed, whether through its script or through the widget
    // itself.
    settings_ = sampleSettings_;
    // Key 0 means no setting, and the others count from 1 and wrap around: with 5 ids, key 7 gives
    // (7 - 1) % 5 = 1, the second id. The empty check also keeps the remainder from dividing by
    // zero.
    for (const PlayScript::Setting& setting : script.settings)
        if (setting.key != 0 && !settingKeys_.empty())
            settings_.SetVal(settingKeys_[(setting.key - 1) % settingKeys_.size()], setting.value);
    // The wall clock stands still during a play, with only its second chosen by the script, so the
    // same input sees the same time on each run. The lambda copies the second, since it outlives
    // this call.
    const int second = script.second;
    os::SetWallClock([second] { return os::FileTimeFromUtc(2026, 12, 17, 12, 0, second, 0); });
}

// Makes a catalogue widget under a fixed id and leaves it hidden; Open shows it later. The entry's
// own setUp runs after the common settings, so it can override them, and before the widget joins
// the list.
std::shared_ptr<WidgetBase> FuzzPlayWorld::Register(const WidgetCatalogue::Entry& entry, int id)
{
    std::shared_ptr<WidgetBase> widget = entry.make(CatalogueParts(), entry);
    const int next = widgets_.GetNextWidgetId();
    widgets_.SetNextWidgetId(id);
    widget->Init(0, 0, kScreenWidth, kScreenHeight, id, entry.name);
    widget->SetVisible(false);
    widget->SetModal(entry.modal);
    widget->SetBorder(false);
    if (entry.setUp)
        entry.setUp(*widget);
    widgets_.AddWidget(widget);
    // Message boxes a window or game makes go above everything.
    widgets_.SetNextWidgetId(std::max(next, id + 1));
    return widget;
}

// Splits the steps over two openings, so the second meets whatever state the first left in the
// widget. With 5 steps, half is 2: steps 0 and 1 go to the first opening, 2 and 3 to the second,
// and step 4 is not played.
void FuzzPlayWorld::Play(const std::string& name, const PlayScript& script)
{
    const size_t half = script.steps.size() / 2;
    for (size_t opening = 0; opening < 2; ++opening) {
        Open(name);
        for (size_t i = opening * half; i < (opening + 1) * half; ++i)
            Step(script.steps[i]);
        Close(name);
    }
}

void FuzzPlayWorld::Open(const std::string& name)
{
    widgets_.ShowWidget(name);
    // The cast gives null for a widget of another class or an unknown name, and then no frames are
    // waited.
    const auto window = std::dynamic_pointer_cast<ostrel::WidgetBaseOstrel>(widgets_.GetWidget(name));
    for (int i = 0; i < kFadeFrameLimit && window && window->IsVisible() && !window->IsFadeFinished(); ++i)
        Frame(kFadeFrameMs);
}

// Hiding may take several frames, so this runs them until the widget is invisible or the limit is
// reached. Holding the shared pointer keeps the widget alive if a frame removes it from the list.
void FuzzPlayWorld::Close(const std::string& name)
{
    widgets_.HideWidget(name);
    const std::shared_ptr<WidgetBase> widget = widgets_.GetWidget(name);
    for (int i = 0; i < kFadeFrameLimit && widget && widget->IsVisible(); ++i)
        Frame(kFadeFrameMs);
}

void FuzzPlayWorld::Step(const PlayScript::Step& step)
{
    using Action = PlayScript::Action;
    // The mouse moves first, so the button event that follows belongs to the step's position.
    input_.Inject({InputEvent::Type::MouseMove, 0, step.x, step.y});
    const auto button = [this](InputEvent::Type type, int code) { input_.Inject({type, code}); };
    switch (step.action) {
    case Action::Move:
        break;
    case Action::LeftDown:
        button(InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT);
        break;
    case Action::LeftUp:
        button(InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT);
        break;
    case Action::RightDown:
        button(InputEvent::Type::ButtonDown, IND_MBUTTON_RIGHT);
        break;
    case Action::RightUp:
        button(InputEvent::Type::ButtonUp, IND_MBUTTON_RIGHT);
        break;
    case Action::LeftClick:
        // Both events are injected before any frame runs, unlike LeftDown and LeftUp, which can
        // have frames and moves between them and so make a drag.
        button(InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT);
        button(InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT);
        break;
    case Action::Escape:
    case Action::Return:
        button(InputEvent::Type::KeyDown, step.action == Action::Escape ? IND_ESCAPE : IND_RETURN);
        button(InputEvent::Type::KeyUp, step.action == Action::Escape ? IND_ESCAPE : IND_RETURN);
        break;
    }
    // A step of 0 frames only injects its events, which lets several steps fall before the same
    // Update.
    for (int i = 0; i < step.frames; ++i)
        Frame(step.frameMs);
}

// Runs one turn of the game loop. The clock advances before anything is updated, and input is
// updated before the mouse position is read, so cursor and widgets work with this frame's time and
// position.
void FuzzPlayWorld::Frame(int ms)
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

// Brings the widget list, the id counter and the mouse buttons back to where the next play expects
// them.
void FuzzPlayWorld::Clear(const std::shared_ptr<WidgetBase>& widget)
{
    while (std::shared_ptr<WidgetBase> top = widgets_.GetTopWidget()) {
        // Message boxes a play left open lie above the main menu and are removed; the menu and
        // what is below it belong to the world and stay.
        if (top == mainMenu_)
            break;
        top->SetVisible(false);
        widgets_.RemoveWidget(top);
    }
    // Done separately because the loop stops at the main menu and may not have reached the played
    // widget.
    widget->SetVisible(false);
    widgets_.RemoveWidget(widget);
    widgets_.SetNextWidgetId(windowId_);
    // A script may end with a button held down. The releases and the Update that takes them in
    // keep that press out of the next play.
    input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
    input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_RIGHT});
    input_.Update();
}

// Replaces the program folder's copy of the map, never the sample itself. Binary mode keeps the
// script's bytes as they are, and truncation leaves nothing of a longer old map behind.
void FuzzPlayWorld::WriteMap(const std::string& mapFile, const std::string& bytes)
{
    std::ofstream(folder_ + RelativePath(mapFile), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// Copies the sample's map back over the script's. This matters most for the frame map, which is
// set for whichever game is played next.
void FuzzPlayWorld::Restore(const std::string& mapFile)
{
    std::filesystem::copy_file(std::string(OSTREL_SOURCE_DIR) + "/" + RelativePath(mapFile),
                               folder_ + RelativePath(mapFile), std::filesystem::copy_options::overwrite_existing);
}
