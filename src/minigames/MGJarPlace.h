#pragma once
#include "minigames/SequenceGame.h"

#include <string>
#include <vector>

// Four jars light up one after another, each with its own sound and a light
// that glows and fades; the player presses them in the order shown. Four
// rounds, each solved one starting the counter "MGJarPlaceRound<round>". A
// jar's piece `kind` is the index of its light, or -1 when it has none.
class MGJarPlace : public SequenceGame {
public:
    MGJarPlace(const MiniGameServices& services, std::string mapFile);

    // What a player sees besides the jars: their lights.
    const std::vector<LMapNode*>& Lights() const { return lights_; }

private:
    void Load() override;
    std::vector<int> DrawRound() override;
    std::string RoundCounter(int round) const override;
    // The jar's light glows at full and fades over the fade time.
    void OnPieceSounded(int jar) override;
    void UpdateMore() override;
    // A light shows no more than its level while the jars fade: unlit, none.
    void PassFade(int transparency) override;
    void ResetMore() override;
    void MakeJar(const std::string& name);

    std::vector<LMapNode*> lights_;
    std::vector<float> levels_;
    float fadeTime_ = 2000.0f;
};
