#pragma once
#include <string>

class QUItemManager;

// The saved game state file: rooms visited with their hints, back rooms,
// found hidden objects and looping sounds; the counters marked for saving;
// the quest items that changed; the inventory and the item in hand.
class SavedGameState {
public:
    explicit SavedGameState(QUItemManager& manager) : m_(manager) {}

    // Writes a temporary file beside `path` and renames it over the old one,
    // so a failed or interrupted write leaves the old save whole. False, with
    // a warning, when the file could not be written.
    bool Save(const std::string& path);
    // Re-applies a saved state and enters its room (or `roomID`); `force`
    // also restores the inventory. A file that cannot be read or lacks
    // `ActiveState` or `Rooms` changes nothing.
    bool Load(const std::string& path, const std::string& roomID, bool force);
    // The room the file holds, which Load enters when asked for none; empty
    // when the file cannot be read.
    static std::string ReadRoomID(const std::string& path);

    // A path a saved state may name: relative, and never climbing out of the
    // resources with "..".
    static bool IsSafeDataPath(const std::string& path);

private:
    QUItemManager& m_;
};
