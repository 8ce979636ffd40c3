#pragma once
// Steps every mini-game's play is made of: opening a game from the room,
// clicking its pieces where the player sees them, skipping it with the skip
// button, and waiting for it to close. A room's games are played in the
// room's own header (StudyPlay.h, ...), as tables of these steps.
#include "app/support/SampleGamePlay.h"

#include "minigames/BaseMiniGame.h"
#include "ui/HintButton.h"
#include "ui/WidgetDialogBox.h"

#include <memory>
#include <string>

namespace sample_play {

inline std::shared_ptr<BaseMiniGame> Game(const std::string& name)
{
    return std::dynamic_pointer_cast<BaseMiniGame>(PlayDriver::Widget(name));
}

// A point of a game's logical 1024 x 768 screen, in window pixels.
inline std::pair<int, int> GamePoint(const WidgetBase& game, float x, float y)
{
    const INDBoard* board = INDBoard::Instance();
    const float scale = game.GetScale() > 0.0f ? game.GetScale() : 1.0f;
    return {int(x * scale) + game.GetRect().x + board->GetViewportX(),
            int(y * scale) + game.GetRect().y + board->GetViewportY()};
}

// Clicks at a point of the game's screen (the right button when `right`),
// `count` times, 5 frames a click. The points come from `where` when the step
// begins, so they may depend on the game's random start.
inline Step ClickInGame(const std::string& what, const std::string& game,
                        std::function<std::vector<std::pair<float, float>>()> where, bool right = false)
{
    return Step{"click " + what + " in " + game, [game, where, right](PlayDriver& play) {
                    const std::shared_ptr<BaseMiniGame> widget = Game(game);
                    if (!widget || !widget->IsPlaying())
                        return play.Fail(game + " is not open to play");
                    const int button = right ? IND_MBUTTON_RIGHT : IND_MBUTTON_LEFT;
                    int frame = 0;
                    for (const auto& [x, y] : where()) {
                        const auto [wx, wy] = GamePoint(*widget, x, y);
                        // The mouse rests on the point before the press.
                        play.QueueInput(frame, {InputEvent::Type::MouseMove, 0, wx, wy});
                        play.QueueInput(frame + 2, {InputEvent::Type::ButtonDown, button});
                        play.QueueInput(frame + 3, {InputEvent::Type::ButtonUp, button});
                        frame += 5;
                    }
                },
                nullptr};
}

// The room's node opens the game; the game has faded in.
inline Steps OpenGame(const std::string& node, const std::string& game)
{
    return {ClickNode(node), WaitForWindow(game)};
}

// The game closes after its complete time and its "Complete" list has run.
inline Step WaitForGameClosed(const std::string& game)
{
    return WaitUntil(game + " has closed", [game](PlayDriver&) { return WindowGone(PlayDriver::Widget(game)); }, 400);
}

// The skip button, once it has recharged since the game opened, and Yes on
// the question: the game shows its solution and closes like a solved one.
inline Steps SkipGame(const std::string& game)
{
    const auto skipBox = [game] {
        const std::shared_ptr<BaseMiniGame> widget = Game(game);
        return std::shared_ptr<WidgetBase>(widget ? widget->GetSkipBox() : nullptr);
    };
    return {
        WaitUntil("the skip button of " + game + " has recharged",
                  [game](PlayDriver&) {
                      const std::shared_ptr<BaseMiniGame> widget = Game(game);
                      return widget && widget->GetSkipButton() && !widget->GetSkipButton()->IsRecharging();
                  },
                  800),
        ClickButton(game, "HintButton"),
        WaitUntil("the skip question is open", [skipBox](PlayDriver&) { return WindowShown(skipBox()); }),
        ClickButton("the skip question", skipBox, "ButtonYes"),
        Expect(game + " is solved", [game](PlayDriver& play) {
            play.Expect(Game(game) && Game(game)->IsCompleted(), game + " is not solved");
        }),
        WaitForGameClosed(game),
    };
}

// A solved game's object clicked again: the hero says the line and the game
// stays shut (a mini-game has no close button, so a solved game that opened
// again would keep the player until it was solved once more).
inline Steps SolvedGameStaysShut(const std::string& node, const std::string& game, const std::string& line)
{
    return {ClickNode(node), ExpectSaid(line), Wait(600), Expect(game + " stays shut", [game](PlayDriver& play) {
                play.Expect(WindowGone(Game(game)), game + " opened again");
            })};
}

}  // namespace sample_play
