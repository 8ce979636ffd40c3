#pragma once
// The Cellar played through: down the Attic's low door, the three games
// solved by mouse (the fire drawing by strokes through its checkpoints, the
// laptop by catching the password's symbols, the labyrinth by dragging the
// stone through its corridors), each game's "Complete" list answering in the
// room, and up the stair again.
#include "app/support/MiniGamePlay.h"

#include "minigames/MGDrawing.h"
#include "minigames/MGGoldminer.h"
#include "minigames/MGWallLabirint.h"

#include <cmath>
#include <memory>

namespace sample_play {

template <class Game>
std::shared_ptr<Game> CellarGame(const std::string& name)
{
    return std::dynamic_pointer_cast<Game>(PlayDriver::Widget(name));
}

// After a game is solved: its list runs after the complete time, it closes;
// its thing clicked again only says a line.
inline Steps GameSolved(const std::string& name, const std::string& thing)
{
    return Join({
        {Expect(name + " is solved",
                [name](PlayDriver& play) { play.Expect(Game(name) && Game(name)->IsCompleted(), name + " is not solved"); }),
         WaitForGameClosed(name), ExpectClickState(thing, "solved")},
        SolvedGameStaysShut(thing, name, thing + "_say_solved"),
    });
}

// The example of the current symbol plays, then the brush may draw.
inline Step WaitForTheExample()
{
    auto seen = std::make_shared<bool>(false);
    return WaitUntil(
        "the example has played",
        [seen](PlayDriver&) {
            const auto game = CellarGame<MGDrawing>("MGDrawing");
            if (!game)
                return false;
            *seen = *seen || game->GetPlay().IsExampleRunning();
            return *seen && !game->GetPlay().IsExampleRunning();
        },
        400);
}

// Down on the first checkpoint, through every other one four pixels a
// frame, up on the last.
inline Step StrokeTheSymbol()
{
    return Step{"stroke the symbol through its checkpoints",
                [](PlayDriver& play) {
                    const auto game = CellarGame<MGDrawing>("MGDrawing");
                    if (!game || game->GetPlay().Checkpoints().empty())
                        return play.Fail("no symbol to stroke");
                    std::vector<std::pair<float, float>> points;
                    for (const LMapNode* point : game->GetPlay().Checkpoints())
                        points.push_back({point->Sprite().GetPosX(), point->Sprite().GetPosY()});
                    const auto [x0, y0] = GamePoint(*game, points[0].first, points[0].second);
                    play.QueueInput(0, {InputEvent::Type::MouseMove, 0, x0, y0});
                    play.QueueInput(2, {InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
                    int frame = 3;
                    for (std::size_t k = 1; k < points.size(); ++k) {
                        const auto [ax, ay] = points[k - 1];
                        const auto [bx, by] = points[k];
                        const int steps = std::max(1, int(std::hypot(bx - ax, by - ay) / 4));
                        for (int i = 1; i <= steps; ++i) {
                            const auto [x, y] = GamePoint(*game, ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps);
                            play.QueueInput(frame++, {InputEvent::Type::MouseMove, 0, x, y});
                        }
                    }
                    play.QueueInput(frame, {InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
                },
                nullptr};
}

inline Steps Drawing()
{
    Steps steps = OpenGame("ce_slate", "MGDrawing");
    for (int symbol = 0; symbol < 2; ++symbol) {
        steps.push_back(WaitForTheExample());
        steps.push_back(StrokeTheSymbol());
        steps.push_back(WaitUntil("the symbol burns", [symbol](PlayDriver&) {
            const auto game = CellarGame<MGDrawing>("MGDrawing");
            return game && game->GetPlay().IsLit(std::size_t(symbol));
        }));
    }
    return Join({steps, GameSolved("MGDrawing", "ce_slate")});
}

// The slider is held at this x; a wanted symbol of the top reel is caught
// by dropping the hook just before it passes under.
constexpr float kLaptopSliderX = 400.0f;

inline Steps Laptop()
{
    const Step holdSlider{"the slider follows the mouse",
                          [](PlayDriver& play) {
                              const auto game = CellarGame<MGGoldminer>("MGGoldminerLaptop");
                              if (!game)
                                  return play.Fail("no laptop");
                              const auto [x, y] = GamePoint(*game, kLaptopSliderX, 300.0f);
                              play.QueueInput(0, {InputEvent::Type::MouseMove, 0, x, y});
                          },
                          [](PlayDriver&) {
                              const auto game = CellarGame<MGGoldminer>("MGGoldminerLaptop");
                              return game && game->GetPlay().Slider()->Sprite().GetPosX() == kLaptopSliderX;
                          },
                          200};
    const Step catchAll{"catch the password's symbols from the top reel",
                        [](PlayDriver& play) {
                            const auto game = CellarGame<MGGoldminer>("MGGoldminerLaptop");
                            if (!game)
                                return;
                            const ostrel::LaptopPlay& laptop = game->GetPlay();
                            if (laptop.IsDropping() || laptop.IsRising() || laptop.Reels().empty())
                                return;
                            const ostrel::LaptopPlay::Reel& top = laptop.Reels().front();
                            // The hook meets the reel after its drop and the frame the click waits for.
                            const float hookY = laptop.Hook()->Sprite().GetPosY();
                            const float seconds = (top.y - hookY) / 750.0f + PlayDriver::kFrameMs / 1000.0f;
                            for (const LMapNode* item : top.items) {
                                bool wanted = false;
                                for (std::size_t k = 0; k < laptop.PasswordRow().size(); ++k)
                                    wanted = wanted || (!laptop.Marked()[k] &&
                                                        laptop.PasswordRow()[k]->GetName() == item->GetName());
                                const float arrives = item->Sprite().GetPosX() + top.speed * seconds;
                                if (wanted && std::fabs(arrives - kLaptopSliderX) <=
                                                  std::fabs(top.speed) * PlayDriver::kFrameMs / 2000.0f) {
                                    play.QueueInput(0, {InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
                                    play.QueueInput(0, {InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
                                    return;
                                }
                            }
                        },
                        [](PlayDriver&) {
                            const auto game = CellarGame<MGGoldminer>("MGGoldminerLaptop");
                            return game && game->IsCompleted();
                        },
                        4000, true};
    return Join({OpenGame("ce_laptop", "MGGoldminerLaptop"), {holdSlider, catchAll},
                 GameSolved("MGGoldminerLaptop", "ce_laptop")});
}

// Holds the mouse toward the point (against the leash that keeps the cursor
// near the stone) until the stone is there or the game is solved.
inline Step DragStoneTo(float x, float y)
{
    return Step{"drag the stone to " + std::to_string(int(x)) + "," + std::to_string(int(y)),
                [x, y](PlayDriver& play) {
                    const auto game = CellarGame<MGWallLabirint>("MGWallLabirint");
                    if (!game)
                        return;
                    const auto [wx, wy] = GamePoint(*game, x, y);
                    play.QueueInput(0, {InputEvent::Type::MouseMove, 0, wx, wy});
                },
                [x, y](PlayDriver& play) {
                    const auto game = CellarGame<MGWallLabirint>("MGWallLabirint");
                    if (!game || !game->GetPlay().Stone())
                        return false;
                    if (!game->GetPlay().IsDragging() && !game->IsCompleted())
                        play.Fail("the stone was let go");
                    const IND_Entity2d& stone = game->GetPlay().Stone()->Sprite();
                    return game->IsCompleted() || (std::fabs(stone.GetPosX() - x) <= 0.5f &&
                                                   std::fabs(stone.GetPosY() - y) <= 0.5f);
                },
                400, true};
}

inline Steps Labyrinth()
{
    const Step takeStone{"take the stone",
                         [](PlayDriver& play) {
                             const auto game = CellarGame<MGWallLabirint>("MGWallLabirint");
                             if (!game || !game->GetPlay().Stone())
                                 return play.Fail("no stone");
                             const IND_Entity2d& stone = game->GetPlay().Stone()->Sprite();
                             const auto [x, y] = GamePoint(*game, stone.GetPosX(), stone.GetPosY());
                             play.QueueInput(0, {InputEvent::Type::MouseMove, 0, x, y});
                             play.QueueInput(2, {InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
                         },
                         [](PlayDriver&) {
                             const auto game = CellarGame<MGWallLabirint>("MGWallLabirint");
                             return game && game->GetPlay().IsDragging();
                         }};
    const Step letGo{"let the stone go", [](PlayDriver& play) {
                         play.QueueInput(0, {InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
                     },
                     nullptr};
    return Join({OpenGame("ce_panel", "MGWallLabirint"),
                 {takeStone, DragStoneTo(824, 200),
                  DragStoneTo(824, 360), DragStoneTo(200, 360), DragStoneTo(200, 520), DragStoneTo(824, 520), letGo},
                 GameSolved("MGWallLabirint", "ce_panel")});
}

// From the Attic down to the Cellar, its three games, and up again into
// the Attic, where the amber disc has been found already.
inline Steps CellarGames()
{
    return Join({
        {ClickNode("at_cellar_door"), WaitForRoom("Cellar"), ExpectRoom("Cellar", 0)},
        Drawing(),
        Laptop(),
        Labyrinth(),
        {Wait(1000), ClickNode("ce_stair"), WaitForRoom("Attic"), ExpectSaid("at_say_enter_disc")},
    });
}

}  // namespace sample_play
