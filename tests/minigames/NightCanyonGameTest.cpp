// The night canyon played by mouse on the sample game's map: every star
// dragged to a free place of its kind, the bridge growing, and maps without
// the moon or the bridge.
#include "support/MiniGameFixture.h"
#include "support/NightCanyonMoves.h"

#include "minigames/MGNightCanyon.h"
#include "minigames/NightCanyonRules.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

namespace {

using namespace ostrel::canyon;

constexpr const char* kMap = "resources\\maps\\games\\33-Night-canyon-mini.xml";

class NightCanyonGameTest : public MiniGameFixture {
protected:
    void Open(const std::string& map = kMap)
    {
        game = Register<MGNightCanyon>(MGNightCanyon::kGame, map);
        FinishRegistry();
        OpenGame(MGNightCanyon::kGame);
    }

    // Drags a star still loose to the first free place of its kind.
    bool PlaceOne()
    {
        const std::optional<StarMove> move = NextStarMove(*game);
        if (move)
            Drag(int(move->fromX), int(move->fromY), int(move->toX), int(move->toY));
        return move.has_value();
    }

    std::shared_ptr<MGNightCanyon> game;
};

TEST_F(NightCanyonGameTest, EveryStarPlacedSolvesTheGame)
{
    Open();
    const auto& stars = game->Stars();
    ASSERT_EQ(stars.size(), 9u);
    for (const auto& star : stars) {
        const IND_Entity2d& sprite = star->node->Sprite();
        EXPECT_GE(sprite.GetPosX(), 200);
        EXPECT_LE(sprite.GetPosX(), 704);
        EXPECT_GE(sprite.GetPosY(), 20);
        EXPECT_LE(sprite.GetPosY(), 299);
        EXPECT_NE(star->node->GetName(), "NC_Moon");
    }
    for (int tries = 0; tries < 40 && !game->IsCompleted(); ++tries)
        ASSERT_TRUE(PlaceOne());
    EXPECT_EQ(game->Taken().size(), 9u);
    EXPECT_FLOAT_EQ(game->BridgeAlpha(), 255.0f) << "shown whole at completion";
    EXPECT_EQ(Sounds("MGNightCanyonPlace"), 9);
    RunFor(3200);
    EXPECT_EQ(RunsOf("MGNightCanyonComplete"), 1);
    for (const auto& star : stars) {
        EXPECT_NEAR(star->node->Sprite().GetPosX(), star->homeX, 2.0f) << "each star glides to its own place";
        EXPECT_NEAR(star->node->Sprite().GetPosY(), star->homeY, 2.0f);
    }
}

TEST_F(NightCanyonGameTest, BridgeGrowsByTheStarsWeight)
{
    Open();
    ASSERT_TRUE(PlaceOne());  // the map lists big stars first
    EXPECT_FLOAT_EQ(game->BridgeAlpha(), 15.0f);
    EXPECT_TRUE(game->Bridge()->IsShown());
    EXPECT_EQ(game->Bridge()->Sprite().GetTransparency(), 15);
}

TEST_F(NightCanyonGameTest, StarDroppedAwayFromAnyPlaceStaysLoose)
{
    Open();
    const auto& star = game->Stars()[0];
    const IND_Entity2d& sprite = star->node->Sprite();
    const int x = int(sprite.GetPosX()), y = int(sprite.GetPosY());
    Drag(x, y, x + 3, y + 300 > 700 ? y - 10 : y + 300);
    EXPECT_FALSE(star->locked);
    EXPECT_TRUE(game->Taken().empty());
}

TEST_F(NightCanyonGameTest, MapWithoutMoonOrBridgePlaysOn)
{
    WritePicture("star.png", 30, 30);
    Open(WriteMap("Stars.xml", Node("NC_Big_Star_1", "star.png", 800, 100, 0) +
                                   Node("NC_Small_Star_1", "star.png", 900, 200, 1)));
    EXPECT_NE(LogText().find("t_NC_Bridge"), std::string::npos);
    EXPECT_NE(LogText().find("NC_Moon"), std::string::npos);
    for (int tries = 0; tries < 5 && !game->IsCompleted(); ++tries)
        ASSERT_TRUE(PlaceOne());
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(game->Bridge(), nullptr);
}

}  // namespace
