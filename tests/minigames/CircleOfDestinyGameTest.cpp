// The circle of destiny played by mouse on the sample game's map (and on a
// copy naming its circles and slider otherwise): circles turned to a shared
// sign, halves and faces pressed in order and out of it, quick clicks.
#include "support/MiniGameFixture.h"

#include "minigames/CircleOfDestinyRules.h"
#include "minigames/MGCircleOfDestiny.h"
#include "ui/MGPuzzleItem.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using ostrel::destiny::HalfName;
using ostrel::destiny::SplitCode;

constexpr const char* kMap = "resources\\maps\\games\\40-Circle-Destiny-mini.xml";
// Both codes hold the same eight halves once each, in a different order, so each half can be
// brought up on both circles, though mostly at different turns: CD_Sleep_Half_2 is word 1 here and
// word 4 in the second code.
const char* const kCode1 = "CD_Angry_Half_1;CD_Sleep_Half_2;CD_Shaman_Half_1;CD_Loud_Half_2;CD_Sleep_Half_1;"
                           "CD_Angry_Half_2;CD_Loud_Half_1;CD_Shaman_Half_2";
const char* const kCode2 = "CD_Shaman_Half_2;CD_Angry_Half_1;CD_Loud_Half_1;CD_Angry_Half_2;CD_Sleep_Half_2;"
                           "CD_Loud_Half_2;CD_Shaman_Half_1;CD_Sleep_Half_1";
const char* const kFaces[] = {"CD_Angry", "CD_Shaman", "CD_Sleep", "CD_Loud"};

class CircleOfDestinyGameTest : public MiniGameFixture {
protected:
    // The codes are set before the game is registered and opened. A test that needs another
    // setting must likewise set it before calling this.
    void Open(const std::string& map = kMap)
    {
        settings_.SetText("MGCircleOfDestinyCircle1Code", kCode1);
        settings_.SetText("MGCircleOfDestinyCircle2Code", kCode2);
        game = Register<MGCircleOfDestiny>(MGCircleOfDestiny::kGame, map);
        FinishRegistry();
        OpenGame(MGCircleOfDestiny::kGame);
    }

    // Left clicks on a circle until it shows word `index`.
    void TurnTo(int circle, int index)
    {
        // One full turn bounds the clicks, 8 at 45 degrees, so a circle that never shows the word
        // fails the assertion below instead of looping for ever. That assertion leaves only this
        // helper; the calling test goes on.
        const int steps = 360 / game->RotateAngle();
        for (int i = 0; i < steps && game->ShownWord(circle) != index; ++i)
            circle == 1 ? Click(512, 523) : Click(512, 330);
        ASSERT_EQ(game->ShownWord(circle), index);
    }

    // A word's place in a circle's code is the index that TurnTo waits for, so each circle is
    // turned by its own list. A word missing from a code would give 8, one past the last index.
    void ShowBoth(const std::string& word)
    {
        const auto one = SplitCode(kCode1), two = SplitCode(kCode2);
        TurnTo(1, int(std::find(one.begin(), one.end(), word) - one.begin()));
        TurnTo(2, int(std::find(two.begin(), two.end(), word) - two.begin()));
        // One more frame after the last turn, so that the game has updated before a caller looks
        // at the slider or presses a half.
        Frame();
    }

    void Press(const std::string& name)
    {
        // The place is read from the piece's own sprite, so the helper also works on a map that
        // puts the pieces elsewhere.
        const LMapNode* node = game->Pieces().at(name)->node;
        Click(int(node->Sprite().GetPosX()), int(node->Sprite().GetPosY()));
    }

    bool Lit(const std::string& name) const { return game->Pieces().at(name)->lit; }

    // Every half by the slider, then its face; the game solved and reported once.
    void SolveByMouse()
    {
        ASSERT_TRUE(game->IsPlaying());
        for (const char* face : kFaces) {
            // The order matters: a half can be lit only while the slider names it, and the face
            // only after both of its halves.
            for (int half = 1; half <= 2; ++half) {
                ShowBoth(HalfName(face, half));
                EXPECT_EQ(game->SliderWord(), HalfName(face, half));
                EXPECT_TRUE(game->Slider()->lit);
                Press(HalfName(face, half));
                EXPECT_TRUE(Lit(HalfName(face, half)));
                EXPECT_FALSE(game->Slider()->lit) << "lighting the half puts the slider out";
            }
            Press(face);
            EXPECT_TRUE(Lit(face)) << face;
        }
        EXPECT_TRUE(game->IsCompleted());
        // Eight halves and four faces, one sound for each press that lit something.
        EXPECT_EQ(Sounds("MGCircleOfDestinyButtonComplete"), 12);
        EXPECT_EQ(Sounds("MGCircleOfDestinyButtonError"), 0);
        // The report is counted only after the game has run on for a while, so a second one in
        // that time would show up as well.
        RunFor(3200);
        EXPECT_EQ(RunsOf("MGCircleOfDestinyComplete"), 1);
    }

