/*
 * Runs the game screen: builds the scene map and the listener, hooks them to the quest manager,
 * then drives each frame and each level load. LoadLevel normally just stores a request and starts
 * the curtain; FadeStep, called from Render, carries the load out once the fade to black has
 * ended, and OnLevelLoaded lifts the curtain again. The flags newGame_, firstLoad_, loadPending_
 * and awaitingPlay_ carry a load's meaning across those frames. JoinParts has to succeed before
 * LoadQuest and StartGameMode, which do nothing without a map. Finalize takes the parts down,
 * users before the things they use.
 */
#include "scene/INDBoard.h"

#include "core/BaseGUI.h"
#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetBase.h"
#include "core/WidgetManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "os/FileAside.h"
#include "os/PathResolver.h"
#include "scene/BoardHooks.h"
#include "scene/LMap.h"
#include "scene/LMapQuestScene.h"
#include "scene/Listener.h"
#include "scene/QUItemManager.h"
#include "scene/RegistryWidgets.h"
#include "scene/RoomMapList.h"
#include "scene/ScenePhysics.h"
#include "toolkit/GUIManager.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;
// The layer numbers are not the drawing order: Render draws 0 to 12, then 15 if the quest's GUI
// mode is not 0, then 14, and 13 last, over the curtain.
constexpr int kLastRoomLayer = 12;
constexpr int kCursorLayer = 13;
constexpr int kInterfaceLayer = 14;
constexpr int kExtraInterfaceLayer = 15;
constexpr const char* kRoomMapList = "quitem\\RoomMapList.xml";
constexpr const char* kMainMenu = "MainMenu";

// The error_code overload makes a missing or unreadable path come back as false instead of
// throwing.
bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

BoardServices BoardServices::Process()
{
    BoardServices services;
    services.engine = CIndieLib::Instance();
    services.timers = TimerManager::Instance();
    services.sound = SoundManager::Instance();
    services.vars = VarDatabase::Instance();
    services.texts = TextMap::Instance();
    services.fonts = IND_TTF_FontManager::Instance();
    services.toolkit = GUIManager::Instance();
    services.rooms = RoomMapList::Instance();
    services.quest = QUItemManager::Instance();
    services.widgets = WidgetManager::Instance();
    services.diary = &GetDiaryPageMaps();
    services.resources = BaseResources::Published();
    services.endsProcessObjects = true;
    return services;
}

// The services are gathered once, at the first call. Resources published after that do not reach
// the board by themselves and have to be handed over with SetResources.
INDBoard* INDBoard::Instance()
{
    static INDBoard board(BoardServices::Process());
    return &board;
}

INDBoard::INDBoard(const BoardServices& services) : services_(services) {}

// Defined here, not in the header, because the unique_ptr members need the complete types of LMap,
// Listener and the others, which the header only declares.
INDBoard::~INDBoard() = default;

void INDBoard::SetResources(BaseResources* resources)
{
    services_.resources = resources;
}

// Before JoinParts the pointer is just kept and goes to the map's constructor; a map that exists
// already is told at once.
void INDBoard::SetPhysics(ScenePhysics* scenePhysics, PhysicsStepper* stepper)
{
    scenePhysics_ = scenePhysics;
    physicsStepper_ = stepper;
    if (map_)
        map_->SetPhysics(scenePhysics);
}

void INDBoard::Init()
{
    JoinParts();
    LoadQuest();
    StartGameMode();
}

