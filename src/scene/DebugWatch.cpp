/*
 * Produces the overlay's text lines from live game data. LoadDebugWatches turns settings entries
 * into watch objects, and each Update looks its name up again, rewrites line_ and returns a
 * reference to it, so the text holds until the next Update. The watches keep references to the
 * variable database and the counter table, which must both outlive them.
 */
#include "scene/DebugWatch.h"

#include "core/VarDatabase.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "scene/CounterTable.h"

#include <cstdarg>
#include <cstdio>
#include <tinyxml.h>

namespace {

// printf into a string of whatever length the values need: names and texts
// come from the settings file and from scripts, so no size is assumed.
std::string FormatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatLine(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // Measuring needs its own copy, because vsnprintf uses up the list it is given and the second
    // pass still needs the arguments.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string line;
    if (length > 0) {
        // vsnprintf also writes a terminating zero, so 5 characters need 6 bytes; the second
        // resize drops the extra one. An error or empty result leaves the line empty.
        line.resize(size_t(length) + 1);
        std::vsnprintf(&line[0], line.size(), format, arguments);
        line.resize(size_t(length));
    }
    va_end(arguments);
    return line;
}

}  // namespace

const std::string& VarDebugObject::Update()
{
    const int value = vars_.GetVal(name_, 0);
    const std::string text = vars_.GetText(name_, std::string());
    line_ = FormatLine("Var %s: val:%i ; text:%s", name_.c_str(), value, text.c_str());
    return line_;
}

const std::string& CounterDebugObject::Update()
{
    const Counter* counter = counters_.Find(name_);
    if (!counter) {
        line_ = "Counter" + name_ + " not found!";
        return line_;
    }
    // Shows the CounterID attribute, which can differ from the name_ used for the lookup.
    line_ = FormatLine("Counter %s: val:%i [%i;%i] ; val1:%i [%i;%i]", counter->CounterID.c_str(), counter->Val,
                       counter->minVal, counter->maxVal, counter->Val1, counter->minVal1, counter->maxVal1);
    return line_;
}

DebugWatchList LoadDebugWatches(const std::string& settingsFile, const VarDatabase& vars,
                                const CounterTable& counters)
{
    DebugWatchList watches;
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, settingsFile, "SettingList");
    if (!root)
        return watches;
    ForEachChildElement(root, "InitVars", [&](const TiXmlElement& list) {
        ForEachChildElement(&list, "var", [&](const TiXmlElement& var) {
            const std::string id = XmlTextAttribute(&var, "varID");
            const std::string name = XmlTextAttribute(&var, "varText");
            if (id == "TraceVar")
                watches.push_back(std::make_shared<VarDebugObject>(name, vars));
            else if (id == "TraceCounter")
                watches.push_back(std::make_shared<CounterDebugObject>(name, counters));
        });
    });
    return watches;
}
