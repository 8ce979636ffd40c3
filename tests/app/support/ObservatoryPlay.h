#pragma once
// The observatory above the Belfry played through: each instrument's game
// opened by a click and solved by mouse as a player would, reading where
// its pieces are from the game; the game's "Complete" list lights a lamp.
#include "app/support/MiniGamePlay.h"

#include "core/VarDatabase.h"
#include "minigames/CircleOfDestinyRules.h"
#include "minigames/MGAboveTheMarsh.h"
#include "minigames/MGCircleOfDestiny.h"
#include "minigames/MGIncaMath.h"
#include "minigames/MGKnots.h"
#include "minigames/MGNightCanyon.h"
#include "minigames/support/NightCanyonMoves.h"
#include "ui/MGPuzzleItem.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace sample_play {

template <class Game>
std::shared_ptr<Game> GameAs(const char* name)
{
    return std::dynamic_pointer_cast<Game>(PlayDriver::Widget(name));
}

// A click of the button on a game's logical point, `offset` frames on.
inline void ClickGame(PlayDriver& play, const WidgetBase& game, float x, float y, int offset = 0,
                      int button = IND_MBUTTON_LEFT)
{
    const auto [wx, wy] = GamePoint(game, x, y);
    play.QueueInput(offset, {InputEvent::Type::MouseMove, 0, wx, wy});
    play.QueueInput(offset + 2, {InputEvent::Type::ButtonDown, button});
    play.QueueInput(offset + 3, {InputEvent::Type::ButtonUp, button});
}

