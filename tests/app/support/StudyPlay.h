#pragma once
// The Study, through the Workshop's door: the chess box solved by mouse (or
// skipped with the skip button), its reward taken; the four piece games on
// the walls solved by mouse, their rewards taken; back to the Workshop.
#include "app/support/MiniGamePlay.h"

#include "minigames/MGChessBox.h"
#include "minigames/MGPuzzle.h"
#include "minigames/MGPuzzleFifteen.h"
#include "minigames/MGRotationPuzzle.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <cmath>
#include <optional>

namespace sample_play {

inline std::shared_ptr<MGChessBox> ChessBox()
{
    return std::dynamic_pointer_cast<MGChessBox>(PlayDriver::Widget("MGChessBox"));
}

// Left clicks on each reel's window from its start until it shows its
// piece's column: the first click moves it from 9 to 1, each next one up.
inline std::vector<std::pair<float, float>> ChessBoxSolution()
{
    std::vector<std::pair<float, float>> clicks;
    const std::shared_ptr<MGChessBox> game = ChessBox();
    if (!game || !game->IsPlayable())
        return clicks;
    // The rook's place in the map is the middle of the row the reels show.
    const float windowY = game->GetReels()[chessbox::kRook]->homeY;
    for (chessbox::Reel reel : {chessbox::kPawn, chessbox::kKnight, chessbox::kQueen, chessbox::kRook}) {
        const MGPuzzleItem& piece = *game->GetReels()[reel];
        const int target = chessbox::PositionOfColumn(chessbox::CodeOfReel(game->GetCodes(), reel));
        for (int click = 0; click < target; ++click)
            clicks.emplace_back(piece.node->Sprite().GetPosX(), windowY);
    }
    return clicks;
}

inline Steps WorkshopToStudy()
{
    return {ClickNode("ws_study_door"), WaitForRoom("Study"), ExpectRoom("Study", 0)};
}

// The box opened by the game's "Complete" list: the medal inside.
inline Steps ChessBoxOpened()
{
    return {
        ExpectClickState("st_chessbox", "medal"),
        Expect("the medal lies in the open box",
               [](PlayDriver& play) { play.Expect(RoomNode("st_medal") && RoomNode("st_medal")->IsShown(), "no medal"); }),
    };
}

inline Steps TakeTheMedal()
{
    return {
        ClickNode("st_medal"),
        Expect("the medal is taken", [](PlayDriver& play) {
            play.Expect(Inventory().count("st_medal") == 1, "the inventory holds " + Ids(Inventory()));
        }),
    };
}

// The chess box opened, its opening screen looked at, solved by mouse; the
// open box clicked with the medal inside, the medal taken, the empty box
// clicked again.
inline Steps StudyChessBoxSolved()
{
    return Join({
        WorkshopToStudy(),
        OpenGame("st_chessbox", "MGChessBox"),
        {Golden("ChessBoxOpening.png"),
         ClickInGame("the reels", "MGChessBox", ChessBoxSolution),
         WaitUntil("the chess box opens", [](PlayDriver&) { return ChessBox() && ChessBox()->IsCompleted(); }, 200),
         WaitForGameClosed("MGChessBox")},
        ChessBoxOpened(),
        SolvedGameStaysShut("st_chessbox", "MGChessBox", "st_chessbox_say_medal"),
        TakeTheMedal(),
        SolvedGameStaysShut("st_chessbox", "MGChessBox", "st_chessbox_say_empty"),
    });
}

// The chess box opened and skipped with the skip button; the medal left
// where it lies.
inline Steps StudyChessBoxSkipped()
{
    return Join({WorkshopToStudy(), OpenGame("st_chessbox", "MGChessBox"), SkipGame("MGChessBox"), ChessBoxOpened()});
}

inline Steps StudyToWorkshop()
{
    return {ClickNode("st_door"), WaitForRoom("Workshop")};
}

// ---- the piece games: each step looks at the board and clicks the next
// move (the random start comes from the wall clock, so the moves are read
// off the board, not written down)

// The node a click at the logical point would find: the last shown pickable
// node of layer 0 opaque there.
inline const LMapNode* PieceNodeAt(const LMap& map, float x, float y)
{
    const LMap::NodeList& nodes = map.GetLayer(0);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if ((*it)->IsShown() && (*it)->IsPickable() && (*it)->HitTest(x, y))
            return it->get();
    return nullptr;
}

// A logical point where a click finds the piece: its centre, else the first
// point found going up from it.
inline std::optional<std::pair<float, float>> PiecePoint(const LMap& map, const MGPuzzleItem& piece)
{
    const float x = piece.node->Sprite().GetPosX();
    const float centreY = piece.node->Sprite().GetPosY();
    for (float y = centreY; y > centreY - 300.0f; y -= 4.0f)
        if (PieceNodeAt(map, x, y) == piece.node)
            return std::make_pair(x, y);
    return std::nullopt;
}

// A press and release of the button at the mouse's place, `offset` frames on.
inline void QueuePress(PlayDriver& play, int offset, int button)
{
    play.QueueInput(offset, {InputEvent::Type::ButtonDown, button});
    play.QueueInput(offset + 1, {InputEvent::Type::ButtonUp, button});
}

// The mouse to the window point, then a click of the button two frames on.
inline void QueueClickAt(PlayDriver& play, int offset, std::pair<int, int> point, int button = IND_MBUTTON_LEFT)
{
    play.QueueInput(offset, {InputEvent::Type::MouseMove, 0, point.first, point.second});
    QueuePress(play, offset + 2, button);
}

template <class Kind>
std::shared_ptr<Kind> GameOf(const std::string& name)
{
    return std::dynamic_pointer_cast<Kind>(PlayDriver::Widget(name));
}

inline bool AtRest(const MGPuzzleItem& piece)
{
    const IND_Entity2d& sprite = piece.node->Sprite();
    return sprite.GetPosX() == piece.targetX && sprite.GetPosY() == piece.targetY &&
           sprite.GetAngleZ() == piece.targetAngle;
}

inline bool AllAtRest(const PieceBoard& board)
{
    for (const auto& piece : board.GetPieces())
        if (!AtRest(*piece))
            return false;
    return true;
}

inline Check Solved(const std::string& name)
{
    return [name](PlayDriver&) { return Game(name) && Game(name)->IsCompleted(); };
}

// The fifteen puzzle: the first tile away from home is fetched by clicking
// the tile on its place and then it.
inline Step SolveFifteen()
{
    return Step{"solve the fifteen puzzle by mouse",
                [](PlayDriver& play) {
                    const auto game = GameOf<MGPuzzleFifteen>("MGPuzzleFifteen");
                    if (!game || !AllAtRest(game->Board()))
                        return;
                    const auto& tiles = game->Board().GetPieces();
                    for (const auto& tile : tiles) {
                        if (tile->targetX == tile->homeX && tile->targetY == tile->homeY)
                            continue;
                        for (const auto& stranger : tiles)
                            if (stranger->targetX == tile->homeX && stranger->targetY == tile->homeY) {
                                QueueClickAt(play, 0, GamePoint(*game, stranger->targetX, stranger->targetY));
                                QueueClickAt(play, 5, GamePoint(*game, tile->targetX, tile->targetY));
                                return;
                            }
                    }
                },
                Solved("MGPuzzleFifteen"), 3000, true};
}

// The library photo: a loose piece is picked up, carried home a few
// pixels a frame, turned upright with the right button, laid down.
inline Step SolvePhoto()
{
    return Step{"solve the library photo by mouse",
                [](PlayDriver& play) {
                    const auto game = GameOf<MGPuzzle>("MGPuzzleLibrary");
                    if (!game)
                        return;
                    const MGPuzzleItem* piece = game->InHand();
                    if (!piece) {
                        // The first loose piece not covered all the way up from its centre.
                        for (const auto& loose : game->Board().GetPieces()) {
                            const auto point = loose->locked ? std::nullopt : PiecePoint(game->Board().Map(), *loose);
                            if (point)
                                return QueueClickAt(play, 0, GamePoint(*game, point->first, point->second));
                        }
                        return;
                    }
                    const IND_Entity2d& sprite = piece->node->Sprite();
                    const float dx = piece->homeX - sprite.GetPosX(), dy = piece->homeY - sprite.GetPosY();
                    const IND_Input* input = CIndieLib::Instance()->Input;
                    const float scale = game->GetScale() > 0.0f ? game->GetScale() : 1.0f;
                    if (std::fabs(dx) > 2.0f || std::fabs(dy) > 2.0f) {
                        const int steps = int(std::max(std::fabs(dx), std::fabs(dy)) / 12.0f) + 1;
                        for (int step = 1; step <= steps; ++step)
                            play.QueueInput(step - 1, {InputEvent::Type::MouseMove, 0,
                                                       input->GetMouseX() + int(std::lround(dx * scale * step / steps)),
                                                       input->GetMouseY() + int(std::lround(dy * scale * step / steps))});
                    } else if (sprite.GetAngleZ() != piece->targetAngle) {
                        // Still turning.
                    } else if (sprite.GetAngleZ() != piece->homeAngle) {
                        QueuePress(play, 0, IND_MBUTTON_RIGHT);
                    } else {
                        QueuePress(play, 0, IND_MBUTTON_LEFT);
                    }
                },
                Solved("MGPuzzleLibrary"), 3000, true};
}

// The chain or the Inca sun: the first piece off its angle gets a left click,
// each turn waited out.
inline Step SolveRotation(const std::string& name)
{
    return Step{"solve " + name + " by mouse",
                [name](PlayDriver& play) {
                    const auto game = GameOf<MGRotationPuzzle>(name);
                    if (!game || !AllAtRest(game->Board()))
                        return;
                    for (const auto& piece : game->Board().GetPieces()) {
                        if (piece->node->Sprite().GetAngleZ() == piece->homeAngle)
                            continue;
                        if (const auto point = PiecePoint(game->Board().Map(), *piece))
                            QueueClickAt(play, 0, GamePoint(*game, point->first, point->second));
                        return;
                    }
                },
                Solved(name), 3000, true};
}

// One of the Study's piece games: its object clicked, the game solved by
// mouse, closed after its complete time; the reward it shows is looked at
// and stays on the wall, out of the inventory; the object clicked again only
// says a line.
inline Steps PlayStudyPieceGame(const std::string& object, const std::string& game, Step solve,
                                const std::string& reward)
{
    return Join({
        OpenGame(object, game),
        {std::move(solve), WaitForGameClosed(game), ExpectClickState(object, "done"), ClickNode(reward), Wait(500),
         Expect(reward + " stays on the wall", [reward](PlayDriver& play) {
             play.Expect(RoomNode(reward) && RoomNode(reward)->IsShown(), reward + " has gone from the wall");
             play.Expect(Inventory().count(reward) == 0, "the inventory holds " + Ids(Inventory()));
         })},
        SolvedGameStaysShut(object, game, object + "_say_done"),
    });
}

inline Steps StudyPieceGames()
{
    return Join({
        PlayStudyPieceGame("st_papyrus", "MGPuzzleFifteen", SolveFifteen(), "st_scarab"),
        PlayStudyPieceGame("st_photo", "MGPuzzleLibrary", SolvePhoto(), "st_letter"),
        PlayStudyPieceGame("st_chain", "MGChain", SolveRotation("MGChain"), "st_key"),
        PlayStudyPieceGame("st_sunstone", "MGIncaSun", SolveRotation("MGIncaSun"), "st_sunmedal"),
    });
}

}  // namespace sample_play
