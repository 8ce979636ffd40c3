#pragma once
// How the tests solve the sample game's mini-games by mouse, as a player
// does: shared by each game's own tests and by the settings sweep, which
// solves the games again under every setting it tries.
#include "minigames/support/MiniGameFixture.h"
#include "minigames/support/SequencePlay.h"
#include "minigames/support/NightCanyonMoves.h"
#include "support/GoddessLakeSolution.h"

#include "minigames/MGAboveTheMarsh.h"
#include "minigames/MGDrawing.h"
#include "minigames/MGGoddessLake.h"
#include "minigames/MGKnots.h"
#include "minigames/MGWallLabirint.h"
#include "minigames/SequenceGame.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SolvingFixture : public MiniGameFixture {
protected:
    // --- Mouse steps ---------------------------------------------------

    static std::pair<int, int> Place(const LMapNode* node)
    {
        return {int(node->Sprite().GetPosX()), int(node->Sprite().GetPosY())};
    }
    void Down(int x, int y)
    {
        MoveMouse(x, y);
        Frame();
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        Frame();
    }
    void Up()
    {
        input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        Frame();
    }
    // Moves the held mouse to the point in steps of six pixels.
    void MoveTo(std::pair<int, int>& from, std::pair<int, int> to)
    {
        const int steps = std::max(1, int(std::hypot(to.first - from.first, to.second - from.second) / 6));
        for (int i = 1; i <= steps; ++i) {
            MoveMouse(from.first + (to.first - from.first) * i / steps,
                      from.second + (to.second - from.second) * i / steps);
            Frame();
        }
        from = to;
    }

    // --- Knots -----------------------------------------------------------

    void DragKnot(const MGKnots& game, int knot, int x, int y)
    {
        const IND_Entity2d& sprite = game.Knots()[size_t(knot)]->node->Sprite();
        Drag(int(sprite.GetPosX()), int(sprite.GetPosY()), x, y);
    }
    // The six knots of the circle start: 1, 3, 5 outside, 0, 2, 4 inside, so
    // that no two ropes cross.
    void UntangleKnots(const MGKnots& game)
    {
        const int places[6][2] = {{420, 380}, {512, 160}, {600, 380}, {800, 600}, {512, 520}, {224, 600}};
        for (int knot : {3, 1, 0, 2, 4, 5})
            DragKnot(game, knot, places[knot][0], places[knot][1]);
    }

    // --- Night canyon ----------------------------------------------------

    // Drags a star still loose to the first free place of its kind.
    bool PlaceStar(const MGNightCanyon& game)
    {
        const std::optional<StarMove> move = NextStarMove(game);
        if (move)
            Drag(int(move->fromX), int(move->fromY), int(move->toX), int(move->toY));
        return move.has_value();
    }

    // --- Above the marsh --------------------------------------------------

    // A click on the card where it rests (its target: a remix may still glide).
    void ClickCard(const MGAboveTheMarsh& game, int i)
    {
        const MGPuzzleItem& card = *game.Cards()[size_t(i)];
        Click(int(card.targetX), int(card.targetY));
    }
    // The map lists each pair's two cards together: each pair turned, its
    // pause and a remix's glide waited out.
    void MatchEveryPair(const MGAboveTheMarsh& game)
    {
        for (size_t i = 0; i + 1 < game.Cards().size(); i += 2) {
            ClickCard(game, int(i));
            ClickCard(game, int(i + 1));
            RunFor(800 + 1500);
        }
    }

    // --- Goddess lake ----------------------------------------------------

    static const LakeWarrior* FindWarrior(const MGGoddessLake& game, const std::string& name)
    {
        for (const auto& warrior : game.Warriors())
            if (warrior->warrior->node->GetName() == name)
                return warrior.get();
        return nullptr;
    }
    // Sets the warriors' start settings of the layout.
    void StartLake(const LakeLayout& layout)
    {
        for (const auto& [warrior, degrees] : layout.starts)
            settings_.SetVal(std::string("MGGoddessLake") + warrior + "Angle", degrees);
    }
    // The round is solved (its delay runs, or has run out) or the game is.
    bool LakeRoundOver(const MGGoddessLake& game, int round)
    {
        return game.IsCompleted() || game.CurrentRound() != round ||
               timers_.GetTimer(MGGoddessLake::kRoundTimer).IsStarted();
    }
    // Brings the warrior's beam to where the turn of the layout puts it, from
    // where the settings start it, in the fewest clicks of the rotate angle
    // the settings give, as a player who read them would; the player stops
    // once a beam on the way solves the round.
    void TurnWarrior(const MGGoddessLake& game, const LakeTurn& turn, const LakeLayout& layout = SampleLake())
    {
        const LakeWarrior* warrior = FindWarrior(game, turn.warrior);
        ASSERT_TRUE(warrior) << turn.warrior;
        ASSERT_TRUE(warrior->lit) << turn.warrior << " is dark";
        const long long start = settings_.GetVal(std::string("MGGoddessLake") + turn.warrior + "Angle", 0);
        const int step = settings_.GetVal("MGGoddessLakeRotateAngle", 45);
        const std::optional<int> clicks = LakeClicks(layout.Start(turn.warrior) + 45LL * turn.clicks - start, step);
        ASSERT_TRUE(clicks) << turn.warrior << " cannot be turned there";
        if (*clicks == 0)
            return;
        const IND_Entity2d& figure = warrior->warrior->node->Sprite();
        const int round = game.CurrentRound();
        for (int i = 0; i < std::abs(*clicks) && !LakeRoundOver(game, round); ++i)
            Click(int(figure.GetPosX()), int(figure.GetPosY()), *clicks > 0 ? IND_MBUTTON_LEFT : IND_MBUTTON_RIGHT);
        MoveMouse(2, 2);
        RunFor(1500);  // the beam turns and the light runs on
    }
    // Every round's turns, each round followed by its delay; `afterRound`
    // sees the game once a round's turns are done.
    template <class AfterRound>
    void SolveGoddessLake(const MGGoddessLake& game, AfterRound afterRound, const LakeLayout& layout = SampleLake())
    {
        for (size_t round = 0; round < layout.rounds.size(); ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            for (size_t t = 0; t < layout.rounds[round].size() && !LakeRoundOver(game, int(round)); ++t) {
                TurnWarrior(game, layout.rounds[round][t], layout);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            afterRound(round);
            RunFor(2100);  // the round delay
        }
    }

    // --- Sequence games (gods' head, jar place) --------------------------

    // The pieces that light up (`lit` says which do) while a playback of
    // `length` pieces runs, watched with the mouse out of the way.
    std::vector<Showing> WatchSequence(const SequencePieces& pieces, std::vector<bool> (*lit)(const SequencePieces&),
                                       int length)
    {
        MoveMouse(2, 2);
        const int frames = (2000 + (length + 2) * 1000) / kFrameMs;
        return WatchShowings(frames, [this] { Frame(); }, [&pieces, lit] { return lit(pieces); });
    }
    void PressPiece(const SequencePieces& pieces, int piece)
    {
        const IND_Entity2d& sprite = pieces.At(piece).node->Sprite();
        Click(int(sprite.GetPosX()), int(sprite.GetPosY()));
    }
    void Repeat(const SequencePieces& pieces, const std::vector<Showing>& shown)
    {
        for (const Showing& showing : shown)
            PressPiece(pieces, showing.piece);
        MoveMouse(2, 2);
    }
    // Every round watched and repeated until the game is solved.
    void SolveSequence(const SequenceGame& game, std::vector<bool> (*lit)(const SequencePieces&), int rounds)
    {
        for (int round = 0; round < rounds && !game.IsCompleted(); ++round)
            Repeat(game.Pieces(), WatchSequence(game.Pieces(), lit, 3));
    }

    // --- Drawing -----------------------------------------------------------

    void WaitForTheExample(const ostrel::DrawingPlay& play)
    {
        const int played = Sounds("MGDrawingExample");
        for (int k = 0; k < 400 && Sounds("MGDrawingExample") == played; ++k)
            Frame();
        for (int k = 0; k < 400 && play.IsExampleRunning(); ++k)
            Frame();
    }
    // After the example, a stroke through every checkpoint of the symbol.
    void StrokeSymbol(const ostrel::DrawingPlay& play)
    {
        WaitForTheExample(play);
        const std::vector<LMapNode*> points = play.Checkpoints();
        std::pair<int, int> at = Place(points[0]);
        Down(at.first, at.second);
        for (const LMapNode* point : points)
            MoveTo(at, Place(point));
        Up();
    }

    // --- Wall labyrinth ------------------------------------------------------

    // Holds the stone and pushes the mouse on through the corridors' corners.
    void DragStone(const MGWallLabirint& game, const std::vector<std::pair<int, int>>& corners)
    {
        const ostrel::LabyrinthPlay& play = game.GetPlay();
        Down(corners.front().first, corners.front().second);
        for (size_t c = 1; c < corners.size(); ++c) {
            const auto [x, y] = corners[c];
            for (int k = 0; k < 400 && (std::fabs(play.Stone()->Sprite().GetPosX() - x) > 0.5f ||
                                        std::fabs(play.Stone()->Sprite().GetPosY() - y) > 0.5f) &&
                            !game.IsCompleted() && play.IsDragging();
                 ++k) {
                // The player pushes on against the leash that holds the cursor near the stone.
                MoveMouse(x, y);
                Frame();
            }
        }
        Up();
    }
    // Along the snake from the top left corner: every button pressed.
    static std::vector<std::pair<int, int>> LabyrinthWay()
    {
        return {{200, 200}, {824, 200}, {824, 360}, {200, 360}, {200, 520}, {824, 520}};
    }
};

// A sequence game opened in the fixture, watched and played as a player
// does: the pieces that light up (`lit` says which do) are noted in order,
// with the mouse out of the way, and pressed in that order.
template <class Game>
class SequenceGameFixture : public SolvingFixture {
protected:
    SequenceGameFixture(std::string name, std::vector<bool> (*lit)(const SequencePieces&))
        : name_(std::move(name)), lit_(lit)
    {
    }
    void Open(const std::string& map)
    {
        game_ = Register<Game>(name_, map);
        FinishRegistry();
        MoveMouse(2, 2);
        OpenGame(name_, 500);
    }
    std::vector<Showing> WatchSequence(int length) { return SolvingFixture::WatchSequence(game_->Pieces(), lit_, length); }
    void Press(int piece) { PressPiece(game_->Pieces(), piece); }
    void Repeat(const std::vector<Showing>& shown) { SolvingFixture::Repeat(game_->Pieces(), shown); }

    std::string name_;
    std::vector<bool> (*lit_)(const SequencePieces&);
    std::shared_ptr<Game> game_;
};
