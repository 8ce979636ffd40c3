/*
 * Makes the mini-games and windows from two static tables and registers them with the widget
 * manager. A row gives the name, map file, modal flag, the function that makes the widget and, for
 * some, a further set-up step; Register takes every row through the same sequence. The loading
 * work calls InitMiniGames first and InitWidgets second, and the order of calls and rows decides
 * the ids. Both loops hold the engine lock and offer it to a waiting frame after each row.
 */
#include "app/WidgetCatalogue.h"

#include "core/DebugLog.h"
#include "core/WidgetManager.h"
#include "minigames/BaseMiniGame.h"
#include "minigames/MGAboveTheMarsh.h"
#include "minigames/MGChain.h"
#include "minigames/MGChessBox.h"
#include "minigames/MGCircleOfDestiny.h"
#include "minigames/MGDrawing.h"
#include "minigames/MGGoddessLake.h"
#include "minigames/MGGodsHead.h"
#include "minigames/MGGoldminer.h"
#include "minigames/MGIncaMath.h"
#include "minigames/MGIncaSun.h"
#include "minigames/MGJarPlace.h"
#include "minigames/MGKnots.h"
#include "minigames/MGNightCanyon.h"
#include "minigames/MGPuzzle.h"
#include "minigames/MGPuzzleFifteen.h"
#include "minigames/MGWallLabirint.h"
#include "minigames/MiniGameServices.h"
#include "ui/WidgetCredits.h"
#include "ui/WidgetHelp.h"
#include "ui/WidgetMainMenu.h"
#include "ui/WidgetNotepad.h"
#include "ui/WidgetOptions.h"
#include "ui/WidgetTutorial.h"

#include <string>

namespace {

// The logical screen every catalogued widget covers.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Named here because the code below picks these two rows out by name: the search bar for its own
// start state, the main menu to be remembered.
const char* const kInventoryName = "Inventory";
// MainMenuReady looks the menu up by this same text, so the two must change together.
const char* const kMainMenuName = "MainMenu";

using Parts = WidgetCatalogue::Parts;
using Entry = WidgetCatalogue::Entry;

// Gathers what a game works with, anew for each game made. The interface part comes from the
// gameInterface function when one is set, otherwise from the windows' own services.
MiniGameServices ForGames(const Parts& parts)
{
    // The games get a plain pointer to the search bar and do not keep it alive; the shared one
    // stays in the parts. As the games are made before the windows, they hold this pointer before
    // the bar has been through Init.
    MiniGameServices games{parts.windows, {}, parts.searchBar.get(), parts.frameWarnings};
    if (parts.gameInterface) {
        games.ui = parts.gameInterface();
    } else {
        // The windows can supply only these services; a field not set here stays as the empty
        // initialiser left it.
        const WindowServices& windows = parts.windows;
        games.ui.engine = &windows.scene.engine;
        games.ui.resources = &windows.scene.resources;
        games.ui.settings = &windows.settings;
        games.ui.texts = &windows.scene.texts;
        games.ui.toolkit = &windows.toolkit;
        games.ui.fonts = &windows.scene.fonts;
        games.ui.widgets = &windows.widgets;
    }
    return games;
}

// A game: its class takes the games' services and its map file.
template <class Game>
std::shared_ptr<WidgetBase> MakeGame(const Parts& parts, const Entry& entry)
{
    // One instance of this template per class gives each row its maker, so a further game needs
    // only a constructor with these two arguments and a row in the table.
    return std::make_shared<Game>(ForGames(parts), entry.mapFile);
}

// Hands out the existing search bar instead of making another: the games already hold its address,
// and a second bar would leave them talking to one that is not registered.
std::shared_ptr<WidgetBase> UseSearchBar(const Parts& parts, const Entry&)
{
    return parts.searchBar;
}

std::shared_ptr<WidgetBase> MakeTutorial(const Parts& parts, const Entry& entry)
{
    return std::make_shared<ostrel::WidgetTutorial>(parts.windows, entry.mapFile,
                                                    ostrel::TutorialSources{parts.players, parts.tutorialGame});
}

void LoadTutorialPages(WidgetBase& tutorial)
{
    // The cast is unchecked, so this step may stand only in a row whose widget is made by
    // MakeTutorial.
    static_cast<ostrel::WidgetTutorial&>(tutorial).LoadPages("resources/maps/tutorial/TutorialPages.xml");
}

std::shared_ptr<WidgetBase> MakeMainMenu(const Parts& parts, const Entry&)
{
    return std::make_shared<ostrel::WidgetMainMenu>(parts.windows, parts.players, parts.menuGame);
}

std::shared_ptr<WidgetBase> MakeNotepad(const Parts& parts, const Entry& entry)
{
    return std::make_shared<ostrel::WidgetNotepad>(parts.windows, entry.mapFile,
                                                   ostrel::NotepadSources{parts.players, parts.diaryPages, parts.diaryButton});
}

std::shared_ptr<WidgetBase> MakeHelp(const Parts& parts, const Entry& entry)
{
    return std::make_shared<ostrel::WidgetHelp>(parts.windows, entry.mapFile);
}

void LoadHelpPages(WidgetBase& help)
{
    // Unchecked like the tutorial's cast: only for a row that uses MakeHelp.
    static_cast<ostrel::WidgetHelp&>(help).LoadPages("resources/maps/help/HelpPages.xml");
}

std::shared_ptr<WidgetBase> MakeOptions(const Parts& parts, const Entry& entry)
{
    return std::make_shared<ostrel::WidgetOptions>(parts.windows, entry.mapFile, parts.players);
}

std::shared_ptr<WidgetBase> MakeCredits(const Parts& parts, const Entry& entry)
{
    return std::make_shared<ostrel::WidgetCredits>(parts.windows, entry.mapFile);
}

std::shared_ptr<WidgetBase> MakePlayers(const Parts& parts, const Entry& entry)
{
    return std::make_shared<ostrel::WidgetPlayers>(parts.windows, entry.mapFile,
                                                   ostrel::PlayersSources{parts.players, &parts.playersHost});
}

}  // namespace

