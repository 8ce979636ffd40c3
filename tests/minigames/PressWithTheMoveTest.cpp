// A press that comes in the very frame the mouse arrives over a piece (a tap
// on a touch screen, a flick and click, a remote desktop, any automation
// tool) counts in every game that picks its pieces under the play cursor,
// whether the button comes up in the same frame or later. The frames are the
// game board's own, so the games pick where its update has put the cursor.
#include "minigames/support/MiniGameSolutions.h"
#include "scene/support/BoardFrame.h"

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
#include "scene/DiaryPages.h"
#include "scene/INDBoard.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<int, int>;

// Where the press goes, and where the held button is dragged to and let go
// (none: it comes up where it went down).
struct Aim {
    Point at;
    std::optional<Point> dragTo = std::nullopt;
};

class PressWithTheMoveTest : public SolvingFixture, public ::testing::WithParamInterface<size_t> {
public:
    struct Case {
        const char* name;  // the test's name
        const char* game;
        const char* map;
        std::shared_ptr<BaseMiniGame> (*make)(PressWithTheMoveTest&, const std::string& name, const std::string& map);
        // Found once the game is open, the mouse resting off its pieces.
        std::function<Aim(PressWithTheMoveTest&, BaseMiniGame&)> aim;
        // What a counted press raises.
        std::function<int(const PressWithTheMoveTest&, const BaseMiniGame&)> counted;
        // Settings the sample game sets for it, as its tests do.
        std::function<void(VarDatabase&)> sample;
    };

    // One game's piece a case: the cases are the tests' parameters.
    static const std::vector<Case>& Cases();

protected:
    // The game board of the running game over the fixture's interface,
    // registry and quest; its room is empty.
    PressWithTheMoveTest()
    {
        BoardServices services;
        services.engine = CIndieLib::Instance();
        services.timers = &timers_;
        services.sound = &soundManager_;
        services.vars = &settings_;
        services.texts = TextMap::Instance();
        services.fonts = IND_TTF_FontManager::Instance();
        services.toolkit = GUIManager::Instance();
        services.rooms = &rooms_;
        services.quest = quest_.get();
        services.widgets = &widgets_;
        services.diary = &diary_;
        services.resources = &engine_.resources;
        board_ = std::make_unique<INDBoard>(services);
        board_->SetGUI(gui_.get());
        QuestHooks hooks;
        hooks.widgets = &registryHooks_;
        board_->SetQuestHooks(hooks);
        board_->JoinParts();
        // The games' room keeps the fixture's scene.
        quest_->SetSceneMap(&scene_);
    }

    // The board's frame in place of the fixture's: the registry, the games
    // in it and the listener updated in the board's order, then drawn.
    void Frame(int ms = kFrameMs) override
    {
        EngineClock::Advance(uint64_t(ms));
        RunBoardFrame(input_, *board_, engine_.screen.render);
    }

    // The mouse comes from where it rested to `aim.at` and the button goes
    // down in the same frame; it comes up in that frame too (a tap), or in
    // the next, or at the end of a drag.
    void PressWithTheMove(const Aim& aim, bool tap)
    {
        MoveMouse(aim.at.first, aim.at.second);
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        if (tap)
            input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        Frame();
        Point held = aim.at;
        if (aim.dragTo)
            MoveTo(held, *aim.dragTo);
        if (!tap)
            Up();
    }

    template <class Game>
    static std::shared_ptr<BaseMiniGame> Make(PressWithTheMoveTest& test, const std::string& name,
                                              const std::string& map)
    {
        return test.Register<Game>(name, map);
    }

    static Point At(const LMapNode& node) { return {int(node.Sprite().GetPosX()), int(node.Sprite().GetPosY())}; }
    static Point Home(const MGPuzzleItem& piece) { return {int(piece.homeX), int(piece.homeY)}; }
    static Aim PieceOfBoard(BaseMiniGame& game)
    {
        return {At(*dynamic_cast<PieceGame&>(game).Board().GetPieces().front()->node)};
    }
    // After the round's playback, a piece that is not the first shown: the
    // press is taken as a wrong one.
    Aim WrongPiece(BaseMiniGame& game, std::vector<bool> (*lit)(const SequencePieces&))
    {
        const SequencePieces& pieces = dynamic_cast<SequenceGame&>(game).Pieces();
        const std::vector<Showing> shown = WatchSequence(pieces, lit, 3);
        const int piece = !shown.empty() && shown.front().piece == 0 ? 1 : 0;
        return {At(*pieces.At(piece).node)};
    }
    static std::function<int(const PressWithTheMoveTest&, const BaseMiniGame&)> Heard(const std::string& sound)
    {
        return [sound](const PressWithTheMoveTest& test, const BaseMiniGame&) { return test.Sounds(sound); };
    }
    static std::function<int(const PressWithTheMoveTest&, const BaseMiniGame&)> Ran(const std::string& list)
    {
        return [list](const PressWithTheMoveTest& test, const BaseMiniGame&) { return test.RunsOf(list); };
    }

