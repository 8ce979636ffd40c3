#include "app/GameMain.h"

#include "app/BoardTutorialGame.h"
#include "app/DialogMessageBoxes.h"
#include "app/GameWindowHosts.h"
#include "app/LoadingThread.h"
#include "app/PlayerBoardProfiles.h"
#include "app/ProfileQuestPlayer.h"
#include "app/QuestProfileHooks.h"
#include "app/QuitSignal.h"
#include "app/RoomQuestPhysics.h"
#include "app/ScopedPublication.h"
#include "app/SearchBarDiaryEffect.h"
#include "app/StartMarks.h"
#include "app/WidgetCatalogue.h"
#include "audio/BassAudio.h"
#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SharedResources.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/UserPlayersManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "core/WindowTitle.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "os/ProgramFolder.h"
#include "os/RaiseWindow.h"
#include "os/SingleInstance.h"
#include "physics/PhysManager.h"
#include "physics/RoomPhysics.h"
#include "physics/RoomPhysicsStep.h"
#include "scene/DiaryPages.h"
#include "scene/INDBoard.h"
#include "scene/LMapQuestScene.h"
#include "scene/Listener.h"
#include "scene/QUItemManager.h"
#include "toolkit/GUIManager.h"
#include "ui/OstrelGUI.h"
#include "ui/OstrelInventory.h"
#include "ui/OstrelLoader.h"
#include "ui/WindowServices.h"

#include <clocale>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// The active player, else the default player; none while there are none.
UserPlayer* CurrentPlayer()
{
    return UserPlayersManager::Instance()->GetCurrentPlayer();
}

// After the board's update: a window on top that closes on Escape takes the
// press first, so the same press does not also open the menu.
void OpenMainMenuOnEscape(IND_Input* input)
{
    if (!input->TakeKeyPress(IND_ESCAPE))
        return;
    std::shared_ptr<WidgetBase> menu = WidgetManager::Instance()->GetWidget("MainMenu");
    if (menu && !menu->IsVisible()) {
        menu->SetActive(true);
        menu->SetVisible(true);
        menu->Show();
    }
}

}  // namespace

bool CheckSingleInstance()
{
    if (os::ClaimSingleInstance(kWindowTitle))
        return false;
    // The player started the game again: show the running one. This process
    // has no window and no log yet, and gets neither; one line tells a
    // player at a terminal why nothing else happens.
    switch (os::RaiseWindowTitled(kWindowTitle)) {
    case os::Raising::Shown:
        std::fprintf(stderr, "%s is already running; its window is brought to the front.\n", kWindowTitle);
        break;
    case os::Raising::NotShown:
        std::fprintf(stderr, "%s is already running; its window could not be brought to the front.\n",
                     kWindowTitle);
        break;
    case os::Raising::NoWindow:
        std::fprintf(stderr, "%s is already running.\n", kWindowTitle);
        break;
    }
    return true;
}

