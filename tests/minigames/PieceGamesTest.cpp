// The fifteen puzzle, the library photo puzzle, the chain and the Inca sun
// played by mouse on the sample game's maps (the photo on a small map of its
// own): random starts, marks and swaps, drag, turn, snap and lock, turns by
// clicks, the win test and the checked step and accuracy settings.
#include "support/MiniGameFixture.h"

#include "minigames/MGChain.h"
#include "minigames/MGIncaSun.h"
#include "minigames/MGPuzzle.h"
#include "minigames/MGPuzzleFifteen.h"
#include "minigames/PiecePose.h"
#include "os/WallClock.h"
#include "scene/LMapNode.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kFifteenMap = "resources\\maps\\games\\4-Papyrus-tag-mini.xml";
constexpr const char* kChainMap = "resources\\maps\\games\\21-Chain-mini.xml";
constexpr const char* kSunMap = "resources\\maps\\games\\19-Inca-sun-mini.xml";
// Long enough for any glide or turn of a piece to end.
constexpr int kSettleMs = 2500;

PiecePose PoseOf(const MGPuzzleItem& piece)
{
    const IND_Entity2d& sprite = piece.node->Sprite();
    return {sprite.GetPosX(), sprite.GetPosY(), sprite.GetAngleZ()};
}

std::vector<PiecePose> Poses(const PieceBoard& board)
{
    std::vector<PiecePose> poses;
    for (const auto& piece : board.GetPieces())
        poses.push_back(PoseOf(*piece));
    return poses;
}

bool SamePoses(const std::vector<PiecePose>& a, const std::vector<PiecePose>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!IsExactlyHome(a[i], b[i]))
            return false;
    return true;
}

// The games' random start comes from the wall clock's seconds: a test sets
// the clock to choose it.
class PieceGamesTest : public MiniGameFixture {
protected:
    ~PieceGamesTest() override { os::SetWallClock(nullptr); }

    static void SetClockSeconds(int64_t seconds)
    {
        // File time counts 100 ns from 1601, 11644473600 s before 1970.
        os::SetWallClock([seconds] { return (seconds + 11644473600LL) * 10000000LL; });
    }

    // Opens the game, closes it from outside and opens it again.
    void Reopen(const std::string& name)
    {
        RunQuest("HideWidget", "", 0, name);
        RunFor(1500);
        OpenGame(name);
    }
};

// ---- the fifteen puzzle

class FifteenTest : public PieceGamesTest {
protected:
    void Make()
    {
        game = Register<MGPuzzleFifteen>("MGPuzzleFifteen", kFifteenMap);
        FinishRegistry();
    }

    // The tile standing on the home place of tile `index`.
    size_t TileOnPlaceOf(size_t index) const
    {
        const auto& tiles = game->Board().GetPieces();
        for (size_t other = 0; other < tiles.size(); ++other) {
            const PiecePose pose = PoseOf(*tiles[other]);
            if (pose.x == tiles[index]->homeX && pose.y == tiles[index]->homeY)
                return other;
        }
        return tiles.size();
    }
    void ClickTile(size_t index)
    {
        const PiecePose pose = PoseOf(*game->Board().GetPieces()[index]);
        Click(int(pose.x), int(pose.y));
    }

    std::shared_ptr<MGPuzzleFifteen> game;
};

TEST_F(FifteenTest, TheShuffleIsTheSameForOneSeedAndOtherForAnother)
{
    SetClockSeconds(1000);
    Make();
    OpenGame("MGPuzzleFifteen");
    ASSERT_EQ(game->Board().GetPieces().size(), 9u);
    const std::vector<PiecePose> first = Poses(game->Board());
    Reopen("MGPuzzleFifteen");
    EXPECT_TRUE(SamePoses(Poses(game->Board()), first));
    SetClockSeconds(1001);
    Reopen("MGPuzzleFifteen");
    EXPECT_FALSE(SamePoses(Poses(game->Board()), first));
}

