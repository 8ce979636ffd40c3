#include "minigames/GoddessLakeRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lake {
namespace {

// The map's degree conversion: pi/180 as a float, so angles come out as the
// data's authors saw them.
constexpr float kRadiansPerDegree = 0.01745329238474369f;

float Degrees(float y, float x)
{
    return std::atan2(y, x) / kRadiansPerDegree;
}

}  // namespace

DirectionTable BuildDirectionTable(const LightPoints& p)
{
    DirectionTable table;
    table.goddessX = p.topLeft.x + (p.topRight.x - p.topLeft.x) * 0.5f;
    table.goddessY = p.topLeft.y + (p.bottomLeft.y - p.topLeft.y) * 0.5f;
    // atan2(dx, dy): the lean of the right edge from the vertical.
    table.lean = Degrees(p.bottomRight.x - p.topRight.x, p.bottomRight.y - p.topRight.y);
    // The diagonal's angle against the x axis.
    const float diagonal = Degrees(p.bottomRight.y - p.topRight.y, p.topRight.x - p.bottomLeft.x);
    table.angles = {{0, 0.0f},
                    {45, diagonal},
                    {90, 90.0f - table.lean},
                    {135, 180.0f - diagonal},
                    {180, 180.0f},
                    {225, 180.0f + diagonal},
                    {270, 270.0f - table.lean},
                    {315, 360.0f - diagonal}};
    return table;
}

BeamAim RotateBeam(const DirectionTable& table, BeamAim aim, int by, bool leftSide)
{
    // Only the remainder of a whole turn counts; taken first, it also keeps
    // the sum and the left side's negation inside the int range.
    const int counted = by % 360;
    aim.step = (aim.step + (leftSide ? -counted : counted)) % 360;
    if (aim.step < 0)
        aim.step += 360;
    const auto found = table.angles.find(aim.step);
    if (found == table.angles.end())
        return aim;
    const float target = leftSide ? 180.0f - found->second : found->second;
    float turn = target - aim.targetAngle;
    while (turn > 180.0f)
        turn -= 360.0f;
    while (turn < -180.0f)
        turn += 360.0f;
    aim.targetAngle += turn;
    return aim;
}

int DirectionsMet(int step, int start)
{
    const int stride = std::gcd(step % 360, 360);
    if (start % std::gcd(stride, 45) != 0)
        return 0;
    return 360 / std::lcm(stride, 45);
}

void LightAlongBeams(std::vector<Warrior>& warriors, const BeamProbe& probe)
{
    for (Warrior& warrior : warriors)
        warrior.traced = false;
    for (size_t w = 0; w < warriors.size(); ++w) {
        if (!warriors[w].shown || !warriors[w].lit)
            continue;
        warriors[w].traced = true;
        float best = kBeamReach;
        std::optional<size_t> target;
        for (size_t v = 0; v < warriors.size(); ++v) {
            if (v == w || !warriors[v].shown)
                continue;
            const std::optional<float> distance = probe.hitsLightPoint(w, v);
            if (distance && *distance <= best) {
                best = *distance;
                target = v;
            }
        }
        if (!target) {
            warriors[w].stop = -1;
            continue;
        }
        Warrior& reached = warriors[*target];
        reached.lit = true;
        reached.level = std::max(reached.level, warriors[w].level);
        warriors[w].stop = static_cast<int>(best);
    }
}

RoundCheck DecayAndCount(std::vector<Warrior>& warriors, size_t source, const BeamProbe& probe)
{
    RoundCheck check;
    for (size_t w = 0; w < warriors.size(); ++w) {
        Warrior& warrior = warriors[w];
        if (!warrior.shown)
            continue;
        if (--warrior.level <= 0) {
            warrior.lit = false;
            warrior.level = 0;
        }
        if (w == source) {
            warrior.level = static_cast<int>(warriors.size());
            warrior.lit = true;
        }
        if (!warrior.lit) {
            check.allLit = false;
            continue;
        }
        // A free beam (stop -1) never counts; a stopped one only when the
        // goddess point lies before its stop.
        const std::optional<float> distance = probe.passesGoddess(w);
        if (distance && static_cast<int>(*distance) <= warrior.stop)
            ++check.goddessBeams;
    }
    check.solved = check.allLit && check.goddessBeams >= 2;
    return check;
}

}  // namespace lake
