// Above the marsh played by mouse on the sample game's map: pairs found after
// the pause, a click during it, the remix, and a hide time of 0.
#include "minigames/support/MiniGameSolutions.h"

#include "minigames/MGAboveTheMarsh.h"
#include "ui/MGPuzzleItem.h"

#include <string>

namespace {

constexpr const char* kMap = "resources\\maps\\games\\36-Above-the-marsh-mini.xml";

class AboveTheMarshGameTest : public SolvingFixture {
protected:
    // Settings a test changes are written before this call, so that they are in place when the
    // game is registered and opened.
    void Open()
    {
        game = Register<MGAboveTheMarsh>(MGAboveTheMarsh::kGame, kMap);
        FinishRegistry();
        OpenGame(MGAboveTheMarsh::kGame);
    }

    // Named through the base class because this overload hides the base's ClickCard.
    void ClickCard(int i) { SolvingFixture::ClickCard(*game, i); }
    bool FaceUp(int i) const { return !game->Cards()[i]->flipped; }

    std::shared_ptr<MGAboveTheMarsh> game;
};

TEST_F(AboveTheMarshGameTest, EveryPairFoundSolvesTheGameWithRemixes)
{
    settings_.SetVal("MGAboveTheMarshPairsSelectMix", 2);
    Open();
    const auto& cards = game->Cards();
    ASSERT_EQ(cards.size(), 12u);
    for (size_t i = 0; i < cards.size(); i += 2)
        ASSERT_EQ(cards[i]->kind, cards[i + 1]->kind) << "the map lists each pair's cards together";

    int remixes = 0;
    for (size_t i = 0; i < cards.size(); i += 2) {
        // Where each card is heading before the match; any difference afterwards means that this
        // match remixed the cards.
        std::vector<std::pair<float, float>> places;
        for (const auto& card : cards)
            places.emplace_back(card->targetX, card->targetY);
        ClickCard(int(i));
        ClickCard(int(i + 1));
        EXPECT_TRUE(game->Rules()->Pausing());
        // Long enough for the pause to end and the pair to be compared.
        RunFor(800);
        EXPECT_FALSE(cards[i]->enabled) << "matched cards leave play";
        bool moved = false;
        for (size_t c = 0; c < cards.size(); ++c)
            moved = moved || places[c] != std::make_pair(cards[c]->targetX, cards[c]->targetY);
        // A bool adds 0 or 1. With a mix setting of 2 and six pairs, matches 2, 4 and 6 give the 3
        // expected below.
        remixes += moved;
        RunFor(1500);  // the glide of a remix
    }
    EXPECT_EQ(remixes, 3) << "the second, fourth and sixth match remix";
    EXPECT_TRUE(game->IsCompleted());
    for (const auto& card : cards)
        EXPECT_FLOAT_EQ(card->alphaTarget, 1.0f) << "the vanished cards come back face up";
    RunFor(3200);
    EXPECT_EQ(RunsOf("MGAboveTheMarshComplete"), 1);
}

TEST_F(AboveTheMarshGameTest, ClickDuringThePauseTurnsTheWaitingPairDown)
{
    Open();
    ClickCard(0);
    ClickCard(1);
    ASSERT_TRUE(game->Rules()->Pausing());
    // The third click comes before the comparison, so cards 0 and 1 turn down although they are a
    // pair, and card 2 starts a new turn.
    ClickCard(2);
    EXPECT_FALSE(FaceUp(0));
    EXPECT_FALSE(FaceUp(1));
    EXPECT_TRUE(FaceUp(2));
    // Runs well past the pause to show that the interrupted comparison does not happen later.
    RunFor(1000);
    EXPECT_TRUE(game->Cards()[0]->enabled) << "the pair never matched";
    EXPECT_EQ(game->Rules()->Matches(), 0);
}

TEST_F(AboveTheMarshGameTest, HideTimeOfZeroFallsBackToItsDefault)
{
    settings_.SetVal("MGAboveTheMarshHideTime", 0);
    Open();
    // The refused value is named in the log, so a bad setting does not pass silently.
    EXPECT_NE(LogText().find("MGAboveTheMarshHideTime"), std::string::npos);
    ClickCard(0);
    ClickCard(1);
    RunFor(800);
    // A rate of 1.0 is what a hide time of 1000 ms gives.
    EXPECT_FLOAT_EQ(game->Cards()[0]->alphaRate, 1.0f);
}

}  // namespace
