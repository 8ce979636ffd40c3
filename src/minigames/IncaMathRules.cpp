/*
 * Draws the nine equations of a showing and keeps the state of three number lines, of which a
 * click moves just the one in view. GenerateCodes picks one value per equation and Derived builds
 * the rest around it; Lock::Solved then compares the lines with the third table's results.
 */
#include "minigames/IncaMathRules.h"

#include "os/Random.h"

namespace ostrel::incamath {

namespace {

// A drawn value is drawn again while an earlier table of this showing drew
// the same; the hundredth draw stands, so a generator that keeps repeating
// cannot hold the game.
constexpr int kMaxDraws = 100;

int DrawnValue(int stage)
{
    switch (stage) {
    case 0: return os::Rand() % (kLargest - 1) + 2;  // the sum, 2..13
    case 1: return os::Rand() % (kLargest - 1) + 1;  // the difference, 1..12
    default: return os::Rand() % (kLargest / 2) + 1; // the first factor, 1..6
    }
}

// Needs `drawn` from DrawnValue's range for the same stage, or a modulo could be by zero. A sum of
// 2 leaves 1 + 1; a difference of 12 leaves 13 - 1; a first factor of 5 takes 13 / 5 = 2 and gives
// 10.
Equation Derived(int stage, int drawn)
{
    Equation e;
    switch (stage) {
    case 0:
        e.c = drawn;
        e.a = os::Rand() % (e.c - 1) + 1;
        e.b = e.c - e.a;
        break;
    case 1:
        e.c = drawn;
        e.a = os::Rand() % (kLargest - e.c) + e.c + 1;
        e.b = e.a - e.c;
        break;
    default:
        e.a = drawn;
        e.b = kLargest / e.a;
        e.c = e.a * e.b;
        break;
    }
    return e;
}

// Multiplication compares the first factor, so products may still repeat: 2 x 6 and 3 x 4 both
// give 12.
int DrawnOf(int stage, const Equation& e)
{
    return stage == 2 ? e.a : e.c;
}

}  // namespace

Codes GenerateCodes()
{
    Codes codes;
    for (int table = 0; table < 3; ++table) {
        for (int stage = 0; stage < kStages; ++stage) {
            int drawn = 0;
            for (int draw = 1; draw <= kMaxDraws; ++draw) {
                drawn = DrawnValue(stage);
                bool repeated = false;
                for (int earlier = 0; earlier < table; ++earlier)
                    repeated = repeated || DrawnOf(stage, codes.tables[earlier][stage]) == drawn;
                if (!repeated)
                    break;
            }
            codes.tables[table][stage] = Derived(stage, drawn);
        }
    }
    return codes;
}

LineStep StepLine(int position, bool forward)
{
    LineStep step;
    if (forward) {
        if (position >= kLargest) {
            step.jumpRow = 0;
            position = 0;
        }
        step.position = position + 1;
    } else {
        if (position <= 0) {
            step.jumpRow = kLargest;
            position = kLargest;
        }
        step.position = position - 1;
    }
    return step;
}

int NextStage(int stage)
{
    return stage >= kStages - 1 ? 0 : stage + 1;
}

int PreviousStage(int stage)
{
    return stage <= 0 ? kStages - 1 : stage - 1;
}

// `step` may be null, and is left untouched when the click is refused.
bool Lock::Click(int line, bool forward, LineStep* step)
{
    if (line != stage)
        return false;
    const LineStep s = StepLine(positions[line], forward);
    positions[line] = s.position;
    if (step)
        *step = s;
    return true;
}

// Positions count from 0 and answers from 1: an answer of 9 needs position 8.
bool Lock::Solved(const Codes& codes) const
{
    for (int stage = 0; stage < kStages; ++stage) {
        if (positions[stage] != codes.Answer(stage) - 1)
            return false;
    }
    return true;
}

}  // namespace ostrel::incamath
