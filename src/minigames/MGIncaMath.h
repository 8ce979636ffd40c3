#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/IncaMathRules.h"
#include "scene/LMap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class MGPuzzleItem;

// An arithmetic lock of three stages (+, -, x): two complete equations and a
// third without its result are shown in digit pictures, and the stage's
// number line is turned to the missing result (left click up, right click
// down, wrapping). Arrow buttons switch the stage; a coloured stone marks it.
// The lock opens when all three lines show their results.
class MGIncaMath : public BaseMiniGame {
public:
    static constexpr const char* kGame = "MGIncaMath";

    MGIncaMath(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    // The lines stop on the rows they show; then the frame's.
    void Complete() override;
    void Reset() override;

    // For tests.
    const ostrel::incamath::Codes& Codes() const { return codes_; }
    const ostrel::incamath::Lock& Lock() const { return lock_; }
    const std::shared_ptr<MGPuzzleItem>& Line(int stage) const { return lines_[stage]; }
    const std::shared_ptr<MGPuzzleItem>& Button(bool next) const { return next ? right_ : left_; }
    float RowY(int row) const { return r0_ + row * h_; }

private:
    bool Load();
    void ChangeStage(int stage);
    void ClickLine(int stage);
    void SetLineRegion(MGPuzzleItem& line, int top, int height);
    void PlaceLine(MGPuzzleItem& line, float y);

    LMap map_;
    bool playable_ = false;
    std::array<std::shared_ptr<MGPuzzleItem>, ostrel::incamath::kStages> lines_;
    std::shared_ptr<MGPuzzleItem> left_;
    std::shared_ptr<MGPuzzleItem> right_;
    // Lines and buttons in map order, for picking.
    std::vector<std::shared_ptr<MGPuzzleItem>> pieces_;
    std::shared_ptr<MGPuzzleItem> hover_;
    float h_ = 0.0f;
    float r0_ = 0.0f;
    ostrel::incamath::Codes codes_;
    ostrel::incamath::Lock lock_;
    std::vector<LMapNode*> digits_;
    std::array<std::vector<LMapNode*>, 3> slots_;
    std::vector<LMapNode*> stones_;
    bool restore_ = false;
    // This frame's left press: a line's flip steps it forward, else back.
    bool leftPress_ = false;
};
