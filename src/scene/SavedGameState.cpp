/*
 * Turns the progress held by the quest item manager and the room list into an XML document, and
 * puts such a document back. Save reads that state and writes it out; Load restores the mode and
 * room map first, then the rooms, then enters a room, and on top of that applies counters, items
 * and, with `force`, the inventory. The order matters because room lookups go through the active
 * room map and item changes are applied to nodes found after the room is entered. Several
 * attributes are left out at their default value, so the fallbacks in Load must stay equal to the
 * conditions in Save.
 */
#include "scene/SavedGameState.h"

#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "os/FileAside.h"
#include "scene/QUItemManager.h"
#include "scene/QuestSceneMap.h"
#include "scene/RoomMapList.h"

#include <cstdint>
#include <filesystem>
#include <tinyxml.h>

namespace {

// Decides whether a counter or item of this room goes into the file. The search covers the active
// room map, so a room of another map is not found and counts as not saved, just like a room that
// is not loaded.
bool RoomIsSaved(const RoomMapList& rooms, const std::string& roomID)
{
    const std::string& room = roomID.empty() ? rooms.GetActiveRoomID() : roomID;
    auto found = rooms.GetRooms().find(room);
    return found != rooms.GetRooms().end() && found->second.loaded;
}

// The parent takes ownership of the new element and deletes it along with itself, so the returned
// pointer must not be deleted and is good only while the document lives.
TiXmlElement* AddChild(TiXmlNode& parent, const char* name)
{
    return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

// Only logs the refusal; the caller has to skip the path itself.
void RefuseUnsafePath(const char* attribute, const std::string& path)
{
    DebugLog::Instance()->Warning(std::string("saved state: ") + attribute + " \"" + path + "\" refused");
}

}  // namespace

// Checks the text of the path alone, without touching the disk. Both separators are recognised on
// every platform, so "art\..\x" is split into "art", ".." and "x" and refused, while "art/a..b"
// passes because ".." has to be a whole part.
bool SavedGameState::IsSafeDataPath(const std::string& path)
{
    // Refuses an empty path, one that starts at a root, and one with a drive prefix such as "C:x",
    // which has no leading separator but is still not relative to the resources.
    if (path.empty() || path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'))
        return false;
    std::string::size_type start = 0;
    // `<=` lets a path ending in a separator run once more with `start` equal to the size; substr
    // then gives an empty part and the loop ends at npos.
    while (start <= path.size()) {
        const std::string::size_type end = path.find_first_of("/\\", start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

// Builds the whole document in memory before the disk is touched. Rooms come from the active room
// map only, and counters and items are filtered by RoomIsSaved, so the file describes one chapter.
bool SavedGameState::Save(const std::string& path)
{
    const RoomMapList& rooms = *m_.services_.rooms;
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* root = AddChild(document, "ActiveState");
    root->SetAttribute("gameMode", m_.hoMode_);

    TiXmlElement* roomsElement = AddChild(*root, "Rooms");
    roomsElement->SetAttribute("activeRoomMapID", rooms.GetActiveRoomMapID());
    roomsElement->SetAttribute("activeRoomID", rooms.GetActiveRoomID());
    // Rooms that are not loaded are written too, because their hint and back room may have been
    // changed from elsewhere; the mode, finds and sounds follow for loaded rooms only.
    for (const auto& [id, room] : rooms.GetRooms()) {
        TiXmlElement* element = AddChild(*roomsElement, "Room");
        element->SetAttribute("roomID", id);
        if (room.loaded)
            element->SetAttribute("roomIsActive", "1");
        if (!room.hintID.empty())
            element->SetAttribute("hintID", room.hintID);
        // Written only when false, since Load takes a missing `hintActive` as 1. `roomIsActive`
        // works the other way round: missing means 0.
        if (!room.hintActive)
            element->SetAttribute("hintActive", "0");
        if (!room.roomBackID.empty())
            element->SetAttribute("roomBackID", room.roomBackID);
        if (!room.loaded)
            continue;
        element->SetAttribute("GameMode", m_.hoMode_);
        for (const std::string& item : m_.GetFoundHOItems(id))
            AddChild(*element, "Find")->SetAttribute("itemID", item);
        if (!room.sounds.empty()) {
            TiXmlElement* sounds = AddChild(*element, "Sounds");
            for (const std::string& sound : room.sounds)
                AddChild(*sounds, "Sound")->SetAttribute("ID", sound);
        }
    }

    TiXmlElement* counters = AddChild(*root, "Counters");
    for (const auto& [name, counter] : m_.counters_) {
        // Both tests must pass: the counter is marked for saving, and its room has been loaded.
        if (!counter->IsSave || !RoomIsSaved(rooms, counter->roomID))
            continue;
        TiXmlElement* element = AddChild(*counters, "Counter");
        element->SetAttribute("counterID", name);
        element->SetAttribute("Val", counter->Val);
        element->SetAttribute("Val1", counter->Val1);
        element->SetAttribute("minVal", counter->minVal);
        element->SetAttribute("maxVal", counter->maxVal);
        element->SetAttribute("isActive", counter->Active ? 1 : 0);
        for (const auto& [groupName, group] : counter->groups) {
            // Only value windows whose run count has moved are written. A window with count 3 and
            // remaining 3 is left out; with remaining 1 it is saved as count="1", which Load puts
            // back into `remaining`, not into `count`.
            if (!Counter::IsWindow(group) || group.remaining == group.count)
                continue;
            TiXmlElement* task = AddChild(*element, "Tasks");
            task->SetAttribute("taskID", groupName);
            task->SetAttribute("count", group.remaining);
        }
    }

    TiXmlElement* items = AddChild(*root, "QUItems");
    for (const auto& [id, item] : m_.tables_.items) {
        // An unchanged item is left to its own data files; Load sets `changed` on what it
        // restores, so those items are written again by the next save.
        if (!item.changed || !RoomIsSaved(rooms, item.roomID))
            continue;
        TiXmlElement* element = AddChild(*items, "QUItem");
        element->SetAttribute("itemID", id);
        element->SetAttribute("mouseOverState", item.mouseOverState);
        element->SetAttribute("mouseClickState", item.mouseClickState);
        // From here on an attribute is written only when it differs from the fallback Load uses: 1
        // for the two flags, empty for the surface, 0 for position and angle, 100 for scale and
        // 255 for transparency. Change both sides together.
        if (!item.isGrafNode)
            element->SetAttribute("isGrafNode", "0");
        if (!item.NodeVisible)
            element->SetAttribute("NodeVisible", "0");
        if (!item.ChangeSurface.empty())
            element->SetAttribute("ChangeSurface", item.ChangeSurface);
        if (item.ChangePosX != 0)
            element->SetAttribute("ChangePosX", item.ChangePosX);
        if (item.ChangePosY != 0)
            element->SetAttribute("ChangePosY", item.ChangePosY);
        if (item.ChangePosZ != 0)
            element->SetAttribute("ChangePosZ", item.ChangePosZ);
        if (item.AngleZ != 0)
            element->SetAttribute("AngleZ", item.AngleZ);
        if (item.ScaleX != 100)
            element->SetAttribute("ScaleX", item.ScaleX);
        if (item.ScaleY != 100)
            element->SetAttribute("ScaleY", item.ScaleY);
        if (item.SetTransparency != 255)
            element->SetAttribute("SetTransparency", item.SetTransparency);
    }

    TiXmlElement* inventory = AddChild(*root, "Inventory");
    inventory->SetAttribute("ActiveIItemID", m_.inventory_.GetActiveID());
    for (const InventoryItem& item : m_.inventory_.Items()) {
        TiXmlElement* element = AddChild(*inventory, "InventoryItem");
        element->SetAttribute("IItemID", item.IItemID);
        element->SetAttribute("IItemFileSurface", item.IItemFileSurface);
    }

    // Something other than a file in the saved game's place (a folder) would
    // refuse this save and every later one: it is kept aside instead.
    std::error_code error;
    // The overloads taking an error code do not throw; if the existence check itself fails it
    // gives false, and the write below is left to report the trouble.
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        const std::string aside = os::MoveFileAside(path);
        DebugLog::Instance()->Warning("SaveActiveState: " + path + " is not a file" +
                                      (aside.empty() ? std::string() : "; kept as " + aside));
    }
    if (!SaveXmlDocument(document, path)) {
        DebugLog::Instance()->Warning("SaveActiveState: cannot write " + path);
        return false;
    }
    return true;
}

// Reads the file without applying any of it, so the room can be learned before deciding to load.
std::string SavedGameState::ReadRoomID(const std::string& path)
{
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, path, "ActiveState");
    return XmlTextAttribute(root ? root->FirstChildElement("Rooms") : nullptr, "activeRoomID");
}

// Re-applies the file on top of the running game, so what the file does not mention mostly keeps
// its present value. The steps depend on each other and must keep their order.
bool SavedGameState::Load(const std::string& path, const std::string& roomID, bool force)
{
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, path, "ActiveState");
    const TiXmlElement* roomsElement = root ? root->FirstChildElement("Rooms") : nullptr;
    // Tested before the first change, so a file that fails here leaves the game as it was.
    if (!roomsElement) {
        DebugLog::Instance()->Warning("LoadActiveState: cannot read a saved state from " + path);
        return false;
    }
    RoomMapList& rooms = *m_.services_.rooms;

    if (root->Attribute("gameMode")) {
        const int32_t mode = XmlIntAttribute(root, "gameMode");
        if (mode != m_.hoMode_)
            m_.SetHOMode(mode);
    }
    // The room map is switched before any room is touched, because the setters below look rooms up
    // in the active map. An unknown map id leaves the current one active.
    const std::string mapID = XmlTextAttribute(roomsElement, "activeRoomMapID");
    rooms.SetActiveRoomMapID(mapID);
    const std::string savedRoom = XmlTextAttribute(roomsElement, "activeRoomID");
    const std::string enter = roomID.empty() ? savedRoom : roomID;

    std::vector<std::string> enterSounds;
    // -1 means that the file gives no mode for the room being entered, and the test after
    // EnterRoom then leaves the mode alone.
    int32_t enterMode = -1;
    ForEachChildElement(roomsElement, "Room", [&](const TiXmlElement& element) {
        const char* id = element.Attribute("roomID");
        if (!id)
            return;
        const bool loaded = XmlIntAttribute(&element, "roomIsActive") != 0;
        rooms.SetRoomLoaded(id, loaded);
        rooms.SetHint(id, RoomHint{XmlTextAttribute(&element, "hintID"), XmlIntAttribute(&element, "hintActive", 1) != 0});
        if (element.Attribute("roomBackID"))
            rooms.SetRoomBackID(id, XmlTextAttribute(&element, "roomBackID"));
        // The room's looping sounds are the file's, so that the next save
        // keeps them even before the room is entered again.
        const std::set<std::string> oldSounds = rooms.GetRoomSounds(id);
        // `oldSounds` is a copy on purpose: GetRoomSounds returns a reference to the very set
        // RemoveRoomSound erases from, and erasing while iterating over it would invalidate the
        // loop.
        for (const std::string& sound : oldSounds)
            rooms.RemoveRoomSound(id, sound);
        if (loaded) {
            // The groups are reset before the finds of the file are marked, so that the marks are
            // made on the reset groups.
            m_.ResetHOGroups(id);
            ForEachChildElement(&element, "Find", [&](const TiXmlElement& find) {
                m_.MarkHOItemFound(XmlTextAttribute(&find, "itemID"), id);
            });
            ForEachChildElement(element.FirstChildElement("Sounds"), "Sound", [&](const TiXmlElement& sound) {
                rooms.AddRoomSound(id, XmlTextAttribute(&sound, "ID"));
            });
        }
        // The sounds are gathered here and started near the end of Load, because entering the room
        // in between may stop them.
        if (enter == id) {
            ForEachChildElement(element.FirstChildElement("Sounds"), "Sound", [&](const TiXmlElement& sound) {
                enterSounds.push_back(XmlTextAttribute(&sound, "ID"));
            });
            // Every loaded room is saved with the mode of the room the player
            // was in; it is that room's own mode only when it is re-entered.
            if (enter == savedRoom)
                enterMode = XmlIntAttribute(&element, "GameMode", -1);
        }
    });

    // Rooms are restored before this call, so the room is entered with the hints, finds and sounds
    // of the file. Counters and items come after it, as the item loop needs the nodes that
    // FindNode gives.
    m_.EnterRoom(enter);

    if (enterMode >= 0 && enterMode != m_.hoMode_)
        m_.SetHOMode(enterMode);
    // A room is entered with the hint button unpressed. The room's own flag
    // says only that its hint may be offered; arming the hint from it would
    // frame every item in the bar and give hints without a press.
    m_.hintID_ = rooms.GetHint(enter).hintID;
    m_.hintActive_ = false;
    m_.hintMode_ = false;

    TaskRecord record;
    // Counter values are put back by running ordinary counter tasks through RunCTask. One record
    // is reused, and `val` and `val1` change meaning with `taskID`: the value pair, then the
    // active flag in `val`, then the lower and upper bounds.
    record.type = TaskRecord::kCounterTask;
    ForEachChildElement(root->FirstChildElement("Counters"), "Counter", [&](const TiXmlElement& element) {
        const char* id = element.Attribute("counterID");
        if (!id)
            return;
        record.counterID = id;
        // Both values: a moving node's second coordinate lives in Val1.
        record.taskID = "setValVal1";
        record.val = XmlIntAttribute(&element, "Val", record.val);
        record.val1 = XmlIntAttribute(&element, "Val1", record.val1);
        m_.RunCTask(record);
        record.taskID = "setActive";
        record.val = XmlIntAttribute(&element, "isActive", record.val);
        m_.RunCTask(record);
        record.taskID = "setMinMaxVal";
        record.val = XmlIntAttribute(&element, "minVal", record.val);
        record.val1 = XmlIntAttribute(&element, "maxVal", record.val1);
        m_.RunCTask(record);
        // Null for a counter the game does not know; its saved windows are then skipped. A window
        // name the counter no longer has is skipped as well.
        Counter* counter = m_.counters_.Find(id);
        ForEachChildElement(&element, "Tasks", [&](const TiXmlElement& task) {
            if (!counter)
                return;
            auto group = counter->groups.find(XmlTextAttribute(&task, "taskID"));
            if (group != counter->groups.end())
                group->second.remaining = XmlIntAttribute(&task, "count");
        });
    });

    ForEachChildElement(root->FirstChildElement("QUItems"), "QUItem", [&](const TiXmlElement& element) {
        const char* id = element.Attribute("itemID");
        const char* overState = element.Attribute("mouseOverState");
        const char* clickState = element.Attribute("mouseClickState");
        // Save writes these three attributes for every item it stores, so an element lacking one
        // is ignored whole.
        if (!id || !overState || !clickState)
            return;
        m_.SetItemOverState(id, overState);
        m_.SetItemClickState(id, clickState);
        QUItem* item = m_.FindItem(id);
        if (!item)
            return;
        item->isGrafNode = XmlIntAttribute(&element, "isGrafNode", 1) != 0;
        item->NodeVisible = XmlIntAttribute(&element, "NodeVisible", 1) != 0;
        // Keeps the item in later saves, including the one made further down in this method.
        item->changed = true;
        const std::string surface = XmlTextAttribute(&element, "ChangeSurface");
        const int32_t x = XmlIntAttribute(&element, "ChangePosX");
        const int32_t y = XmlIntAttribute(&element, "ChangePosY");
        const int32_t z = XmlIntAttribute(&element, "ChangePosZ");
        const int32_t angle = XmlIntAttribute(&element, "AngleZ");
        const int32_t scaleX = XmlIntAttribute(&element, "ScaleX", 100);
        const int32_t scaleY = XmlIntAttribute(&element, "ScaleY", 100);
        const int32_t transparency = SaturatedTransparency(XmlIntAttribute(&element, "SetTransparency", 255));

        // The node can be null, for instance when the item is not in the entered scene. The item's
        // own fields are therefore set whether or not there is a node, and carry the change on to
        // the next save.
        QuestNode* node = m_.FindNode(id);
        if (node)
            node->SetShow(item->NodeVisible);
        if (!surface.empty()) {
            // A refused surface leaves both the node and the item's record untouched, so it is not
            // carried into the next save either.
            if (IsSafeDataPath(surface)) {
                if (node)
                    node->ChangeSurface(surface);
                item->ChangeSurface = surface;
            } else {
                RefuseUnsafePath("ChangeSurface", surface);
            }
        }
        if (x > 0) {
            // A z of 0 or less leaves the node at its present depth, while the item still records
            // the z that was read.
            if (node)
                node->SetPosition(static_cast<float>(x), static_cast<float>(y), z > 0 ? z : node->GetZ());
            item->ChangePosX = x;
            item->ChangePosY = y;
            item->ChangePosZ = z;
        }
        if (transparency < 255) {
            item->SetTransparency = transparency;
            if (node)
                node->SetTransparency(transparency);
        }
        if (angle != 0) {
            item->AngleZ = angle;
            if (node)
                node->SetAngleXYZ(0.0f, 0.0f, static_cast<float>(angle));
        }
        // Scale is kept in whole percent and given to the node as a factor: 50 becomes 0.5. Both
        // axes are applied even when just one differs from 100.
        if (scaleX != 100 || scaleY != 100) {
            if (node)
                node->SetScale(scaleX / 100.0f, scaleY / 100.0f);
            item->ScaleX = scaleX;
            item->ScaleY = scaleY;
        }
        // Removal last: the node is gone afterwards.
        if (!item->isGrafNode)
            m_.RemoveSceneNode(node);
    });

    // Without `force` this pointer stays null, and the item loop and the active item lookup below
    // then find nothing, so the inventory in hand is kept.
    const TiXmlElement* inventory = force ? root->FirstChildElement("Inventory") : nullptr;
    if (force)
        m_.ClearInventory();
    ForEachChildElement(inventory, "InventoryItem", [&](const TiXmlElement& element) {
        const std::string id = XmlTextAttribute(&element, "IItemID");
        if (id.empty())
            return;
        // A node in the scene is preferred as the source of the picture; the saved file name
        // serves items without one. IsSafeDataPath refuses empty names, hence the separate test
        // that lets an empty one through.
        if (QuestNode* node = m_.FindNode(id)) {
            m_.AddInventoryItem(id, node->GetSurface());
        } else if (const char* file = element.Attribute("IItemFileSurface")) {
            // An item taken from a node without picture file has none.
            if (!*file || IsSafeDataPath(file))
                m_.AddInventoryItemFromFile(id, file);
            else
                RefuseUnsafePath("IItemFileSurface", file);
        }
    });
    // Chosen after the items are added, so that the id can refer to one of them.
    const std::string active = XmlTextAttribute(inventory, "ActiveIItemID");
    if (!active.empty())
        m_.SetActiveInventoryItem(active);

    // Writes the state just restored to the active state file, which may be a different file from
    // the one loaded.
    m_.SaveActiveState(QUItemManager::kActiveStateFile);

    SoundManager* sound = m_.services_.sound;
    for (const std::string& name : enterSounds) {
        // A sound that is already playing is not started again. Without a working sound manager
        // playback is skipped, yet the name is still added to the room below.
        if (sound && sound->IsInitialised() && !sound->IsPlaying(name, "Sound")) {
            sound->SetLoop(name, "Sound", true);
            sound->Play(name, "Sound");
        }
        // Entering the room may have stopped it; it plays, so it stays saved.
        rooms.AddRoomSound(enter, name);
    }
    m_.allFindArmed_ = true;
    m_.ResetActiveInventoryItem(false);
    m_.BuildHOList();
    if (m_.hooks_.searchBar)
        m_.hooks_.searchBar->Refresh();
    // Told last, once the rooms, items, inventory and hidden object list are in place. Both hooks
    // may be null.
    if (m_.hooks_.board)
        m_.hooks_.board->OnLevelLoaded();
    return true;
}
