#pragma once
#include "scene/LMap.h"
#include "ui/MGPuzzleItem.h"
#include "ui/WindowServices.h"

#include <memory>
#include <string>
#include <vector>

// The game map of a piece game and its pieces: one MGPuzzleItem for every
// pickable node of layer 0, kept in the order the map file lists them (so a
// shuffle draws the same for one seed in every run, whatever the pieces'
// addresses). Main thread only.
class PieceBoard {
public:
    using Pieces = std::vector<std::shared_ptr<MGPuzzleItem>>;

    explicit PieceBoard(const WindowServices& services);
    ~PieceBoard();
    PieceBoard(const PieceBoard&) = delete;
    PieceBoard& operator=(const PieceBoard&) = delete;

    // Loads the map onto the game's layer, fully transparent; every pickable
    // node becomes a piece and the shared drawing orders take in the pieces'
    // z. False when the map gave no piece (a missing or damaged file): such a
    // board is never solved.
    bool Load(const std::string& mapFile, int layer);
    // The pieces first (their overlays leave the engine), then the nodes.
    void Clear();

    LMap& Map() { return map_; }
    const LMap& Map() const { return map_; }
    const Pieces& GetPieces() const { return pieces_; }
    // The piece made for the node; none for a node that is not a piece.
    std::shared_ptr<MGPuzzleItem> PieceOf(const LMapNode* node) const;
    // The piece's place in map order; the count of pieces for none.
    size_t IndexOf(const MGPuzzleItem* piece) const;

    // One easing step of every piece.
    void UpdatePieces();
    // Every piece stands exactly at its home place and angle; false for a
    // board without pieces.
    bool AllExactlyHome() const;

private:
    WindowServices services_;
    LMap map_;
    Pieces pieces_;
};

// Turns the node and its glow overlay to the angle at once (about Z, each
// keeping its own X and Y angles).
void TurnAtOnce(MGPuzzleItem& piece, float angle);
