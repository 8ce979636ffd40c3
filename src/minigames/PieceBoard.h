#pragma once
#include "scene/LMap.h"
#include "ui/MGPuzzleItem.h"
#include "ui/WindowServices.h"

#include <memory>
#include <string>
#include <vector>

namespace ostrel {

// The game map of a piece game and its pieces: one MGPuzzleItem for every
// pickable node of layer 0, kept in the order the map file lists them (so a
// shuffle draws the same for one seed in every run). Main thread only.
class PieceBoard {
public:
    explicit PieceBoard(const WindowServices& services);
    ~PieceBoard();
    PieceBoard(const PieceBoard&) = delete;
    PieceBoard& operator=(const PieceBoard&) = delete;

    // Loads the map and draws its layer-0 nodes on `layer`, fully
    // transparent; every pickable node becomes a piece and the shared drawing
    // orders take in the pieces' z. False when the map gave no piece (the
    // file is missing or damaged): such a board is never solved.
    bool Load(const std::string& mapFile, int layer);
    // The pieces first (their overlays leave the engine), then the nodes.
    void Clear();

    LMap& Map() { return map_; }
    const std::vector<std::unique_ptr<MGPuzzleItem>>& Pieces() const { return pieces_; }
    bool Empty() const { return pieces_.empty(); }
    // The piece made for the node; none for a node that is not a piece.
    MGPuzzleItem* PieceOf(const LMapNode* node) const;
    // The index of the piece in map order; Pieces().size() for none.
    size_t IndexOf(const MGPuzzleItem* piece) const;

    // The window's fade on every node of the map.
    void SetTransparency(int alpha);
    // One easing step of every piece.
    void UpdatePieces();
    // Every piece stands exactly at its home place and angle; false for a
    // board without pieces.
    bool AllExactlyHome() const;

private:
    WindowServices services_;
    LMap map_;
    std::vector<std::unique_ptr<MGPuzzleItem>> pieces_;
};

}  // namespace ostrel
