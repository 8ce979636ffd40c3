#include "minigames/MiniGameSettings.h"

#include "minigames/GoddessLakeRules.h"
#include "minigames/MGGodsHead.h"

#include <climits>
#include <stdexcept>

namespace {

// Waits longer than ten minutes are taken for a mistake: the game would look
// hung to the player.
constexpr int kLongestWait = 600000;
// Pixels per second: above this a piece crosses the 1024-pixel screen in a
// tenth of a second, and the speeds' sums stay far from overflowing.
constexpr int kFastest = 10000;

// Clicks of the step bring a beam onto more than one direction (which
// direction a start setting must lie in for them is the game's to check).
bool TurnsABeam(int step)
{
    return lake::DirectionsMet(step, 0) > 1;
}

constexpr bool AtLeastAKnotFromTheCentre(int value)
{
    return value >= 40 || value <= -40;
}

constexpr bool NotZero(int value)
{
    return value != 0;
}

SettingTable MakeFrameSettings()
{
    return {"the mini-game frame",
            {
                // A negative complete time would close every game on its first
                // active frame: the timer's unsigned ticks are always above it.
                // Past the longest wait the room's "Complete" list would
                // never run in play.
                {"MGCompleteTime", 3000, 0, kLongestWait},
                // Seconds the completion and error notes stay, and the second
                // their fade-out starts: the hold is their difference.
                {"MGInfoShow", 8, 0, INT_MAX},
                {"MGInfoShowFade", 8, 0, INT_MAX},
                // Alpha per second of the notes' fades.
                {"MGInfoShowFadeSpeed", 8, 0, INT_MAX},
            }};
}

std::vector<SettingTable> MakeGameSettings()
{
    return {
        {"MGPuzzleLibrary",
         {
             // How near, in pixels and degrees, a piece must lie to its place
             // and angle to count as home. Below 1 a home between whole
             // pixels, or any home at all when negative, is never reached;
             // from a quarter turn up a piece turned wrong would count as home.
             {"MGItemAccuracy", 5, 1, 89},
         }},
        {"MGGoldminerLaptop",
         {
             // Password symbols; the map's templates cap it further.
             {"MGLaptopTargetCount", 7, 1, INT_MAX},
             {"MGLaptopDropSpeed", 750, 1, kFastest},
             {"MGLaptopDragSpeed", 500, 1, kFastest},
             {"MGLaptopSliderSpeed", 10, 0, kFastest},
             // A reel's items move right when positive, left when negative; a
             // reel standing still brings nothing new under the hook.
             {"MGLaptopReel1Speed", 100, -kFastest, kFastest, NotZero, "non-zero"},
             {"MGLaptopReel2Speed", 100, -kFastest, kFastest, NotZero, "non-zero"},
             {"MGLaptopReel3Speed", 100, -kFastest, kFastest, NotZero, "non-zero"},
             {"MGLaptopReel4Speed", 100, -kFastest, kFastest, NotZero, "non-zero"},
             // The wait before a reel's next item is drawn between the two; the
             // longest must also lie above the least (both go back otherwise).
             {"MGLaptopItemsRespMinTime", 1000, 0, kLongestWait},
             {"MGLaptopItemsRespMaxTime", 3000, 1, kLongestWait},
             // Compared with a draw's remainder by 100 only: 0 or less never
             // brings a password symbol on purpose, 100 or more always does.
             {"MGLaptopItemsTargetPercent", 75, INT_MIN, INT_MAX},
         }},
        {"MGPuzzleFifteen", {}},
        {"MGChain", {}},
        {"MGChessBox", {}},
        {"MGIncaSun",
         {
             // The step divides the full turn into 360 / step start angles and
             // that count bounds a remainder: 0 would divide by zero, and a
             // step below 1 or above 360 leaves no start angle to draw from.
             {"MGIncaSunRotateAngle", 45, 1, 360},
         }},
        {"MGNightCanyon",
         {
             // Pixels between a star and its place that still count.
             {"MGNightCanyonAccuracy", 5, 0, INT_MAX},
             // What a placed star adds to the bridge's alpha (0..255).
             {"MGNightCanyonBigStarWeight", 15, 0, 255},
             {"MGNightCanyonSmallStarWeight", 8, 0, 255},
         }},
        {"MGIncaMath", {}},
        {"MGWallLabirint",
         {
             {"MGWallLabirintBackSpeed", 10, 1, INT_MAX},
             // The stone has arrived at a trail corner when this near on both
             // axes; at 0 the trail would turn at every pixel.
             {"MGWallLabirintAccuracy", 5, 1, INT_MAX},
             // Each frame the stone goes this many times the frame's seconds of
             // the way to the mouse: at 0 it never moves, and above 20 it would
             // pass the mouse in one frame at 20 frames a second.
             {"MGWallLabirintSpeedAcceleration", 5, 1, 20},
             // The cursor is held this near the dragged stone; as the stone
             // goes a part of that distance a frame, much nearer it crawls.
             {"MGWallLabirintMouseLimit", 100, 20, INT_MAX},
             // Tenths of a pixel the stone may step aside around a corner.
             {"MGWallLabirintPhysCorrection", 15, 0, INT_MAX},
         }},
        {"MGGodsHead",
         {
             // The animal set; a counter of the same name, when there is one,
             // is taken instead. A type outside the sets would draw animals
             // that are not there.
             {"MGGodsHeadGameType", 0, 0, MGGodsHead::kSets - 1},
             {"MGGodsHeadCodeLengthRound1", 3, 1, 64},
             {"MGGodsHeadCodeLengthRound2", 3, 1, 64},
             {"MGGodsHeadStartDelay", 2000, 0, kLongestWait},
             // The time each animal of the sequence shows; the playback waits
             // for it, so 0 would show the whole sequence in one frame.
             {"MGGodsHeadSoundTime", 1000, 1, 60000},
         }},
        {"MGKnots",
         {
             // The border leaves room between the screen edges: the random
             // layout takes a remainder by 1024 - 2 border and 768 - 2 border.
             {"MGKnotsBorder", 150, 0, 383},
             // At least one knot, since the circle is divided by the count; at
             // most 32, since every dragging frame tests each pair of the
             // ropes (about twice the knots) and opening clones every knot and
             // rope, and 32 knots already crowd the screen.
             {"MGKnotsCount", 6, 1, 32},
             // Above 0 the knots start at random places inside the border
             // instead of on the circle.
             {"MGKnotsRandom", 0, INT_MIN, INT_MAX},
             // The circle round the screen's centre stays on the 768-pixel-high
             // screen (a negative radius mirrors it), and its knots (40
             // pixels wide) do not start piled on one another.
             {"MGKnotsRadius", 200, -383, 383, AtLeastAKnotFromTheCentre, "at least 40 from 0"},
         }},
        {"MGAboveTheMarsh",
         {
             // The wait before two turned cards are compared; a negative one
             // compares at once.
             {"MGAboveTheMarshFlipDelay", 750, INT_MIN, kLongestWait},
             // A card's fade divides 1000 by it.
             {"MGAboveTheMarshHideTime", 1000, 1, INT_MAX},
             // The cards are mixed again after this many pairs; 0 or less
             // never.
             {"MGAboveTheMarshPairsSelectMix", 5, INT_MIN, INT_MAX},
         }},
        {"MGJarPlace",
         {
             {"MGJarPlaceCodeLengthRound1", 3, 1, 64},
             {"MGJarPlaceCodeLengthRound2", 3, 1, 64},
             {"MGJarPlaceCodeLengthRound3", 3, 1, 64},
             {"MGJarPlaceCodeLengthRound4", 3, 1, 64},
             {"MGJarPlaceStartDelay", 2000, 0, kLongestWait},
             {"MGJarPlaceSoundTime", 1000, 1, 60000},
             // The lights' fade divides by it.
             {"MGJarPlaceFadeTime", 2000, 1, kLongestWait},
         }},
        {"MGDrawing",
         {
             // A zero time would fire every frame: the example would start
             // for ever. While the example plays no stroke counts, so it must
             // end.
             {"MGDrawingDelayExampleStart", 1000, 1, kLongestWait},
             {"MGDrawingSymbolFrequency", 500, 1, kLongestWait},
             {"MGDrawingExampleTime", 3000, 1, kLongestWait},
         },
         {
             // The stem of the symbols' node names.
             {"MGDrawingSymbol", ""},
         }},
        {"MGCircleOfDestiny",
         {
             // A step angle the circles can use: it divides a full turn into
             // at least one step, so that neither 360 / angle nor the
             // remainder by the step count is by zero.
             {"MGCircleOfDestinyRotateAngle", 45, 1, 360},
         },
         {
             // The words each circle shows, separated by ";".
             {"MGCircleOfDestinyCircle1Code", ""},
             {"MGCircleOfDestinyCircle2Code", ""},
         }},
        {"MGGoddessLake",
         {
             // A click moves a beam's count by the step, which wraps at a
             // whole turn, and the beam turns when the count meets one of the
             // eight directions (multiples of 45). A step between them only
             // takes more clicks, and one of 90 keeps to every other
             // direction; but a multiple of 8 (0 and whole turns among them)
             // meets at most one, so no click would ever turn a beam.
             {"MGGoddessLakeRotateAngle", 45, INT_MIN, INT_MAX, TurnsABeam,
              "a step that turns a beam (no multiple of 8 does)"},
             // 0 waits for the round's solution only.
             {"MGGoddessLakeRoundDelay", 2000, 0, kLongestWait},
             // The count each warrior's beam starts at; the game refuses one
             // that the rotate step can never bring onto a direction.
             {"MGGoddessLakeWarrior_TRAngle", 0, INT_MIN, INT_MAX},
             {"MGGoddessLakeWarrior_TLAngle", 0, INT_MIN, INT_MAX},
             {"MGGoddessLakeWarrior_BLAngle", 0, INT_MIN, INT_MAX},
             {"MGGoddessLakeWarrior_BRAngle", 0, INT_MIN, INT_MAX},
             {"MGGoddessLakeWarrior_BL_Lake1Angle", 0, INT_MIN, INT_MAX},
             {"MGGoddessLakeWarrior_BR_Lake1Angle", 0, INT_MIN, INT_MAX},
             {"MGGoddessLakeWarrior_TR_Lake2Angle", 0, INT_MIN, INT_MAX},
             {"MGGoddessLakeWarrior_TL_Lake2Angle", 0, INT_MIN, INT_MAX},
         }},
    };
}

}  // namespace

const SettingTable& FrameSettings()
{
    static const SettingTable table = MakeFrameSettings();
    return table;
}

const std::vector<SettingTable>& GameSettingTables()
{
    static const std::vector<SettingTable> tables = MakeGameSettings();
    return tables;
}

const SettingTable& GameSettings(const std::string& game)
{
    for (const SettingTable& table : GameSettingTables())
        if (game == table.reader)
            return table;
    throw std::logic_error("no settings table for the game " + game);
}