void INDBoard::JoinParts()
{
    DebugLog* log = DebugLog::Instance();
    // Returning here leaves map_ empty, which is what LoadQuest and StartGameMode test before they
    // touch anything.
    if (!gui_ || !services_.resources) {
        log->Warning("IndBoard: no interface or resources to start with");
        return;
    }
    CIndieLib& engine = *services_.engine;
    gui_->LoadCursorSettings();

    const SceneServices sceneServices{engine, *services_.resources, *services_.texts, *services_.fonts};
    map_ = std::make_unique<LMap>(sceneServices, scenePhysics_);
    questScene_ = std::make_unique<LMapQuestScene>(*map_, *services_.resources);
    const std::string& resourcesFolder = services_.resources->GetResourcesFolder();
    watches_ = LoadDebugWatches(resourcesFolder + "Setting.xml", *services_.vars, services_.quest->GetCounters());

    ListenerServices listenerServices;
    listenerServices.engine = &engine;
    listenerServices.quest = services_.quest;
    listenerServices.timers = services_.timers;
    listenerServices.vars = services_.vars;
    listenerServices.sound = services_.sound;
    listenerServices.widgets = services_.widgets;
    listenerServices.board = this;
    DeveloperServices& developer = listenerServices.developer;
    developer.input = engine.Input;
    developer.render = engine.Render;
    developer.quest = services_.quest;
    developer.player = questHooks_.player;
    developer.diary = services_.diary;
    developer.watches = &watches_;
    developer.widgets = services_.widgets;
    developer.chooser =
        developerChooser_ ? developerChooser_ : MakeDeveloperFileChooser(services_.resources->GetUserFolder());
    listener_ = std::make_unique<Listener>(listenerServices, *gui_, *map_, searchBarControl_);

    // The listener exists by now, so this call also gives it the window size and resets its
    // cameras. An earlier call could only store the placement for the board itself.
    SetScreenSize(engine.Window->GetWidth(), engine.Window->GetHeight());

    // Fills in a copy, so questHooks_ keeps just what the caller gave. The wrapper around the
    // widget registry is made only if the caller brought none, and registryWidgets_ owns it
    // because the hooks hold a bare pointer.
    QuestHooks hooks = questHooks_;
    hooks.listener = listener_.get();
    hooks.board = this;
    if (!hooks.widgets && services_.widgets) {
        registryWidgets_ = std::make_unique<RegistryWidgets>(*services_.widgets);
        hooks.widgets = registryWidgets_.get();
    }
    services_.quest->SetSceneMap(questScene_.get());
    services_.quest->SetHooks(hooks);
}

void INDBoard::LoadQuest()
{
    if (!map_)
        return;  // JoinParts has logged why
    services_.quest->Init(services_.resources->GetResourcesFolder() + kRoomMapList);
    services_.quest->ResetAllItems();
}

void INDBoard::StartGameMode()
{
    if (!map_)
        return;
    CIndieLib& engine = *services_.engine;
    listener_->SetGameMode();
    if (searchBarControl_)
        searchBarControl_->SetItemFont(services_.vars->GetText("HOItemFont", "Arial16b"));
    IND_Particle::InitClass(engine.Window, engine.Render, engine.Window->IsFullScreen());
}

void INDBoard::SetScreenSize(int width, int height)
{
    windowWidth_ = width;
    windowHeight_ = height;
    // The smaller ratio fits the whole 1024 x 768 picture into the window, and the offsets centre
    // it. At 1920 x 1080 the ratios are 1.875 and 1.40625, so the picture is 1440 x 1080 with
    // offsets 240 and 0.
    scale_ = std::min(float(width) / kLogicalWidth, float(height) / kLogicalHeight);
    if (listener_) {
        listener_->SetWindowSize(width, height);
        listener_->ResetCameras();
    }
    offsetX_ = int((width - scale_ * kLogicalWidth) * 0.5f);
    offsetY_ = int((height - scale_ * kLogicalHeight) * 0.5f);
    if (services_.widgets)
        services_.widgets->SetScreenPlacement(ScreenPlacement{width, height, offsetX_, offsetY_});
}

void INDBoard::Update()
{
    IND_Input& input = *services_.engine->Input;
    // Counted from the picture's corner but still in window pixels; the toolkit gets the position
    // divided by the scale. At 1920 x 1080, window x 960 becomes 720 here and 512 for the toolkit.
    // In the side margins the value is negative or beyond the picture's width.
    mouseX_ = input.GetMouseX() - offsetX_;
    mouseY_ = input.GetMouseY() - offsetY_;
    // Windows and games pick by the play cursor before the listener's step
    // moves it: it goes to this frame's mouse first.
    if (listener_)
        listener_->PlaceCursor();
    // Comes ahead of the window, toolkit and listener updates, so that this empty text can't
    // overwrite a tooltip one of them sets in the same frame.
    if (gui_)
        gui_->ShowTooltip("", 0, 0, 0, 0, kLogicalWidth, kLogicalHeight);
    const bool inputTaken = services_.widgets && services_.widgets->Update(mouseX_, mouseY_);
    if (services_.toolkit)
        services_.toolkit->UpdateAll(kInterfaceLayer, &input, int(mouseX_ / scale_), int(mouseY_ / scale_));
    // While a load waits for the curtain the listener still gets its step, but is told that the
    // input is taken, just as when a window has used it.
    if (listener_)
        listener_->Update(inputTaken || loadPending_);
    if (gui_)
        gui_->Update();
    if (services_.quest && services_.quest->IsQuitRequested()) {
        // Cleared before ShowExit, so one request leads to one call and not to one in every frame.
        services_.quest->SetQuitRequested(false);
        if (gui_)
            gui_->ShowExit();
    }
}