// Register draws an id for each row in turn, so inserting, removing or moving a row shifts the ids
// of the rows after it. The table is built on the first call and lives until the program ends, so
// the reference stays valid.
const std::vector<WidgetCatalogue::Entry>& WidgetCatalogue::MiniGames()
{
    // Two games' map files share the number 21; they are different files.
    static const std::vector<Entry> games = {
        {"MGPuzzleLibrary", "resources\\maps\\games\\6-Library-photo-mini.xml", true, MakeGame<MGPuzzle>},
        {"MGGoldminerLaptop", "resources\\maps\\games\\2-Laptop-mini.xml", true, MakeGame<MGGoldminer>},
        {"MGPuzzleFifteen", "resources\\maps\\games\\4-Papyrus-tag-mini.xml", true, MakeGame<MGPuzzleFifteen>},
        {"MGChain", "resources\\maps\\games\\21-Chain-mini.xml", true, MakeGame<MGChain>},
        {"MGChessBox", "resources\\maps\\games\\7-Chess-Box-mini.xml", true, MakeGame<MGChessBox>},
        {"MGIncaSun", "resources\\maps\\games\\19-Inca-sun-mini.xml", true, MakeGame<MGIncaSun>},
        {"MGNightCanyon", "resources\\maps\\games\\33-Night-canyon-mini.xml", true, MakeGame<MGNightCanyon>},
        {"MGIncaMath", "resources\\maps\\games\\30-Inca-math-mini.xml", true, MakeGame<MGIncaMath>},
        {"MGWallLabirint", "resources\\maps\\games\\16-Wall-labirint-mini.xml", true, MakeGame<MGWallLabirint>},
        {"MGGodsHead", "resources\\maps\\games\\26-Gods-head-mini.xml", true, MakeGame<MGGodsHead>},
        {"MGKnots", "resources\\maps\\games\\21-Knots-mini.xml", true, MakeGame<MGKnots>},
        {"MGAboveTheMarsh", "resources\\maps\\games\\36-Above-the-marsh-mini.xml", true, MakeGame<MGAboveTheMarsh>},
        {"MGJarPlace", "resources\\maps\\games\\34-Jar-Place-mini.xml", true, MakeGame<MGJarPlace>},
        {"MGDrawing", "resources\\maps\\games\\17-Fire-mini.xml", true, MakeGame<MGDrawing>},
        {"MGCircleOfDestiny", "resources\\maps\\games\\40-Circle-Destiny-mini.xml", true, MakeGame<MGCircleOfDestiny>},
        {"MGGoddessLake", "resources\\maps\\games\\38-Goddess-lake-mini.xml", true, MakeGame<MGGoddessLake>},
    };
    return games;
}

