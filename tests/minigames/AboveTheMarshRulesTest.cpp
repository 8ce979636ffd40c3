// The memory cards' rules as tables: pair numbers from names, the pair pause,
// a click during it and the remix count.
#include "minigames/AboveTheMarshRules.h"
#include "minigames/MiniGameSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrel::marsh;

// The last two characters are read as a decimal number, so "07" is 7 and whatever stands before
// them does not matter. A name shorter than two characters gives nullopt.
TEST(AboveTheMarshRules, CardKindFromTheLastTwoCharacters)
{
    EXPECT_EQ(CardKind("AM_Symbol_07"), 7);
    EXPECT_EQ(CardKind("AM_Symbol_b12"), 12);
    EXPECT_EQ(CardKind("12"), 12);
    // Too short to hold a pair number: no card, not a read past the name.
    EXPECT_EQ(CardKind("7"), std::nullopt);
    EXPECT_EQ(CardKind(""), std::nullopt);
}

// The rate is 1000 divided by the hide time in milliseconds, so 500 ms gives 2.0. The setting's
// rule has to refuse 0 and negative times before they reach that division.
TEST(AboveTheMarshRules, HideTimeGivesTheFadeRate)
{
    EXPECT_FLOAT_EQ(HideRate(500), 2.0f);
    EXPECT_FLOAT_EQ(HideRate(1000), 1.0f);
    const SettingRule& hideTime = GameSettings("MGAboveTheMarsh").Rule("MGAboveTheMarshHideTime");
    EXPECT_FALSE(hideTime.Allows(0));  // 1000 / 0
    EXPECT_FALSE(hideTime.Allows(-5));
    EXPECT_TRUE(hideTime.Allows(1));
}

// Cards 0/1 pair 1, 2/3 pair 2, 4/5 pair 3 ...
std::vector<Card> Deck(int pairs)
{
    // Pair p takes indices 2(p - 1) and 2(p - 1) + 1. The tests below rely on this layout to know
    // which clicks match.
    std::vector<Card> cards;
    for (int p = 1; p <= pairs; ++p) {
        cards.push_back({p});
        cards.push_back({p});
    }
    return cards;
}

TEST(AboveTheMarshRules, ClicksAndThePairPause)
{
    // Each case is a list of clicks and comparisons. The pause is checked after every step, the
    // faces and the match count only at the end. CompareNow ignores its card number.
    enum Action { ClickCard, CompareNow };
    struct Step {
        Action action;
        int card;
        bool pausingAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> faceUp;  // at the end, cards 0..3
        int matches;
    } const cases[] = {
        {"a pair matches after the pause",
         {{ClickCard, 0, false}, {ClickCard, 1, true}, {CompareNow, 0, false}},
         {true, true, false, false}, 1},
        {"a mismatch turns back",
         {{ClickCard, 0, false}, {ClickCard, 2, true}, {CompareNow, 0, false}},
         {false, false, false, false}, 0},
        {"the same card twice never pauses",
         {{ClickCard, 0, false}, {ClickCard, 0, false}}, {false, false, false, false}, 0},
        {"a click during the pause turns the waiting pair down, even a match",
         {{ClickCard, 0, false}, {ClickCard, 1, true}, {ClickCard, 2, false}, {CompareNow, 0, false}},
         {false, false, true, false}, 0},
        {"after a mismatch the next click does not pause, the one after does",
         {{ClickCard, 0, false}, {ClickCard, 2, true}, {CompareNow, 0, false},
          {ClickCard, 3, false}, {ClickCard, 2, true}, {CompareNow, 0, false}},
         {false, false, true, true}, 1},
        {"compare outside a pause does nothing",
         {{ClickCard, 0, false}, {CompareNow, 0, false}}, {true, false, false, false}, 0},
    };
    for (const auto& c : cases) {
        // Two pairs with a remix interval of 5: two matches at most, so no remix can occur in
        // these cases.
        Pairs pairs(Deck(2), 5);
        for (const auto& step : c.steps) {
            if (step.action == ClickCard)
                pairs.Click(step.card);
            else
                pairs.Compare();
            EXPECT_EQ(pairs.Pausing(), step.pausingAfter) << c.name;
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pairs.Cards()[i].faceUp, c.faceUp[i]) << c.name << ": card " << i;
        EXPECT_EQ(pairs.Matches(), c.matches) << c.name;
    }
}

TEST(AboveTheMarshRules, MatchedCardsLeavePlayAndIgnoreClicks)
{
    Pairs pairs(Deck(1), 5);
    pairs.Click(0);
    pairs.Click(1);
    // Compare stands in for the end of the pause, which lets the rules be tested without a clock.
    const Turns turns = pairs.Compare();
    EXPECT_EQ(turns.vanished, (std::vector<int>{0, 1}));
    // The deck holds one pair, so a single match solves it.
    EXPECT_TRUE(pairs.Solved());
    // A click on a card out of play reports nothing to turn down and changes nothing.
    EXPECT_TRUE(pairs.Click(0).faceDown.empty());
    EXPECT_FALSE(pairs.Cards()[0].inPlay);
}

TEST(AboveTheMarshRules, RemixEveryIntervalMatches)
{
    struct Case {
        int interval;
        // With 11 matches, interval 5 remixes at 5 and 10, and interval 3 at 3, 6 and 9. Zero or a
        // negative interval means no remix at all, so it must never be used as a divisor. Interval
        // 1 remixes at every match, even the last one, which solves the deck.
        std::vector<int> remixAt;  // the matches (1-based) that remix
    } const cases[] = {{5, {5, 10}}, {3, {3, 6, 9}}, {0, {}}, {-1, {}}, {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
    for (const auto& c : cases) {
        Pairs pairs(Deck(11), c.interval);
        std::vector<int> remixAt;
        for (int p = 0; p < 11; ++p) {
            // Cards 2p and 2p + 1 are a pair, so every Compare is a match and p + 1 is its number
            // counted from 1.
            pairs.Click(2 * p);
            pairs.Click(2 * p + 1);
            if (pairs.Compare().remix)
                remixAt.push_back(p + 1);
        }
        EXPECT_EQ(remixAt, c.remixAt) << "interval " << c.interval;
        // Remixing must not stop the deck from being solved, whatever the interval.
        EXPECT_TRUE(pairs.Solved());
    }
}

}  // namespace
