#pragma once
#include <string>

class VarDatabase;

// A setting a game divides by, takes a remainder by, loops on or indexes
// with: its key, its default and the values it may take (both bounds
// included).
struct SettingRule {
    const char* key;
    int fallback;
    int min;
    int max;

    constexpr bool Allows(int value) const { return value >= min && value <= max; }
};

// The integer setting, or the rule's default when it lies outside the rule's
// bounds; a replaced value is logged as a "!Warning:" line naming the game,
// the key and the value.
int ReadCheckedSetting(const VarDatabase& settings, const std::string& game, const SettingRule& rule);
