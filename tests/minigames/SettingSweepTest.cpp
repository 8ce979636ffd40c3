// Every mini-game opened with each setting it reads at the ends of the
// integers, around 0 and as texts that are no whole numbers; the settings are
// those of the tables the games read them through, so that none escapes.
// Whatever the value, no sanitizer reports, the game opens and closes, and
// either the value is refused (a "!Warning:" line names it and its default is
// used) or the game still plays through to its "Complete" list. A text that
// is no whole number is always refused; values a game is known to play with
// besides these are tried too, and must be accepted.
//
// A game plays through by the solution its own tests use
// (MiniGameSolutions.h) where it has one there; the others (the laptop, the
// library photo, the Inca sun, the circle of destiny, and those with no
// setting of their own) are completed by the frame's skip. A refused value
// leaves the game on its default, which the game's own tests play: the game
// is only opened and closed then. The frame reads its settings alike in every
// game, so they are tried in one game (the knots), played to the end each
// time, since the notes' settings are read as the game completes.
#include "minigames/support/MiniGameSolutions.h"

#include "core/TextUtils.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "minigames/GoddessLakeRules.h"
#include "minigames/MGChain.h"
#include "minigames/MGChessBox.h"
#include "minigames/MGCircleOfDestiny.h"
#include "minigames/MGGoldminer.h"
#include "minigames/MGGodsHead.h"
#include "minigames/MGIncaMath.h"
#include "minigames/MGIncaSun.h"
#include "minigames/MGJarPlace.h"
#include "minigames/MGPuzzle.h"
#include "minigames/MGPuzzleFifteen.h"
#include "minigames/MiniGameSettings.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct SweptValue {
    const char* text;    // as the settings file gives it
    bool number;         // a whole number (the others read as 0 and 4)
    bool plays = false;  // one the game must accept, and play with
};
const SweptValue kValues[] = {{"-2147483648", true}, {"-1", true},    {"0", true},  {"1", true},
                              {"2147483647", true},  {"none", false}, {"4O", false}};

class SettingSweepTest : public SolvingFixture, public ::testing::WithParamInterface<std::string> {
protected:
    struct SweptGame {
        const char* name;
        const char* map;
        std::shared_ptr<BaseMiniGame> (*make)(SettingSweepTest&, const std::string& name, const std::string& map);
        // Solves the game by mouse; none where the game's tests have no
        // solution to share.
        std::function<void(SettingSweepTest&, BaseMiniGame&)> solve;
        // Settings the game is opened with besides the swept one: the
        // sample game's, as its tests set them, or the starts its solution
        // here takes.
        std::function<void(SettingSweepTest&)> sample;
        // Values the game plays with, by key, tried besides kValues: each
        // must be accepted.
        std::map<std::string, std::vector<const char*>> plays = {};
        // Whether the game refuses a value its rule allows, for a reason of
        // its own (with the other settings at the sample's).
        std::function<bool(const SettingRule&, int value)> refuses = nullptr;
    };

    template <class Game>
    static std::shared_ptr<BaseMiniGame> Make(SettingSweepTest& test, const std::string& name, const std::string& map)
    {
        return test.Register<Game>(name, map);
    }

