#pragma once
#include "minigames/SequenceGame.h"

#include <string>
#include <vector>

// A stone head shows a sequence of animals, each lighting up with its own
// sound, from the last of the sequence to the first; the player presses them
// in that order. Two rounds, each solved one starting the counter
// "MGGodsHeadType<type>Round<round>" ("MGGodsHeadType<type>Init" when the
// game opens). The game type (the counter "MGGodsHeadGameType", else the
// setting) picks the set of eight animals: 0 the small creatures, 1 the
// larger animals.
class MGGodsHead : public SequenceGame {
public:
    static constexpr int kSets = 2;
    static constexpr int kSetSize = 8;

    MGGodsHead(const MiniGameServices& services, std::string mapFile);

    int GameType() const { return gameType_; }

private:
    void Load() override;
    std::vector<int> DrawRound() override;
    std::string RoundCounter(int round) const override;
    // The pieces fade with the frame too.
    void PassFade(int transparency) override;
    void MakeItem(const std::string& name);

    int gameType_ = 0;
    // By animal number (its place in the list of all animals): its piece,
    // -1 for an animal the map lacks.
    std::vector<int> animalPieces_;
};
