/*
 * Runs a puzzle whose pieces are turned in fixed steps until they stand right. Start gives the
 * pieces random angles, Play turns the hovered one, and both take the step from StepAngle, which a
 * derived game can supply. OnTurned lets such a game react to a turn before the home check.
 */
#include "minigames/MGRotationPuzzle.h"

#include "minigames/LogicalMouse.h"
#include "minigames/RotationPuzzleRules.h"
#include "os/Random.h"
#include "scene/LMapNode.h"

MGRotationPuzzle::MGRotationPuzzle(const MiniGameServices& services, std::string mapFile, std::string rotateSound)
    : PieceGame(services, std::move(mapFile)), rotateSound_(std::move(rotateSound))
{
}

void MGRotationPuzzle::Start()
{
    SeedRandomStart();
    const int step = StepAngle();
    for (const std::shared_ptr<MGPuzzleItem>& piece : Board().GetPieces()) {
        const float angle = StartAngle(os::Rand(), step);
        piece->targetAngle = angle;
        TurnAtOnce(*piece, angle);
    }
}

void MGRotationPuzzle::Play(const LogicalMouse& mouse, const LMapNode* picked)
{
    if (picked && !completed_) {
        hover_.Set(Board().PieceOf(picked));
        const int direction = TurnDirection(mouse.leftPressed, mouse.rightPressed);
        if (direction != 0 && hover_.Get()) {
            // Only the target moves here: with a step of 45, a direction of -1 takes it from 90 to
            // 45.
            hover_.Get()->targetAngle += float(direction * StepAngle());
            PlaySound(rotateSound_, true);
            OnTurned(*hover_.Get());
        }
    } else {
        // With nothing picked, or once the game is completed, no piece stays hovered.
        hover_.Clear();
    }
    UpdatePiecesAndCheckHome();
}

void MGRotationPuzzle::Complete()
{
    if (LMapNode* note = CompleteNode())
        note->SetShow(true);
    for (const std::shared_ptr<MGPuzzleItem>& piece : Board().GetPieces())
        piece->targetAngle -= piece->node->Sprite().GetAngleZ();
    BaseMiniGame::Complete();
}