// The row order sets the stacking, because the id drawn for a row is also its layer. With the 16
// games registered first, the search bar gets the 17th id drawn here and the players window the
// 24th.
const std::vector<WidgetCatalogue::Entry>& WidgetCatalogue::Windows()
{
    // The search bar lies below every other window; the players window, last,
    // above them all. The main menu loads its own map file.
    static const std::vector<Entry> windows = {
        {kInventoryName, "", false, UseSearchBar},
        {"WindowTutorial", "resources\\maps\\GUI\\WindowTutorial.xml", false, MakeTutorial, LoadTutorialPages},
        {kMainMenuName, "", true, MakeMainMenu},
        {"WindowNotepad", "resources\\maps\\GUI\\WindowNotepad.xml", true, MakeNotepad},
        {"WindowHelp", "resources\\maps\\GUI\\WindowHelp.xml", true, MakeHelp, LoadHelpPages},
        {"WindowOptions", "resources\\maps\\GUI\\WindowOptions.xml", true, MakeOptions},
        {"WindowCredits", "resources\\maps\\GUI\\WindowCredits.xml", true, MakeCredits},
        {"WindowPlayers", "resources\\maps\\GUI\\WindowPlayers.xml", true, MakePlayers},
    };
    return windows;
}

WidgetCatalogue::WidgetCatalogue(Parts parts) : parts_(std::move(parts)) {}

void WidgetCatalogue::InitMiniGames()
{
    // Shared by all the games, so it is set before the first one is made.
    BaseMiniGame::SetFrameMapPath(kFrameMapPath);
    // Held across the loop but offered after each game, so a waiting frame is kept for one game's
    // making and set-up, not for all 16.
    EngineLockShare engine(parts_.engineLock);
    for (const Entry& game : MiniGames()) {
        Register(game);
        engine.Share();
    }
}

void WidgetCatalogue::InitWidgets()
{
    DebugLog* log = DebugLog::Instance();
    EngineLockShare engine(parts_.engineLock);
    for (const Entry& window : Windows()) {
        const bool isSearchBar = std::string(window.name) == kInventoryName;
        if (isSearchBar)
            log->Printf("Loading: Gui Inventory init...");
        std::shared_ptr<WidgetBase> widget = Register(window);
        if (isSearchBar)
            log->Printf("Loading: Gui Inventory init Ok");
        // The one widget the catalogue itself remembers after registering it.
        if (std::string(window.name) == kMainMenuName)
            mainMenu_ = widget;
        engine.Share();
    }
}

// Takes one row from maker to manager and returns the widget. The caller must hold the engine
// lock, since making and initialising a widget can create engine objects.
std::shared_ptr<WidgetBase> WidgetCatalogue::Register(const Entry& entry)
{
    std::shared_ptr<WidgetBase> widget = entry.make(parts_, entry);
    widget->Init(0, 0, kScreenWidth, kScreenHeight, parts_.windows.widgets.GetNextWidgetId(), entry.name);
    // Registration goes on while the loading screen is being drawn, so each widget starts hidden
    // and waits to be opened.
    widget->SetVisible(false);
    widget->SetModal(entry.modal);
    widget->SetBorder(false);
    if (std::string(entry.name) == kInventoryName) {
        widget->SetActive(false);
        widget->Close();
    }
    // Pages are loaded after Init, when the widget has its size, layer and name. Rows without this
    // step leave it empty.
    if (entry.setUp)
        entry.setUp(*widget);
    // Added last, so that whoever finds the widget through the manager gets one that is fully set
    // up.
    parts_.windows.widgets.AddWidget(widget);
    return widget;
}