// The process-wide objects: who creates each, who ends it, and in what order.
// This function owns the order.
// - Single-instance lock: claimed first; held until the process ends.
// - Quit signal handlers: installed next, before the engine starts; the
//   previous handlers come back when this function returns.
// - Resource manager: this function's local object, published while it lives.
//   Its constructor gives the archive reader its key and archive.
// - Log: created by its first line, which start-up writes once the per-user
//   folder is known; never destroyed, so any thread may write to it until the
//   process ends.
// - Settings store, player profiles: filled at start-up (the profiles saved
//   at shutdown); they end with the process.
// - Engine wrapper: created and started here; its End, the last shutdown
//   step, ends the TrueType font manager and the toolkit's element manager and
//   deletes the wrapper. Nothing keeps the wrapper's pointer across End.
// - Text tables, sound manager, timer registry: created on
//   first use during start-up or loading; the audio device is freed before the
//   engine ends; the objects themselves end with the process.
// - Game board: joined to the interface, the search bar, the resource
//   manager, the profiles, the room physics and the quest's hooks here (all
//   before its Init); finalised at shutdown and parted from them before they
//   end. The loaded physics manager ends just before the board's map.
// - Profile hooks (quest state, item group, diary pages): connected here,
//   parted before the board ends the quest manager and the search bar.
// - Widget registry: created at start-up, filled on the loading thread;
//   diary pages: filled on the loading thread. The board ends both when it
//   is finalised, before the engine they draw with.
// - Window and game catalogue, the windows' hosts, engine lock: locals of
//   this function; the loading thread that uses them is joined first.
// Shutdown joins the loading thread first and frees the audio device (ending
// the mixer thread) before the engine, so every object that ends with the
// process ends on the main thread alone. A fatal failure ends the process at
// once, with none of these ends.
int RunGame(const GameHooks& hooks)
{
    if (CheckSingleInstance())
        return 0;
    const QuitSignal quitSignal;
    // Player names and other wide text pass through the C library's
    // multibyte conversions, which need a UTF-8 locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");

    const std::string resourcesFolder = os::ProgramFolder() + "resources/";
    SharedResources resources(resourcesFolder);
    const ScopedPublication<BaseResources> publishedResources(&resources, BaseResources::Publish);
    resources.InitUserFolder();
    DebugLog* log = DebugLog::Instance();
    resources.LoadSettings();
    resources.Init();
    resources.LoadUsers();

    bool fullScreen = VarDatabase::Instance()->GetVal("WindowFullScreen", 0) != 0;
    const bool vsync = VarDatabase::Instance()->GetVal("WindowVSync", 0) != 0;
    if (UserPlayer* player = CurrentPlayer())
        fullScreen = player->IsFullScreen();

    CIndieLib* engine = CIndieLib::Instance();
    log->Printf("Loading: Indie init...");
    if (!engine->Init(vsync, fullScreen, resources.GetUserFolder()))
        log->Die("Indie init failed!");
    log->Printf("Loading: Indie init Ok");
    engine->Window->Cursor(true);

    log->Printf("Loading: TTF Fonts...");
    resources.InitFonts();
    log->Printf("Loading: TTF Fonts Ok");

    log->Printf("Loading: Unicode Text Map init...");
    TextMap* texts = TextMap::Instance();
    log->Printf("Loading: Unicode Text Map init Ok");
    log->Printf("Loading resources: Unicode Texts UI...");
    if (!texts->LoadTexts("resources/text/textui.xml", 0))
        log->Warning("Loading resources: Unicode Texts UI failed!");
    else
        log->Printf("Loading resources: Unicode Texts UI Ok");

    log->Printf("Loading: Sound Manager init...");
    SoundManager* sound = SoundManager::Instance();
    if (sound->Init(engine->Window) != 0)
        log->Warning("Sound Manager init failed!");
    else
        log->Printf("Loading: Sound Manager init Ok");

    WidgetManager* widgets = WidgetManager::Instance();
    widgets->SetFirstWidgetId(WidgetManager::kFirstWidgetId);
    widgets->SetNextWidgetId(WidgetManager::kFirstWidgetId);

    OstrelGUI gui;
    std::shared_ptr<OstrelInventory> searchBar = std::make_shared<OstrelInventory>(&gui);
    searchBar->SetVisible(false);

    log->Printf("Loading: Gui init...");
    gui.BaseGUI::Init();
    gui.Init();
    log->Printf("Loading: Gui init Ok");

    INDBoard* board = INDBoard::Instance();
    const ScopedPublication<BaseGUI> boardGUI(&gui, [board](BaseGUI* joined) { board->SetGUI(joined); });
    board->SetSearchBar(searchBar);
    board->SetSearchBarControl(searchBar.get());
    const ScopedPublication<BaseResources> boardResources(
        &resources, [board](BaseResources* joined) { board->SetResources(joined); });
    engine->SetHookBoard(board);

    UserPlayersManager* players = UserPlayersManager::Instance();
    QUItemManager* quest = QUItemManager::Instance();
    PlayerBoardProfiles boardProfiles(*players, resources);
    board->SetProfiles(&boardProfiles);
    // Both outlive the board's map and every map they are given.
    physics_box2d::RoomPhysics roomPhysics;
    physics_box2d::RoomPhysicsStep physicsStep;
    board->SetPhysics(&roomPhysics, &physicsStep);
    ProfileQuestPlayer questPlayer(*players);
    RoomQuestPhysics questPhysics(roomPhysics);
    QuestHooks questHooks;
    questHooks.speech = &gui;
    questHooks.searchBar = searchBar.get();
    questHooks.player = &questPlayer;
    questHooks.physics = &questPhysics;
    board->SetQuestHooks(questHooks);

    QuestProfileHooks questProfile(*quest);
    PlayerProfileHooks profileHooks;
    profileHooks.gameState = &questProfile;
    profileHooks.hoItemGroup = &questProfile;
    profileHooks.diaryPages = searchBar.get();
    profileHooks.saveFailures = &gui;
    players->Connect(profileHooks);

    const SceneServices services{*engine, resources, *texts, *IND_TTF_FontManager::Instance()};
    log->Printf("Loading: Loader init...");
    std::shared_ptr<OstrelLoader> loader = std::make_shared<OstrelLoader>(services, *VarDatabase::Instance());
    if (loader->Init() != 0)
        log->Die("Loader init failed!");
    log->Printf("Loading: Loader init Ok");

    // Kept apart: the loading thread's engine work and this thread's drawing
    // of the loading screen.
    EngineLock engineLock;
    GameWindowHosts windowHosts({*board, *quest, gui, resources, *sound, *TimerManager::Instance(), *searchBar});
    const WindowServices windowServices{services, *GUIManager::Instance(), *sound, *VarDatabase::Instance(), *widgets};
    DialogMessageBoxes messageBoxes(windowServices);
    gui.Connect({&messageBoxes, board});
    BoardTutorialGame tutorialGame({*board, *quest, gui});
    SearchBarDiaryEffect diaryEffect(*searchBar);
    // The search bar's view of the board's room map, which exists once the
    // board is initialised; the bar and the mini-games' buttons read it until
    // the board ends it.
    std::unique_ptr<LMapQuestScene> searchBarScene;
    const auto developerOverlay = [board] { return board->GetListener() && board->GetListener()->IsOverlayOn(); };
    const auto gameInterface = [&gui, &searchBarScene, developerOverlay] {
        InterfaceServices ui = InterfaceServices::Process();
        ui.gui = &gui;
        ui.scene = searchBarScene.get();
        ui.developerOverlay = developerOverlay;
        return ui;
    };
    WidgetCatalogue catalogue({windowServices, searchBar, engineLock, *players, GetDiaryPageMaps(), windowHosts,
                               windowHosts, &tutorialGame, &diaryEffect, gameInterface});
    BoardSetUp initBoard;
    initBoard.joinParts = [board] { board->JoinParts(); };
    initBoard.loadQuest = [board] { board->LoadQuest(); };
    initBoard.startGameMode = [board, &searchBar, &searchBarScene, &resources, developerOverlay] {
        board->StartGameMode();
        if (!board->GetMap())
            return;  // the board has logged why it could not start
        searchBarScene = std::make_unique<LMapQuestScene>(*board->GetMap(), resources);
        searchBar->SetSceneMap(searchBarScene.get());
        searchBar->SetDeveloperOverlay(developerOverlay);
    };
    LoadingThread loading;
    loading.Start({*loader, engineLock, services, initBoard, catalogue, hooks.duringLoading});

    IND_Input* input = engine->Input;
    IND_Render* render = engine->Render;
    bool loadingFinished = false;
    StartMarks startMarks;
    for (int frame = 0; !input->Quit() && !board->IsCloseRequested() && !quitSignal.Received(); ++frame) {
        const double seconds = render->GetFrameTime() / 1000.0;
        if (hooks.beforeInput)
            hooks.beforeInput(frame);
        input->Update();

        if (!loadingFinished && loader->GetCurrentStep() == loader->GetStepCount()) {
            loadingFinished = true;
            loader->Release();
            engine->Window->Cursor(false);
            if (UserPlayer* player = CurrentPlayer()) {
                player->ApplyOptions();
                const float volume = player->GetMusicVolume();
                sound->SetChannelVolume(volume, "Music");
                sound->SetChannelVolume(volume, "Menu");
            }
            board->StartGame();
        }

        if (loader->GetCurrentStep() < loader->GetStepCount()) {
            const std::lock_guard<EngineLock> engineWork(engineLock);
            render->BeginScene();
            render->ClearViewPort(0, 0, 0);
            render->CalculateFrustumPlanes();
            loader->Update(seconds);
            loader->Render();
            render->EndScene();
        }
        if (loader->GetCurrentStep() == loader->GetStepCount()) {
            board->Update();
            OpenMainMenuOnEscape(input);
            render->ResetNumRenderedObjectsCounter();
            render->ResetNumDiscardedObjectsCounter();
            render->BeginScene();
            render->SetViewPort2d(0, 0, engine->Window->GetWidth(), engine->Window->GetHeight());
            render->ClearViewPort(0, 0, 0);
            board->Render();
            render->EndScene();
        }
        startMarks.FrameShown(loadingFinished);
        if (hooks.afterFrame)
            hooks.afterFrame(frame);
    }

    if (const int signal = quitSignal.Received())
        log->Printf("Quit requested by signal %d", signal);
    // The loading thread may still be at work when the game ends early: it
    // must end before anything it uses is released.
    loading.Join();
    loader.reset();
    // Before the game has started nothing of the player's has changed, and the
    // quest holds no game yet: saving would write an empty game over theirs.
    if (board->IsGameStarted()) {
        // No window can be shown any more: a failure here reaches the log only.
        profileHooks.saveFailures = nullptr;
        players->Connect(profileHooks);
        resources.SaveUsers();
    }
    // The profiles' hooks end with the board (the quest manager, the search bar).
    players->Connect({});
    searchBar.reset();
    catalogue.Release();
    resources.Finalize();
    // The loaded physics worlds end before the maps whose nodes they move.
    physics_box2d::PhysManager::Replace(nullptr);
    board->Finalize();
    // The board outlives this function: it lets go of everything made here.
    board->SetSearchBarControl(nullptr);
    board->SetProfiles(nullptr);
    board->SetPhysics(nullptr, nullptr);
    board->SetQuestHooks({});
    gui.Connect({});
    searchBarScene.reset();
    log->Printf("Finalizing: SoundManager...");
    BASS_Free();
    log->Printf("Finalizing: SoundManager OK");
    log->Printf("Finalizing: IndieLib...");
    engine->End();
    log->Printf("Finalizing: IndieLib OK");
    log->Printf("Finalizing: Close application.");
    return 0;
}