void INDBoard::Render()
{
    IND_Render& render = *services_.engine->Render;
    if (physicsStepper_) {
        // The step follows the renderer's whole frame rate. A rate of 0
        // (the first frames) hands over a whole second, which the physics
        // turns into exactly one fixed step.
        const int fps = render.GetFpsInt();
        physicsStepper_->Step(fps > 0 ? 1.0f / float(fps) : 1.0f);
    }

    render.SetViewPort2d(offsetX_, offsetY_, int(scale_ * kLogicalWidth), int(scale_ * kLogicalHeight));
    if (listener_) {
        // Each of the layers 0 to 2 has its own camera, whose enum value equals the layer number,
        // hence the cast. Layers 3 to 12 share the scene camera. The interface camera is set last
        // and stays in force for the interface layers.
        for (int layer = 0; layer <= 2; ++layer) {
            render.SetCamera2d(&listener_->GetCamera(Listener::Camera(layer)));
            DrawLayer(layer);
        }
        render.SetCamera2d(&listener_->GetCamera(Listener::kScene));
        for (int layer = 3; layer <= kLastRoomLayer; ++layer)
            DrawLayer(layer);
        render.SetCamera2d(&listener_->GetCamera(Listener::kInterface));
    }
    if (services_.quest && services_.quest->GetGUIMode() != 0)
        DrawLayer(kExtraInterfaceLayer);
    DrawLayer(kInterfaceLayer);
    if (services_.toolkit)
        services_.toolkit->RenderAll(kInterfaceLayer);
    if (services_.widgets)
        services_.widgets->Render();

    // Placed after the room, interface and windows so that the curtain covers them, and before the
    // cursor layer, which stays visible on black. A load that is due runs inside this call, so the
    // parts drawn after it may already belong to the new level.
    FadeStep();

    // Set again regardless of FadeStep, which widens the viewport to the whole window only while a
    // fade runs. Without this the cursor would be confined to the centred picture.
    render.SetViewPort2d(0, 0, windowWidth_, windowHeight_);
    if (listener_)
        render.SetCamera2d(&listener_->GetCamera(Listener::kInterface));
    DrawLayer(kCursorLayer);
    if (services_.toolkit)
        services_.toolkit->RenderAll(kCursorLayer);
}

void INDBoard::DrawLayer(int layer)
{
    services_.engine->Entity2dManager->RenderEntities2d(layer);
}

void INDBoard::FadeStep()
{
    if (fade_.IsFinished())
        return;
    IND_Render& render = *services_.engine->Render;
    fade_.Step(render.GetFrameTime() / 1000.0);
    render.SetViewPort2d(0, 0, windowWidth_, windowHeight_);
    render.BlitFillRectangle(0, 0, windowWidth_ - 1, windowHeight_ - 1, 0, 0, 0, fade_.GetAlphaByte());
    // A finished fade means a load only if one is pending; the end of the fade back in must not
    // start another. The flag drops before the load, so that a new request made during it isn't
    // wiped out afterwards by this step.
    if (fade_.IsFinished() && loadPending_) {
        loadPending_ = false;
        DoLoadLevel();
    }
}

void INDBoard::LoadLevel(const std::string& stateFile, const std::string& roomID, const std::string& tag)
{
    // The speed is kept in a member because OnLevelLoaded lifts the curtain with the same value.
    // Just one request is held: a second call before the curtain has closed replaces the first and
    // starts the fade again from 0.
    fadeSpeed_ = services_.vars->GetVal("LoadLevelFadeSpeed", 255);
    fade_.Start(true, 0.0, fadeSpeed_);
    loadPending_ = true;
    stateFile_ = stateFile;
    roomID_ = roomID;
    loadTag_ = tag;
    // The very first level of a run loads without waiting for the curtain.
    if (firstLoad_)
        DoLoadLevel();
}

