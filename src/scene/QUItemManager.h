#pragma once
#include "scene/CounterTable.h"
#include "scene/CounterTaskInterpreter.h"
#include "scene/HiddenObjectSearch.h"
#include "scene/Inventory.h"
#include "scene/QuestHooks.h"
#include "scene/QuestItemTables.h"
#include "scene/TaskListPlace.h"
#include "scene/TaskRecord.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class BaseResources;
class IND_Surface;
class LMap;
class QuestNode;
class QuestSceneMap;
class RoomMapList;
class SoundManager;
class TimerManager;
class VarDatabase;

// The services the quest manager works with, below it in the module order.
struct QuestServices {
    RoomMapList* rooms = nullptr;
    TimerManager* timers = nullptr;
    VarDatabase* vars = nullptr;
    SoundManager* sound = nullptr;         // absent: no sounds
    BaseResources* resources = nullptr;    // absent: inventory pictures from files stay empty
    std::string userFolder;                // where saved states live, ending with '/'
    // The diary's pages by page id; absent: the page ids scripts add are not checked.
    const std::map<std::string, std::shared_ptr<LMap>>* diaryPages = nullptr;
};

// The quest's state holder and script runner: every quest item and counter of
// the active room map, the inventory, the hidden-object groups and the
// pending speech. It enters rooms, runs task lists record by record through
// the quest and counter task interpreters, saves the working game state after
// lists that changed it, and once per frame steps the counters and serves
// hint requests.
//
// One object for the process (Instance), made on first use and ended by the
// game board at shutdown (DestroyInstance); tests make their own. Main thread
// only.
class QUItemManager {
public:
    static constexpr const char* kActiveStateFile = "SaveActiveStateGame.xml";
    // More deferred records than this in one run mean a list that defers
    // itself forever; the rest are dropped with a warning.
    static constexpr std::size_t kMaxDeferredRecords = 10000;

    static QUItemManager* Instance();
    static void DestroyInstance();

    explicit QUItemManager(const QuestServices& services);
    ~QUItemManager();
    QUItemManager(const QUItemManager&) = delete;
    QUItemManager& operator=(const QUItemManager&) = delete;

    // Wiring by the game board; each may be absent.
    void SetSceneMap(QuestSceneMap* scene);
    void SetHooks(const QuestHooks& hooks);

    // (Re)loads the room map list and the items and counters of all rooms of
    // the active room map; reads the counter timing settings.
    void Init(const std::string& listFile);
    // An empty id means the active room map.
    void LoadRoomMapItems(const std::string& roomMapID);
    void EnterRoom(const std::string& roomID);
    // Always true.
    bool RunTasks(TaskList list, bool noSave, bool checkSource);
    // The active room's list of that name, its commands run without the
    // source gate; always true.
    bool RunRoomTasks(const std::string& listName, bool noSave);
    void ClickItem(const std::string& itemID);
    void Update();
    void Free();

    bool RunQTask(const TaskRecord& record, bool checkSource);
    bool RunCTask(const TaskRecord& record);

    // Items.
    QUItem* FindItem(const std::string& id);
    const OverState& GetMouseOverState(const std::string& id);
    std::string GetOverSound(const std::string& id);
    std::string GetOverVoice(const std::string& id);
    bool SetOverSoundPlayed(const std::string& id);
    bool SetOverVoicePlayed(const std::string& id);
    bool IsOverSoundPlayed(const std::string& id);
    bool IsOverVoicePlayed(const std::string& id);
    bool SetItemOverState(const std::string& id, const std::string& state);
    bool SetItemClickState(const std::string& id, const std::string& state);
    bool ResetAllItems();

    // Inventory.
    const InventoryItem& FindInventoryItem(const std::string& id) const;
    bool AddInventoryItem(const std::string& id, std::shared_ptr<IND_Surface> image);
    bool AddInventoryItemFromFile(const std::string& id, const std::string& file);
    bool RemoveInventoryItem(const std::string& id);
    bool ClearInventory();
    bool SetActiveInventoryItem(const std::string& id);
    void ResetActiveInventoryItem(bool silent);
    bool ClickInventoryItem(const std::string& id);
    const Inventory& GetInventory() const { return inventory_; }

    // Hidden objects; an empty room id means the active room.
    HOItemGroup* GetHOItemGroup(const std::string& groupName);
    void SelectHOGroupSet(const std::string& roomID, const std::string& setID);
    void BuildHOList();
    HOFindResult MarkHOItemFound(const std::string& itemID, const std::string& roomID);
    std::vector<std::string> GetFoundHOItems(const std::string& roomID);
    void ResetHOGroups(const std::string& roomID);
    int CountOpenHOGroups();
    const std::vector<HOListEntry>& GetHOList() const { return hoList_; }
    const std::string& GetActiveHOGroupSetID() const { return activeHOGroupSetID_; }

    void SetHOHintItem(const std::string& itemID);
    void SetHOMode(int32_t mode);
    // Arms the hint (or ends it). True when the room has something for it:
    // a thing still to find, or an item in the bag the bar shows. A hint
    // with nothing to point at is refused and leaves nothing armed.
    bool SetHintMode(bool on);
    QuestNode* PickHintNode();
    // Entries are unlocked by name; the last unlocked is the current one.
    bool UnlockDiaryTask(const std::string& name);