    static const std::vector<SweptGame>& Games()
    {
        static const std::vector<SweptGame> games = {
            {"MGPuzzleLibrary", "resources\\maps\\games\\6-Library-photo-mini.xml",
             &Make<MGPuzzle>, nullptr, nullptr},
            {"MGGoldminerLaptop", "resources\\maps\\games\\2-Laptop-mini.xml",
             &Make<MGGoldminer>, nullptr, nullptr},
            {"MGPuzzleFifteen", "resources\\maps\\games\\4-Papyrus-tag-mini.xml",
             &Make<MGPuzzleFifteen>, nullptr,
             nullptr},
            {"MGChain", "resources\\maps\\games\\21-Chain-mini.xml",
             &Make<MGChain>, nullptr, nullptr},
            {"MGChessBox", "resources\\maps\\games\\7-Chess-Box-mini.xml",
             &Make<MGChessBox>, nullptr, nullptr},
            {"MGIncaSun", "resources\\maps\\games\\19-Inca-sun-mini.xml",
             &Make<MGIncaSun>, nullptr, nullptr},
            {"MGNightCanyon", "resources\\maps\\games\\33-Night-canyon-mini.xml", &Make<MGNightCanyon>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 for (int tries = 0; tries < 40 && !game.IsCompleted(); ++tries)
                     if (!test.PlaceStar(dynamic_cast<MGNightCanyon&>(game)))
                         break;
             },
             nullptr},
            {"MGIncaMath", "resources\\maps\\games\\30-Inca-math-mini.xml",
             &Make<MGIncaMath>, nullptr, nullptr},
            {"MGWallLabirint", "resources\\maps\\games\\16-Wall-labirint-mini.xml",
             &Make<MGWallLabirint>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 test.DragStone(dynamic_cast<MGWallLabirint&>(game), LabyrinthWay());
             },
             nullptr},
            {"MGGodsHead", "resources\\maps\\games\\26-Gods-head-mini.xml",
             &Make<MGGodsHead>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 test.SolveSequence(dynamic_cast<MGGodsHead&>(game), FlippedPieces, 2);
             },
             nullptr},
            {"MGKnots", "resources\\maps\\games\\21-Knots-mini.xml",
             &Make<MGKnots>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 const auto& knots = dynamic_cast<MGKnots&>(game);
                 // Fewer knots, or knots at random places, may start untangled:
                 // a release then solves the game.
                 test.Click(2, 2);
                 if (!knots.IsCompleted() && knots.Knots().size() == 6)
                     test.UntangleKnots(knots);
             },
             nullptr},
            {"MGAboveTheMarsh", "resources\\maps\\games\\36-Above-the-marsh-mini.xml", &Make<MGAboveTheMarsh>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 test.MatchEveryPair(dynamic_cast<MGAboveTheMarsh&>(game));
             },
             nullptr},
            {"MGJarPlace", "resources\\maps\\games\\34-Jar-Place-mini.xml",
             &Make<MGJarPlace>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 test.SolveSequence(dynamic_cast<MGJarPlace&>(game), GlowingPieces, 4);
             },
             nullptr},
            {"MGDrawing", "resources\\maps\\games\\17-Fire-mini.xml",
             &Make<MGDrawing>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 const ostrel::DrawingPlay& play = dynamic_cast<MGDrawing&>(game).GetPlay();
                 for (std::size_t symbol = 0; symbol < play.SymbolCount() && !game.IsCompleted(); ++symbol)
                     test.StrokeSymbol(play);
             },
             [](SettingSweepTest& test) { test.settings_.SetText("MGDrawingSymbol", "FireSymbol"); }},
            {"MGCircleOfDestiny", "resources\\maps\\games\\40-Circle-Destiny-mini.xml",
             &Make<MGCircleOfDestiny>,
             nullptr, nullptr},
            // Started so that its solution lies in steps of 90 degrees too.
            {"MGGoddessLake", "resources\\maps\\games\\38-Goddess-lake-mini.xml",
             &Make<MGGoddessLake>,
             [](SettingSweepTest& test, BaseMiniGame& game) {
                 test.SolveGoddessLake(dynamic_cast<MGGoddessLake&>(game), [](size_t) {}, RightAngleLake());
             },
             [](SettingSweepTest& test) { test.StartLake(RightAngleLake()); },
             {{"MGGoddessLakeRotateAngle", {"15", "90", "135"}}},
             // A start the rotate step (its default here) never brings onto
             // a direction.
             [](const SettingRule& rule, int value) {
                 const std::string key = rule.key;
                 const int step = GameSettings("MGGoddessLake").Rule("MGGoddessLakeRotateAngle").fallback;
                 return key != "MGGoddessLakeRotateAngle" && key != "MGGoddessLakeRoundDelay" &&
                        lake::DirectionsMet(step, value) == 0;
             }},
        };
        return games;
    }

    static const SweptGame* Find(const std::string& name)
    {
        for (const SweptGame& game : Games())
            if (name == game.name)
                return &game;
        return nullptr;
    }

    // The game made anew in its place in the registry, so that the settings it
    // reads when it is made count too.
    void Remake(const SweptGame& swept)
    {
        // The old game goes first: its buttons hold names the new one takes.
        if (game_)
            widgets_.RemoveWidget(game_);
        game_.reset();
        const int next = widgets_.GetNextWidgetId();
        widgets_.SetNextWidgetId(gameId_);
        game_ = swept.make(*this, swept.name, swept.map);
        widgets_.SetNextWidgetId(next);
    }

    // One value of one setting: the game opened, played to its end (solved
    // where it has a solution, otherwise skipped) and closed by its complete
    // time; a refused value is named in a warning, and then, for a setting
    // read as the game opens, the game is closed from outside at once (it
    // plays with the default). The frame's settings of the notes are read as
    // the game completes, so `toTheEnd` plays on with a refused value too.
    void Try(const SweptGame& swept, const SettingRule& rule, const SweptValue& tried, bool toTheEnd)
    {
        const int value = CTextToInt(tried.text);
        SCOPED_TRACE(std::string(rule.key) + " = " + tried.text);
        settings_.Clear();
        settings_.SetVal("HintReloadTime", 1);
        if (swept.sample)
            swept.sample(*this);
        settings_.SetValFromText(rule.key, tried.text);
        const LogMark log;
        Remake(swept);
        const int completions = RunsOf(std::string(swept.name) + "Complete");
        MoveMouse(2, 2);
        OpenGame(swept.name);
        ASSERT_TRUE(game_->IsPlaying());

        const bool refused = !tried.number || !rule.Allows(value) || (swept.refuses && swept.refuses(rule, value));
        ASSERT_FALSE(refused && tried.plays) << "a value the game plays with is refused";
        if (refused && !toTheEnd) {
            RunQuest("HideWidget", "", 0, swept.name);
        } else if (swept.solve) {
            swept.solve(*this, *game_);
            ASSERT_TRUE(game_->IsCompleted()) << "not solved";
        } else {
            SkipGame(*game_);
            ASSERT_TRUE(game_->IsCompleted()) << "not skipped";
        }
        // The complete time (at most the default) and the fade-out.
        for (int ms = 0; ms < 5000 && game_->IsVisible(); ms += kFrameMs)
            Frame();
        ASSERT_FALSE(game_->IsVisible()) << "still open";
        if (game_->IsCompleted()) {
            EXPECT_EQ(RunsOf(std::string(swept.name) + "Complete"), completions + 1);
        }
        if (refused) {
            const std::string text = log.Text();
            const std::string shown = tried.number ? std::to_string(value) : "\"" + std::string(tried.text) + "\"";
            const size_t at = text.find("setting \"" + std::string(rule.key) + "\" = " + shown);
            ASSERT_NE(at, std::string::npos) << text;
            const size_t line = text.rfind('\n', at);
            const size_t lineStart = line == std::string::npos ? 0 : line + 1;
            EXPECT_NE(text.substr(lineStart, at - lineStart).find("!Warning: "), std::string::npos) << text;
            EXPECT_NE(text.find("; using " + std::to_string(rule.fallback), at), std::string::npos) << text;
        }
    }

    void Sweep(const SweptGame& swept, const SettingTable& table, bool toTheEnd)
    {
        gameId_ = widgets_.GetNextWidgetId();
        Remake(swept);
        FinishRegistry();
        for (const SettingRule& rule : table.rules) {
            for (const SweptValue& value : kValues) {
                Try(swept, rule, value, toTheEnd);
                if (HasFatalFailure())
                    return;
            }
            const auto plays = swept.plays.find(rule.key);
            if (plays == swept.plays.end())
                continue;
            for (const char* value : plays->second) {
                Try(swept, rule, {value, true, true}, toTheEnd);
                if (HasFatalFailure())
                    return;
            }
        }
    }

    std::shared_ptr<BaseMiniGame> game_;
    int gameId_ = 0;
};