void INDBoard::DoLoadLevel()
{
    DebugLog* log = DebugLog::Instance();
    // The first load of a run skips this because LoadQuest has just read the rooms and items. The
    // test has to come before firstLoad_ is cleared below. With newGame_ false, as in a room
    // change during play, the inventory and items are kept.
    if (newGame_ && !firstLoad_) {
        log->Printf("Game: QUItemManager: Reinit.");
        ReinitQuest();
    }
    firstLoad_ = false;
    // A path outside the folder is dropped here, before the load is tried, because the failure
    // branch below moves the file aside and must not do that elsewhere.
    if (!stateFile_.empty() && !IsInUserFolder(stateFile_)) {
        log->Warning("IndBoard: the saved state " + stateFile_ +
                     " lies outside the per-user folder and is not read, starting in the first room");
        stateFile_.clear();
    }
    if (stateFile_.empty()) {
        EnterFirstRoom();
        OnLevelLoaded();
    } else {
        // A resumed game asks for no room: it enters the one its state holds.
        const std::string room = roomID_.empty() ? services_.quest->ReadSavedRoomID(stateFile_) : roomID_;
        // The looked-up room serves this log line only; LoadActiveState gets the requested id as
        // it is, even when empty.
        log->Printf("Game: QUItemManager: Load room: %s", room.c_str());
        if (!services_.quest->LoadActiveState(stateFile_, true, roomID_, loadTag_)) {
            // The state may be half applied: start afresh. The file that could
            // not be read is kept aside, since the fresh game is saved in its
            // place later; the profiles are not saved now.
            const std::string aside = os::MoveFileAside(services_.quest->ResolveStatePath(stateFile_));
            log->Warning("IndBoard: can't load the saved state " + stateFile_ + ", starting in the first room" +
                         (aside.empty() ? std::string() : "; the file is kept as " + aside));
            KeepPlayersSaveAside();
            ReinitQuest();
            EnterFirstRoom();
            OnLevelLoaded();
            return;
        }
    }
    SaveProfiles();
}

bool INDBoard::IsInUserFolder(const std::string& stateFile) const
{
    // A name without a folder is resolved in the per-user folder.
    const std::string userFolder = services_.quest->ResolveStatePath(std::string());
    // Both paths go through ResolveStatePath, so they are compared in the same form.
    return os::IsInFolder(services_.quest->ResolveStatePath(stateFile), userFolder);
}

void INDBoard::KeepPlayersSaveAside()
{
    // A room change whose working file failed: the fresh game would be saved
    // over the player's own game at the next profile save.
    const std::string lastSave = profiles_ ? profiles_->GetLastSavePath() : std::string();
    // If the state that failed to load was this very file, DoLoadLevel has moved it already and
    // the first test ends the method. The folder is checked again because this path comes from the
    // profiles, not from the load request.
    if (!IsRegularFile(lastSave) || !IsInUserFolder(lastSave))
        return;
    const std::string kept = os::MoveFileAside(lastSave, "kept");
    if (kept.empty())
        DebugLog::Instance()->Warning("IndBoard: the player's saved game " + lastSave + " could not be kept aside");
    else
        DebugLog::Instance()->Warning("IndBoard: the player's saved game " + lastSave + " is kept as " + kept);
}

// Does what LoadQuest does, but empties the inventory first, so nothing collected in the game
// being left carries over.
void INDBoard::ReinitQuest()
{
    QUItemManager& quest = *services_.quest;
    quest.ClearInventory();
    quest.Init(services_.resources->GetResourcesFolder() + kRoomMapList);
    quest.ResetAllItems();
}

void INDBoard::EnterFirstRoom()
{
    const std::string room = services_.rooms->GetFirstRoomID();
    DebugLog::Instance()->Printf("Game: QUItemManager: Load room: %s", room.c_str());
    services_.quest->EnterRoom(room);
}

void INDBoard::SaveProfiles()
{
    if (profiles_)
        profiles_->SaveProfiles();
}

void INDBoard::OnLevelLoaded()
{
    // Replaces whatever fade is running. On the first load, which doesn't wait, that is the fade
    // to black LoadLevel has just begun. Clearing loadPending_ keeps FadeStep from loading again
    // when this fade ends, and gives the listener its input back.
    fade_.Start(false, 255.0, fadeSpeed_);
    loadPending_ = false;
    if (listener_)
        listener_->ResetIdleHint();
    if (!searchBar_) {
        // No menu opens to let a new game go.
        if (newGame_)
            awaitingPlay_ = false;
        return;
    }
    if (newGame_) {
        searchBar_->SetVisible(true);
        // newGame_ stays set until the menu has been shown, so an EndMenuPause call made meanwhile
        // doesn't release the game. If no menu comes up, the hold is released here instead.
        if (!ShowMainMenu())
            awaitingPlay_ = false;
        searchBar_->SetVisible(false);
        newGame_ = false;
    } else {
        searchBar_->SetActive(true);
        searchBar_->SetVisible(true);
        searchBar_->Show();
    }
}

bool INDBoard::ShowMainMenu()
{
    const std::shared_ptr<WidgetBase> menu = services_.widgets ? services_.widgets->GetWidget(kMainMenu) : nullptr;
    if (!menu)
        return false;
    services_.widgets->ShowWidget(kMainMenu);
    // Asked after ShowWidget, so a menu that is registered but did not appear counts as no menu,
    // and the new game isn't left held behind it.
    return menu->IsVisible();
}

