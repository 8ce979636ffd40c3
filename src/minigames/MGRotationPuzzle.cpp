#include "minigames/MGRotationPuzzle.h"

#include "core/DebugLog.h"
#include "minigames/GameMapLayer.h"
#include "minigames/RandomStart.h"
#include "minigames/RotationPuzzleRules.h"
#include "os/Random.h"
#include "scene/LMapNode.h"

MGRotationPuzzle::MGRotationPuzzle(const MiniGameServices& services, std::string mapFile, std::string rotateSound)
    : BaseMiniGame(services, std::move(mapFile)), rotateSound_(std::move(rotateSound)), board_(services.windows)
{
}

void MGRotationPuzzle::Load()
{
    if (!board_.Load(GetMapFile(), GetLayer()))
        DebugLog::Instance()->Warning(GetName() + ": no pieces in " + GetMapFile() + "; only the skip ends the game");
    completeNode_ = board_.Map().FindNode("t_Complete");
    if (completeNode_)
        completeNode_->SetShow(false);
}

void MGRotationPuzzle::TurnAtRandom()
{
    SeedRandomStart();
    const int step = StepAngle();
    for (const std::shared_ptr<MGPuzzleItem>& piece : board_.GetPieces()) {
        const float angle = StartAngle(os::Rand(), step);
        piece->targetAngle = angle;
        TurnAtOnce(*piece, angle);
    }
}

void MGRotationPuzzle::Update(int mouseX, int mouseY, int flag)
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
    if (node && !completed_) {
        hover_.Set(board_.PieceOf(node));
        const int direction = TurnDirection(mouse.leftPressed, mouse.rightPressed);
        if (direction != 0 && hover_.Get()) {
            hover_.Get()->targetAngle += float(direction * StepAngle());
            PlaySound(rotateSound_, true);
            OnTurned(*hover_.Get());
        }
    } else {
        hover_.Clear();
    }
    board_.UpdatePieces();
    if (!completed_ && board_.AllExactlyHome()) {
        completed_ = true;
        Complete();
    }
}

void MGRotationPuzzle::Complete()
{
    if (completeNode_)
        completeNode_->SetShow(true);
    for (const std::shared_ptr<MGPuzzleItem>& piece : board_.GetPieces())
        piece->targetAngle -= piece->node->Sprite().GetAngleZ();
    BaseMiniGame::Complete();
}

void MGRotationPuzzle::Reset()
{
    hover_.Forget();
    completeNode_ = nullptr;
    board_.Clear();
}
