#include "minigames/SettingCheck.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"

int ReadCheckedSetting(const VarDatabase& settings, const std::string& game, const SettingRule& rule)
{
    const int value = settings.GetVal(rule.key, rule.fallback);
    if (rule.Allows(value))
        return value;
    DebugLog::Instance()->Warning(game + ": setting \"" + rule.key + "\" = " + std::to_string(value) +
                                  " is outside " + std::to_string(rule.min) + ".." + std::to_string(rule.max) +
                                  "; using " + std::to_string(rule.fallback));
    return rule.fallback;
}
