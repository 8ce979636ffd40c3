#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/SequenceMemory.h"
#include "minigames/SequencePieces.h"
#include "scene/LMap.h"

#include <string>
#include <vector>

// A stone head shows a sequence of animals, each lighting up with its own
// sound, from the last of the sequence to the first; the player presses them
// in that order. Two rounds; each solved round starts the counter
// "MGGodsHeadType<type>Round<round>", and a wrong press runs the room's
// "MGGodsHeadError" list and shows the same sequence again. The game type
// (the counter "MGGodsHeadGameType", else the setting) picks the set of
// eight animals: 0 the small creatures, 1 the larger animals.
class MGGodsHead : public BaseMiniGame {
public:
    static constexpr int kSets = 2;
    static constexpr int kSetSize = 8;

    MGGodsHead(const MiniGameServices& services, std::string mapFile);
    // Removes the game's two named timers.
    ~MGGodsHead() override;

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    // Every animal glows and is locked; the rounds not played start their
    // counters in order (a skip reaches here too).
    void Complete() override;
    void Reset() override;

    // What a player sees: the animals and the one under the mouse.
    const SequencePieces& Pieces() const { return pieces_; }
    int GameType() const { return gameType_; }
    int RoundsDone() const { return round_; }

private:
    void Load();
    void MakeItem(const std::string& name);
    void NewSequence();
    void OnItemFlip(int piece);
    void StartRoundCounter() const;

    LMap map_;
    SequencePieces pieces_;
    std::vector<std::string> sounds_;
    SequenceMemory memory_;
    SequenceMemory::Timing timing_;
    std::vector<int> codeLengths_;
    int gameType_ = 0;
    int round_ = 0;
    int rounds_ = 2;
};
