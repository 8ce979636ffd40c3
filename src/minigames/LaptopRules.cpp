/*
 * Decides the password row, the reel spawns and the marking from plain values, with random numbers
 * coming from the caller. PasswordSlotCount supplies the limit that DrawPassword relies on to
 * finish. The slot index from MarkSlot fits both the name list and the marks, which must share one
 * order.
 */
#include "minigames/LaptopRules.h"

#include <algorithm>
#include <set>

namespace ostrel {

int PasswordSlotCount(int wanted, const std::vector<std::string>& templateNames)
{
    // Seven wanted slots with five distinct names give five.
    const int distinct = int(std::set<std::string>(templateNames.begin(), templateNames.end()).size());
    return std::clamp(wanted, 0, distinct);
}

std::vector<std::size_t> DrawPassword(const std::vector<std::string>& templateNames, int count,
                                      const std::function<int()>& draw)
{
    std::vector<std::size_t> drawn;
    const int templates = int(templateNames.size());
    if (templates == 0)
        return drawn;
    // Names are compared rather than indices, since two templates may share a name.
    const auto taken = [&](std::size_t index) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](std::size_t chosen) { return templateNames[chosen] == templateNames[index]; });
    };
    for (int slot = 0; slot < count; ++slot) {
        std::size_t index = std::size_t(draw() % templates);
        while (taken(index))
            index = std::size_t(draw() % templates);
        drawn.push_back(index);
    }
    return drawn;
}

std::vector<float> PasswordSlotXs(float centreX, const std::vector<int>& slotWidths)
{
    std::vector<float> xs;
    if (slotWidths.empty())
        return xs;
    const float first = float(slotWidths.front());
    // Centre 400 with three slots 40 wide gives 360, then 401 and 442.
    float x = centreX - float(slotWidths.size()) * first / 2.0f + first / 2.0f;
    for (int width : slotWidths) {
        xs.push_back(x);
        x += float(width + 1);
    }
    return xs;
}

float SpawnDelaySeconds(int minMs, int maxMs, int randValue)
{
    // With 1000, 3000 and a random value of 4500 this gives 1.5 seconds. The maximum itself is
    // never reached.
    return float(randValue % (maxMs - minMs) + minMs) / 1000.0f;
}

SpawnPick PickSpawn(int targetPercent, std::size_t slots, std::size_t templates, const std::function<int()>& draw)
{
    SpawnPick pick;
    // At 75 percent, remainders 0 to 74 choose the password. The draw is made even when there are
    // no slots.
    pick.fromPassword = draw() % 100 < targetPercent && slots > 0;
    const std::size_t choices = pick.fromPassword ? slots : templates;
    pick.index = choices ? std::size_t(draw()) % choices : 0;
    return pick;
}

int MarkSlot(const std::vector<std::string>& slotNames, std::vector<bool>& marked, const std::string& itemName)
{
    for (std::size_t k = 0; k < slotNames.size() && k < marked.size(); ++k) {
        if (slotNames[k] == itemName && !marked[k]) {
            marked[k] = true;
            return int(k);
        }
    }
    return -1;
}

}  // namespace ostrel
