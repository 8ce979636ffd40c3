#pragma once
#include "app/EngineLock.h"
#include "minigames/SettingCheck.h"
#include "scene/DiaryPages.h"
#include "ui/MainMenuGame.h"
#include "ui/WidgetPlayers.h"
#include "ui/InterfaceServices.h"
#include "ui/WindowServices.h"

#include <functional>
#include <memory>
#include <vector>

class UserPlayersManager;
class WidgetBase;

namespace ostrel {
class DiaryButtonEffect;
class TutorialGame;
}  // namespace ostrel

// Which windows and mini-games exist, under which name, from which map file,
// whether each is modal, and the order they enter the widget registry, which
// fixes their ids and so their drawing and input order: the sixteen
// mini-games first (ids 35 to 50), then the windows (51 to 58). Every entry
// is placed at (0, 0) with the logical screen's size and starts hidden and
// inactive. Each game's entry names its class's maker (MakeGame<Class>). The
// mini-games' frame map path is published before the first game is made.
//
// Runs once, on the loading thread, while the main thread draws only the
// loading screen.
class WidgetCatalogue {
public:
    // What the catalogue builds with and registers into.
    struct Parts {
        // The windows' map, engine, texts, toolkit, sounds, settings and the
        // registry they enter.
        WindowServices windows;
        // Made at start-up; registered as "Inventory".
        std::shared_ptr<WidgetBase> searchBar;
        // Held while the widgets are made and initialised, shared with the
        // loading screen's frames: they make engine objects while the main
        // thread draws the loading screen.
        EngineLock& engineLock;
        UserPlayersManager& players;
        const DiaryPageMaps& diaryPages;
        ostrel::MainMenuGame& menuGame;
        ostrel::PlayersWindowHost& playersHost;
        // The running game under the tutorial's arrows and the search bar's
        // diary button the notepad calms; either may be absent.
        ostrel::TutorialGame* tutorialGame = nullptr;
        ostrel::DiaryButtonEffect* diaryButton = nullptr;
        // What the mini-games' frame buttons, sounds, timers and quest lists
        // use, asked for when the games are made (after the game board has
        // started, so the current room's map exists). Absent: the window
        // services' engine, settings, texts, toolkit and registry only.
        std::function<InterfaceServices()> gameInterface;
        // One record for every game made from these parts: a refused frame
        // setting is warned of once, not once a game.
        std::shared_ptr<WarnedOnce> frameWarnings = std::make_shared<WarnedOnce>();
    };

    struct Entry;
    // Makes the entry's widget, not yet initialised.
    using Maker = std::shared_ptr<WidgetBase> (*)(const Parts& parts, const Entry& entry);

    // Set-up of one entry after its flags, before it is registered.
    using SetUp = void (*)(WidgetBase& widget);

    struct Entry {
        const char* name;
        // Empty when the widget builds itself or loads its own.
        const char* mapFile;
        bool modal;
        Maker make;
        SetUp setUp = nullptr;
    };

    static constexpr const char* kFrameMapPath = "resources\\maps\\GUI\\MiniGameTemplate.xml";

    static const std::vector<Entry>& MiniGames();
    static const std::vector<Entry>& Windows();

    explicit WidgetCatalogue(Parts parts);

    // Publishes the frame map path, then makes and registers the mini-games
    // in table order.
    void InitMiniGames();
    // Registers the search bar and makes and registers the windows.
    void InitWidgets();

    // The main menu, once InitWidgets has made it.
    const std::shared_ptr<WidgetBase>& GetMainMenu() const { return mainMenu_; }
    // Lets go of the main menu and the search bar at shutdown, so that they
    // end with the registry, before the engine.
    void Release()
    {
        mainMenu_.reset();
        parts_.searchBar.reset();
    }

private:
    // Makes, initialises and registers; the caller holds the engine lock.
    std::shared_ptr<WidgetBase> Register(const Entry& entry);

    Parts parts_;
    std::shared_ptr<WidgetBase> mainMenu_;
};
