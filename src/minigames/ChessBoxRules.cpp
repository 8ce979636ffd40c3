/*
 * Moves reels one click at a time, draws the four secret codes and decides whether the reels match
 * them. Codes are kept in draw order but positions are indexed by Reel, so IsOpen pairs them
 * through CodeOfReel. Indexing both arrays alike would swap the knight's, queen's and rook's
 * codes.
 */
#include "minigames/ChessBoxRules.h"

#include <algorithm>

namespace chessbox {

ReelStep StepReel(int position, bool left)
{
    ReelStep step;
    if (left) {
        if (position >= kPositions - 1) {
            step.jumped = true;
            step.jumpTo = position = 0;
        }
        // The jump has already rewritten position: a left click at 9 reports jumpTo 0 and ends on
        // 1.
        step.position = position + 1;
    } else {
        if (position <= 0) {
            step.jumped = true;
            step.jumpTo = position = kPositions - 1;
        }
        step.position = position - 1;
    }
    return step;
}

Codes DrawCodes(const std::function<int()>& draw)
{
    Codes codes{};
    for (std::size_t drawn = 0; drawn < codes.size(); ++drawn) {
        int code = 0;
        // Only codes drawn so far are searched, as the zeros filling the rest would reject a
        // genuine 0. draw must yield four different remainders, or this never ends.
        do
            code = draw() % kColumns;
        while (std::find(codes.begin(), codes.begin() + std::ptrdiff_t(drawn), code) !=
               codes.begin() + std::ptrdiff_t(drawn));
        codes[drawn] = code;
    }
    return codes;
}

int CodeOfReel(const Codes& codes, Reel reel)
{
    // The clues are drawn for the pawn, the queen, the rook, then the knight.
    switch (reel) {
    case kPawn:
        return codes[0];
    case kQueen:
        return codes[1];
    case kRook:
        return codes[2];
    case kKnight:
        return codes[3];
    }
    return 0;
}

bool IsOpen(const std::array<int, 4>& positions, const Codes& codes)
{
    for (Reel reel : {kPawn, kKnight, kQueen, kRook})
        if (positions[reel] != PositionOfColumn(CodeOfReel(codes, reel)))
            return false;
    return true;
}

}  // namespace chessbox