TEST_F(FifteenTest, ClicksMarkUnmarkAndSwapTiles)
{
    SetClockSeconds(1000);
    Make();
    OpenGame("MGPuzzleFifteen");
    const auto& tiles = game->Board().GetPieces();
    const PiecePose a = PoseOf(*tiles[0]), b = PoseOf(*tiles[1]);

    ClickTile(0);
    EXPECT_TRUE(tiles[0]->lit);
    ClickTile(0);
    EXPECT_FALSE(tiles[0]->lit) << "the same tile again unmarks it";
    EXPECT_FALSE(tiles[0]->selected) << "and it stops glowing under the mouse";
    RunFor(kSettleMs);
    EXPECT_TRUE(IsExactlyHome(PoseOf(*tiles[0]), a)) << "no swap";

    ClickTile(0);
    ClickTile(1);
    EXPECT_FALSE(tiles[0]->lit);
    EXPECT_FALSE(tiles[1]->lit);
    RunFor(kSettleMs);
    EXPECT_TRUE(IsExactlyHome(PoseOf(*tiles[0]), b)) << "the two glided to each other's places";
    EXPECT_TRUE(IsExactlyHome(PoseOf(*tiles[1]), a));
    ClickTile(2);
    EXPECT_TRUE(tiles[2]->lit) << "after a swap a click only marks";
    EXPECT_EQ(Sounds("minigame_select"), 5);
}

TEST_F(FifteenTest, SolvedByMouseRunsTheCompleteListOnce)
{
    SetClockSeconds(1000);
    Make();
    OpenGame("MGPuzzleFifteen");
    const size_t count = game->Board().GetPieces().size();
    for (size_t index = 0; index < count && !game->IsCompleted(); ++index) {
        const size_t stranger = TileOnPlaceOf(index);
        ASSERT_LT(stranger, count);
        if (stranger == index)
            continue;
        ClickTile(stranger);
        ClickTile(index);
        RunFor(kSettleMs);
    }
    EXPECT_TRUE(game->IsCompleted());
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGPuzzleFifteenComplete"), 1);
    for (const auto& tile : game->Board().GetPieces())
        EXPECT_FALSE(tile->enabled);
}

// ---- the library photo puzzle

// Two 80 x 80 pieces with their homes at (300, 300) and (500, 300).
class PhotoTest : public PieceGamesTest {
protected:
    void Make()
    {
        WritePicture("photo.png", 80, 80);
        const std::string map = WriteMap("Photo.xml", Node("t_table", "photo.png", 40, 40, 0) +
                                                          Node("left", "photo.png", 300, 300, 1) +
                                                          Node("right", "photo.png", 500, 300, 2));
        game = Register<MGPuzzle>("MGPuzzleLibrary", map);
        FinishRegistry();
    }

    MGPuzzleItem& Piece(size_t index) const { return *game->Board().GetPieces()[index]; }

    // A point of the piece that no other piece covers (every angle is a
    // quarter, so each piece covers an upright 80 x 80 square).
    std::pair<int, int> FreePoint(size_t index) const
    {
        const PiecePose pose = PoseOf(Piece(index));
        for (int dy = -30; dy <= 30; dy += 10)
            for (int dx = -30; dx <= 30; dx += 10) {
                const float x = pose.x + float(dx), y = pose.y + float(dy);
                bool covered = false;
                for (size_t other = 0; other < game->Board().GetPieces().size(); ++other) {
                    const PiecePose there = PoseOf(Piece(other));
                    covered |= other != index && std::fabs(x - there.x) < 45 && std::fabs(y - there.y) < 45;
                }
                if (!covered)
                    return {int(x), int(y)};
            }
        return {int(pose.x), int(pose.y)};
    }

    // Picks the piece up; the mouse stays where it took it.
    std::pair<int, int> PickUp(size_t index)
    {
        const auto [x, y] = FreePoint(index);
        Click(x, y);
        return {x, y};
    }

    // With the piece in hand, moves the mouse so that the piece's centre
    // goes by (dx, dy), a few pixels a frame.
    void Carry(std::pair<int, int>& mouse, float dx, float dy)
    {
        const int steps = 20;
        const int fromX = mouse.first, fromY = mouse.second;
        for (int step = 1; step <= steps; ++step) {
            mouse = {fromX + int(std::lround(dx * step / steps)), fromY + int(std::lround(dy * step / steps))};
            MoveMouse(mouse.first, mouse.second);
            Frame();
        }
    }