    static void SampleCodes(VarDatabase& settings);

    DiaryPageMaps diary_;
    std::unique_ptr<INDBoard> board_;
};

const std::vector<PressWithTheMoveTest::Case>& PressWithTheMoveTest::Cases()
{
    static const std::vector<Case> cases = {
        {"CircleOfDestinyCircle", MGCircleOfDestiny::kGame, "resources\\maps\\games\\40-Circle-Destiny-mini.xml",
         &Make<MGCircleOfDestiny>, [](PressWithTheMoveTest&, BaseMiniGame&) { return Aim{{512, 523}}; },
         Heard("MGCircleOfDestinyRotate"), SampleCodes},
        {"CircleOfDestinyButton", MGCircleOfDestiny::kGame, "resources\\maps\\games\\40-Circle-Destiny-mini.xml",
         &Make<MGCircleOfDestiny>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             return Aim{At(*dynamic_cast<MGCircleOfDestiny&>(game).Pieces().at("CD_Angry")->node)};
         },
         // A face before its halves.
         Heard("MGCircleOfDestinyButtonError"), SampleCodes},
        {"IncaMathLine", MGIncaMath::kGame, "resources\\maps\\games\\30-Inca-math-mini.xml", &Make<MGIncaMath>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             return Aim{Home(*dynamic_cast<MGIncaMath&>(game).Line(0))};
         },
         Heard("MGIncaMathFlip"), nullptr},
        {"IncaMathArrow", MGIncaMath::kGame, "resources\\maps\\games\\30-Inca-math-mini.xml", &Make<MGIncaMath>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             return Aim{Home(*dynamic_cast<MGIncaMath&>(game).Button(true))};
         },
         Heard("MGIncaMathClick"), nullptr},
        {"NightCanyonStar", MGNightCanyon::kGame, "resources\\maps\\games\\33-Night-canyon-mini.xml",
         &Make<MGNightCanyon>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             const StarMove move = *NextStarMove(dynamic_cast<MGNightCanyon&>(game));
             return Aim{{int(move.fromX), int(move.fromY)}, Point{int(move.toX), int(move.toY)}};
         },
         Heard("MGNightCanyonPlace"), nullptr},
        {"GoddessLakeWarrior", "MGGoddessLake", "resources\\maps\\games\\38-Goddess-lake-mini.xml",
         &Make<MGGoddessLake>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             const LakeWarrior* first =
                 FindWarrior(dynamic_cast<MGGoddessLake&>(game), GoddessLakeSolution().front().front().warrior);
             return Aim{At(*first->warrior->node)};
         },
         Heard("MGGoddessLakeRotate"), nullptr},
        {"ChessBoxReel", "MGChessBox", "resources\\maps\\games\\7-Chess-Box-mini.xml", &Make<MGChessBox>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             return Aim{At(*dynamic_cast<MGChessBox&>(game).GetReels().front()->node)};
         },
         Heard("MGChessBoxFlip"), nullptr},
        {"KnotsKnot", "MGKnots", "resources\\maps\\games\\21-Knots-mini.xml", &Make<MGKnots>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             return Aim{At(*dynamic_cast<MGKnots&>(game).Knots().front()->node)};
         },
         Heard("MGKnotsSelect"), nullptr},
        {"AboveTheMarshCard", "MGAboveTheMarsh", "resources\\maps\\games\\36-Above-the-marsh-mini.xml",
         &Make<MGAboveTheMarsh>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             const MGPuzzleItem& card = *dynamic_cast<MGAboveTheMarsh&>(game).Cards().front();
             return Aim{{int(card.targetX), int(card.targetY)}};
         },
         Heard("minigame_select"), nullptr},
        {"LibraryPhotoPiece", "MGPuzzleLibrary", "resources\\maps\\games\\6-Library-photo-mini.xml",
         &Make<MGPuzzle>, [](PressWithTheMoveTest&, BaseMiniGame& game) { return PieceOfBoard(game); },
         Heard("minigame_select"), nullptr},
        {"FifteenTile", "MGPuzzleFifteen", "resources\\maps\\games\\4-Papyrus-tag-mini.xml",
         &Make<MGPuzzleFifteen>, [](PressWithTheMoveTest&, BaseMiniGame& game) { return PieceOfBoard(game); },
         Heard("minigame_select"), nullptr},
        {"ChainLink", "MGChain", "resources\\maps\\games\\21-Chain-mini.xml", &Make<MGChain>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) { return PieceOfBoard(game); }, Heard("MGChainRotate"),
         nullptr},
        {"IncaSunRing", "MGIncaSun", "resources\\maps\\games\\19-Inca-sun-mini.xml", &Make<MGIncaSun>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) { return PieceOfBoard(game); },
         Heard("MGIncaSunRotate"), nullptr},
        {"GodsHeadAnimal", "MGGodsHead", "resources\\maps\\games\\26-Gods-head-mini.xml", &Make<MGGodsHead>,
         [](PressWithTheMoveTest& test, BaseMiniGame& game) { return test.WrongPiece(game, FlippedPieces); },
         Ran("MGGodsHeadError"), nullptr},
        {"JarPlaceJar", "MGJarPlace", "resources\\maps\\games\\34-Jar-Place-mini.xml", &Make<MGJarPlace>,
         [](PressWithTheMoveTest& test, BaseMiniGame& game) { return test.WrongPiece(game, GlowingPieces); },
         Ran("MGJarPlaceError"), nullptr},
        {"WallLabyrinthStone", "MGWallLabirint", "resources\\maps\\games\\16-Wall-labirint-mini.xml",
         &Make<MGWallLabirint>,
         [](PressWithTheMoveTest&, BaseMiniGame& game) {
             return Aim{At(*dynamic_cast<MGWallLabirint&>(game).GetPlay().Stone())};
         },
         Heard("minigame_select"), nullptr},
        // The laptop tests the cursor against its field itself.
        {"LaptopField", "MGGoldminerLaptop", "resources\\maps\\games\\2-Laptop-mini.xml", &Make<MGGoldminer>,
         [](PressWithTheMoveTest&, BaseMiniGame&) { return Aim{{400, 300}}; }, Heard("MGLaptopDrop"), nullptr},
    };
    return cases;
}

