#pragma once
// How the sample game's goddess lake is solved by mouse, round by round: each
// warrior in the chain from "Warrior_TR" is turned once the one before has
// lit it. The light points stand at the corners of 400 x 300 round the
// goddess (resources/maps/games/38-Goddess-lake-mini.xml); a left click turns
// a right-side beam one direction step up and a left-side beam one step down.
// Every beam starts where the sample's settings ("MGGoddessLake" + the
// warrior + "Angle" in resources/Setting.xml) aim it: along the shore, away
// from its warrior and the lake, the top ones up and the others down.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct LakeTurn {
    const char* warrior;
    // Direction steps of 45 degrees from where the warrior's beam starts:
    // left clicks when positive, right clicks when negative (at the default
    // rotate angle of 45 degrees).
    int clicks;
};

// The sample's start settings, in degrees the left clicks' way.
inline const std::vector<std::pair<const char*, int>>& SampleLakeStarts()
{
    static const std::vector<std::pair<const char*, int>> starts = {
        {"Warrior_TR", -90},       {"Warrior_TL", 90},        {"Warrior_BL", -90},       {"Warrior_BR", 90},
        {"Warrior_BL_Lake1", -90}, {"Warrior_BR_Lake1", 90},  {"Warrior_TR_Lake2", -90}, {"Warrior_TL_Lake2", 90},
    };
    return starts;
}

// From the sample's starts.
inline const std::vector<std::vector<LakeTurn>>& GoddessLakeSolution()
{
    static const std::vector<std::vector<LakeTurn>> rounds = {
        {{"Warrior_TR", -3}, {"Warrior_BL", -2}, {"Warrior_BR", 3}},
        {{"Warrior_TR", 3}, {"Warrior_BR_Lake1", 1}, {"Warrior_BR", 3}, {"Warrior_TL", -3}, {"Warrior_BL_Lake1", -1},
         {"Warrior_BL", -3}},
        {{"Warrior_TR", 1}, {"Warrior_TR_Lake2", 4}, {"Warrior_BR_Lake1", 1}, {"Warrior_BR", 3}, {"Warrior_TL", -1},
         {"Warrior_TL_Lake2", -4}, {"Warrior_BL_Lake1", -1}, {"Warrior_BL", -3}},
    };
    return rounds;
}

// The sample lake with the warriors' start settings ("MGGoddessLake" + the
// warrior + "Angle", in degrees, left clicks' way) and the solution from
// those starts.
struct LakeLayout {
    std::vector<std::pair<const char*, int>> starts;  // the warriors whose start is not 0
    std::vector<std::vector<LakeTurn>> rounds;

    int Start(const std::string& warrior) const
    {
        for (const auto& [name, degrees] : starts)
            if (warrior == name)
                return degrees;
        return 0;
    }
};

// The sample game's own.
inline const LakeLayout& SampleLake()
{
    static const LakeLayout layout{SampleLakeStarts(), GoddessLakeSolution()};
    return layout;
}

// The sample lake started so that steps of 90 degrees solve it: every turn
// is an even number of direction steps, and each one of the first round lies
// two steps of 90 from its start. Every warrior whose beam a round needs is
// listed, in the chain's order, so that a start set otherwise is turned back.
inline const LakeLayout& RightAngleLake()
{
    static const LakeLayout layout{
        {{"Warrior_TR", -45}, {"Warrior_TL", 45}, {"Warrior_BL", -90}, {"Warrior_BR", -135}, {"Warrior_BL_Lake1", 45},
         {"Warrior_TR_Lake2", -90}},
        {
            {{"Warrior_TR", 4}, {"Warrior_BL", 4}, {"Warrior_TL", 4}},
            {{"Warrior_TR", 2}, {"Warrior_BR_Lake1", 4}, {"Warrior_BL_Lake1", 4}, {"Warrior_BL", -2}, {"Warrior_BR", 0}},
            {{"Warrior_TR", 4}, {"Warrior_BL", -2}, {"Warrior_BR", 0}, {"Warrior_TL", 0}, {"Warrior_TL_Lake2", 4},
             {"Warrior_TR_Lake2", 4}, {"Warrior_BR_Lake1", 4}},
        }};
    return layout;
}

// The fewest clicks of `step` degrees (left ones when positive) that turn a
// beam by `degrees`: its count wraps at a whole turn. None when no number of
// clicks does.
inline std::optional<int> LakeClicks(long long degrees, int step)
{
    const long long want = (degrees % 360 + 360) % 360;
    const long long by = (step % 360 + 360) % 360;
    for (int n = 0; n <= 180; ++n) {
        if (n * by % 360 == want)
            return n;
        if ((360 - n * by % 360) % 360 == want)
            return -n;
    }
    return std::nullopt;
}
