#pragma once
// The Shrine, through the Clockwork's passage: the gods' head and the jar
// place solved by watching the pieces light up and pressing them in the
// order shown, the goddess lake by turning the warriors' beams; back to the
// Clockwork.
#include "app/support/MiniGamePlay.h"

#include "minigames/MGGoddessLake.h"
#include "minigames/MGGodsHead.h"
#include "minigames/MGJarPlace.h"
#include "support/GoddessLakeSolution.h"
#include "ui/MGPuzzleItem.h"

#include <memory>
#include <string>
#include <vector>

namespace sample_play {

// What a player of a sequence game noted: the pieces in the order they lit up.
struct SeenSequence {
    std::vector<int> pieces;
    std::vector<bool> litBefore;
    bool primed = false;
};

// A piece that lights up in the playback: the gods' head shows an animal's
// lit picture, the jar place makes its jar glow.
inline bool PieceLit(const MGPuzzleItem& piece)
{
    return piece.flipped || piece.selected;
}

// Watches the game's pieces, the mouse moved off them, until `length` of
// them have lit up and the last has gone out again, noting them in order. A
// piece lit when the watch begins (the one just pressed) is not noted until
// it lights again.
inline Step WatchSequence(const std::string& game, int length, std::shared_ptr<SeenSequence> seen)
{
    const auto pieces = [game]() -> const SequencePieces* {
        if (const auto head = std::dynamic_pointer_cast<MGGodsHead>(PlayDriver::Widget(game)))
            return &head->Pieces();
        if (const auto jars = std::dynamic_pointer_cast<MGJarPlace>(PlayDriver::Widget(game)))
            return &jars->Pieces();
        return nullptr;
    };
    return Step{"watch " + game + " show " + std::to_string(length) + " pieces",
                [seen, game](PlayDriver& play) {
                    *seen = {};
                    if (const std::shared_ptr<BaseMiniGame> widget = Game(game)) {
                        const auto [x, y] = GamePoint(*widget, 100, 650);
                        play.QueueInput(0, {InputEvent::Type::MouseMove, 0, x, y});
                    }
                },
                [seen, pieces, length](PlayDriver&) {
                    const SequencePieces* shown = pieces();
                    if (!shown)
                        return false;
                    bool anyLit = false;
                    seen->litBefore.resize(size_t(shown->Count()), false);
                    for (int i = 0; i < shown->Count(); ++i) {
                        const bool lit = PieceLit(shown->At(i));
                        if (lit && !seen->litBefore[size_t(i)] && seen->primed)
                            seen->pieces.push_back(i);
                        seen->litBefore[size_t(i)] = lit;
                        anyLit = anyLit || lit;
                    }
                    seen->primed = true;
                    return int(seen->pieces.size()) >= length && !anyLit;
                },
                600};
}

// Presses the pieces noted, in the order they lit up.
inline Step RepeatSequence(const std::string& game, std::shared_ptr<SeenSequence> seen)
{
    return ClickInGame("the pieces seen", game, [game, seen] {
        std::vector<std::pair<float, float>> points;
        const auto widget = PlayDriver::Widget(game);
        const SequencePieces* pieces = nullptr;
        if (const auto head = std::dynamic_pointer_cast<MGGodsHead>(widget))
            pieces = &head->Pieces();
        else if (const auto jars = std::dynamic_pointer_cast<MGJarPlace>(widget))
            pieces = &jars->Pieces();
        for (int piece : seen->pieces)
            if (pieces && piece < pieces->Count())
                points.emplace_back(pieces->At(piece).node->Sprite().GetPosX(), pieces->At(piece).node->Sprite().GetPosY());
        return points;
    });
}

// Every round of a sequence game watched and repeated; the game closes.
inline Steps SequenceGameSolved(const std::string& game, const std::vector<int>& lengths)
{
    Steps steps;
    for (int length : lengths) {
        const auto seen = std::make_shared<SeenSequence>();
        steps.push_back(WatchSequence(game, length, seen));
        steps.push_back(RepeatSequence(game, seen));
    }
    steps.push_back(WaitUntil(game + " is solved", [game](PlayDriver&) {
        const std::shared_ptr<BaseMiniGame> widget = Game(game);
        return widget && widget->IsCompleted();
    }));
    steps.push_back(WaitForGameClosed(game));
    return steps;
}

inline std::shared_ptr<MGGoddessLake> GoddessLake()
{
    return std::dynamic_pointer_cast<MGGoddessLake>(PlayDriver::Widget("MGGoddessLake"));
}

// The lake's rounds turned as the solution says, each warrior once the beam
// before it has reached it.
inline Steps GoddessLakeSolved()
{
    Steps steps;
    const auto& solution = GoddessLakeSolution();
    for (int round = 0; round < int(solution.size()); ++round) {
        for (const LakeTurn& turn : solution[size_t(round)]) {
            const std::string name = turn.warrior;
            steps.push_back(WaitUntil(name + " shines", [name](PlayDriver&) {
                const auto lake = GoddessLake();
                if (!lake)
                    return false;
                for (const auto& warrior : lake->Warriors())
                    if (warrior->warrior->node->GetName() == name)
                        return warrior->lit;
                return false;
            }));
            const int clicks = std::abs(turn.clicks);
            steps.push_back(ClickInGame(name, "MGGoddessLake", [name, clicks] {
                std::vector<std::pair<float, float>> points;
                if (const auto lake = GoddessLake())
                    for (const auto& warrior : lake->Warriors())
                        if (warrior->warrior->node->GetName() == name)
                            points.assign(size_t(clicks), {warrior->warrior->node->Sprite().GetPosX(),
                                                           warrior->warrior->node->Sprite().GetPosY()});
                return points;
            }, turn.clicks < 0));
        }
        // The round is solved once the last beam has turned; the next begins
        // after the round delay.
        steps.push_back(WaitUntil("the next round", [round](PlayDriver&) {
            const auto lake = GoddessLake();
            return lake && (lake->IsCompleted() || lake->CurrentRound() > round);
        }, 400));
    }
    steps.push_back(WaitUntil("the lake is solved", [](PlayDriver&) { return GoddessLake() && GoddessLake()->IsCompleted(); }));
    steps.push_back(WaitForGameClosed("MGGoddessLake"));
    return steps;
}

inline Steps ClockworkToShrine()
{
    return {ClickNode("cw_shrine"), WaitForRoom("Shrine"), ExpectRoom("Shrine", 0)};
}

// The three games solved, each object clicked again saying only a line; a
// flame for every round stands lit.
inline Steps ShrineSolved()
{
    return Join({
        ClockworkToShrine(),
        OpenGame("sh_head", "MGGodsHead"),
        SequenceGameSolved("MGGodsHead", {3, 4}),
        SolvedGameStaysShut("sh_head", "MGGodsHead", "sh_head_say_solved"),
        OpenGame("sh_jars", "MGJarPlace"),
        SequenceGameSolved("MGJarPlace", {3, 3, 4, 5}),
        SolvedGameStaysShut("sh_jars", "MGJarPlace", "sh_jars_say_solved"),
        OpenGame("sh_lake", "MGGoddessLake"),
        GoddessLakeSolved(),
        SolvedGameStaysShut("sh_lake", "MGGoddessLake", "sh_lake_say_solved"),
        {Expect("a flame for every round", [](PlayDriver& play) {
             for (const char* flame : {"t_sh_flame_head1", "t_sh_flame_head2", "t_sh_flame_jar1", "t_sh_flame_jar2",
                                       "t_sh_flame_jar3", "t_sh_flame_jar4", "t_sh_flame_lake1", "t_sh_flame_lake2",
                                       "t_sh_flame_lake3"})
                 play.Expect(RoomNode(flame) && RoomNode(flame)->IsShown(), std::string(flame) + " is dark");
         })},
    });
}

inline Steps ShrineToClockwork()
{
    return {ClickNode("sh_door"), WaitForRoom("Clockwork")};
}

}  // namespace sample_play
