#pragma once
// How the sample game's goddess lake is solved by mouse, round by round: each
// warrior in the chain from "Warrior_TR" is turned once the one before has
// lit it. The light points stand at the corners of 400 x 300 round the
// goddess (resources/maps/games/38-Goddess-lake-mini.xml); a left click turns
// a right-side beam one direction step up and a left-side beam one step down.
#include <vector>

struct LakeTurn {
    const char* warrior;
    int clicks;  // left clicks when positive, right clicks when negative
};

inline const std::vector<std::vector<LakeTurn>>& GoddessLakeSolution()
{
    static const std::vector<std::vector<LakeTurn>> rounds = {
        {{"Warrior_TR", 3}, {"Warrior_BL", 4}, {"Warrior_BR", -3}},
        {{"Warrior_TR", 1}, {"Warrior_BR_Lake1", 3}, {"Warrior_BR", -3}, {"Warrior_TL", -1}, {"Warrior_BL_Lake1", -3},
         {"Warrior_BL", 3}},
        {{"Warrior_TR", -1}, {"Warrior_TR_Lake2", 2}, {"Warrior_BR_Lake1", 3}, {"Warrior_BR", -3}, {"Warrior_TL", 1},
         {"Warrior_TL_Lake2", -2}, {"Warrior_BL_Lake1", -3}, {"Warrior_BL", 3}},
    };
    return rounds;
}
