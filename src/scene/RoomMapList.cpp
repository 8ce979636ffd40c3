/*
 * Reads a list of room maps from XML, loads each map's rooms from its own file, and then answers
 * queries and edits on those rooms. Two pieces of shared state steer it: the active room map,
 * which bounds every room lookup, and the active room, which stands in wherever a caller passes an
 * empty room ID. Nearly all accessors go through `FindRoom`, so `Load` and the choice of map must
 * come before them. Reads that find nothing return empty members or a default value instead of
 * failing, while most edits report false.
 */
#include "scene/RoomMapList.h"

#include "core/DebugLog.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "scene/TaskListReader.h"

#include <tinyxml.h>

RoomMapList* RoomMapList::Instance()
{
    static RoomMapList list;
    return &list;
}

void RoomMapList::Load(const std::string& listFile)
{
    // Destroys every room, so references and pointers handed out by the getters before a reload
    // are dangling afterwards.
    roomMaps_.clear();
    activeRoomMapID_ = kFirstRoomMapID;

    // The document owns the element tree, so it has to stay in scope as long as `root` and the
    // attribute pointers are used.
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, listFile, "RoomMapList");
    if (!root) {
        DebugLog::Instance()->Warning("RoomMapList: cannot read room map list " + listFile + ": " +
                                      XmlLoadProblem(listFile, "RoomMapList"));
        return;
    }
    ForEachChildElement(root, "RoomMap", [this](const TiXmlElement& element) {
        const char* id = element.Attribute("id");
        const char* file = element.Attribute("file");
        // An entry lacking either attribute is skipped; a repeated id replaces the earlier map.
        if (id && file)
            roomMaps_[id] = ReadRoomMap(id, file);
    });
}

RoomMap RoomMapList::ReadRoomMap(const std::string& id, const std::string& file)
{
    RoomMap roomMap;
    roomMap.id = id;
    roomMap.file = file;

    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, file, "RoomList");
    if (!root) {
        DebugLog::Instance()->Warning("RoomMapList: cannot read room map file " + file + " of room map " + id + ": " +
                                      XmlLoadProblem(file, "RoomList"));
        // The map is still registered, with no rooms: it can be made active, but every room lookup
        // in it then fails.
        return roomMap;
    }
    // The rooms sit in the element named after the room map.
    ForEachChildElement(root->FirstChildElement(id.c_str()), "Room", [&roomMap](const TiXmlElement& element) {
        const char* roomID = element.Attribute("id");
        if (!roomID)
            return;
        Room room;
        room.id = roomID;
        room.nodeMapFile = XmlTextAttribute(&element, "nodeMapFile");
        room.itemFile = XmlTextAttribute(&element, "itemFile");
        room.itemCountersFile = XmlTextAttribute(&element, "itemCountersFile");
        room.hintID = XmlTextAttribute(&element, "hintID");
        room.roomBackID = XmlTextAttribute(&element, "roomBackID");
        // A number in the file: 0 is off, any other value is on.
        room.hintActive = XmlIntAttribute(&element, "hintActive") != 0;
        room.taskLists = ReadTaskLists(element.FirstChildElement("Tasks"));
        // Tested before the insert, so the first room in file order is kept; `rooms` itself is
        // sorted by ID. With rooms "hall" then "attic", `firstRoomID` is "hall" although "attic"
        // comes first in the map.
        if (roomMap.rooms.empty())
            roomMap.firstRoomID = room.id;
        roomMap.rooms[room.id] = std::move(room);
    });
    return roomMap;
}

const RoomMap* RoomMapList::ActiveRoomMap() const
{
    auto found = roomMaps_.find(activeRoomMapID_);
    return found == roomMaps_.end() ? nullptr : &found->second;
}

const Room* RoomMapList::FindRoom(const std::string& roomID) const
{
    const RoomMap* roomMap = ActiveRoomMap();
    if (!roomMap)
        return nullptr;
    // The active room ID is looked up in whichever map is active now, so after a change of map it
    // may match another room or none.
    auto found = roomMap->rooms.find(roomID.empty() ? activeRoomID_ : roomID);
    return found == roomMap->rooms.end() ? nullptr : &found->second;
}

