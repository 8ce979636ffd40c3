#pragma once
#include <array>

// The rules of the Inca math lock without its pictures: the equations drawn
// for each showing, the number lines and the stages.
namespace ostrel::incamath {

constexpr int kLargest = 13;            // values run 1..13
constexpr int kRows = kLargest + 1;     // rows of a number-line strip
constexpr int kStages = 3;              // addition, subtraction, multiplication

struct Equation {
    int a = 0;
    int b = 0;
    int c = 0;
};

// Three equations per stage: two complete, the third's c is the answer.
struct Codes {
    std::array<std::array<Equation, kStages>, 3> tables;  // [table][stage]
    int Answer(int stage) const { return tables[2][stage].c; }
};

// New equations from the process-wide generator (seeded by the caller). Each
// table's drawn value differs from the same value of the earlier tables when
// 100 draws allow it.
Codes GenerateCodes();

// A number line's step: position p shows value p + 1. A step past either end
// wraps: from 13 forward the line jumps to row 0 and lands on 1; from 0 back
// it jumps to row 13 and lands on 12.
struct LineStep {
    int position = 0;
    int jumpRow = -1;  // the row the line jumps to at once first, -1 for none
};
LineStep StepLine(int position, bool forward);

int NextStage(int stage);
int PreviousStage(int stage);

// The three lines and the stage in view. Only the current stage's line moves.
struct Lock {
    std::array<int, kStages> positions{};  // every line starts at position 0
    int stage = 0;

    // A click on `line`: false (nothing moves) unless it is the stage's line.
    bool Click(int line, bool forward, LineStep* step = nullptr);
    bool Solved(const Codes& codes) const;
};

}  // namespace ostrel::incamath
