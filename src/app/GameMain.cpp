#include "app/GameMain.h"

#include "audio/BassAudio.h"
#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SharedResources.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/UserPlayersManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "core/WindowTitle.h"
#include "app/LoadingThread.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_Window.h"
#include "os/ProgramFolder.h"
#include "os/SingleInstance.h"
#include "scene/INDBoard.h"
#include "ui/OstrelGUI.h"
#include "ui/OstrelInventory.h"
#include "ui/OstrelLoader.h"

#include <clocale>
#include <memory>

namespace {

// The active player, else the default player; none while there are none.
UserPlayer* CurrentPlayer()
{
    return UserPlayersManager::Instance()->GetCurrentPlayer();
}

void OpenMainMenuOnEscape(IND_Input* input)
{
    if (!input->OnKeyPress(IND_ESCAPE))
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
    // Another instance's window cannot be raised from here: the window layer
    // offers no way to reach a window of another process.
    return !os::ClaimSingleInstance(kWindowTitle);
}

int RunGame(const GameHooks& hooks)
{
    if (CheckSingleInstance())
        return 0;
    // Player names and other wide text pass through the C library's
    // multibyte conversions, which need a UTF-8 locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");

    const std::string resourcesFolder = os::ProgramFolder() + "resources/";
    SharedResources resources(resourcesFolder);
    BaseResources::Publish(&resources);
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
    board->SetGUI(&gui);
    board->SetSearchBar(searchBar);
    board->SetResources(&resources);
    engine->SetHookBoard(board);

    log->Printf("Loading: Loader init...");
    std::shared_ptr<OstrelLoader> loader = std::make_shared<OstrelLoader>(engine);
    if (loader->Init() != 0)
        log->Die("Loader init failed!");
    log->Printf("Loading: Loader init Ok");

    LoadingThread loading;
    loading.Start(loader.get());

    IND_Input* input = engine->Input;
    IND_Render* render = engine->Render;
    bool loadingFinished = false;
    for (int frame = 0; !input->Quit() && !board->IsCloseRequested(); ++frame) {
        const double seconds = render->GetFrameTime() / 1000.0;
        if (hooks.beforeInput)
            hooks.beforeInput(frame);
        input->Update();

        if (loadingFinished) {
            OpenMainMenuOnEscape(input);
        } else if (loader->GetCurrentStep() == loader->GetStepCount()) {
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
            render->BeginScene();
            render->ClearViewPort(0, 0, 0);
            render->CalculateFrustumPlanes();
            loader->Update(seconds);
            loader->Render();
            render->EndScene();
        }
        if (loader->GetCurrentStep() == loader->GetStepCount()) {
            board->Update();
            render->ResetNumRenderedObjectsCounter();
            render->ResetNumDiscardedObjectsCounter();
            render->BeginScene();
            render->SetViewPort2d(0, 0, engine->Window->GetWidth(), engine->Window->GetHeight());
            render->ClearViewPort(0, 0, 0);
            board->Render();
            render->EndScene();
        }
        if (hooks.afterFrame)
            hooks.afterFrame(frame);
    }

    // The loading thread may still be at work when the window is closed early:
    // it must end before anything it uses is released.
    loading.Join();
    loader.reset();
    resources.SaveUsers();
    searchBar.reset();
    resources.Finalize();
    board->Finalize();
    log->Printf("Finalizing: SoundManager...");
    BASS_Free();
    log->Printf("Finalizing: SoundManager OK");
    log->Printf("Finalizing: IndieLib...");
    engine->End();
    log->Printf("Finalizing: IndieLib OK");
    log->Printf("Finalizing: Close application.");
    return 0;
}
