#include "minigames/MGPuzzleFifteen.h"

#include "core/DebugLog.h"
#include "minigames/GameMapLayer.h"
#include "os/Random.h"
#include "scene/LMapNode.h"

MGPuzzleFifteen::MGPuzzleFifteen(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), board_(services.windows)
{
}

void MGPuzzleFifteen::Load()
{
    if (!board_.Load(GetMapFile(), GetLayer()))
        DebugLog::Instance()->Warning(GetName() + ": no tiles in " + GetMapFile() + "; only the skip ends the game");
    marks_ = TileMarks(board_.GetPieces().size());
    if (LMapNode* complete = board_.Map().FindNode("t_Complete"))
        complete->SetShow(false);
}

void MGPuzzleFifteen::Shuffle()
{
    const PieceBoard::Pieces& tiles = board_.GetPieces();
    const std::vector<size_t> places = ShuffledPlaces(tiles.size(), os::Rand);
    for (size_t index = 0; index < tiles.size(); ++index) {
        MGPuzzleItem& tile = *tiles[index];
        const MGPuzzleItem& place = *tiles[places[index]];
        tile.node->SetPickable(true);
        tile.SetShow(true);
        tile.SetPosition(place.homeX, place.homeY, 0.0f, tile.homeZ);
        tile.locked = false;
    }
}

void MGPuzzleFifteen::Show()
{
    Reset();
    Load();
    completed_ = false;
    SeedRandomStart();
    Shuffle();
    BaseMiniGame::Show();
}

void MGPuzzleFifteen::Update(int mouseX, int mouseY, int flag)
{
    BaseMiniGame::Update(mouseX, mouseY, flag);
    if (!IsVisible())
        return;
    if (!IsFadeFinished()) {
        PassFadeToNodes(board_.Map(), AlphaByte());
        return;
    }
    if (!IsPlaying())
        return;
    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    const LMapNode* node = PickNode(board_.Map(), mouse.x, mouse.y);
    hover_.Set(board_.PieceOf(node));
    if (hover_.Get() && !completed_ && mouse.leftPressed)
        Click();
    board_.UpdatePieces();
    if (!completed_ && board_.AllExactlyHome()) {
        completed_ = true;
        Complete();
    }
}

void MGPuzzleFifteen::Click()
{
    MGPuzzleItem& clicked = *hover_.Get();
    const TileMarks::Outcome outcome = marks_.Click(board_.IndexOf(&clicked));
    const PieceBoard::Pieces& tiles = board_.GetPieces();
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
    for (const std::shared_ptr<MGPuzzleItem>& tile : board_.GetPieces()) {
        tile->enabled = false;
        tile->targetX = tile->homeX;
        tile->targetY = tile->homeY;
    }
    BaseMiniGame::Complete();
}

void MGPuzzleFifteen::Reset()
{
    hover_.Forget();
    marks_ = TileMarks(0);
    board_.Clear();
}