    // A relative file name is taken below the per-user folder. False, with a
    // warning, when the file could not be written; the old file then stays.
    bool SaveActiveState(const std::string& file);
    bool LoadActiveState(const std::string& file, bool force, const std::string& roomID, const std::string& tag);
    // The room a saved state file holds, which a load that asks for no room
    // enters; empty when the file cannot be read.
    std::string ReadSavedRoomID(const std::string& file) const;
    // Where a saved state of that name lies: a name without a folder is in
    // the per-user folder.
    std::string ResolveStatePath(const std::string& file) const;

    // Fields other parts read.
    bool IsQuitRequested() const { return quitRequested_; }
    void SetQuitRequested(bool requested) { quitRequested_ = requested; }
    int32_t GetHOMode() const { return hoMode_; }
    int32_t GetGUIMode() const { return guiMode_; }
    void SetCountersEnabled(bool enabled) { countersEnabled_ = enabled; }
    // The hero says, in the next update, what the hint can do in the room.
    void RequestHint() { hintRequested_ = true; }
    bool IsHintActive() const { return hintActive_; }
    bool IsHintMode() const { return hintMode_; }
    const std::string& GetHintID() const { return hintID_; }
    QuestNode* GetFlyToNode() const { return partFlyTo_; }
    CounterTable& GetCounters() { return counters_; }
    uint32_t GetProcessedQuestTasks() const { return processedQTasks_; }
    uint32_t GetProcessedCounterTasks() const { return counterInterpreter_.GetProcessedCount(); }
    uint32_t GetDeletedCounters() const { return deletedCounters_; }

private:
    friend class QuestTaskInterpreter;
    friend class SavedGameState;

    struct PendingSay {
        std::string text;
        std::string sound;
        std::string voice;
    };

    // A list with the place it was written, as the log names it.
    struct PlacedList {
        TaskListPlace place;
        TaskList tasks;
    };

    // RunTasks on a list that stays unchanged while it runs (a counter's
    // collected list: only the counter's next step rebuilds it). With a
    // counter, each record's value placeholders are filled from it as the
    // record runs.
    bool RunList(const TaskList& list, bool noSave, bool checkSource, const TaskListPlace& place,
                 const Counter* placeholders = nullptr);
    // The list of that name of the room (empty: the active room).
    bool RunRoomList(const std::string& roomID, const std::string& listName, bool noSave);
    static TaskListPlace ItemListPlace(const QUItem& item, const std::string& listName);
    // " (room Hall, item door, list open)" for the record running now; empty
    // when its place is not known.
    std::string RunningPlace() const;
    void StepCounters();
    void IndexItems();
    void ShowHOHint();
    void SayHintLine();
    // The bar shows the bag (inventory and picture modes) and it holds an item.
    bool BagOffersHint() const;
    // Tells the listener and forgets the node before the scene map destroys it.
    void RemoveSceneNode(QuestNode* node);
    QuestNode* FindNode(const std::string& name);
    void Say(const std::string& textID, const std::string& sound, const std::string& voice, int table);
    void PlaySound(const std::string& name, bool fromStart);
    HOItemGroupSet* ActiveGroupSet(const std::string& roomID);
    std::string ResolveRoom(const std::string& roomID) const;
    // The current player's hidden-object group set, when the player has one.
    void TakePlayerGroupSet();

    QuestServices services_;
    QuestSceneMap* scene_ = nullptr;
    QuestHooks hooks_;

    QuestItemTables tables_;
    // Commands look items up by id many times a frame.
    std::unordered_map<std::string, QUItem*> itemIndex_;
    Inventory inventory_;
    int32_t hoMode_ = 0;
    int32_t guiMode_ = 0;
    std::string activeHOGroupSetID_;
    std::vector<HOListEntry> hoList_;
    std::string hoHintItem_;

    PendingSay pendingSay_;
    bool stateChanged_ = false;
    // How many task lists are running, one inside another.
    int runDepth_ = 0;
    bool clickUnhandled_ = false;

    std::string hintID_;
    bool hintRequested_ = false;
    bool hintActive_ = false;
    bool hintMode_ = false;
    bool hintAvailable_ = false;
    std::string lastHintNode_;

    TaskList clickList_;
    std::vector<PlacedList> deferred_;
    PlacedList inventoryClick_;
    // Where the record running now was written.
    TaskListPlace runningPlace_;

    CounterTable counters_;
    CounterTaskInterpreter counterInterpreter_;
    bool countersEnabled_ = false;
    std::vector<std::string> counterDeletions_;

    bool quitRequested_ = false;
    bool roomLoadAllowed_ = true;
    QuestNode* partFlyTo_ = nullptr;
    bool allFindArmed_ = false;

    std::map<std::string, bool> diaryUnlocked_;
    std::string currentDiaryTask_;

    uint32_t processedQTasks_ = 0;
    uint32_t deletedCounters_ = 0;

    const OverState emptyOverState_;
    const InventoryItem emptyInventoryItem_;
};
