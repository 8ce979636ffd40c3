#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

class VarDatabase;

// An integer setting a game reads: its key, its default and the values it
// may take (both bounds included, and, where `steps` is set, only those it
// accepts, which `stepsText` names for the warning).
struct SettingRule {
    const char* key;
    int fallback;
    int min;
    int max;
    bool (*steps)(int value) = nullptr;
    const char* stepsText = "";

    constexpr bool Allows(int value) const
    {
        return value >= min && value <= max && (!steps || steps(value));
    }
};

// A text setting a game reads as it stands: its key and its default.
struct TextSetting {
    const char* key;
    const char* fallback;
};

// Every setting one reader (the frame, or one game) takes from the settings
// store, with its default and its bounds: the one place that says what a
// game maker may set, and the list the tests open every game with.
struct SettingTable {
    const char* reader;
    std::vector<SettingRule> rules;
    std::vector<TextSetting> texts = {};

    // The rule of that key; a key the table lacks throws std::logic_error, so
    // a setting read without a rule fails every test that opens its game.
    const SettingRule& Rule(const std::string& key) const;
    const TextSetting& Text(const std::string& key) const;
};

// A setting's value as a reader takes it, and the warning line it calls for
// (empty when the value stands).
struct CheckedSetting {
    int value;
    std::string warning;
};

// The integer setting of that key, or its rule's default when it lies outside
// the rule's bounds, or the settings file gave it as a text that is not a
// whole number ("abc", "4O", which the store holds as 0 and 4) or gave it no
// varVal at all; then the warning names the reader, the key and the value (or
// that it has none).
CheckedSetting CheckSetting(const VarDatabase& settings, const std::string& reader, const SettingTable& table,
                            const std::string& key);

// CheckSetting, with its warning written as a "!Warning:" line.
int ReadCheckedSetting(const VarDatabase& settings, const std::string& game, const SettingTable& table,
                       const std::string& key);

// The value, or the rule's default when the rule refuses it, with the same
// warning; `source` names where the value came from ("setting", "counter").
int CheckedValue(const std::string& game, const SettingRule& rule, int value, const char* source);

// The rule's default in place of a setting's value that a game refuses for a
// reason of its own (`why`, e.g. what another setting allows), with the same
// warning.
int RefusedSetting(const std::string& game, const SettingRule& rule, int value, const std::string& why);

// The text setting of that key, or its default.
std::string ReadTextSetting(const VarDatabase& settings, const SettingTable& table, const std::string& key);

// Warning lines already written, for settings that many readers read alike:
// the frame's, which every game reads as the catalogue makes it, are warned
// of once, not once a game. Shared by the loading thread, which makes the
// games, and the main thread, which plays them.
class WarnedOnce {
public:
    // Writes the line as a "!Warning:" unless it was written through this
    // record before.
    void Warning(const std::string& line);

private:
    std::mutex lock_;
    std::set<std::string> written_;
};
