/*
 * Tracks a memory-card game as plain state and reports each change through a Turns value. Click
 * remembers the last two cards and starts the pause; Compare ends it and settles the pair.
 */
#include "minigames/AboveTheMarshRules.h"

#include <cstdlib>

namespace ostrel::marsh {

std::optional<int> CardKind(const std::string& nodeName)
{
    if (nodeName.size() < 2)
        return std::nullopt;
    // "card_07" gives 7; two characters without a leading number give 0.
    return std::atoi(nodeName.substr(nodeName.size() - 2).c_str());
}

float HideRate(int hideTimeMs)
{
    // 500 ms gives 2.0, a full fade in half a second.
    return 1000.0f / static_cast<float>(hideTimeMs);
}

Pairs::Pairs(std::vector<Card> cards, int mixInterval) : cards_(std::move(cards)), mixInterval_(mixInterval) {}

void Pairs::Turn(int card, bool faceUp, Turns& turns)
{
    cards_[card].faceUp = faceUp;
    (faceUp ? turns.faceUp : turns.faceDown).push_back(card);
}

Turns Pairs::Click(int card)
{
    Turns turns;
    if (card < 0 || card >= int(cards_.size()) || !cards_[card].inPlay)
        return turns;
    Turn(card, !cards_[card].faceUp, turns);
    if (pausing_) {
        // Even a pair that would have matched goes face down.
        pausing_ = false;
        if (previous_ >= 0)
            Turn(previous_, false, turns);
        if (last_ >= 0)
            Turn(last_, false, turns);
    }
    // With 3 and 4 waiting, clicking 5 turns both down, so no new pause starts here; clicking 6
    // next pairs it with 5.
    if (last_ >= 0 && last_ != card && cards_[last_].faceUp)
        pausing_ = true;
    previous_ = last_;
    last_ = card;
    return turns;
}

Turns Pairs::Compare()
{
    Turns turns;
    if (!pausing_ || previous_ < 0 || last_ < 0)
        return turns;
    pausing_ = false;
    if (cards_[previous_].kind != cards_[last_].kind) {
        Turn(previous_, false, turns);
        Turn(last_, false, turns);
        return turns;
    }
    for (int card : {previous_, last_}) {
        cards_[card].inPlay = false;
        cards_[card].faceUp = true;
        turns.vanished.push_back(card);
    }
    previous_ = last_ = -1;
    ++matches_;
    // With an interval of 3, the third match asks for a remix and counting restarts; zero or less
    // never remixes.
    if (mixInterval_ > 0 && matches_ >= mixInterval_) {
        turns.remix = true;
        matches_ = 0;
    }
    return turns;
}

bool Pairs::Solved() const
{
    for (const auto& card : cards_) {
        if (card.inPlay)
            return false;
    }
    return true;
}

}  // namespace ostrel::marsh
