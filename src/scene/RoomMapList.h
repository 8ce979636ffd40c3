#pragma once
#include "scene/TaskRecord.h"

#include <map>
#include <set>
#include <string>

struct Room {
    std::string id;
    std::string nodeMapFile;
    std::string itemFile;          // may be empty
    std::string itemCountersFile;  // may be empty
    TaskListTable taskLists;       // "enterRoom", "quitRoom" and the lists windows run
    std::string hintID;
    bool hintActive = false;
    bool loaded = false;  // the player has been here; saved as `roomIsActive`
    std::string roomBackID;
    std::set<std::string> sounds;  // looping in this room, kept for the saved game
};

// A chapter: the rooms of one room map file.
struct RoomMap {
    std::string id;
    std::string file;
    std::string firstRoomID;
    std::map<std::string, Room> rooms;
};

struct RoomHint {
    std::string hintID;
    bool hintActive = false;
};

// Every room of the game, grouped into room maps; one room map and one room in
// it are active. Every lookup goes through the active room map, and an empty
// room id stands for the active room. Lookups that find nothing hand out
// empty values.
class RoomMapList {
public:
    static constexpr const char* kFirstRoomMapID = "Level1";

    // Created on first use and filled by the game board; it ends with the
    // process.
    static RoomMapList* Instance();

    // Reads the list file and the room map files it names; an unreadable
    // file logs a warning and adds nothing. The active room map becomes
    // "Level1"; the active room is kept.
    void Load(const std::string& listFile);

    // An empty id leaves no room active. A known room becomes active and is
    // marked loaded; an unknown one changes nothing and gives false.
    bool SetActiveRoom(const std::string& roomID);
    void SetRoomLoaded(const std::string& roomID, bool loaded);
    const TaskList& GetRoomTasks(const std::string& roomID, const std::string& listID) const;
    RoomHint GetHint(const std::string& roomID) const;
    bool SetHint(const std::string& roomID, const RoomHint& hint);
    // An empty back id is never set.
    bool SetRoomBackID(const std::string& roomID, const std::string& backID);
    bool AddRoomSound(const std::string& roomID, const std::string& sound);
    bool RemoveRoomSound(const std::string& roomID, const std::string& sound);

    // The rooms of the active room map in id order.
    const std::map<std::string, Room>& GetRooms() const;
    const Room& GetRoom(const std::string& roomID) const;
    const std::string& GetRoomBackID(const std::string& roomID) const;
    const std::set<std::string>& GetRoomSounds(const std::string& roomID) const;
    const std::string& GetFirstRoomID() const;
    const std::string& GetActiveRoomID() const { return activeRoomID_; }
    const std::string& GetActiveRoomMapID() const { return activeRoomMapID_; }
    // Only a known room map can become active.
    bool SetActiveRoomMapID(const std::string& roomMapID);

private:
    const RoomMap* ActiveRoomMap() const;
    const Room* FindRoom(const std::string& roomID) const;
    Room* FindRoom(const std::string& roomID);
    static RoomMap ReadRoomMap(const std::string& id, const std::string& file);

    std::string activeRoomID_;
    std::map<std::string, RoomMap> roomMaps_;
    std::string activeRoomMapID_;

    const TaskList emptyTasks_{};
    const std::map<std::string, Room> emptyRooms_{};
    const Room emptyRoom_{};
    const std::string emptyText_{};
    const std::set<std::string> emptySounds_{};
};