    // Right presses until the piece in hand stands upright, each turn
    // waited out.
    void TurnUpright(const std::pair<int, int>& mouse, size_t index)
    {
        for (int turn = 0; turn < 4 && PoseOf(Piece(index)).angle != 0.0f; ++turn) {
            RightClick(mouse.first, mouse.second);
            RunFor(kSettleMs);
        }
    }

    // The whole move of a player: up, over home, upright, down.
    void Place(size_t index)
    {
        auto mouse = PickUp(index);
        ASSERT_EQ(game->InHand(), &Piece(index));
        const PiecePose pose = PoseOf(Piece(index));
        Carry(mouse, Piece(index).homeX - pose.x, Piece(index).homeY - pose.y);
        TurnUpright(mouse, index);
        Click(mouse.first, mouse.second);
    }

    std::shared_ptr<MGPuzzle> game;
};

TEST_F(PhotoTest, PiecesLieScatteredOnTheTableTurnedByQuartersTheSameForOneSeed)
{
    SetClockSeconds(4242);
    Make();
    OpenGame("MGPuzzleLibrary");
    ASSERT_EQ(game->Board().GetPieces().size(), 2u) << "decoration is no piece";
    const std::vector<PiecePose> first = Poses(game->Board());
    for (const PiecePose& pose : first) {
        EXPECT_GE(pose.x, 100);
        EXPECT_LE(pose.x, 923);
        EXPECT_GE(pose.y, 100);
        EXPECT_LE(pose.y, 467);
        EXPECT_EQ(std::fmod(pose.angle, 90.0f), 0.0f) << pose.angle;
    }
    Reopen("MGPuzzleLibrary");
    EXPECT_TRUE(SamePoses(Poses(game->Board()), first));
}

TEST_F(PhotoTest, APieceFollowsTheMouseTurnsSnapsHomeAndLocksThere)
{
    SetClockSeconds(4242);
    Make();
    OpenGame("MGPuzzleLibrary");
    MGPuzzleItem& left = Piece(0);

    auto mouse = PickUp(0);
    ASSERT_EQ(game->InHand(), &left);
    const PiecePose taken = PoseOf(left);
    Carry(mouse, 10, -20);
    EXPECT_FLOAT_EQ(PoseOf(left).x, taken.x + 10) << "the piece moves with the mouse";
    EXPECT_FLOAT_EQ(PoseOf(left).y, taken.y - 20);

    const float angle = left.targetAngle;
    RightClick(mouse.first, mouse.second);
    EXPECT_EQ(left.targetAngle, angle + 90) << "the right button turns the piece in hand";
    EXPECT_EQ(Sounds("minigame_rotate"), 1);
    TurnUpright(mouse, 0);

    // Laid down far from home: it stays where it was dropped, loose.
    Carry(mouse, left.homeX + 200 - PoseOf(left).x, left.homeY + 100 - PoseOf(left).y);
    Click(mouse.first, mouse.second);
    EXPECT_EQ(game->InHand(), nullptr);
    EXPECT_FALSE(left.locked);
    RunFor(500);
    EXPECT_FLOAT_EQ(PoseOf(left).x, left.homeX + 200);

    // Carried to within 3 pixels of home, upright: pulled home, then locked by the left button.
    mouse = PickUp(0);
    Carry(mouse, left.homeX + 3 - PoseOf(left).x, left.homeY - 2 - PoseOf(left).y);
    EXPECT_EQ(PoseOf(left).x, left.homeX) << "pulled home while near";
    EXPECT_EQ(PoseOf(left).y, left.homeY);
    EXPECT_FALSE(left.locked) << "only the left button lays it down";
    Click(mouse.first, mouse.second);
    EXPECT_TRUE(left.locked);
    EXPECT_FALSE(left.node->IsPickable()) << "a locked piece can no longer be picked";
    EXPECT_EQ(left.node->Sprite().GetPosZ(), MGPuzzleItem::bottomZ) << "it lies under the loose pieces";
    EXPECT_FALSE(game->IsCompleted());
}

