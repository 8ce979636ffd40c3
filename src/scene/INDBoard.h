#pragma once
#include "core/WindowHookBoard.h"
#include "scene/DebugWatch.h"
#include "scene/DiaryPages.h"
#include "scene/LevelFade.h"
#include "scene/MapFileChooser.h"
#include "scene/QuestHooks.h"

#include <memory>
#include <string>

class BaseGUI;
class BaseResources;
class CIndieLib;
class GUIManager;
class IND_TTF_FontManager;
class LMap;
class LMapQuestScene;
class Listener;
class PhysicsStepper;
class QUItemManager;
class RegistryWidgets;
class RoomMapList;
class ScenePhysics;
class SearchBarControl;
class BoardProfiles;
class SoundManager;
class TextMap;
class TimerManager;
class VarDatabase;
class WidgetBase;
class WidgetManager;

// What the game board works with.
struct BoardServices {
    CIndieLib* engine = nullptr;
    TimerManager* timers = nullptr;
    SoundManager* sound = nullptr;
    VarDatabase* vars = nullptr;
    TextMap* texts = nullptr;
    IND_TTF_FontManager* fonts = nullptr;
    GUIManager* toolkit = nullptr;
    RoomMapList* rooms = nullptr;
    QUItemManager* quest = nullptr;
    WidgetManager* widgets = nullptr;
    DiaryPageMaps* diary = nullptr;
    BaseResources* resources = nullptr;
    // The quest manager and the widget registry are the process's own and
    // are ended by Finalize; otherwise their owner ends them.
    bool endsProcessObjects = false;

    // The process's services; makes the quest manager if there is none yet.
    static BoardServices Process();
};

// The game screen: owns the current room's scene map and the input
// listener, and orders each frame: input first (the cursors put at the mouse,
// then windows, toolkit elements, listener, interface), then drawing
// (physics step, room layers, interface layer, windows, the black curtain of
// a level load, the cursor layer on top). Runs the level loads behind the
// curtain, the pause states that the focus and the main menu drive, the close
// request and the ordered teardown at exit. Log lines call it "IndBoard".
// Init runs on the loading thread, everything else on the main thread.
class INDBoard : public WindowHookBoard, public QuestBoard {
public:
    // The process's board, made on first use by start-up on the main thread;
    // the entry function joins it to its parts at start-up, finalises it at
    // shutdown and parts it from them before they end. It ends with the process.
    static INDBoard* Instance();

    // Tests make their own.
    explicit INDBoard(const BoardServices& services);
    ~INDBoard() override;
    INDBoard(const INDBoard&) = delete;
    INDBoard& operator=(const INDBoard&) = delete;

    // Start-up hands these over before Init; any may be absent except the
    // interface.
    void SetGUI(BaseGUI* gui) { gui_ = gui; }
    void SetSearchBar(std::shared_ptr<WidgetBase> searchBar) { searchBar_ = std::move(searchBar); }
    void SetSearchBarControl(SearchBarControl* control) { searchBarControl_ = control; }
    void SetResources(BaseResources* resources);
    void SetProfiles(BoardProfiles* profiles) { profiles_ = profiles; }
    // The room physics files' loader and the per-frame step.
    void SetPhysics(ScenePhysics* scenePhysics, PhysicsStepper* stepper);
    // The quest's hooks into the interface, search bar, player and physics;
    // the board puts in itself, the listener and (when none is given) the
    // widget registry.
    void SetQuestHooks(const QuestHooks& hooks) { questHooks_ = hooks; }
    // Replaces the developer mode's file chooser (tests).
    void SetDeveloperChooser(MapFileChooser chooser) { developerChooser_ = std::move(chooser); }

    // Joins the parts and loads the room map list (on the loading thread):
    // JoinParts, LoadQuest and StartGameMode in turn. A caller that lets the
    // loading screen draw meanwhile calls them itself: LoadQuest reads files
    // only, the other two make engine objects.
    void Init();
    // The listener, cameras, screen size and the quest's hooks.
    void JoinParts();
    // The room map list and every room's items and counters.
    void LoadQuest();
    // Game mode, the hidden-object font, the particle systems.
    void StartGameMode();
    void Update();
    void Render();