void INDBoard::StartGame()
{
    // The flags go first because the first LoadLevel of a run does its work before it returns, and
    // both DoLoadLevel and OnLevelLoaded read newGame_. Without profiles the save path is empty,
    // fails the file test, and the game starts in the first room.
    newGame_ = true;
    awaitingPlay_ = true;
    gameStarted_ = true;
    DebugLog::Instance()->Printf("Game: StartGame");
    const std::string lastSave = profiles_ ? profiles_->GetLastSavePath() : std::string();
    if (IsRegularFile(lastSave))
        LoadLevel(lastSave, "", "Player");
    else
        LoadLevel("", "", "Player");
}

void INDBoard::RestartGame()
{
    newGame_ = true;
    awaitingPlay_ = true;
    if (profiles_)
        profiles_->MoveToNextHOGroup();
    // Passes no state file even if the player has a save, so the load ends in the first room.
    LoadLevel("", "", "Player");
}

void INDBoard::EndMenuPause()
{
    pauseState_ = 0;
    // A menu closed before the new game has loaded (opened over the curtain)
    // is not the one the new game waits behind.
    if (!newGame_)
        awaitingPlay_ = false;
}

void INDBoard::Pause(bool pauseTimers)
{
    if (!gameStarted_ || closeRequested_)
        return;
    // State 0 goes to 1, or to 2 when the timers stop as well; the interface is paused only in the
    // first case. A repeated call in state 1 does nothing, even with `pauseTimers` set, and in
    // state 2 it pauses just the "Menu" channel. Nothing here returns to 0: that is left to
    // EndMenuPause and SetPauseState.
    if (pauseState_ == 0) {
        pauseState_ = 1;
        services_.sound->PauseChannel("Music");
        services_.sound->PauseChannel("Sound");
        IND_Particle::PauseAll();
        if (pauseTimers) {
            pauseState_ = 2;
            services_.timers->PauseAll();
        } else if (gui_) {
            gui_->Pause();
        }
    } else if (pauseState_ == 2) {
        services_.sound->PauseChannel("Menu");
    }
}

void INDBoard::SetCloseRequest(bool request)
{
    if (gameStarted_)
        closeRequested_ = request;
}

void INDBoard::ResumeParticles()
{
    IND_Particle::UnpauseAll();
}

void INDBoard::ResumeInterface()
{
    if (gui_)
        gui_->Resume();
}

void INDBoard::ResumeMenuChannel()
{
    services_.sound->ResumeChannel("Menu");
}

void INDBoard::Finalize()
{
    DebugLog* log = DebugLog::Instance();
    log->Printf("Finalizing: IndBoard...");
    log->Printf("Finalizing: IndBoard.Listener");
    if (listener_)
        listener_->Release();
    log->Printf("Finalizing: IndBoard.Map");
    if (map_)
        map_->Clear();
    if (searchBarControl_) {
        log->Printf("Finalizing: IndBoard.Inventory");
        searchBarControl_->Release();
    }
    searchBar_.reset();
    if (gui_) {
        log->Printf("Finalizing: IndBoard.GUI");
        gui_->BaseGUI::Release();
        gui_->Release();
    }
    // The watches read the quest manager's counters.
    watches_.clear();
    log->Printf("Finalizing: IndBoard.QUItemManager");
    if (services_.quest) {
        services_.quest->Free();
        if (services_.endsProcessObjects)
            QUItemManager::DestroyInstance();
        // Cleared whoever owns the manager, so that a later Update or Render finds no quest and
        // skips it; the widget registry's pointer is cleared below for the same reason.
        services_.quest = nullptr;
    }
    log->Printf("Finalizing: IndBoard.WidgetManager");
    if (services_.widgets && services_.endsProcessObjects)
        WidgetManager::Destroy();
    services_.widgets = nullptr;
    // Kept until now because the hooks given to the quest manager point at this wrapper, and the
    // manager has been freed above.
    registryWidgets_.reset();
    if (services_.diary)
        services_.diary->clear();
    if (services_.resources) {
        log->Printf("Finalizing: IndBoard.Resources");
        services_.resources->Clear();
    }
    log->Printf("Finalizing: IndBoard.Particles");
    IND_Particle::EndClass();
    // Nothing of the room may outlive the engine and the resources, which
    // end before this static board does.
    listener_.reset();
    questScene_.reset();
    // Goes last of the three, since the listener and the quest scene were both built on this map.
    map_.reset();
    log->Printf("Finalizing: IndBoard OK");
}
