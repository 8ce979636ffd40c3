#include "minigames/MGPuzzle.h"

#include "core/DebugLog.h"
#include "minigames/GameMapLayer.h"
#include "minigames/LogicalMouse.h"
#include "minigames/PhotoPuzzleRules.h"
#include "os/Random.h"
#include "scene/LMapNode.h"

#include <algorithm>

MGPuzzle::MGPuzzle(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), board_(services.windows)
{
}

void MGPuzzle::Load()
{
    if (!board_.Load(GetMapFile(), GetLayer()))
        DebugLog::Instance()->Warning(GetName() + ": no pieces in " + GetMapFile() + "; only the skip ends the game");
    dragging_ = false;
    if (LMapNode* complete = board_.Map().FindNode("t_Complete"))
        complete->SetShow(false);
    Scatter();
}

void MGPuzzle::Scatter()
{
    SeedRandomStart();
    for (const std::shared_ptr<MGPuzzleItem>& piece : board_.GetPieces()) {
        const PiecePose pose = ScatteredPose(os::Rand);
        piece->targetAngle = pose.angle;
        TurnAtOnce(*piece, pose.angle);
        piece->node->SetPickable(true);
        piece->SetShow(true);
        piece->SetPosition(pose.x, pose.y, 0.0f, piece->homeZ);
        piece->locked = false;
    }
}

void MGPuzzle::Show()
{
    Reset();
    Load();
    completed_ = false;
    BaseMiniGame::Show();
}

void MGPuzzle::Update(int mouseX, int mouseY, int flag)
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
    if (dragging_)
        Carry(mouse);
    else if (!completed_)
        Choose(node, mouse);
    else if (mouse.leftPressed)
        PlaySound("minigame_select", true);
    lastMouseX_ = mouse.x;
    lastMouseY_ = mouse.y;
    board_.UpdatePieces();
}

void MGPuzzle::Carry(const LogicalMouse& mouse)
{
    MGPuzzleItem* piece = hover_.Get().get();
    if (piece && !completed_) {
        const IND_Entity2d& sprite = piece->node->Sprite();
        piece->SetPosition(sprite.GetPosX() + float(mouse.x - lastMouseX_), sprite.GetPosY() + float(mouse.y - lastMouseY_),
                           0.0f, -1);
        if (mouse.rightPressed) {
            PlaySound("minigame_rotate", true);
            piece->targetAngle += kPhotoTurnAngle;
        }
        if (piece->CheckPlace() && mouse.leftPressed) {
            piece->Deselect();
            piece->node->SetPickable(false);
            piece->locked = true;
            piece->SetPosition(piece->homeX, piece->homeY, 0.0f, MGPuzzleItem::bottomZ);
            if (AllLocked()) {
                completed_ = true;
                Complete();
            }
        }
    }
    if (mouse.leftPressed) {
        dragging_ = false;
        PlaySound("minigame_select", true);
    }
}

void MGPuzzle::Choose(const LMapNode* node, const LogicalMouse& mouse)
{
    hover_.Set(board_.PieceOf(node));
    MGPuzzleItem* piece = hover_.Get().get();
    if (!piece || piece->locked || !mouse.leftPressed)
        return;
    dragging_ = true;
    PlaySound("minigame_select", true);
    ++MGPuzzleItem::topZ;
    piece->SetPosition(piece->node->Sprite().GetPosX(), piece->node->Sprite().GetPosY(), 0.0f, MGPuzzleItem::topZ);
    // Picking searches from the end of the list: the raised piece goes last.
    board_.Map().SortLayerByZ(0);
}

bool MGPuzzle::AllLocked() const
{
    const PieceBoard::Pieces& pieces = board_.GetPieces();
    return !pieces.empty() &&
           std::all_of(pieces.begin(), pieces.end(), [](const std::shared_ptr<MGPuzzleItem>& piece) { return piece->locked; });
}

void MGPuzzle::Complete()
{
    for (const std::shared_ptr<MGPuzzleItem>& piece : board_.GetPieces()) {
        piece->targetX = piece->homeX;
        piece->targetY = piece->homeY;
        piece->targetAngle -= piece->node->Sprite().GetAngleZ();
    }
    BaseMiniGame::Complete();
}

void MGPuzzle::Reset()
{
    hover_.Forget();
    dragging_ = false;
    board_.Clear();
}
