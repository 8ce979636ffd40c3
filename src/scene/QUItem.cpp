/*
 * Loads an item's mouse-over and click states from XML and switches between them at run time. Read
 * fills the two state tables and records the starting state names, which Reset later restores. The
 * state setters accept a name only when its table holds it, so a refused change leaves the current
 * state as it was.
 */
#include "scene/QUItem.h"

#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "scene/TaskListReader.h"

#include <tinyxml.h>

namespace {

// GetClickTasks returns a reference, so the empty result has to outlive the call.
const TaskList kNoTasks;

}  // namespace

QUItem::QUItem(const std::string& id, const std::string& roomID) : id(id), roomID(roomID) {}

QUItem::QUItem(const TiXmlElement* element, const std::string& id, const std::string& roomID) : QUItem(id, roomID)
{
    Read(element);
}

void QUItem::Read(const TiXmlElement* element)
{
    const TiXmlElement* mouseOver = element ? element->FirstChildElement("MouseOver") : nullptr;
    if (!mouseOver)
        return;
    initialOverState = XmlTextAttribute(mouseOver, "IsOver", kNoState);
    mouseOverState = initialOverState;

    if (!mouseOver->FirstChildElement("OverState"))
        return;
    ForEachChildElement(mouseOver, "OverState", [this](const TiXmlElement& overElement) {
        OverState state;
        state.text = XmlTextAttribute(&overElement, "text", kNoState);
        state.sound = XmlTextAttribute(&overElement, "sound", kNoState);
        state.voice = XmlTextAttribute(&overElement, "voice", kNoState);
        // A later OverState with the same ID replaces the earlier one.
        overStates[XmlTextAttribute(&overElement, "ID", kNoState)] = std::move(state);
    });

    const TiXmlElement* mouseClick = element->FirstChildElement("MouseClick");
    if (!mouseClick)
        return;
    mouseClickState = XmlTextAttribute(mouseClick, "IsClick", mouseClickState);
    // A hidden-object item takes no list from the file. Its single task is built here: for the
    // item "key" it is HOItemFound with destID "key" and sourceID "any".
    if (mouseClickState == kHOItemState) {
        TaskRecord found;
        found.type = TaskRecord::kQuestTask;
        found.taskID = "HOItemFound";
        found.destID = id;
        found.sourceID = "any";
        clickStates[kHOItemState] = TaskList{found};
    } else {
        clickStates = ReadTaskLists(mouseClick->FirstChildElement("Tasks"));
    }
    initialClickState = mouseClickState;
}

bool QUItem::SetOverStateText(const std::string& stateName, const std::string& text)
{
    auto found = overStates.find(stateName.empty() ? mouseOverState : stateName);
    if (found == overStates.end())
        return false;
    found->second.text = text;
    return true;
}

const TaskList& QUItem::GetClickTasks(const std::string& stateName) const
{
    auto found = clickStates.find(stateName.empty() ? mouseClickState : stateName);
    return found == clickStates.end() ? kNoTasks : found->second;
}

bool QUItem::SetMouseOverState(const std::string& stateName)
{
    if (overStates.count(stateName) == 0)
        return false;
    mouseOverState = stateName;
    return true;
}

bool QUItem::SetMouseClickState(const std::string& stateName)
{
    if (clickStates.count(stateName) == 0)
        return false;
    mouseClickState = stateName;
    return true;
}

// Only the current state names and the change fields go back. Texts set through SetOverStateText
// and the played marks live in overStates and are kept.
void QUItem::Reset()
{
    mouseOverState = initialOverState;
    mouseClickState = initialClickState;
    ChangePosX = 0;
    ChangePosY = 0;
    ChangePosZ = 0;
    AngleZ = 0;
    ScaleX = 100;
    ScaleY = 100;
    SetTransparency = 255;
}
