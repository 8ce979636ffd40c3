#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/SequenceMemory.h"
#include "minigames/SequencePieces.h"
#include "scene/LMap.h"

#include <string>
#include <vector>

// Four jars light up one after another, each with its own sound and a light
// that glows and fades; the player presses them in the order shown. Four
// rounds, each solved one starting the counter "MGJarPlaceRound<round>"; a
// wrong press runs the room's "MGJarPlaceError" list and shows the same
// sequence again. A jar's piece `kind` is the index of its light, or -1
// when it has none.
class MGJarPlace : public BaseMiniGame {
public:
    MGJarPlace(const MiniGameServices& services, std::string mapFile);
    // Removes the game's two named timers.
    ~MGJarPlace() override;

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    // Every jar is locked; the rounds not played start their counters in order.
    void Complete() override;
    void Reset() override;

    // What a player sees: the jars and their lights.
    const SequencePieces& Pieces() const { return pieces_; }
    const std::vector<LMapNode*>& Lights() const { return lights_; }
    int RoundsDone() const { return round_; }

private:
    void Load();
    void MakeJar(const std::string& name);
    void NewSequence();
    void OnJarFlip(int jar);
    void LightUp(int jar);
    void FadeLights();

    LMap map_;
    SequencePieces pieces_;
    std::vector<std::string> sounds_;
    std::vector<LMapNode*> lights_;
    std::vector<float> levels_;
    SequenceMemory memory_;
    SequenceMemory::Timing timing_;
    std::vector<int> codeLengths_;
    float fadeTime_ = 2000.0f;
    int round_ = 0;
    int rounds_ = 4;
};