// The circles' codes of the sample game's settings.
void PressWithTheMoveTest::SampleCodes(VarDatabase& settings)
{
    settings.SetText("MGCircleOfDestinyCircle1Code",
                     "CD_Angry_Half_1;CD_Sleep_Half_2;CD_Shaman_Half_1;CD_Loud_Half_2;CD_Sleep_Half_1;"
                     "CD_Angry_Half_2;CD_Loud_Half_1;CD_Shaman_Half_2");
    settings.SetText("MGCircleOfDestinyCircle2Code",
                     "CD_Shaman_Half_2;CD_Angry_Half_1;CD_Loud_Half_1;CD_Angry_Half_2;CD_Sleep_Half_2;"
                     "CD_Loud_Half_2;CD_Shaman_Half_1;CD_Sleep_Half_1");
}

TEST_P(PressWithTheMoveTest, CountsWhereTheMouseArrives)
{
    const Case& test = Cases()[GetParam()];
    if (test.sample)
        test.sample(settings_);
    const std::shared_ptr<BaseMiniGame> game = test.make(*this, test.game, test.map);
    FinishRegistry();
    for (const bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "a tap" : "the button up a frame later");
        MoveMouse(2, 2);
        OpenGame(test.game);
        RunFor(500);  // pieces that glide into place at the start have come to rest
        ASSERT_TRUE(game->IsPlaying());
        const Aim aim = test.aim(*this, *game);
        if (tap && aim.dragTo)
            continue;  // a drag holds the button
        const int before = test.counted(*this, *game);
        PressWithTheMove(aim, tap);
        RunFor(300);
        EXPECT_GT(test.counted(*this, *game), before)
            << "the press at " << aim.at.first << "," << aim.at.second << " was lost";
        // Opened afresh for the next press.
        RunQuest("HideWidget", "", 0, test.game);
        RunFor(1500);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, PressWithTheMoveTest, ::testing::Range(size_t(0), PressWithTheMoveTest::Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(PressWithTheMoveTest::Cases()[info.param].name);
                         });

}  // namespace
