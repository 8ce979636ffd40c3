/*
 * Gives the chain its turning step and restacks the tiles after a turn.
 */
#include "minigames/MGChain.h"

#include "minigames/RotationPuzzleRules.h"
#include "scene/LMapNode.h"

MGChain::MGChain(const MiniGameServices& services, std::string mapFile)
    : MGRotationPuzzle(services, std::move(mapFile), "MGChainRotate")
{
}

int MGChain::StepAngle() const
{
    return kChainStepAngle;
}

void MGChain::OnTurned(MGPuzzleItem& piece)
{
    // Each turn takes a new highest z: from 7, the tile goes to 8 and the lattice to 9.
    ++MGPuzzleItem::topZ;
    const IND_Entity2d& sprite = piece.node->Sprite();
    piece.SetPosition(sprite.GetPosX(), sprite.GetPosY(), 0.0f, MGPuzzleItem::topZ);
    if (LMapNode* over = GetBoard().Map().FindNode("t_CN_Over"))
        over->SetPosition(over->Sprite().GetPosX(), over->Sprite().GetPosY(), MGPuzzleItem::topZ + 1);
}