// Pieces of one depth are drawn in list order: the piece listed first and
// never lifted must still lie above the one laid down after it.
TEST_F(PhotoTest, ALoosePieceLiesAboveEveryPieceLaidDown)
{
    MGPuzzleItem::bottomZ = 9999;  // as a program starts: no game has lowered it yet
    SetClockSeconds(4242);
    Make();
    OpenGame("MGPuzzleLibrary");
    Place(1);
    ASSERT_TRUE(Piece(1).locked);
    ASSERT_FALSE(Piece(0).locked);
    EXPECT_GT(Piece(0).node->Sprite().GetPosZ(), Piece(1).node->Sprite().GetPosZ());
}

TEST_F(PhotoTest, AllPiecesLockedCompletesTheGameOnce)
{
    SetClockSeconds(4242);
    Make();
    OpenGame("MGPuzzleLibrary");
    Place(0);
    Place(1);
    EXPECT_TRUE(Piece(0).locked);
    EXPECT_TRUE(Piece(1).locked);
    EXPECT_TRUE(game->IsCompleted());
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGPuzzleLibraryComplete"), 1);
}

TEST_F(PhotoTest, AnAccuracyNoPieceCouldMeetFallsBackToFiveWithAWarning)
{
    // Negative, no piece is ever home; 0 misses a home between whole pixels;
    // from 90 a piece turned by a quarter would count as home.
    SetClockSeconds(4242);
    Make();
    OpenGame("MGPuzzleLibrary");
    for (int accuracy : {-1, 0, 90, INT_MIN}) {
        SCOPED_TRACE(accuracy);
        settings_.SetVal("MGItemAccuracy", accuracy);
        const LogMark log;
        Reopen("MGPuzzleLibrary");
        EXPECT_EQ(Piece(0).accuracy, 5.0f);
        EXPECT_EQ(Piece(1).accuracy, 5.0f);
        EXPECT_NE(log.Text().find("!Warning: MGPuzzleLibrary"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("MGItemAccuracy\" = " + std::to_string(accuracy)), std::string::npos) << log.Text();
    }
    Place(0);
    Place(1);
    EXPECT_TRUE(game->IsCompleted());
}

// ---- the chain and the Inca sun

class RotationTest : public PieceGamesTest {
protected:
    template <class Game>
    std::shared_ptr<Game> Make(const std::string& name, const std::string& map)
    {
        auto game = Register<Game>(name, map);
        FinishRegistry();
        return game;
    }

    // Clicks a point of the piece `index` of the Inca sun (the face, then
    // the rings outward) `times` times with the button.
    void ClickSunPiece(size_t index, int times, int button)
    {
        // Halfway across the face and each ring of the sample map.
        static const int kRadius[] = {30, 93, 155, 213};
        for (int time = 0; time < times; ++time)
            Click(512, 320 - kRadius[index], button);
    }
};

TEST_F(RotationTest, SunStartAnglesAreWholeStepsTheSameForOneSeed)
{
    auto game = Make<MGIncaSun>("MGIncaSun", kSunMap);
    const struct {
        int step;
        float highest;
    } cases[] = {{45, 315}, {50, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        settings_.SetVal("MGIncaSunRotateAngle", c.step);
        std::vector<PiecePose> first;
        for (int64_t seconds = 1; seconds <= 4; ++seconds) {
            SetClockSeconds(seconds);
            Reopen("MGIncaSun");
            ASSERT_EQ(game->Board().GetPieces().size(), 4u);
            ASSERT_EQ(game->StepAngle(), c.step);
            for (const PiecePose& pose : Poses(game->Board())) {
                EXPECT_EQ(std::fmod(pose.angle, float(c.step)), 0.0f) << pose.angle;
                EXPECT_LE(pose.angle, c.highest);
            }
            if (seconds == 1)
                first = Poses(game->Board());
        }
        SetClockSeconds(1);
        Reopen("MGIncaSun");
        EXPECT_TRUE(SamePoses(Poses(game->Board()), first));
    }
}

TEST_F(RotationTest, AnUnusableStepFallsBackToFortyFiveWithAWarning)
{
    auto game = Make<MGIncaSun>("MGIncaSun", kSunMap);
    for (int step : {0, -45, 361}) {
        SCOPED_TRACE(step);
        settings_.SetVal("MGIncaSunRotateAngle", step);
        const LogMark log;
        Reopen("MGIncaSun");
        EXPECT_EQ(game->StepAngle(), 45);
        EXPECT_NE(log.Text().find("!Warning: MGIncaSun"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("MGIncaSunRotateAngle"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(std::to_string(step)), std::string::npos) << log.Text();
        for (const PiecePose& pose : Poses(game->Board()))
            EXPECT_EQ(std::fmod(pose.angle, 45.0f), 0.0f);
    }
}

TEST_F(RotationTest, ClicksTurnTheChainByQuartersAndRaiseTheTileUnderTheLattice)
{
    SetClockSeconds(77);
    auto game = Make<MGChain>("MGChain", kChainMap);
    OpenGame("MGChain");
    MGPuzzleItem& tile = *game->Board().GetPieces()[5];
    const float start = PoseOf(tile).angle;
    const int x = int(tile.homeX), y = int(tile.homeY);

    Click(x, y);
    RunFor(kSettleMs);
    EXPECT_EQ(PoseOf(tile).angle, MGPuzzleItem::NormalizeAngle(start + 90));
    EXPECT_EQ(tile.node->Sprite().GetPosZ(), MGPuzzleItem::topZ) << "the tile turned last is drawn on top";
    EXPECT_EQ(game->Board().Map().FindNode("t_CN_Over")->Sprite().GetPosZ(), MGPuzzleItem::topZ + 1);
    EXPECT_EQ(Sounds("MGChainRotate"), 1);

    RightClick(x, y);
    RightClick(x, y);
    RunFor(kSettleMs);
    EXPECT_EQ(PoseOf(tile).angle, MGPuzzleItem::NormalizeAngle(start - 90)) << "the right button turns back";
    for (int turn = 0; turn < 4; ++turn)
        Click(x, y);
    RunFor(kSettleMs);
    EXPECT_EQ(PoseOf(tile).angle, MGPuzzleItem::NormalizeAngle(start - 90)) << "four quarters make a whole turn";
}

TEST_F(RotationTest, TheSunSolvedByMouseCompletesOnceAndThenIgnoresClicks)
{
    SetClockSeconds(31);
    auto game = Make<MGIncaSun>("MGIncaSun", kSunMap);
    OpenGame("MGIncaSun");
    const auto& pieces = game->Board().GetPieces();
    ASSERT_EQ(pieces.size(), 4u);
    ASSERT_FALSE(game->Board().AllExactlyHome()) << "choose another clock: this start is solved";
    for (size_t index = 0; index < pieces.size(); ++index) {
        // Back by right clicks, the shorter way for the first half turn.
        const int steps = int(PoseOf(*pieces[index]).angle) / 45;
        if (steps <= 4)
            ClickSunPiece(index, steps, IND_MBUTTON_RIGHT);
        else
            ClickSunPiece(index, 8 - steps, IND_MBUTTON_LEFT);
    }
    RunFor(kSettleMs);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_TRUE(game->Board().Map().FindNode("t_Complete")->IsShown());
    ClickSunPiece(0, 1, IND_MBUTTON_LEFT);
    EXPECT_EQ(pieces[0]->targetAngle, 0.0f) << "no turns once solved";
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGIncaSunComplete"), 1);
}

TEST_F(RotationTest, AMapWithoutPiecesIsNeverSolvedButCanBeSkipped)
{
    auto game = Make<MGChain>("MGChain", "resources\\maps\\games\\missing.xml");
    OpenGame("MGChain");
    RunFor(500);
    EXPECT_FALSE(game->IsCompleted()) << "an empty board is no solved board";
    EXPECT_NE(LogText().find("MGChain: no pieces"), std::string::npos) << LogText();
    SkipGame(*game);
    EXPECT_TRUE(game->IsCompleted());
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGChainComplete"), 1);
}

}  // namespace
