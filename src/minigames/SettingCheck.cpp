/*
 * Reads settings through a table of rules, so a bad value is replaced by the rule's default and
 * explained in a warning. A key is first looked up in the table, then its stored value is checked
 * for being a number and for being allowed. CheckSetting only returns the warning, while the other
 * integer functions write it to the log themselves. A key missing from the table is a programming
 * error and throws, unlike a bad value.
 */
#include "minigames/SettingCheck.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"

#include <optional>
#include <stdexcept>

namespace {

template <class Setting>
const Setting& Find(const std::vector<Setting>& settings, const char* reader, const std::string& key)
{
    // The first entry with the key wins. The reference points into the table, so it is good only
    // as long as the table is unchanged.
    for (const Setting& setting : settings)
        if (key == setting.key)
            return setting;
    throw std::logic_error(std::string(reader) + " reads the setting \"" + key + "\" that its table lacks");
}

// The warning line for a refused setting: `complaint` says what is wrong with
// it ("= 5 is outside 0..3", "has no varVal").
std::string RefusalLine(const std::string& reader, const SettingRule& rule, const char* source,
                        const std::string& complaint)
{
    // For example: Chain: setting "speed" = 5 is outside 0..3; using 1.
    return reader + ": " + source + " \"" + rule.key + "\" " + complaint + "; using " + std::to_string(rule.fallback);
}

// Only the reason that holds: a rule whose bounds are the whole int range
// refuses by its steps alone.
std::string WhyRefused(const SettingRule& rule, int value)
{
    // Called only for a refused value, so one inside the bounds must have failed the steps check.
    if (value >= rule.min && value <= rule.max)
        return std::string("is not ") + rule.stepsText;
    return "is outside " + std::to_string(rule.min) + ".." + std::to_string(rule.max);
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

CheckedSetting CheckSetting(const VarDatabase& settings, const std::string& reader, const SettingTable& table,
                            const std::string& key)
{
    const SettingRule& rule = table.Rule(key);
    // A non-null pointer means the setting has no usable number. The optional behind it is empty
    // when there was no varVal, and otherwise holds the text to quote. This comes before GetVal,
    // whose plain int could not show the difference.
    if (const std::optional<std::string>* text = settings.NonNumberText(rule.key)) {
        const std::string complaint = *text ? "= \"" + **text + "\" is not a whole number" : "has no varVal";
        return {rule.fallback, RefusalLine(reader, rule, "setting", complaint)};
    }
    const int value = settings.GetVal(rule.key, rule.fallback);
    if (rule.Allows(value))
        return {value, std::string()};
    return {rule.fallback,
            RefusalLine(reader, rule, "setting", "= " + std::to_string(value) + " " + WhyRefused(rule, value))};
}

int ReadCheckedSetting(const VarDatabase& settings, const std::string& game, const SettingTable& table,
                       const std::string& key)
{
    const CheckedSetting checked = CheckSetting(settings, game, table, key);
    if (!checked.warning.empty())
        DebugLog::Instance()->Warning(checked.warning);
    return checked.value;
}

// Takes a value already read as an int, so unlike CheckSetting it cannot report a text that is not
// a number.
int CheckedValue(const std::string& game, const SettingRule& rule, int value, const char* source)
{
    if (rule.Allows(value))
        return value;
    DebugLog::Instance()->Warning(
        RefusalLine(game, rule, source, "= " + std::to_string(value) + " " + WhyRefused(rule, value)));
    return rule.fallback;
}

// Does not test the value against the rule; the caller has already decided to refuse it.
int RefusedSetting(const std::string& game, const SettingRule& rule, int value, const std::string& why)
{
    DebugLog::Instance()->Warning(RefusalLine(game, rule, "setting", "= " + std::to_string(value) + " " + why));
    return rule.fallback;
}

void WarnedOnce::Warning(const std::string& line)
{
    {
        // insert reports success to just one of two threads bringing the same line, so it is
        // written once. The lock covers only the set and is released before the log is called.
        const std::lock_guard<std::mutex> hold(lock_);
        if (!written_.insert(line).second)
            return;
    }
    DebugLog::Instance()->Warning(line);
}

std::string ReadTextSetting(const VarDatabase& settings, const SettingTable& table, const std::string& key)
{
    // Text has no bounds, so nothing is warned of here; only a key the table lacks throws.
    const TextSetting& text = table.Text(key);
    return settings.GetText(text.key, text.fallback);
}