// Button down on one logical point, ten moves to another, button up there.
inline void DragGame(PlayDriver& play, const WidgetBase& game, float fromX, float fromY, float toX, float toY)
{
    const auto [ax, ay] = GamePoint(game, fromX, fromY);
    const auto [bx, by] = GamePoint(game, toX, toY);
    play.QueueInput(0, {InputEvent::Type::MouseMove, 0, ax, ay});
    play.QueueInput(2, {InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
    for (int step = 1; step <= 10; ++step)
        play.QueueInput(2 + step, {InputEvent::Type::MouseMove, 0, ax + (bx - ax) * step / 10, ay + (by - ay) * step / 10});
    play.QueueInput(13, {InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
}

// Clicks again and again (`act` each time its input is delivered) until `done`.
inline Step PlayUntil(std::string what, std::function<void(PlayDriver&)> act, Check done, int frameLimit)
{
    Step step{std::move(what), std::move(act), std::move(done), frameLimit};
    step.repeat = true;
    return step;
}

// The instrument opens its game; the game is played until solved, reports
// to the room and closes; the instrument is then "solved", and clicked again
// only says a line.
inline Steps PlayInstrument(const std::string& node, const char* game, Steps solve)
{
    return Join({
        OpenGame(node, game),
        {Wait(1600)},
        solve,
        {WaitForGameClosed(game), ExpectClickState(node, "solved"), Wait(500)},
        SolvedGameStaysShut(node, game, node + "_say_solved"),
    });
}

// A half or face of the circle of destiny pressed until it lights.
inline Step PressDestinyButton(const std::string& button)
{
    const char* const name = MGCircleOfDestiny::kGame;
    return PlayUntil(
        "press " + button,
        [name, button](PlayDriver& play) {
            const auto game = GameAs<MGCircleOfDestiny>(name);
            const auto& piece = game->Pieces().at(button);
            ClickGame(play, *game, piece->homeX, piece->homeY);
        },
        [name, button](PlayDriver&) { return GameAs<MGCircleOfDestiny>(name)->Pieces().at(button)->lit; }, 40);
}

// Both circles turned to the half's sign, the half pressed; then the face.
inline Steps CircleOfDestinySolved()
{
    using namespace ostrel::destiny;
    const char* const name = MGCircleOfDestiny::kGame;
    const auto words = [](int circle) {
        return SplitCode(VarDatabase::Instance()->GetText(
            circle == 1 ? "MGCircleOfDestinyCircle1Code" : "MGCircleOfDestinyCircle2Code", ""));
    };
    Steps steps;
    for (const char* face : {"CD_Angry", "CD_Shaman", "CD_Sleep", "CD_Loud"}) {
        for (int half = 1; half <= 2; ++half) {
            const std::string word = HalfName(face, half);
            const auto target = [word, words](int circle) {
                const auto list = words(circle);
                return int(std::find(list.begin(), list.end(), word) - list.begin());
            };
            steps.push_back(PlayUntil(
                "turn the circles to " + word,
                [name, target](PlayDriver& play) {
                    const auto game = GameAs<MGCircleOfDestiny>(name);
                    if (game && game->ShownWord(1) != target(1))
                        ClickGame(play, *game, 512, 523);
                    else if (game)
                        ClickGame(play, *game, 512, 330);
                },
                [name, target](PlayDriver&) {
                    const auto game = GameAs<MGCircleOfDestiny>(name);
                    return game && game->ShownWord(1) == target(1) && game->ShownWord(2) == target(2);
                },
                200));
            steps.push_back(PressDestinyButton(word));
        }
        steps.push_back(PressDestinyButton(face));
    }
    return steps;
}

// The pairs in turn: both cards clicked, then the pause; every few pairs the
// cards left glide to new places, so each click reads where its card rests.
inline Steps AboveTheMarshSolved()
{
    const char* const name = MGAboveTheMarsh::kGame;
    Steps steps;
    for (int pair = 0; pair < 6; ++pair) {
        // Not repeated: a click during the pause would turn the pair back.
        steps.push_back(Step{
            "find pair " + std::to_string(pair + 1),
            [name, pair](PlayDriver& play) {
                const auto game = GameAs<MGAboveTheMarsh>(name);
                const MGPuzzleItem& a = *game->Cards()[2 * pair];
                const MGPuzzleItem& b = *game->Cards()[2 * pair + 1];
                ClickGame(play, *game, a.targetX, a.targetY);
                ClickGame(play, *game, b.targetX, b.targetY, 4);
            },
            [name, pair](PlayDriver&) { return !GameAs<MGAboveTheMarsh>(name)->Cards()[2 * pair]->enabled; }, 120});
        steps.push_back(Wait(1500));
    }
    return steps;
}

// The stage's line clicked up to its answer, the stage button to the next.
inline Steps IncaMathSolved()
{
    const char* const name = MGIncaMath::kGame;
    return {PlayUntil(
        "turn each line to its answer",
        [name](PlayDriver& play) {
            const auto game = GameAs<MGIncaMath>(name);
            for (int stage = 0; stage < 3; ++stage) {
                if (game->Lock().positions[stage] == game->Codes().Answer(stage) - 1)
                    continue;
                const MGPuzzleItem& target = game->Lock().stage == stage ? *game->Line(stage) : *game->Button(true);
                return ClickGame(play, *game, target.homeX, target.homeY);
            }
        },
        [name](PlayDriver&) { return GameAs<MGIncaMath>(name)->IsCompleted(); }, 800)};
}

// Knots 1, 3, 5 dragged to an outer triangle, 0, 2, 4 inside it: no rope
// crosses another, and the last release solves the game.
inline Steps KnotsSolved()
{
    const char* const name = MGKnots::kGame;
    static const float places[6][2] = {{420, 380}, {512, 160}, {600, 380}, {800, 600}, {512, 520}, {224, 600}};
    Steps steps;
    for (int knot : {3, 1, 0, 2, 4, 5}) {
        steps.push_back(Step{"drag knot " + std::to_string(knot),
                             [name, knot](PlayDriver& play) {
                                 const auto game = GameAs<MGKnots>(name);
                                 const IND_Entity2d& sprite = game->Knots()[knot]->node->Sprite();
                                 DragGame(play, *game, sprite.GetPosX(), sprite.GetPosY(), places[knot][0], places[knot][1]);
                             },
                             [](PlayDriver& play) { return play.FramesInStep() > 16; }, 40});
    }
    steps.push_back(WaitUntil("the ropes are free", [name](PlayDriver&) { return GameAs<MGKnots>(name)->IsCompleted(); }, 10));
    return steps;
}

// Each loose star dragged to a free place of its size.
inline Steps NightCanyonSolved()
{
    const char* const name = MGNightCanyon::kGame;
    return {PlayUntil(
        "set every star in its place",
        [name](PlayDriver& play) {
            const auto game = GameAs<MGNightCanyon>(name);
            if (const std::optional<StarMove> move = NextStarMove(*game))
                DragGame(play, *game, move->fromX, move->fromY, move->toX, move->toY);
        },
        [name](PlayDriver&) { return GameAs<MGNightCanyon>(name)->IsCompleted(); }, 600)};
}

// Up the Belfry's ladder: a hint asked on the medal in the bar; the five
// games, a lamp lit for each; back down.
inline Steps Observatory()
{
    return Join({
        {ClickNode("bf_skyladder"), WaitForRoom("Observatory"), ExpectRoom("Observatory", 0)},
        // The medal from the Study's chess box, asked about here.
        HintOnItem("st_medal", "st_medal_say_hint"),
        PlayInstrument("ob_dial", MGCircleOfDestiny::kGame, CircleOfDestinySolved()),
        PlayInstrument("ob_cards", MGAboveTheMarsh::kGame, AboveTheMarshSolved()),
        PlayInstrument("ob_tablet", MGIncaMath::kGame, IncaMathSolved()),
        PlayInstrument("ob_ropes", MGKnots::kGame, KnotsSolved()),
        PlayInstrument("ob_telescope", MGNightCanyon::kGame, NightCanyonSolved()),
        {Expect("every lamp is lit",
                [](PlayDriver& play) {
                    for (int lamp = 1; lamp <= 5; ++lamp) {
                        const LMapNode* node = RoomNode("t_ob_lamp_" + std::to_string(lamp));
                        play.Expect(node && node->IsShown(), "lamp " + std::to_string(lamp) + " is dark");
                    }
                }),
         ClickNode("ob_stairs"), WaitForRoom("Belfry")},
    });
}

// After the ending, from the Workshop: up through the Attic and the Belfry
// to the Observatory, its games played, back down into the Belfry. (Played
// last, so the frames before the ending stay as they were.)
inline Steps UpToTheObservatory()
{
    return Join({
        {ClickNode("ws_hatch"), WaitForRoom("Attic"), ExpectSaid("at_say_enter_done"), ClickNode("at_ladder"),
         WaitForRoom("Belfry")},
        Observatory(),
    });
}

}  // namespace sample_play
