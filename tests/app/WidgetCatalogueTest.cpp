/*
 * Checks the widget catalogue from two sides: its static tables and the widgets it registers. The
 * table tests compare names, map files and settings tables with each other and with the source
 * tree. The others build a WidgetCatalogue from parts the fixture owns, call InitMiniGames and, in
 * the first test, InitWidgets after it, then look the results up by name in widgets_. The last
 * fixture sets the catalogue in a running game world, where the games are opened without their
 * maps, skipped and closed one after another.
 */
#include "CatalogueFixture.h"
#include "app/WidgetCatalogue.h"
#include "core/WidgetBase.h"
#include "core/DummyEngine.h"
#include "minigames/BaseMiniGame.h"
#include "minigames/MiniGameSettings.h"
#include "minigames/support/MiniGameFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

using WidgetCatalogueTest = CatalogueFixture;

TEST_F(WidgetCatalogueTest, RegistersEveryGameThenEveryWindowUnderItsIdHiddenAndInactive)
{
    // Rows stand in registration order, because ids are handed out one after another: sixteen
    // games take 35 to 50, so the next id is 51, and eight windows take 51 to 58, leaving 59. A
    // row added in the middle shifts every id after it.
    const struct {
        const char* name;
        int id;
        bool modal;
    } expected[] = {
        {"MGPuzzleLibrary", 35, true},   {"MGGoldminerLaptop", 36, true}, {"MGPuzzleFifteen", 37, true},
        {"MGChain", 38, true},           {"MGChessBox", 39, true},        {"MGIncaSun", 40, true},
        {"MGNightCanyon", 41, true},     {"MGIncaMath", 42, true},        {"MGWallLabirint", 43, true},
        {"MGGodsHead", 44, true},        {"MGKnots", 45, true},           {"MGAboveTheMarsh", 46, true},
        {"MGJarPlace", 47, true},        {"MGDrawing", 48, true},         {"MGCircleOfDestiny", 49, true},
        {"MGGoddessLake", 50, true},     {"Inventory", 51, false},        {"WindowTutorial", 52, false},
        {"MainMenu", 53, true},          {"WindowNotepad", 54, true},     {"WindowHelp", 55, true},
        {"WindowOptions", 56, true},     {"WindowCredits", 57, true},     {"WindowPlayers", 58, true},
    };
    // Some map files there, most missing: a missing one changes nothing here.
    WriteEmptyMap(WidgetCatalogue::MiniGames()[0].mapFile);
    WriteEmptyMap(WidgetCatalogue::Windows()[3].mapFile);

    WidgetCatalogue catalogue(CatalogueParts());
    catalogue.InitMiniGames();
    EXPECT_EQ(BaseMiniGame::GetFrameMapPath(), "resources\\maps\\GUI\\MiniGameTemplate.xml");
    EXPECT_EQ(widgets_.GetNextWidgetId(), 51);
    catalogue.InitWidgets();
    EXPECT_EQ(widgets_.GetNextWidgetId(), 59);  // message boxes come next

    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.name);
        const std::shared_ptr<WidgetBase> widget = widgets_.GetWidget(entry.name);
        // ASSERT leaves the test here, as the checks below dereference the widget.
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->GetLayer(), entry.id);
        EXPECT_EQ(widget->IsModal(), entry.modal);
        EXPECT_FALSE(widget->IsVisible());
        EXPECT_FALSE(widget->IsActive());
        const WidgetBase::Rect& rect = widget->GetBaseRect();
        EXPECT_EQ(rect.x, 0);
        EXPECT_EQ(rect.y, 0);
        EXPECT_EQ(rect.width, 1024);
        EXPECT_EQ(rect.height, 768);
    }
    // Registered under its id: the top widget is the last window.
    EXPECT_EQ(widgets_.GetTopWidget()->GetName(), "WindowPlayers");
    // The inventory is the fixture's own search bar, registered under this name, not a second
    // object made by the catalogue.
    EXPECT_EQ(widgets_.GetWidget("Inventory"), searchBar_);
    EXPECT_EQ(catalogue.GetMainMenu(), widgets_.GetWidget("MainMenu"));
}