    // Empty until Open has run, so the helpers above must not be called before it.
    std::shared_ptr<MGCircleOfDestiny> game;
};

TEST_F(CircleOfDestinyGameTest, SolvedByMouseAndReportedOnce)
{
    Open();
    SolveByMouse();
}

// The circles and the slider are known by a part of their names.
TEST_F(CircleOfDestinyGameTest, CirclesAndSliderNamedOtherwiseArePlayed)
{
    std::ifstream sample(std::string(OSTREL_SOURCE_DIR) + "/resources/maps/games/40-Circle-Destiny-mini.xml");
    std::string map{std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()};
    // The quotes belong to the searched text, so only a whole name matches and not the start of a
    // longer one. The new names still contain Circle_1, Circle_2 and Slider, the parts the game
    // looks for.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"CD_Circle_1\"", "\"CD_Ring_Circle_1\""},
                                   {"\"CD_Circle_2\"", "\"CD_Disc_Circle_2\""},
                                   {"\"CD_Slider\"", "\"CD_SliderBar\""}}) {
        const auto at = map.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        map.replace(at, from.size(), to);
    }
    folder_.Write("resources/maps/test/Renamed.xml", map);
    Open("resources\\maps\\test\\Renamed.xml");
    // Makes sure the renamed circles are really in play, since SolveByMouse reaches the circles by
    // place and not by name.
    ASSERT_TRUE(game->Pieces().count("CD_Ring_Circle_1"));
    ASSERT_TRUE(game->Pieces().count("CD_Disc_Circle_2"));
    SolveByMouse();
}

TEST_F(CircleOfDestinyGameTest, PressesOutOfOrderChangeNothing)
{
    Open();
    Press("CD_Angry");  // a face before its halves
    ShowBoth("CD_Sleep_Half_2");
    Press("CD_Angry_Half_1");  // a half while the slider names another
    EXPECT_FALSE(Lit("CD_Angry"));
    EXPECT_FALSE(Lit("CD_Angry_Half_1"));
    EXPECT_EQ(game->SliderWord(), "CD_Sleep_Half_2");
    // One for the face and one for the half; turning the circles in between adds none.
    EXPECT_EQ(Sounds("MGCircleOfDestinyButtonError"), 2);
}

// However quick the click and wherever the button comes up, every press on
// a button is heard.
TEST_F(CircleOfDestinyGameTest, EveryPressOnAButtonCountsOnce)
{
    Open();
    // A face with dark halves suits repeated presses: an error changes nothing, so each further
    // press meets the same state and adds one more sound.
    const LMapNode* face = game->Pieces().at("CD_Angry")->node;
    for (const QuickPress how : {QuickPress::SameFrame, QuickPress::ReleasedAway})
        for (int i = 0; i < 5; ++i)
            QuickClick(how, int(face->Sprite().GetPosX()), int(face->Sprite().GetPosY()));
    EXPECT_EQ(Sounds("MGCircleOfDestinyButtonError"), 10) << "a face before its halves, ten times";
}

TEST_F(CircleOfDestinyGameTest, RightButtonTurnsBackAndEightTurnsComeRound)
{
    Open();
    // The start is read and not assumed, because the game picks it at random.
    const int start = game->ShownWord(1);
    RightClick(512, 523);
    // One word back, written as plus 7 to keep the remainder from going negative: from word 0 it
    // gives 7.
    EXPECT_EQ(game->ShownWord(1), (start + 7) % 8);
    for (int i = 0; i < 8; ++i)
        Click(512, 523);
    EXPECT_EQ(game->ShownWord(1), (start + 7) % 8);
    // One turn to the right and eight to the left.
    EXPECT_EQ(Sounds("MGCircleOfDestinyRotate"), 9);
}

TEST_F(CircleOfDestinyGameTest, AngleThatWouldDivideByZeroFallsBackToItsDefault)
{
    settings_.SetVal("MGCircleOfDestinyRotateAngle", 0);
    Open();
    EXPECT_EQ(game->RotateAngle(), 45);
    EXPECT_NE(LogText().find("MGCircleOfDestinyRotateAngle"), std::string::npos);
}

TEST_F(CircleOfDestinyGameTest, MapWithoutCirclesIsRefusedAndStaysSkippable)
{
    WritePicture("piece.png", 100, 100);
    Open(WriteMap("NoCircles.xml", Node("CD_Angry", "piece.png", 300, 300, 0)));
    // The log must name the part of a name that was looked for and not found.
    EXPECT_NE(LogText().find("\"Circle_1\""), std::string::npos) << LogText();
    Click(300, 300);
    // Where the second circle stands on the sample map; here nothing is there to turn.
    Click(512, 330);
    EXPECT_FALSE(game->IsCompleted());
    SkipGame(*game);
    RunFor(3200);
    EXPECT_EQ(RunsOf("MGCircleOfDestinyComplete"), 1);
}

}  // namespace
