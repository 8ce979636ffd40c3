#include "minigames/SettingCheck.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"

#include <stdexcept>

namespace {

template <class Setting>
const Setting& Find(const std::vector<Setting>& settings, const char* reader, const std::string& key)
{
    for (const Setting& setting : settings)
        if (key == setting.key)
            return setting;
    throw std::logic_error(std::string(reader) + " reads the setting \"" + key + "\" that its table lacks");
}

// The warning for a refused value, `shown` as the game maker wrote it.
int Refuse(const std::string& game, const SettingRule& rule, const char* source, const std::string& shown,
           const std::string& why)
{
    DebugLog::Instance()->Warning(game + ": " + source + " \"" + rule.key + "\" = " + shown + " " + why + "; using " +
                                  std::to_string(rule.fallback));
    return rule.fallback;
}

}  // namespace

const SettingRule& SettingTable::Rule(const std::string& key) const
{
    return Find(rules, reader, key);
}

const TextSetting& SettingTable::Text(const std::string& key) const
{
    return Find(texts, reader, key);
}

int ReadCheckedSetting(const VarDatabase& settings, const std::string& game, const SettingTable& table,
                       const std::string& key)
{
    const SettingRule& rule = table.Rule(key);
    if (const std::string* text = settings.NonNumberText(rule.key))
        return Refuse(game, rule, "setting", "\"" + *text + "\"", "is not a whole number");
    return CheckedValue(game, rule, settings.GetVal(rule.key, rule.fallback), "setting");
}

int CheckedValue(const std::string& game, const SettingRule& rule, int value, const char* source)
{
    if (rule.Allows(value))
        return value;
    return Refuse(game, rule, source, std::to_string(value),
                  "is outside " + std::to_string(rule.min) + ".." + std::to_string(rule.max) +
                      (rule.steps ? std::string(" or not ") + rule.stepsText : std::string()));
}

int RefusedSetting(const std::string& game, const SettingRule& rule, int value, const std::string& why)
{
    return Refuse(game, rule, "setting", std::to_string(value), why);
}

std::string ReadTextSetting(const VarDatabase& settings, const SettingTable& table, const std::string& key)
{
    const TextSetting& text = table.Text(key);
    return settings.GetText(text.key, text.fallback);
}
