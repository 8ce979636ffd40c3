/*
 * Runs a tile puzzle in which two clicks swap two tiles of a shuffled picture. Start deals the
 * places, Play tracks the hovered tile and passes a press to Click, and marks_ decides whether
 * that press marks, unmarks or swaps. Marks and tiles share one index, the tile's position in the
 * board's list.
 */
#include "minigames/MGPuzzleFifteen.h"

#include "minigames/LogicalMouse.h"
#include "os/Random.h"
#include "scene/LMapNode.h"

MGPuzzleFifteen::MGPuzzleFifteen(const MiniGameServices& services, std::string mapFile)
    : PieceGame(services, std::move(mapFile))
{
}

void MGPuzzleFifteen::Start()
{
    const PieceBoard::Pieces& tiles = Board().GetPieces();
    marks_ = TileMarks(tiles.size());
    SeedRandomStart();
    const std::vector<size_t> places = ShuffledPlaces(tiles.size(), os::Rand);
    for (size_t index = 0; index < tiles.size(); ++index) {
        MGPuzzleItem& tile = *tiles[index];
        // A place is the home of another tile: if places[0] is 3, tile 0 starts on the home of
        // tile 3. Homes themselves do not change, so the tiles can be moved in sequence.
        const MGPuzzleItem& place = *tiles[places[index]];
        tile.node->SetPickable(true);
        tile.SetShow(true);
        tile.SetPosition(place.homeX, place.homeY, 0.0f, tile.homeZ);
        tile.locked = false;
    }
}

void MGPuzzleFifteen::Play(const LogicalMouse& mouse, const LMapNode* picked)
{
    hover_.Set(Board().PieceOf(picked));
    if (hover_.Get() && !completed_ && mouse.leftPressed)
        Click();
    // Runs after the click, so a swap is already part of this frame's check.
    UpdatePiecesAndCheckHome();
}

void MGPuzzleFifteen::Click()
{
    MGPuzzleItem& clicked = *hover_.Get();
    const TileMarks::Outcome outcome = marks_.Click(Board().IndexOf(&clicked));
    const PieceBoard::Pieces& tiles = Board().GetPieces();
    // The glow is copied for the whole board, since a swap concerns a second tile besides the
    // clicked one.
    for (size_t index = 0; index < tiles.size(); ++index)
        tiles[index]->lit = marks_.IsLit(index);
    // Unmarked under the mouse: it stops glowing although still hovered.
    if (outcome.unmarked)
        clicked.Deselect();
    if (outcome.swap)
        MGPuzzleItem::SwapPlaces(*tiles[outcome.swap->first], *tiles[outcome.swap->second], true);
    PlaySound("minigame_select", true);
}

void MGPuzzleFifteen::Complete()
{
    for (const std::shared_ptr<MGPuzzleItem>& tile : Board().GetPieces()) {
        tile->enabled = false;
        tile->targetX = tile->homeX;
        tile->targetY = tile->homeY;
    }
    BaseMiniGame::Complete();
}

void MGPuzzleFifteen::ForgetBoard()
{
    hover_.Forget();
    // Marks for no tiles, so that no index outlives the board it belonged to.
    marks_ = TileMarks(0);
}
