#pragma once

// The rules the chain and the Inca sun share: every piece starts turned by a
// random multiple of a step angle and a click turns it by one step.

// The chain's links always turn by a quarter.
constexpr int kChainStepAngle = 90;

// How many start angles a step of 1..360 gives: 360 / step, truncated (a
// step that does not divide 360 leaves out the last partial one).
int StartAngleCount(int step);

// The start angle one draw of the 0..32767 generator gives.
float StartAngle(int draw, int step);

// Which way a frame's presses turn the piece under the mouse: +1 for the left
// button, -1 for the right; both in one frame count as right; 0 for none.
int TurnDirection(bool leftPressed, bool rightPressed);
