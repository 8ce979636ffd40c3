#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ostrel {

// The rules of the goldminer laptop that need no engine: which symbols the
// password row asks for and where its slots stand, when and what a reel
// spawns, and which slot a symbol brought up marks.

// At most one slot per distinct template name, or drawing distinct symbols
// could never end.
int PasswordSlotCount(int wanted, const std::vector<std::string>& templateNames);

// Template indices for `count` slots, all names different, each drawn as
// draw() % templates and drawn again while its name is taken. `count` must
// not exceed PasswordSlotCount.
std::vector<std::size_t> DrawPassword(const std::vector<std::string>& templateNames, int count,
                                      const std::function<int()>& draw);

// The slots' x, left to right: the row is centred on `centreX` as if every
// slot were as wide as the first; each next slot stands its predecessor's
// width and one pixel further.
std::vector<float> PasswordSlotXs(float centreX, const std::vector<int>& slotWidths);

// Seconds until a reel's next item: (randValue % (max - min) + min) / 1000.
// Needs max above min.
float SpawnDelaySeconds(int minMs, int maxMs, int randValue);

// What a reel spawns: a copy of a password slot (`fromPassword`) or of a
// template, and which.
struct SpawnPick {
    bool fromPassword = false;
    std::size_t index = 0;
};
// Two draws: the chance in percent of a password symbol, then which one.
// A row without slots always gives a template.
SpawnPick PickSpawn(int targetPercent, std::size_t slots, std::size_t templates, const std::function<int()>& draw);

// The first slot of that name not yet marked, now marked; -1 when none is
// (a symbol not asked for, or asked for and already marked).
int MarkSlot(const std::vector<std::string>& slotNames, std::vector<bool>& marked, const std::string& itemName);

}  // namespace ostrel
