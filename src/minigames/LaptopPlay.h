#pragma once
#include "minigames/MiniGamePlayHost.h"
#include "scene/LMap.h"

#include <string>
#include <vector>

namespace ostrel {

// The goldminer laptop's play over its map: a slider over the field follows
// the mouse, a click drops the hook on its line, the first symbol the hook
// touches is pulled up, and a symbol of the password row marks its slot.
// Four reels stream copies of the symbols sideways. Main thread only.
class LaptopPlay {
public:
    static constexpr const char* kGameName = "MGGoldminerLaptop";
    static constexpr int kReelCount = 4;

    struct Reel {
        float y = 0.0f;
        float speed = 100.0f;     // pixels per second; above 0 moves right
        float spawnDelay = 0.0f;  // seconds; the first item comes at once
        float elapsed = 0.0f;
        std::vector<LMapNode*> items;
    };

    explicit LaptopPlay(const MiniGamePlaySetup& setup);
    ~LaptopPlay();
    LaptopPlay(const LaptopPlay&) = delete;
    LaptopPlay& operator=(const LaptopPlay&) = delete;

    // Loads the map and the settings. A map without reels, templates or one
    // of the named nodes cannot be played: logged, and the play stays idle
    // (the frame's skip and menu still work).
    void Load(const std::string& mapFile);
    // After Load, when the game opens (the generator seeded): the password
    // row and the effects.
    void Show();
    // One frame with the mouse at the logical point.
    void Update(int mouseX, int mouseY);
    // While the window fades.
    void Fade(int alpha);
    // Forgets everything Load and play made, the catch under way included.
    void Reset();

    bool IsPlayable() const { return playable_; }
    const LMap& Map() const { return map_; }
    const std::vector<Reel>& Reels() const { return reels_; }
    const std::vector<LMapNode*>& PasswordRow() const { return password_; }
    const std::vector<bool>& Marked() const { return marked_; }
    const LMapNode* Hook() const { return hook_; }
    const LMapNode* Slider() const { return slider_; }
    const LMapNode* Caught() const { return caught_; }
    bool IsDropping() const { return dropping_; }
    bool IsRising() const { return rising_; }
    float FieldLeft() const { return fieldLeft_; }
    float FieldRight() const { return fieldRight_; }

private:
    struct Settings {
        int targetCount = 7;
        float dropSpeed = 750.0f;
        float dragSpeed = 500.0f;
        float sliderSpeed = 10.0f;
        int respawnMinMs = 1000;
        int respawnMaxMs = 3000;
        int targetPercent = 75;
    };

    void ReadSettings();
    void MakePasswordRow();
    void MoveSlider(float x);
    void LayOutLine(float hookY);
    bool CatchTest();
    void BringUp();
    void StepReels(float seconds);
    void Spawn(Reel& reel);
    float LowestReelY() const;

    MiniGamePlaySetup setup_;
    LMap map_;
    bool playable_ = false;
    Settings settings_;
    std::vector<LMapNode*> templates_;
    std::vector<LMapNode*> password_;
    std::vector<bool> marked_;
    std::vector<Reel> reels_;
    float fieldLeft_ = 0.0f;
    float fieldRight_ = 0.0f;
    LMapNode* field_ = nullptr;
    LMapNode* slider_ = nullptr;
    LMapNode* sliderReel_ = nullptr;
    LMapNode* hook_ = nullptr;
    LMapNode* line_ = nullptr;
    LMapNode* passwordNode_ = nullptr;
    LMapNode* movementEffect_ = nullptr;
    LMapNode* caught_ = nullptr;
    bool dropping_ = false;
    bool rising_ = false;
    float hookY_ = 0.0f;
};

}  // namespace ostrel
