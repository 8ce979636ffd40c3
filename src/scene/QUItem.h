#pragma once
#include "scene/TaskRecord.h"

#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

// What the cursor, tooltip, sound and voice do while the pointer rests on an item.
struct OverState {
    std::string text;  // tooltip text id
    std::string sound;
    bool soundPlayed = false;
    std::string voice;
    bool voicePlayed = false;
};

// The script side of a clickable scene node of the same id: its mouse-over and
// click states, and the visible changes scripts made to its node, which the
// saved game keeps.
class QUItem {
public:
    static constexpr const char* kNoState = "none";
    // The click state of a hidden-object item: a click reports it found.
    static constexpr const char* kHOItemState = "HOItem";

    QUItem(const std::string& id, const std::string& roomID);
    // Reads the item element of an item file.
    QUItem(const TiXmlElement* element, const std::string& id, const std::string& roomID);

    // The text of the named over state (the current one for an empty name);
    // false when there is no such state.
    bool SetOverStateText(const std::string& stateName, const std::string& text);
    // The list of the named click state (the current one for an empty name),
    // or an empty list.
    const TaskList& GetClickTasks(const std::string& stateName) const;
    bool SetMouseOverState(const std::string& stateName);
    bool SetMouseClickState(const std::string& stateName);
    // Back to the file's states and the untouched position, angle, scale and
    // transparency; node presence, image and the changed mark stay.
    void Reset();

    std::string id;
    std::string mouseOverState = kNoState;
    std::string initialOverState = kNoState;
    bool fallbackSoundPlayed = false;
    bool fallbackVoicePlayed = false;
    std::map<std::string, OverState> overStates;
    std::string mouseClickState = kNoState;
    std::string initialClickState = kNoState;
    TaskListTable clickStates;
    bool hasNode = false;
    // The saved-change fields, named as the saved game's attributes.
    bool isGrafNode = false;
    bool NodeVisible = false;
    std::string ChangeSurface;
    int32_t ChangePosX = 0;
    int32_t ChangePosY = 0;
    int32_t ChangePosZ = 0;
    int32_t SetTransparency = 255;
    int32_t AngleZ = 0;
    int32_t ScaleX = 100;  // percent
    int32_t ScaleY = 100;
    std::string roomID;
    bool changed = false;

private:
    void Read(const TiXmlElement* element);
};
