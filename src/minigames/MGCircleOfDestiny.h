#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/CircleOfDestinyRules.h"
#include "minigames/HoverPiece.h"
#include "scene/LMap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MGPuzzleItem;

// Two concentric word circles turned in steps by the left (+) and right (-)
// buttons. When both show the same word under the marker and it names a
// button not yet lit, the slider lights; pressing that half lights it. A face
// lights when pressed after both its halves; four lit faces solve the game.
class MGCircleOfDestiny : public BaseMiniGame {
public:
    static constexpr const char* kGame = "MGCircleOfDestiny";

    MGCircleOfDestiny(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Reset() override;

    // For tests: the pieces by node name, the circles' words and the slider.
    const std::map<std::string, std::shared_ptr<MGPuzzleItem>>& Pieces() const { return pieces_; }
    const std::shared_ptr<MGPuzzleItem>& Slider() const { return slider_; }
    const std::string& SliderWord() const { return buttons_.sliderWord; }
    int RotateAngle() const { return rotateAngle_; }
    int ShownWord(int circle) const;

private:
    // False (logged) when the circles or the slider are missing.
    bool Load();
    void CopySliderEye();
    void AddButton(const std::string& name, int kind);
    void Press(const std::string& name);
    void CheckSlider();
    void SetEyeRunning(bool running);

    LMap map_;
    bool playable_ = false;
    std::map<std::string, std::shared_ptr<MGPuzzleItem>> pieces_;
    HoverPiece hovered_;
    int rotateAngle_ = 0;
    std::shared_ptr<MGPuzzleItem> circle1_;
    std::shared_ptr<MGPuzzleItem> circle2_;
    std::shared_ptr<MGPuzzleItem> slider_;
    LMapNode* sliderEye_ = nullptr;
    ostrel::destiny::Buttons buttons_;
    std::vector<std::string> words1_;
    std::vector<std::string> words2_;
};
