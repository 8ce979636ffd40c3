#include "app/WidgetCatalogue.h"

#include "app/PlaceholderWidget.h"
#include "core/DebugLog.h"
#include "core/WidgetManager.h"

namespace {

// The logical screen every catalogued widget covers.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

const char* const kInventoryName = "Inventory";
const char* const kMainMenuName = "MainMenu";

std::shared_ptr<WidgetBase> MakePlaceholder(const WidgetCatalogue::Parts& parts, const WidgetCatalogue::Entry& entry)
{
    return std::make_shared<PlaceholderWidget>(parts.services, entry.mapFile);
}

std::shared_ptr<WidgetBase> UseSearchBar(const WidgetCatalogue::Parts& parts, const WidgetCatalogue::Entry&)
{
    return parts.searchBar;
}

}  // namespace

const std::vector<WidgetCatalogue::Entry>& WidgetCatalogue::MiniGames()
{
    // Two games' map files share the number 21; they are different files.
    static const std::vector<Entry> games = {
        {"MGPuzzleLibrary", "resources\\maps\\games\\6-Library-photo-mini.xml", true, MakePlaceholder},
        {"MGGoldminerLaptop", "resources\\maps\\games\\2-Laptop-mini.xml", true, MakePlaceholder},
        {"MGPuzzleFifteen", "resources\\maps\\games\\4-Papyrus-tag-mini.xml", true, MakePlaceholder},
        {"MGChain", "resources\\maps\\games\\21-Chain-mini.xml", true, MakePlaceholder},
        {"MGChessBox", "resources\\maps\\games\\7-Chess-Box-mini.xml", true, MakePlaceholder},
        {"MGIncaSun", "resources\\maps\\games\\19-Inca-sun-mini.xml", true, MakePlaceholder},
        {"MGNightCanyon", "resources\\maps\\games\\33-Night-canyon-mini.xml", true, MakePlaceholder},
        {"MGIncaMath", "resources\\maps\\games\\30-Inca-math-mini.xml", true, MakePlaceholder},
        {"MGWallLabirint", "resources\\maps\\games\\16-Wall-labirint-mini.xml", true, MakePlaceholder},
        {"MGGodsHead", "resources\\maps\\games\\26-Gods-head-mini.xml", true, MakePlaceholder},
        {"MGKnots", "resources\\maps\\games\\21-Knots-mini.xml", true, MakePlaceholder},
        {"MGAboveTheMarsh", "resources\\maps\\games\\36-Above-the-marsh-mini.xml", true, MakePlaceholder},
        {"MGJarPlace", "resources\\maps\\games\\34-Jar-Place-mini.xml", true, MakePlaceholder},
        {"MGDrawing", "resources\\maps\\games\\17-Fire-mini.xml", true, MakePlaceholder},
        {"MGCircleOfDestiny", "resources\\maps\\games\\40-Circle-Destiny-mini.xml", true, MakePlaceholder},
        {"MGGoddessLake", "resources\\maps\\games\\38-Goddess-lake-mini.xml", true, MakePlaceholder},
    };
    return games;
}

const std::vector<WidgetCatalogue::Entry>& WidgetCatalogue::Windows()
{
    // The search bar lies below every other window; the players window, last,
    // above them all. The main menu loads its own map file.
    static const std::vector<Entry> windows = {
        {kInventoryName, "", false, UseSearchBar},
        {"WindowTutorial", "resources\\maps\\GUI\\WindowTutorial.xml", false, MakePlaceholder},
        {kMainMenuName, "", true, MakePlaceholder},
        {"WindowNotepad", "resources\\maps\\GUI\\WindowNotepad.xml", true, MakePlaceholder},
        {"WindowHelp", "resources\\maps\\GUI\\WindowHelp.xml", true, MakePlaceholder},
        {"WindowOptions", "resources\\maps\\GUI\\WindowOptions.xml", true, MakePlaceholder},
        {"WindowCredits", "resources\\maps\\GUI\\WindowCredits.xml", true, MakePlaceholder},
        {"WindowPlayers", "resources\\maps\\GUI\\WindowPlayers.xml", true, MakePlaceholder},
    };
    return windows;
}

WidgetCatalogue::WidgetCatalogue(Parts parts) : parts_(std::move(parts)) {}

void WidgetCatalogue::InitMiniGames()
{
    for (const Entry& game : MiniGames())
        Register(game);
}

void WidgetCatalogue::InitWidgets()
{
    DebugLog* log = DebugLog::Instance();
    for (const Entry& window : Windows()) {
        const bool isSearchBar = std::string(window.name) == kInventoryName;
        if (isSearchBar)
            log->Printf("Loading: Gui Inventory init...");
        std::shared_ptr<WidgetBase> widget = Register(window);
        if (isSearchBar)
            log->Printf("Loading: Gui Inventory init Ok");
        if (std::string(window.name) == kMainMenuName)
            mainMenu_ = widget;
    }
}

std::shared_ptr<WidgetBase> WidgetCatalogue::Register(const Entry& entry)
{
    std::lock_guard<EngineLock> engine(parts_.engineLock);
    std::shared_ptr<WidgetBase> widget = entry.make(parts_, entry);
    widget->Init(0, 0, kScreenWidth, kScreenHeight, parts_.widgets.GetNextWidgetId(), entry.name);
    widget->SetVisible(false);
    widget->SetModal(entry.modal);
    widget->SetBorder(false);
    if (std::string(entry.name) == kInventoryName) {
        widget->SetActive(false);
        widget->Close();
    }
    parts_.widgets.AddWidget(widget);
    return widget;
}
