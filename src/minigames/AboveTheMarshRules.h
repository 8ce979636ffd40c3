#pragma once
#include <optional>
#include <string>
#include <vector>

// The rules of the memory cards above the marsh without their pictures:
// pair numbers from card names, the turns of a click, the pair pause and the
// remix count.
namespace ostrel::marsh {


// The pair number of a card: the decimal value of the last two characters of
// its node's name (as atoi reads them). None for a name too short to have
// two, which cannot pair with anything.
std::optional<int> CardKind(const std::string& nodeName);

// Alpha change per second of a card that vanishes or comes back.
float HideRate(int hideTimeMs);

struct Card {
    int kind = 0;
    bool faceUp = false;
    bool inPlay = true;
};

// What a click or a comparison did, for the game to show: cards turned up or
// down, cards that vanish, and whether the others change places.
struct Turns {
    std::vector<int> faceUp;
    std::vector<int> faceDown;
    std::vector<int> vanished;
    bool remix = false;
};

// The cards and the two remembered clicks. The pair pause is a flag here; the
// game keeps the pause's timer and asks Compare once the flip delay has
// passed.
class Pairs {
public:
    Pairs(std::vector<Card> cards, int mixInterval);

    // A left click on a card: out-of-play cards ignore it. The card turns;
    // a click during the pause first turns both waiting cards face down.
    Turns Click(int card);
    // The end of the pause: a match vanishes (and may remix), a mismatch
    // turns face down and stays remembered. Nothing outside a pause.
    Turns Compare();

    bool Pausing() const { return pausing_; }
    bool Solved() const;
    const std::vector<Card>& Cards() const { return cards_; }
    int Matches() const { return matches_; }

private:
    void Turn(int card, bool faceUp, Turns& turns);

    std::vector<Card> cards_;
    int mixInterval_;
    int last_ = -1;
    int previous_ = -1;
    int matches_ = 0;
    bool pausing_ = false;
};

}  // namespace ostrel::marsh