Room* RoomMapList::FindRoom(const std::string& roomID)
{
    // Shares the const lookup; dropping const is legal because this overload only runs on a
    // non-const list, which owns the rooms.
    return const_cast<Room*>(static_cast<const RoomMapList*>(this)->FindRoom(roomID));
}

bool RoomMapList::SetActiveRoom(const std::string& roomID)
{
    // An empty ID here means no active room, not the current one as in the other methods.
    if (roomID.empty()) {
        activeRoomID_.clear();
        return true;
    }
    // Looked up before anything is assigned, so an unknown ID leaves the previous active room in
    // place.
    Room* room = FindRoom(roomID);
    if (!room)
        return false;
    activeRoomID_ = roomID;
    // Only ever set here; the room being left keeps its own flag until `SetRoomLoaded` changes it.
    room->loaded = true;
    return true;
}

void RoomMapList::SetRoomLoaded(const std::string& roomID, bool loaded)
{
    if (Room* room = FindRoom(roomID))
        room->loaded = loaded;
}

const TaskList& RoomMapList::GetRoomTasks(const std::string& roomID, const std::string& listID) const
{
    if (listID.empty())
        return emptyTasks_;
    const Room* room = FindRoom(roomID);
    if (!room)
        return emptyTasks_;
    auto found = room->taskLists.find(listID);
    return found == room->taskLists.end() ? emptyTasks_ : found->second;
}

RoomHint RoomMapList::GetHint(const std::string& roomID) const
{
    RoomHint hint;
    if (const Room* room = FindRoom(roomID)) {
        hint.hintID = room->hintID;
        hint.hintActive = room->hintActive;
    }
    return hint;
}

bool RoomMapList::SetHint(const std::string& roomID, const RoomHint& hint)
{
    Room* room = FindRoom(roomID);
    if (!room)
        return false;
    room->hintID = hint.hintID;
    room->hintActive = hint.hintActive;
    return true;
}

bool RoomMapList::SetRoomBackID(const std::string& roomID, const std::string& backID)
{
    // An empty back ID is refused, so this call cannot clear one that is already set.
    Room* room = backID.empty() ? nullptr : FindRoom(roomID);
    if (!room)
        return false;
    room->roomBackID = backID;
    return true;
}

bool RoomMapList::AddRoomSound(const std::string& roomID, const std::string& sound)
{
    Room* room = sound.empty() ? nullptr : FindRoom(roomID);
    if (!room)
        return false;
    // A set holds each sound once; adding it again changes nothing and still returns true.
    room->sounds.insert(sound);
    return true;
}

bool RoomMapList::RemoveRoomSound(const std::string& roomID, const std::string& sound)
{
    Room* room = sound.empty() ? nullptr : FindRoom(roomID);
    // True only if the sound was there to remove.
    return room && room->sounds.erase(sound) > 0;
}

const std::map<std::string, Room>& RoomMapList::GetRooms() const
{
    const RoomMap* roomMap = ActiveRoomMap();
    return roomMap ? roomMap->rooms : emptyRooms_;
}

const Room& RoomMapList::GetRoom(const std::string& roomID) const
{
    const Room* room = FindRoom(roomID);
    return room ? *room : emptyRoom_;
}

const std::string& RoomMapList::GetRoomBackID(const std::string& roomID) const
{
    const Room* room = FindRoom(roomID);
    return room ? room->roomBackID : emptyText_;
}

const std::set<std::string>& RoomMapList::GetRoomSounds(const std::string& roomID) const
{
    const Room* room = FindRoom(roomID);
    return room ? room->sounds : emptySounds_;
}

const std::string& RoomMapList::GetFirstRoomID() const
{
    const RoomMap* roomMap = ActiveRoomMap();
    return roomMap ? roomMap->firstRoomID : emptyText_;
}

bool RoomMapList::SetActiveRoomMapID(const std::string& roomMapID)
{
    // An unknown ID keeps the current map. The active room ID is not touched on success either, so
    // the caller picks a room in the new map with `SetActiveRoom`.
    if (roomMaps_.count(roomMapID) == 0)
        return false;
    activeRoomMapID_ = roomMapID;
    return true;
}
