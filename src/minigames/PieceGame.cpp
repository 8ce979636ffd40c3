/*
 * Carries a piece game from opening to completion. Opening resets, loads the board, makes the
 * random start and only then shows the frame; each update passes the mouse and the picked node to
 * the game's own play once the frame allows it.
 */
#include "minigames/PieceGame.h"

#include "core/DebugLog.h"
#include "minigames/LogicalMouse.h"
#include "scene/LMapNode.h"

PieceGame::PieceGame(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), board_(services.windows)
{
}

void PieceGame::Show()
{
    Reset();
    // An empty board would count as solved at once and hand out the reward
    // unplayed; the skip stays to end the game.
    if (!board_.Load(GetMapFile(), GetLayer()))
        DebugLog::Instance()->Warning(GetName() + ": no pieces in " + GetMapFile() + "; only the skip ends the game");
    completeNode_ = board_.Map().FindNode("t_Complete");
    if (completeNode_)
        completeNode_->SetShow(false);
    completed_ = false;
    Start();
    BaseMiniGame::Show();
}

void PieceGame::Update(int mouseX, int mouseY, int flag)
{
    if (!UpdateFrame(mouseX, mouseY, flag, board_.Map()))
        return;
    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    Play(mouse, PickNode(board_.Map(), mouse.x, mouse.y));
}

void PieceGame::UpdatePiecesAndCheckHome()
{
    board_.UpdatePieces();
    if (!completed_ && board_.AllExactlyHome()) {
        // Set before completing, so that later frames with the pieces still home do not complete
        // the game again.
        completed_ = true;
        Complete();
    }
}

void PieceGame::Reset()
{
    // Must come first, while the pieces and nodes the game may hold still exist.
    ForgetBoard();
    completeNode_ = nullptr;
    board_.Clear();
}
