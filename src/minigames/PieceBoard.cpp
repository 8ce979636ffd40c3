/*
 * Builds pieces from a loaded map and answers questions about them. Loading fills the map first
 * and then makes a piece for each pickable node; lookups, easing and the win test all walk that
 * one list. Pieces point at nodes the map owns, so they must never outlive the map's contents.
 */
#include "minigames/PieceBoard.h"

#include "minigames/GameMapLayer.h"
#include "minigames/PiecePose.h"
#include "scene/LMapNode.h"

#include <algorithm>

PieceBoard::PieceBoard(const WindowServices& services) : services_(services), map_(services.scene) {}

PieceBoard::~PieceBoard()
{
    Clear();
}

bool PieceBoard::Load(const std::string& mapFile, int layer)
{
    // Drops the old pieces before the map replaces the nodes they point at.
    Clear();
    map_.Load(mapFile);
    AdoptMapOntoLayer(map_, layer);
    for (const std::unique_ptr<LMapNode>& node : map_.GetLayer(0)) {
        if (!node->IsPickable())
            continue;
        pieces_.push_back(std::make_shared<MGPuzzleItem>(services_, node.get(), &map_));
        const int z = node->Sprite().GetPosZ();
        MGPuzzleItem::topZ = std::max(MGPuzzleItem::topZ, z);
        MGPuzzleItem::bottomZ = std::min(MGPuzzleItem::bottomZ, z);
    }
    // A second pass, so that the shared top and bottom z already take in every piece when the
    // first one is initialised.
    for (const std::shared_ptr<MGPuzzleItem>& piece : pieces_)
        piece->Init();
    return !pieces_.empty();
}

void PieceBoard::Clear()
{
    pieces_.clear();
    map_.Clear();
}

std::shared_ptr<MGPuzzleItem> PieceBoard::PieceOf(const LMapNode* node) const
{
    if (!node)
        return nullptr;
    for (const std::shared_ptr<MGPuzzleItem>& piece : pieces_)
        if (piece->node == node)
            return piece;
    return nullptr;
}

size_t PieceBoard::IndexOf(const MGPuzzleItem* piece) const
{
    for (size_t index = 0; index < pieces_.size(); ++index)
        if (pieces_[index].get() == piece)
            return index;
    // One past the last valid index, so callers must check it before indexing.
    return pieces_.size();
}

void PieceBoard::UpdatePieces()
{
    for (const std::shared_ptr<MGPuzzleItem>& piece : pieces_)
        piece->Update();
}

bool PieceBoard::AllExactlyHome() const
{
    // all_of is true for an empty range, so without this test a board that failed to load would
    // count as solved.
    if (pieces_.empty())
        return false;
    return std::all_of(pieces_.begin(), pieces_.end(), [](const std::shared_ptr<MGPuzzleItem>& piece) {
        const IND_Entity2d& sprite = piece->node->Sprite();
        return IsExactlyHome({sprite.GetPosX(), sprite.GetPosY(), sprite.GetAngleZ()},
                             {piece->homeX, piece->homeY, piece->homeAngle});
    });
}

void TurnAtOnce(MGPuzzleItem& piece, float angle)
{
    IND_Entity2d& sprite = piece.node->Sprite();
    sprite.SetAngleXYZ(sprite.GetAngleX(), sprite.GetAngleY(), angle);
    piece.overlay.SetAngleXYZ(piece.overlay.GetAngleX(), piece.overlay.GetAngleY(), angle);
}
