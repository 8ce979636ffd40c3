#pragma once

// The rules the chain and the Inca sun share: every piece starts turned by a
// random multiple of a step angle and a click turns it by one step.
namespace ostrel {

// The chain's links always turn by a quarter.
constexpr int kChainStepAngle = 90;
// The Inca sun's rings turn by "MGIncaSunRotateAngle", this when it is unusable.
constexpr int kIncaSunDefaultStepAngle = 45;

// The step divides the full turn into 360 / step start angles, and that count
// bounds a remainder, so only 1..360 can be used: 0 would divide by zero and a
// step above 360 (or below 1) would leave no start angle at all.
bool IsUsableStepAngle(int step);

// How many start angles a usable step gives: 360 / step, truncated (a step
// that does not divide 360 leaves out the last partial one).
int StartAngleCount(int step);

// The start angle one draw of the 0..32767 generator gives.
float StartAngle(int draw, int step);

// Which way a frame's presses turn the piece under the mouse: +1 for the left
// button, -1 for the right; both in one frame count as right; 0 for none.
int TurnDirection(bool leftPressed, bool rightPressed);

}  // namespace ostrel