TEST_F(WidgetCatalogueTest, EveryMapFileIsNamedOnceAndSampleGameHasEveryGameMap)
{
    // One set takes the names and map files of both tables, so insert reports a repeat even
    // between a game and a window.
    std::set<std::string> names;
    for (const auto* table : {&WidgetCatalogue::MiniGames(), &WidgetCatalogue::Windows()})
        for (const WidgetCatalogue::Entry& entry : *table) {
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
            const std::string mapFile = entry.mapFile;
            // An entry may have no map file; without this skip, two such entries would count as a
            // duplicate.
            if (mapFile.empty())
                continue;
            EXPECT_TRUE(names.insert(mapFile).second) << mapFile;
        }
    for (const WidgetCatalogue::Entry& game : WidgetCatalogue::MiniGames()) {
        std::string file = std::string(OSTREL_SOURCE_DIR) + "/" + game.mapFile;
        // A backslash separates folders only on Windows, while a slash works there and elsewhere.
        std::replace(file.begin(), file.end(), '\\', '/');
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

// The settings sweep opens the games of the settings tables: every game of
// the catalogue has one, and no table names a game the catalogue lacks.
TEST_F(WidgetCatalogueTest, EveryGameHasASettingsTable)
{
    std::set<std::string> catalogued, tabled;
    for (const WidgetCatalogue::Entry& game : WidgetCatalogue::MiniGames())
        catalogued.insert(game.name);
    // Comparing the sets alone would hide two tables for the same game, so the result of each
    // insert is checked too.
    for (const SettingTable& table : GameSettingTables())
        EXPECT_TRUE(tabled.insert(table.reader).second) << table.reader;
    EXPECT_EQ(tabled, catalogued);
}

// Every game reads the frame's settings as it is made: a bad one is warned
// of once, naming the frame, not sixteen times.
TEST_F(WidgetCatalogueTest, ARefusedFrameSettingIsWarnedOfOnceForAllTheGames)
{
    VarDatabase::Instance()->SetVal("MGCompleteTime", -5);
    const LogMark log;
    WidgetCatalogue catalogue(CatalogueParts());
    catalogue.InitMiniGames();
    // Cleared before the first check: a failed ASSERT returns at once and would otherwise leave -5
    // in the shared database.
    VarDatabase::Instance()->Clear();
    const std::string text = log.Text();
    const std::string line = "!Warning: the mini-game frame: setting \"MGCompleteTime\" = -5 is outside 0..600000; using 3000";
    const size_t first = text.find(line);
    EXPECT_NE(first, std::string::npos) << text;
    // The search starts behind the whole first line, which itself holds the quoted name, so a hit
    // here means a second warning.
    EXPECT_EQ(text.find("\"MGCompleteTime\"", first + line.size()), std::string::npos) << text;
    for (const WidgetCatalogue::Entry& entry : WidgetCatalogue::MiniGames()) {
        const auto game = std::dynamic_pointer_cast<BaseMiniGame>(widgets_.GetWidget(entry.name));
        ASSERT_TRUE(game) << entry.name;
        // The warning comes once, but the replacement must reach each game: 3000 in place of -5.
        EXPECT_EQ(game->GetCompleteTime(), 3000.0f) << entry.name;
    }
}

// Every catalogued game made by the catalogue in the game's world, with the
// games' map folder empty: only the frame map is there.
class CatalogueGamesTest : public MiniGameFixture {
protected:
    CatalogueGamesTest()
    {
        const std::string games = folder_.Path() + "resources/maps/games";
        // Removing a symbolic link deletes the link and leaves its target alone. If it stayed,
        // create_directories would find a folder already there and the games would load their real
        // maps.
        std::filesystem::remove(games);  // the link to the sample game's maps
        std::filesystem::create_directories(games);
        WidgetCatalogue::Parts parts{Services().windows, searchBar_, engineLock_, players_, diaryPages_, noGame_,
                                     noGame_,                    nullptr,    nullptr, [this] { return Interface(); }};
        catalogue_ = std::make_unique<WidgetCatalogue>(std::move(parts));
        catalogue_->InitMiniGames();
        FinishRegistry();
    }

    // Members are destroyed in reverse order, so catalogue_, declared last, goes first, while the
    // objects handed to it through Parts still exist.
    EngineLock engineLock_;
    UserPlayersManager players_;
    DiaryPageMaps diaryPages_;
    NoGame noGame_;
    std::unique_ptr<WidgetCatalogue> catalogue_;
};

// A modal game that could neither be played nor left would hold the room's
// input for good.
TEST_F(CatalogueGamesTest, AGameWhoseMapFileIsMissingSaysSoAndTheSkipEndsIt)
{
    for (const WidgetCatalogue::Entry& entry : WidgetCatalogue::MiniGames()) {
        SCOPED_TRACE(entry.name);
        const auto game = std::dynamic_pointer_cast<BaseMiniGame>(widgets_.GetWidget(entry.name));
        ASSERT_TRUE(game);
        EXPECT_FALSE(game->IsVisible());
        const LogMark log;
        OpenGame(entry.name);
        EXPECT_TRUE(game->IsVisible());
        const std::string text = log.Text();
        const size_t loading = text.find(std::string("Game: Loading map file: ") + entry.mapFile);
        EXPECT_NE(loading, std::string::npos) << text;
        // Searching from the loading line ties the error to this game's map, not to something
        // logged before it.
        EXPECT_NE(text.find("Can't open file", loading), std::string::npos) << text;
        EXPECT_FALSE(game->IsCompleted());
        SkipGame(*game);
        // The game has to be closed by the end of this run, since the next pass opens another one
        // in the same world.
        RunFor(4500);
        EXPECT_FALSE(game->IsVisible());
        EXPECT_TRUE(searchBar_->IsActive()) << "the room has its input back";
        EXPECT_EQ(RunsOf(std::string(entry.name) + "Complete"), 1);
    }
}

}  // namespace