    void StartGame();
    void RestartGame() override;
    void LoadLevel(const std::string& stateFile, const std::string& roomID, const std::string& tag) override;
    void OnLevelLoaded() override;
    void Finalize();

    bool IsGameStarted() const override { return gameStarted_; }
    // From a game's start (the first, a player switch, a restart) until the
    // main menu first lets it go (EndMenuPause), whatever the focus did
    // meanwhile: behind the curtain the game being left was saved already,
    // and the new game's first room is entered behind the menu; neither may
    // step its counters before the player plays. Where no main menu opens
    // over the new game, it plays as soon as it is loaded.
    bool IsGameHeld() const override { return awaitingPlay_; }
    bool IsCloseRequested() const override { return closeRequested_; }
    int GetPauseState() const override { return pauseState_; }
    void SetPauseState(int state) override { pauseState_ = state; }
    // The main menu lets the game go: the pause ends, and a new game loaded
    // behind the menu plays from now on.
    void EndMenuPause();
    // Effective only while the game runs and no close request is pending.
    void Pause(bool pauseTimers) override;
    // Effective only after the game has started.
    void SetCloseRequest(bool request) override;
    void SetScreenSize(int width, int height) override;
    void ResumeParticles() override;
    void ResumeInterface() override;
    void ResumeMenuChannel() override;

    int GetWindowWidth() const { return windowWidth_; }
    int GetWindowHeight() const { return windowHeight_; }
    int GetViewportX() const { return offsetX_; }
    int GetViewportY() const { return offsetY_; }
    // The render and input scale: the zoom the listener's camera reset
    // sets, min(window width / 1024, window height / 768). The developer
    // zoom keys change the cameras, not this.
    float GetScale() const { return scale_; }
    int GetMouseX() const { return mouseX_; }
    int GetMouseY() const { return mouseY_; }
    bool IsNewGame() const { return newGame_; }
    bool IsLoadPending() const { return loadPending_; }
    const LevelFade& GetFade() const { return fade_; }

    // None before Init.
    Listener* GetListener() const { return listener_.get(); }
    LMap* GetMap() const { return map_.get(); }
    BaseGUI* GetGUI() const { return gui_; }
    const std::shared_ptr<WidgetBase>& GetSearchBar() const { return searchBar_; }

private:
    void FadeStep();
    void DoLoadLevel();
    // Whether the state file, resolved as the quest resolves it, lies in the
    // per-user folder: a saved game is read or moved aside nowhere else.
    bool IsInUserFolder(const std::string& stateFile) const;
    void KeepPlayersSaveAside();
    // Clears the inventory and reads the room map list and the items anew.
    void ReinitQuest();
    void EnterFirstRoom();
    // Opens the main menu over a new game; false where there is none.
    bool ShowMainMenu();
    void SaveProfiles();
    void DrawLayer(int layer);

    BoardServices services_;
    BaseGUI* gui_ = nullptr;
    std::shared_ptr<WidgetBase> searchBar_;
    SearchBarControl* searchBarControl_ = nullptr;
    BoardProfiles* profiles_ = nullptr;
    ScenePhysics* scenePhysics_ = nullptr;
    PhysicsStepper* physicsStepper_ = nullptr;
    QuestHooks questHooks_;
    MapFileChooser developerChooser_;
    std::unique_ptr<RegistryWidgets> registryWidgets_;

    std::unique_ptr<LMap> map_;
    std::unique_ptr<LMapQuestScene> questScene_;
    std::unique_ptr<Listener> listener_;
    DebugWatchList watches_;

    bool gameStarted_ = false;
    int mouseX_ = 0;
    int mouseY_ = 0;
    bool closeRequested_ = false;
    int windowWidth_ = 1024;
    int windowHeight_ = 768;
    float scale_ = 1.0f;
    LevelFade fade_;
    double fadeSpeed_ = 255.0;
    bool loadPending_ = false;
    std::string stateFile_;
    std::string roomID_;
    std::string loadTag_;
    int pauseState_ = 0;
    // A started game the main menu has not yet let go (IsGameHeld).
    bool awaitingPlay_ = false;
    bool newGame_ = true;
    bool firstLoad_ = true;
    int offsetX_ = 0;
    int offsetY_ = 0;
};
