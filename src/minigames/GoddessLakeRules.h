#pragma once
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The lake's geometry and its beams without any engine: which angle a beam
// direction step stands for, how a click turns a beam, and how light runs
// from warrior to warrior along the beams. The game feeds the sprites' places
// and collisions in and applies what comes out.
namespace lake {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// The eight beam directions, built from the first round's four light points.
struct DirectionTable {
    float goddessX = 0.0f;
    float goddessY = 0.0f;
    // How far the line from the top right to the bottom right light point
    // leans from the vertical, degrees.
    float lean = 0.0f;
    // Direction step (0, 45, ... 315) -> sprite angle, degrees.
    std::map<int, float> angles;
};

struct LightPoints {
    Point topLeft;
    Point bottomRight;
    Point topRight;
    Point bottomLeft;
};

DirectionTable BuildDirectionTable(const LightPoints& points);

// A beam's direction step and the angle it turns toward.
struct BeamAim {
    int step = 0;
    float targetAngle = 0.0f;
};

// One click (or a start setting) of `by` degrees of direction step. On the
// left of the lake the step runs the other way and the table's angle is
// mirrored, so one click turns every beam the same way on screen. A step the
// table lacks changes only the step; the beam keeps its target. The new
// target is reached by at most half a turn.
BeamAim RotateBeam(const DirectionTable& table, BeamAim aim, int by, bool leftSide);

// How many of the eight directions a beam whose count starts at `start` (a
// start setting) can be brought onto by clicks of `step` degrees either way.
// The count moves by whole multiples of gcd(step, 360) and wraps at a whole
// turn, so it meets a direction (a multiple of 45) only when gcd(step, 45)
// divides `start`, and then one every lcm(gcd(step, 360), 45) degrees.
// 0: the clicks never turn the beam onto a direction; 1: it stays on the one
// it is brought to, which every step that is a multiple of 8 (0 and whole
// turns among them) gives from every start.
int DirectionsMet(int step, int start);

// One warrior as the tracing sees it.
struct Warrior {
    bool shown = false;   // the warrior node is on show (its round has begun)
    bool lit = false;     // its beam shines (the beam node is shown exactly while lit)
    int level = 0;        // light level, handed on along the beams, one lost per frame
    int stop = -1;        // length at which its beam is stopped, -1 when it runs free
    bool traced = false;  // its beam was followed this frame (`stop` is new)
};

// What the engine answers about the sprites. Both are asked only of beams
// that shine.
struct BeamProbe {
    // Distance from warrior w's beam start to warrior v's light point when
    // w's beam meets that light point; none when it does not.
    std::function<std::optional<float>(size_t w, size_t v)> hitsLightPoint;
    // Distance from warrior w's beam start to the goddess point when w's
    // beam (as stopped this frame) passes it; none when it does not.
    std::function<std::optional<float>(size_t w)> passesGoddess;
};

// Beams stop at the nearest light point within this many pixels.
constexpr float kBeamReach = 1024.0f;

// First pass: every shining beam of a shown warrior stops at the nearest
// light point it meets (the last in order of equal ones), lights that warrior
// and hands it its level; `stop` records where (or -1) and `traced` is set.
void LightAlongBeams(std::vector<Warrior>& warriors, const BeamProbe& probe);

struct RoundCheck {
    int goddessBeams = 0;  // stopped beams passing the goddess point short of their stop
    bool allLit = true;
    bool solved = false;   // all shown warriors lit and at least two goddess beams
};

// Second pass: every shown warrior loses one level and goes dark at 0; the
// source gets the full level (the number of warriors) and always shines; a
// warrior reached by no chain from the source, or a ring lighting only
// itself, therefore goes dark within as many frames as there are warriors.
RoundCheck DecayAndCount(std::vector<Warrior>& warriors, size_t source, const BeamProbe& probe);

}  // namespace lake
