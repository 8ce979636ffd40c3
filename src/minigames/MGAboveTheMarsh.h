#pragma once
#include "minigames/AboveTheMarshRules.h"
#include "minigames/BaseMiniGame.h"
#include "minigames/HoverPiece.h"
#include "scene/LMap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class IND_Timer;
class MGPuzzleItem;

// A memory game of symbol cards: a click turns a card; two face-up cards are
// compared after a pause; a pair spins and fades away, two different cards
// turn back. Every few matches the cards left change places. Solved when no
// card is left in play.
class MGAboveTheMarsh : public BaseMiniGame {
public:
    static constexpr const char* kGame = "MGAboveTheMarsh";
    static constexpr const char* kPairTimer = "MGAboveTheMarshTimerPairPause";

    MGAboveTheMarsh(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    // Every card shown and turned face up, out of play; then the frame's.
    void Complete() override;
    void Reset() override;

    // For tests: the cards in map order and the rules' state.
    const std::vector<std::shared_ptr<MGPuzzleItem>>& Cards() const { return cards_; }
    const ostrel::marsh::Pairs* Rules() const { return pairs_ ? &*pairs_ : nullptr; }

private:
    bool Load();
    void Shuffle();
    void Remix();
    void Apply(const ostrel::marsh::Turns& turns);
    void TurnUp(MGPuzzleItem& card);
    void TurnDown(MGPuzzleItem& card);
    void Vanish(MGPuzzleItem& card);
    // The pause's timer: started with the pause, stopped when it ends.
    void FollowPause(bool wasPausing);
    IND_Timer* PairTimer() const;

    LMap map_;
    std::vector<std::shared_ptr<MGPuzzleItem>> cards_;
    std::optional<ostrel::marsh::Pairs> pairs_;
    HoverPiece hover_;
    int flipDelay_ = 0;
    float hideRate_ = 0.0f;
    int mixInterval_ = 0;
};
