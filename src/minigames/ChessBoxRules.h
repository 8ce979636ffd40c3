#pragma once
#include <array>
#include <functional>

// The chess box's combination: four reels of ten positions, one per piece in
// the order pawn, knight, queen, rook. Positions 1 to 8 show the board's
// columns 0 to 7; 0 and 9 show the same blank row, so a reel scrolled past
// either end jumps to the other without a visible step.
namespace chessbox {

constexpr int kPositions = 10;
constexpr int kColumns = 8;
constexpr int kStartPosition = 9;

enum Reel { kPawn = 0, kKnight = 1, kQueen = 2, kRook = 3 };

// One click on a reel: left scrolls up a position, right down. A reel at the
// end first jumps to the other end (jumped, jumpTo) and moves on from there.
struct ReelStep {
    bool jumped = false;
    int jumpTo = 0;
    int position = 0;
};
ReelStep StepReel(int position, bool left);

// The columns of the board's clue pieces: four different codes 0..7, drawn in
// turn as draw() % 8, a code drawn before being drawn again. Index by the
// draw order: the pawn's, the queen's, the rook's, then the knight's.
using Codes = std::array<int, 4>;
Codes DrawCodes(const std::function<int()>& draw);

// The code (draw order above) each reel must show.
int CodeOfReel(const Codes& codes, Reel reel);
// The reel position that shows a column.
inline int PositionOfColumn(int column)
{
    return column + 1;
}
// Every reel shows its piece's column.
bool IsOpen(const std::array<int, 4>& positions, const Codes& codes);

}  // namespace chessbox