TEST_P(SettingSweepTest, EveryValueOfEverySettingIsRefusedOrTheGameStillPlaysThrough)
{
    const SweptGame* swept = Find(GetParam());
    ASSERT_TRUE(swept) << "the sweep cannot open " << GetParam();
    Sweep(*swept, GameSettings(swept->name), false);
}

// The frame reads its settings alike in every game: they are tried in one,
// solved by mouse each time.
using FrameSettingSweepTest = SettingSweepTest;

TEST_F(FrameSettingSweepTest, EveryValueOfEveryFrameSettingIsRefusedOrTheGameStillPlaysThrough)
{
    Sweep(*Find("MGKnots"), FrameSettings(), true);
}

// The sample game's settings file sets only settings the tables list, each
// to a value its rule accepts: a key mistyped there would never be read.
TEST(SampleSettingsTest, EveryMiniGameSettingOfTheSampleIsInATableAndWithinItsBounds)
{
    const auto find = [](const std::string& key) -> std::pair<const SettingRule*, const TextSetting*> {
        std::vector<const SettingTable*> tables = {&FrameSettings()};
        for (const SettingTable& table : GameSettingTables())
            tables.push_back(&table);
        for (const SettingTable* table : tables) {
            for (const SettingRule& rule : table->rules)
                if (key == rule.key)
                    return {&rule, nullptr};
            for (const TextSetting& text : table->texts)
                if (key == text.key)
                    return {nullptr, &text};
        }
        return {nullptr, nullptr};
    };
    TiXmlDocument document;
    ASSERT_TRUE(LoadXmlDocument(document, std::string(OSTREL_SOURCE_DIR) + "/resources/Setting.xml"));
    const TiXmlElement* list = document.FirstChildElement("SettingList");
    int seen = 0;
    ForEachChildElement(list ? list->FirstChildElement("InitVars") : nullptr, "var", [&](const TiXmlElement& var) {
        const std::string key = XmlTextAttribute(&var, "varID");
        if (key.compare(0, 2, "MG") != 0)
            return;
        ++seen;
        const auto [rule, text] = find(key);
        EXPECT_TRUE(rule || text) << key << " is in no table";
        if (rule) {
            EXPECT_TRUE(rule->Allows(XmlIntAttribute(&var, "varVal"))) << key;
        }
    });
    EXPECT_GT(seen, 0);
}

std::vector<std::string> TableGames()
{
    std::vector<std::string> names;
    for (const SettingTable& table : GameSettingTables())
        names.push_back(table.reader);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Games, SettingSweepTest, ::testing::ValuesIn(TableGames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
