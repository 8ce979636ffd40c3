#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/KnotsRules.h"
#include "scene/LMap.h"

#include <memory>
#include <string>
#include <vector>

class MGPuzzleItem;

// An untangling puzzle: knots joined by ropes, each knot to the next two;
// the player drags knots, the ropes follow, and every rope that crosses
// another shows its crossed picture, with its knots. Solved when the mouse
// is let go while no two ropes cross.
class MGKnots : public BaseMiniGame {
public:
    static constexpr const char* kGame = "MGKnots";

    // A rope from one knot (its top) to another, by their places in the
    // order the knots were made.
    struct Rope {
        std::shared_ptr<MGPuzzleItem> rope;
        int from = 0;
        int to = 0;
    };

    MGKnots(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Reset() override;

    // For tests: knots in the order they were made, ropes in theirs.
    const std::vector<std::shared_ptr<MGPuzzleItem>>& Knots() const { return knots_; }
    const std::vector<Rope>& Ropes() const { return ropes_; }
    bool Crossing() const { return crossing_; }
    int Border() const { return border_; }

private:
    bool Load();
    void LayOut(const Rope& rope);
    void UpdateRopeState();
    ostrel::knots::Point Place(int knot) const;

    LMap map_;
    bool playable_ = false;
    std::vector<std::shared_ptr<MGPuzzleItem>> knots_;
    std::vector<Rope> ropes_;
    std::shared_ptr<MGPuzzleItem> selection_;
    bool dragging_ = false;
    int lastX_ = -1;
    int lastY_ = -1;
    bool crossing_ = false;
    int border_ = 0;
    int random_ = 0;
};
