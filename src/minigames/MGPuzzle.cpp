/*
 * Runs a photo puzzle whose scattered pieces are carried, turned and locked in place. Start poses
 * the pieces, and Play then sends a frame to Carry while a piece is in hand or to Choose while
 * none is. Both share hover_, which holds the hovered piece and, during a carry, the one in hand.
 * The last mouse position is stored after either step, because Carry moves by the difference.
 */
#include "minigames/MGPuzzle.h"

#include "minigames/GameMapTools.h"
#include "minigames/LogicalMouse.h"
#include "minigames/PhotoPuzzleRules.h"
#include "minigames/MiniGameSettings.h"
#include "os/Random.h"
#include "scene/LMapNode.h"

#include <algorithm>

MGPuzzle::MGPuzzle(const MiniGameServices& services, std::string mapFile) : PieceGame(services, std::move(mapFile))
{
}

void MGPuzzle::Start()
{
    dragging_ = false;
    // The pieces read the accuracy unchecked; this game is the one that needs it bounded.
    const float accuracy = float(ReadCheckedSetting(GameServices().windows.settings, GetName(), GameSettings("MGPuzzleLibrary"), "MGItemAccuracy"));
    SeedRandomStart();
    for (const std::shared_ptr<MGPuzzleItem>& piece : Board().GetPieces()) {
        piece->accuracy = accuracy;
        const PiecePose pose =
            ScatteredPose(os::Rand, ostrel::ImageWidth(*piece->node), ostrel::ImageHeight(*piece->node));
        piece->targetAngle = pose.angle;
        // The piece is turned directly as well as through its target, so it starts at its angle
        // with no turn left to make.
        TurnAtOnce(*piece, pose.angle);
        piece->node->SetPickable(true);
        piece->SetShow(true);
        piece->SetPosition(pose.x, pose.y, 0.0f, LooseZ(piece->homeZ, MGPuzzleItem::bottomZ));
        piece->locked = false;
    }
}

void MGPuzzle::Play(const LogicalMouse& mouse, const LMapNode* picked)
{
    // One branch runs per frame. The press that picks a piece up in Choose is therefore not taken
    // by Carry as the press that lays it down.
    if (dragging_)
        Carry(mouse);
    else if (!completed_)
        Choose(picked, mouse);
    else if (mouse.leftPressed)
        PlaySound("minigame_select", true);
    lastMouseX_ = mouse.x;
    lastMouseY_ = mouse.y;
    GetBoard().UpdatePieces();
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
        // CheckPlace comes first in the test because it has to run on each carried frame: it is
        // what draws a near piece home. Behind the button test it would run on clicks alone.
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
    // A press ends the carry whether or not the piece locked, so a piece can be put down anywhere.
    if (mouse.leftPressed) {
        dragging_ = false;
        PlaySound("minigame_select", true);
    }
}

void MGPuzzle::Choose(const LMapNode* picked, const LogicalMouse& mouse)
{
    hover_.Set(Board().PieceOf(picked));
    MGPuzzleItem* piece = hover_.Get().get();
    if (!piece || piece->locked || !mouse.leftPressed)
        return;
    dragging_ = true;
    PlaySound("minigame_select", true);
    // topZ is shared by the pieces and grows with each pick-up, so the piece picked last lies
    // above those picked before it.
    ++MGPuzzleItem::topZ;
    piece->SetPosition(piece->node->Sprite().GetPosX(), piece->node->Sprite().GetPosY(), 0.0f, MGPuzzleItem::topZ);
    // Picking searches from the end of the list: the raised piece goes last.
    GetBoard().Map().SortLayerByZ(0);
}

bool MGPuzzle::AllLocked() const
{
    const PieceBoard::Pieces& pieces = Board().GetPieces();
    // all_of is true for an empty list, so an empty board is ruled out explicitly.
    return !pieces.empty() &&
           std::all_of(pieces.begin(), pieces.end(), [](const std::shared_ptr<MGPuzzleItem>& piece) { return piece->locked; });
}

void MGPuzzle::Complete()
{
    for (const std::shared_ptr<MGPuzzleItem>& piece : Board().GetPieces()) {
        piece->targetX = piece->homeX;
        piece->targetY = piece->homeY;
        // A piece at rest has equal target and drawn angles, so the difference is 0: at 270
        // degrees, 270 - 270 turns it upright.
        piece->targetAngle -= piece->node->Sprite().GetAngleZ();
    }
    BaseMiniGame::Complete();
}

void MGPuzzle::ForgetBoard()
{
    hover_.Forget();
    dragging_ = false;
}
