/*
 * Turns counter XML into Counter objects owned by a CounterTable. ReadCounterFile loads the
 * document and passes its root to ReadCounters, which builds each counter completely and only then
 * moves it into the table. The room ID goes into the counters as well as into the warnings.
 */
#include "scene/CounterFileReader.h"

#include "core/DebugLog.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "scene/CounterTable.h"
#include "scene/TaskListReader.h"

void ReadCounterFile(CounterTable& table, const std::string& path, const std::string& roomID)
{
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, path, "Counters");
    if (!root) {
        DebugLog::Instance()->Warning("Counters: cannot read counter file " + path + " of room " + roomID + ": " +
                                      XmlLoadProblem(path, "Counters"));
        return;
    }
    ReadCounters(table, root, roomID);
}

void ReadCounters(CounterTable& table, const TiXmlElement* counters, const std::string& roomID)
{
    ForEachChildElement(counters, nullptr, [&](const TiXmlElement& element) {
        const std::string name = element.Value();
        // The check must come before Insert, which would replace the held counter and stop its
        // timer. The key is the element's tag while CounterID is an attribute, so the two can
        // differ. The return leaves only this callback; the walk goes on.
        if (table.Contains(name)) {
            DebugLog::Instance()->Warning("Duplication CounterID: " + name + ",  roomID: " + roomID);
            return;
        }
        auto counter = std::make_unique<Counter>(roomID);
        counter->CounterID = XmlTextAttribute(&element, "CounterID");
        counter->Val = XmlIntAttribute(&element, "Val");
        counter->Val1 = XmlIntAttribute(&element, "Val1");
        counter->minVal = XmlIntAttribute(&element, "minVal");
        counter->maxVal = XmlIntAttribute(&element, "maxVal");
        counter->minVal1 = XmlIntAttribute(&element, "minVal1");
        counter->maxVal1 = XmlIntAttribute(&element, "maxVal1");
        counter->Active = XmlIntAttribute(&element, "Active") != 0;
        counter->IsSave = XmlIntAttribute(&element, "IsSave") != 0;
        // Without this element NCSpline stays null, and the interpreter then refuses
        // updateTimeSpline.
        if (const TiXmlElement* spline = element.FirstChildElement("NCSpline")) {
            counter->NCSpline = std::make_unique<NaturalCubicSpline>();
            counter->NCSpline->Load(spline);
        }
        counter->groups = ReadCounterTaskGroups(element.FirstChildElement("Tasks"));
        table.Insert(name, std::move(counter));
    });
}
