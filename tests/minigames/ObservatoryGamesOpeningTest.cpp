// The opening screen of each observatory game, on the sample game's map and
// pictures with the frame around it, against its golden frame.
#include "support/MiniGameFixture.h"

#include "minigames/MGAboveTheMarsh.h"
#include "minigames/MGCircleOfDestiny.h"
#include "minigames/MGIncaMath.h"
#include "minigames/MGKnots.h"
#include "minigames/MGNightCanyon.h"

namespace {

// Opens one mini game per parameter and compares the screen with a stored picture. The parameter
// is the game's name, which selects the class and map, registers and opens the game, and names the
// picture. Open registers before it finishes the registry, then runs the game for 1000 ms ahead of
// the comparison.
class ObservatoryGamesOpeningTest : public MiniGameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    template <class Game>
    void Open(const char* map)
    {
        Register<Game>(GetParam(), std::string("resources\\maps\\games\\") + map);
        FinishRegistry();
        OpenGame(GetParam());
        RunFor(1000);
    }
};

TEST_P(ObservatoryGamesOpeningTest, LooksLikeItsGoldenFrame)
{
    const std::string game = GetParam();
    // The last branch takes every name not matched above, so a name added to the list below needs
    // its own branch here.
    if (game == "MGCircleOfDestiny")
        Open<MGCircleOfDestiny>("40-Circle-Destiny-mini.xml");
    else if (game == "MGAboveTheMarsh")
        Open<MGAboveTheMarsh>("36-Above-the-marsh-mini.xml");
    else if (game == "MGIncaMath")
        Open<MGIncaMath>("30-Inca-math-mini.xml");
    else if (game == "MGKnots")
        Open<MGKnots>("21-Knots-mini.xml");
    else
        Open<MGNightCanyon>("33-Night-canyon-mini.xml");
    EXPECT_TRUE(MatchesGoldenFrame("minigames/" + game + "_opening.png"));
}

INSTANTIATE_TEST_SUITE_P(Games, ObservatoryGamesOpeningTest,
                         ::testing::Values("MGCircleOfDestiny", "MGAboveTheMarsh", "MGIncaMath", "MGKnots", "MGNightCanyon"));

}  // namespace
