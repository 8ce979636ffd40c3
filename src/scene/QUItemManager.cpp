/*
 * Runs the quest logic of a game: clicks, inventory use, counters and room changes become task
 * lists, and RunList hands each record to the quest or the counter interpreter. EnterRoom runs the
 * old room's leaving list, loads the new scene, resets the items and runs the entering list.
 * Update is the frame step: it moves the counters first, then carries out requests that other
 * calls queued. Lists can nest, so RunList sets aside the shared pending line, change flag and
 * place for the outer list. The scene map and the hooks are optional and checked before use, while
 * Init has to fill the item tables before an item can be found.
 */
#include "scene/QUItemManager.h"

#include "core/BaseResources.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "os/Random.h"
#include "scene/CounterFileReader.h"
#include "scene/DiaryPages.h"
#include "scene/ItemFileReader.h"
#include "scene/QuestSceneMap.h"
#include "scene/QuestTaskInterpreter.h"
#include "scene/RoomMapList.h"
#include "scene/SavedGameState.h"

#include <utility>

namespace {

QUItemManager* instance = nullptr;

const char* const kSoundChannel = "Sound";

}  // namespace

QUItemManager* QUItemManager::Instance()
{
    // Built on first use from the services that exist at that moment, so the timers and variables
    // must be up before the first call: the constructor dereferences both. Sound and resources may
    // be null.
    if (!instance) {
        QuestServices services;
        services.rooms = RoomMapList::Instance();
        services.timers = TimerManager::Instance();
        services.vars = VarDatabase::Instance();
        services.sound = SoundManager::Instance();
        services.resources = BaseResources::Published();
        if (services.resources)
            services.userFolder = services.resources->GetUserFolder();
        services.diaryPages = &GetDiaryPageMaps();
        instance = new QUItemManager(services);
    }
    return instance;
}

// Pointers handed out by Instance() die here. The next Instance() call builds a new manager with
// empty tables.
void QUItemManager::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

QUItemManager::QUItemManager(const QuestServices& services)
    : services_(services), counters_(*services.timers), counterInterpreter_(counters_, *services.timers)
{
    // The starting set is "1" unless the variables name another. A non-empty set id from the
    // player replaces it in TakePlayerGroupSet.
    activeHOGroupSetID_ = services_.vars->GetText("HOItemGroupID", "1");
}

QUItemManager::~QUItemManager() = default;

void QUItemManager::SetSceneMap(QuestSceneMap* scene)
{
    scene_ = scene;
    // The cached node belongs to the previous scene. EnterRoom looks it up again.
    partFlyTo_ = nullptr;
}

void QUItemManager::SetHooks(const QuestHooks& hooks)
{
    hooks_ = hooks;
    TakePlayerGroupSet();
}

void QUItemManager::TakePlayerGroupSet()
{
    const std::string playerSet = hooks_.player ? hooks_.player->GetHOGroupID() : std::string();
    if (!playerSet.empty())
        activeHOGroupSetID_ = playerSet;
}

void QUItemManager::Init(const std::string& listFile)
{
    // The room list comes first, because LoadRoomMapItems takes the item and counter file names
    // from it.
    services_.rooms->Load(listFile);
    LoadRoomMapItems("");
    CounterTimeCoefficients coefficients;
    coefficients.updateTime = services_.vars->GetVal("CUpdTimeCoef", 100);
    coefficients.decAddTime = services_.vars->GetVal("CDecAddTimeCoef", 10);
    coefficients.updateTimeSpline = services_.vars->GetVal("CUpdTimeSplineCoef", 10);
    counterInterpreter_.SetCoefficients(coefficients);
}

void QUItemManager::LoadRoomMapItems(const std::string& roomMapID)
{
    // Only the active room map's rooms are reachable; another id has none.
    if (!roomMapID.empty() && roomMapID != services_.rooms->GetActiveRoomMapID())
        return;
    const std::map<std::string, Room>& rooms = services_.rooms->GetRooms();
    if (rooms.empty())
        return;
    // All rooms of the map share one item table and one counter table, so both are emptied once
    // before the loop and each file adds to them. From here until IndexItems runs, itemIndex_
    // still points into the old table.
    tables_ = QuestItemTables();
    counters_.Clear();
    for (const auto& [id, room] : rooms) {
        if (!room.itemFile.empty())
            ReadItemFile(tables_, room.itemFile, id);
        if (!room.itemCountersFile.empty())
            ReadCounterFile(counters_, room.itemCountersFile, id);
    }
    IndexItems();
}

void QUItemManager::IndexItems()
{
    // The index holds plain pointers into tables_.items, so it must be rebuilt whenever that table
    // is replaced.
    itemIndex_.clear();
    for (auto& [id, item] : tables_.items)
        itemIndex_[id] = &item;
}

// The order matters. The leaving list runs while the old room is still active and its nodes still
// exist. The new room becomes active before its items are reset, and the entering list runs after
// the reset, so whatever it hides or changes is not undone. The hidden-object list comes last,
// once the player's group set has been taken.
void QUItemManager::EnterRoom(const std::string& roomID)
{
    RunRoomList("", "quitRoom", true);
    if (services_.sound) {
        services_.sound->StopChannel(kSoundChannel);
        services_.sound->StopChannel("Voice");
    }
    if (hooks_.listener)
        hooks_.listener->ForgetRoomNodes();
    if (hooks_.speech)
        hooks_.speech->HideHighlights();

    const std::string room = ResolveRoom(roomID);
    const std::string& mapFile = services_.rooms->GetRoom(room).nodeMapFile;
    if (!mapFile.empty() && scene_) {
        // Dropped before the load, so the pointer cannot outlive a node that the load replaces.
        partFlyTo_ = nullptr;
        scene_->LoadRoom(mapFile);
    }
    partFlyTo_ = FindNode("partFlyTo");
    if (partFlyTo_) {
        partFlyTo_->SetShow(false);
        partFlyTo_->StopEmitter(0);
    }
    // A line left pending by the old room must not be spoken in the new one. The empty Say passes
    // blank text, sound and voice to the speech hook.
    pendingSay_ = PendingSay();
    Say("", "", "", 1);
    services_.rooms->SetActiveRoom(room);
    ResetAllItems();
    RunRoomList(room, "enterRoom", true);
    TakePlayerGroupSet();
    if (hoMode_ != 0) {
        SelectHOGroupSet(room, "");
        BuildHOList();
    }
}

bool QUItemManager::RunTasks(TaskList list, bool noSave, bool checkSource)
{
    return RunList(list, noSave, checkSource, TaskListPlace());
}

bool QUItemManager::RunRoomTasks(const std::string& listName, bool noSave)
{
    return RunRoomList("", listName, noSave);
}

bool QUItemManager::RunRoomList(const std::string& roomID, const std::string& listName, bool noSave)
{
    TaskListPlace place;
    place.room = ResolveRoom(roomID);
    place.list = listName;
    // A copy: the list may restart the game, which reloads the rooms.
    const TaskList list = services_.rooms->GetRoomTasks(roomID, listName);
    return RunList(list, noSave, false, place);
}

TaskListPlace QUItemManager::ItemListPlace(const QUItem& item, const std::string& listName)
{
    TaskListPlace place;
    place.room = item.roomID;
    place.item = item.id;
    place.list = listName;
    return place;
}

std::string QUItemManager::RunningPlace() const
{
    const std::string place = runningPlace_.Describe();
    return place.empty() ? place : " (" + place + ")";
}

// Runs every record in order, then the records they deferred, then saves and speaks once for the
// whole list. The return value is always true; whether a record did anything shows only in
// clickUnhandled_. An empty list returns before touching any shared state, so it neither saves nor
// speaks.
bool QUItemManager::RunList(const TaskList& list, bool noSave, bool checkSource, const TaskListPlace& place,
                            const Counter* placeholders)
{
    if (list.empty())
        return true;
    // A list run from inside another (an inventory reset, a mode switch, a
    // window) must not lose what the outer list changed or is about to say.
    // (Nothing to set aside in the usual case: counter steps run every frame.)
    const bool outerChanged = stateChanged_;
    const bool nested = runDepth_ > 0;
    PendingSay outerSay = std::move(pendingSay_);
    pendingSay_ = PendingSay();
    // Cleared so that the save below depends on this list's own changes. The outer flag is merged
    // back at the end: if a nested list changes something under noSave, the outer list still sees
    // the change and can save it.
    stateChanged_ = false;
    TaskListPlace outerPlace = std::exchange(runningPlace_, place);
    ++runDepth_;

    bool success = false;
    auto run = [&](const TaskRecord& record) {
        const bool done = record.type == TaskRecord::kCounterTask ? RunCTask(record) : RunQTask(record, checkSource);
        success = success || done;
    };
    for (const TaskRecord& record : list) {
        // Placeholders are filled in a copy, so the counter's own record keeps them for its next
        // step.
        if (placeholders && Counter::HasPlaceholder(record)) {
            TaskRecord filled = record;
            placeholders->FillPlaceholders(filled);
            run(filled);
        } else {
            run(record);
        }
    }

    // Deferred records run once each; the ones they defer run too, up to a
    // cap, so a list that defers itself cannot hang the game.
    std::size_t deferredRun = 0;
    bool capped = false;
    while (!deferred_.empty() && !capped) {
        std::vector<PlacedList> pending;
        // Swapping empties deferred_ before the pass starts, so records deferred during it collect
        // there and run in the next pass instead of growing the vector being walked.
        pending.swap(deferred_);
        for (const PlacedList& deferred : pending) {
            runningPlace_ = deferred.place;
            for (const TaskRecord& record : deferred.tasks) {
                // The check comes before the count, so exactly kMaxDeferredRecords deferred
                // records run. The next one sets the cap and drops the rest.
                if (deferredRun == kMaxDeferredRecords) {
                    capped = true;
                    break;
                }
                ++deferredRun;
                run(record);
            }
            if (capped)
                break;
        }
    }
    if (capped) {
        DebugLog::Instance()->Warning("deferred tasks: more than " + std::to_string(kMaxDeferredRecords) +
                                      " records in one run, the rest dropped");
        deferred_.clear();
    }

    // One successful record is enough to mark the click as handled, deferred records included.
    // ClickItem reads the flag to choose its fallback line.
    if (success)
        clickUnhandled_ = false;
    if (stateChanged_ && !noSave)
        SaveActiveState(kActiveStateFile);
    if (!pendingSay_.text.empty())
        Say(pendingSay_.text, pendingSay_.sound, pendingSay_.voice, 1);
    --runDepth_;
    // The outer place comes back only after the save and the speech, so both still happen under
    // this list's place.
    runningPlace_ = std::move(outerPlace);

    stateChanged_ = stateChanged_ || outerChanged;
    // A nested list's line has been said: the outer list's own line (or
    // none) is pending again, so it is neither lost nor replaced by a second
    // saying of this one. The outermost list leaves its parts pending.
    const bool saysNothing = pendingSay_.text.empty() && pendingSay_.sound.empty() && pendingSay_.voice.empty();
    if (nested || saysNothing)
        pendingSay_ = std::move(outerSay);
    return true;
}

void QUItemManager::ClickItem(const std::string& itemID)
{
    // Assume nobody handles the click; RunList clears the flag when a record succeeds. If it is
    // still set afterwards, the general "Any" line is said. An item with an empty click list stays
    // silent.
    clickUnhandled_ = true;
    clickList_.clear();
    deferred_.clear();
    QUItem* item = FindItem(itemID);
    if (!item)
        return;
    hintMode_ = false;
    clickList_ = item->GetClickTasks("");
    if (!clickList_.empty()) {
        // A copy is run because clickList_ is a member, and a task that leads to another click
        // would replace it in the middle of the loop.
        RunList(TaskList(clickList_), false, true, ItemListPlace(*item, item->mouseClickState));
        if (clickUnhandled_)
            Say("Any", "item_found", "tmpPhrase", 3);
    }
    clickUnhandled_ = false;
}

void QUItemManager::Update()
{
    // A new game's first room is entered behind the main menu: a counter its
    // entry list starts (the tutorial's) waits for the player's Play.
    if (countersEnabled_ && !(hooks_.board && hooks_.board->IsGameHeld()))
        StepCounters();

    // The request flags here and below are cleared before they are acted on, so a new request made
    // meanwhile is kept for the next frame.
    if (hintRequested_) {
        hintRequested_ = false;
        SayHintLine();
    }

    if (!hoHintItem_.empty())
        ShowHOHint();

    if (!inventoryClick_.tasks.empty()) {
        const PlacedList click = std::exchange(inventoryClick_, PlacedList());
        RunList(click.tasks, false, false, click.place);
    }

    std::vector<std::string> deletions;
    // Deletions wait until the counter walk is over, because removing a counter during it would
    // change the removal count and end the walk early.
    deletions.swap(counterDeletions_);
    for (const std::string& name : deletions) {
        counters_.Erase(name);
        ++deletedCounters_;
    }

    // Disarmed before the list runs, so it runs once per arming and the list itself may arm it
    // again. A room without an active group set counts zero open groups and so also passes this
    // test.
    if (hoMode_ != 0 && allFindArmed_ && CountOpenHOGroups() == 0) {
        allFindArmed_ = false;
        RunRoomTasks("allFind", false);
    }
    counters_.ReleaseRetired();
}

void QUItemManager::StepCounters()
{
    // Counters a list adds keep the walk's iterator valid (later names are
    // stepped in this frame); a list that empties the table (a new game)
    // ends the walk. Replaced counters stay alive until the update ends.
    static const std::string stepGroup = Counter::kStepGroup;
    const uint64_t removals = counters_.GetRemovals();
    for (auto it = counters_.begin(); it != counters_.end() && counters_.GetRemovals() == removals; ++it) {
        const std::string& name = it->first;
        Counter& counter = *it->second;
        if (!counter.Active)
            continue;
        TaskListPlace place;
        place.room = counter.roomID;
        place.counter = name;
        place.list = stepGroup;
        // The step runs with noSave, since a save on every frame would be far too frequent.
        // Passing the counter lets its records' placeholders be filled.
        RunList(counter.CollectTasks(stepGroup), true, false, place, &counter);
        if (counters_.GetRemovals() != removals)
            break;
        // Reaching a limit ends the counter and pulls an overshoot back: with maxVal 100 and Val
        // 105, Val becomes 100 and the max list runs. When both tests hold, the top limit wins.
        if (counter.Val >= counter.maxVal || counter.Val <= counter.minVal) {
            const bool top = counter.Val >= counter.maxVal;
            services_.timers->StopTimer(name, counter.timer);
            counter.Val = top ? counter.maxVal : counter.minVal;
            place.list = top ? Counter::kDoneMaxGroup : Counter::kDoneMinGroup;
            const TaskList done = counter.CollectTasks(place.list);
            // Switched off before the done list runs, so a task in that list can start the same
            // counter again without being overruled.
            counter.Active = false;
            RunList(done, true, false, place, &counter);
        } else {
            static const std::string current = Counter::kCurrentGroups;
            // The tasks may come from several groups, so the place names no single list.
            place.list.clear();
            RunList(counter.CollectTasks(current), true, false, place, &counter);
        }
    }
}

void QUItemManager::Free()
{
    // The statistics are logged first, because the clearing below would turn the sizes into zeros.
    if (services_.vars->GetVal("DebugMode", 0) != 0) {
        DebugLog& log = *DebugLog::Instance();
        log.Printf("QItemManager Free...");
        log.Printf("QItems             : %i", static_cast<int>(tables_.items.size()));
        log.Printf("qTasks Processing  : %i", static_cast<int>(processedQTasks_));
        log.Printf("Counters           : %i", static_cast<int>(counters_.Size()));
        log.Printf("cTasks Processing  : %i", static_cast<int>(GetProcessedCounterTasks()));
        log.Printf("Dynamic Counters   : %i", static_cast<int>(deletedCounters_));
    }
    tables_ = QuestItemTables();
    itemIndex_.clear();
    counters_.Clear();
    counters_.ReleaseRetired();
    ClearInventory();
}

bool QUItemManager::RunQTask(const TaskRecord& record, bool checkSource)
{
    return QuestTaskInterpreter(*this).Run(record, checkSource);
}

bool QUItemManager::RunCTask(const TaskRecord& record)
{
    return counterInterpreter_.Run(record);
}

QuestNode* QUItemManager::FindNode(const std::string& name)
{
    return scene_ ? scene_->FindNode(name) : nullptr;
}

void QUItemManager::RemoveSceneNode(QuestNode* node)
{
    if (!node || !scene_)
        return;
    // Everything that remembers the node lets go of it first; after RemoveNode neither the pointer
    // nor its name may be used.
    if (hooks_.listener)
        hooks_.listener->ForgetNode(node->GetName());
    if (node == partFlyTo_)
        partFlyTo_ = nullptr;
    scene_->RemoveNode(node);
}

void QUItemManager::Say(const std::string& textID, const std::string& sound, const std::string& voice, int table)
{
    if (hooks_.speech)
        hooks_.speech->Say(textID, sound, voice, table);
}

void QUItemManager::PlaySound(const std::string& name, bool fromStart)
{
    if (!services_.sound)
        return;
    if (fromStart)
        services_.sound->PlayFromStart(name, kSoundChannel);
    else
        services_.sound->Play(name, kSoundChannel);
}

std::string QUItemManager::ResolveRoom(const std::string& roomID) const
{
    return roomID.empty() ? services_.rooms->GetActiveRoomID() : roomID;
}

// ---- items

QUItem* QUItemManager::FindItem(const std::string& id)
{
    auto found = itemIndex_.find(id);
    return found == itemIndex_.end() ? nullptr : found->second;
}

// Never null: an unknown item or a state without a record gives the shared empty state, so
// GetOverSound and GetOverVoice need no checks of their own.
const OverState& QUItemManager::GetMouseOverState(const std::string& id)
{
    QUItem* item = FindItem(id);
    if (!item)
        return emptyOverState_;
    auto found = item->overStates.find(item->mouseOverState);
    return found == item->overStates.end() ? emptyOverState_ : found->second;
}

std::string QUItemManager::GetOverSound(const std::string& id)
{
    return GetMouseOverState(id).sound;
}

std::string QUItemManager::GetOverVoice(const std::string& id)
{
    return GetMouseOverState(id).voice;
}

namespace {

// The played mark of the item's current over state, or the item's own mark
// when the state has no record.
bool* PlayedMark(QUItem* item, bool voice)
{
    if (!item)
        return nullptr;
    auto found = item->overStates.find(item->mouseOverState);
    if (found == item->overStates.end())
        return voice ? &item->fallbackVoicePlayed : &item->fallbackSoundPlayed;
    return voice ? &found->second.voicePlayed : &found->second.soundPlayed;
}

}  // namespace

bool QUItemManager::SetOverSoundPlayed(const std::string& id)
{
    bool* mark = PlayedMark(FindItem(id), false);
    // The single = is intended: it sets the mark and yields true. The result is false only when
    // the item is unknown.
    return mark && (*mark = true);
}

bool QUItemManager::SetOverVoicePlayed(const std::string& id)
{
    bool* mark = PlayedMark(FindItem(id), true);
    return mark && (*mark = true);
}

bool QUItemManager::IsOverSoundPlayed(const std::string& id)
{
    bool* mark = PlayedMark(FindItem(id), false);
    return mark && *mark;
}

bool QUItemManager::IsOverVoicePlayed(const std::string& id)
{
    bool* mark = PlayedMark(FindItem(id), true);
    return mark && *mark;
}

// The result tells whether the item exists. A state name the item does not have leaves its current
// state unchanged and still returns true.
bool QUItemManager::SetItemOverState(const std::string& id, const std::string& state)
{
    QUItem* item = FindItem(id);
    if (!item)
        return false;
    item->SetMouseOverState(state);
    return true;
}

bool QUItemManager::SetItemClickState(const std::string& id, const std::string& state)
{
    QUItem* item = FindItem(id);
    if (!item)
        return false;
    item->SetMouseClickState(state);
    return true;
}

// Matches the item records to the scene just loaded: hasNode is true only for items with a node in
// it, and those nodes are shown. Lists run later may hide them again.
bool QUItemManager::ResetAllItems()
{
    for (auto& [id, item] : tables_.items) {
        item.Reset();
        QuestNode* node = FindNode(id);
        item.hasNode = node != nullptr;
        if (node)
            node->SetShow(true);
        item.isGrafNode = true;
        item.NodeVisible = true;
    }
    return true;
}

// ---- inventory

const InventoryItem& QUItemManager::FindInventoryItem(const std::string& id) const
{
    const InventoryItem* item = inventory_.Find(id);
    return item ? *item : emptyInventoryItem_;
}

bool QUItemManager::AddInventoryItem(const std::string& id, std::shared_ptr<IND_Surface> image)
{
    if (inventory_.Contains(id))
        return false;
    // The picture is shared with the node: removing the node later leaves
    // the inventory's picture alive. The recorded file is the node's
    // inventory picture where it has one: a slot restored from the saved
    // state in another room loads that file, and the room picture would be
    // the wrong one there.
    QuestNode* node = FindNode(id);
    return inventory_.Add({id, std::move(image), node ? node->GetSurfaceFile() : std::string()});
}

bool QUItemManager::AddInventoryItemFromFile(const std::string& id, const std::string& file)
{
    if (inventory_.Contains(id))
        return false;
    // Without resources or a file name the item is still added, just with no picture.
    std::shared_ptr<IND_Surface> image;
    if (services_.resources && !file.empty())
        image = services_.resources->LoadSurfaceAlpha(file);
    return inventory_.Add({id, std::move(image), file});
}

// Succeeds for an id that is not in the inventory too.
bool QUItemManager::RemoveInventoryItem(const std::string& id)
{
    inventory_.Remove(id);
    return true;
}

bool QUItemManager::ClearInventory()
{
    inventory_.Clear();
    return true;
}

// Clicking the active item again puts it away and returns false. Another item first replaces the
// active one silently, then runs the room list named after it: "key" runs "keySetActive".
bool QUItemManager::SetActiveInventoryItem(const std::string& id)
{
    if (inventory_.HasActive() && id == inventory_.GetActiveID()) {
        ResetActiveInventoryItem(false);
        return false;
    }
    ResetActiveInventoryItem(true);
    // Looked up only after the reset, whose room list may have changed the inventory.
    const InventoryItem* item = inventory_.Find(id);
    if (!item)
        return false;
    inventory_.SetActive(id, item->image);
    if (services_.sound && services_.sound->IsInitialised())
        PlaySound("item_set_active", true);
    RunRoomTasks(id + "SetActive", false);
    return true;
}

void QUItemManager::ResetActiveInventoryItem(bool silent)
{
    if (inventory_.HasActive()) {
        if (!silent)
            PlaySound("item_reset_active", false);
        // Runs while the item is still active, so its tasks can still see which one is being put
        // away. ClearActive follows.
        RunRoomTasks("ResetActiveInventoryItem", false);
    }
    inventory_.ClearActive();
}

// Queues a list for Update instead of running it here. Outside hint mode the whole clickInventory
// list is queued if at least one record names the active item as its source, and the result is
// false either way. In hint mode the item's Hint list is queued, hint mode ends, and true means
// there was a hint to give.
bool QUItemManager::ClickInventoryItem(const std::string& id)
{
    if (!inventory_.Contains(id))
        return false;
    QUItem* item = FindItem(id);
    if (!hintMode_) {
        inventoryClick_ = PlacedList();
        if (!item)
            return false;
        const TaskList& list = item->GetClickTasks("clickInventory");
        for (const TaskRecord& record : list) {
            if (record.sourceID == inventory_.GetActiveID()) {
                inventoryClick_ = {ItemListPlace(*item, "clickInventory"), list};
                break;
            }
        }
        return false;
    }
    inventoryClick_ = item ? PlacedList{ItemListPlace(*item, "Hint"), item->GetClickTasks("Hint")} : PlacedList();
    hintMode_ = false;
    return !inventoryClick_.tasks.empty();
}

// ---- hidden objects

HOItemGroupSet* QUItemManager::ActiveGroupSet(const std::string& roomID)
{
    auto room = tables_.hoGroups.find(ResolveRoom(roomID));
    if (room == tables_.hoGroups.end())
        return nullptr;
    auto set = room->second.find(activeHOGroupSetID_);
    return set == room->second.end() ? nullptr : &set->second;
}

HOItemGroup* QUItemManager::GetHOItemGroup(const std::string& groupName)
{
    HOItemGroupSet* set = ActiveGroupSet("");
    if (!set)
        return nullptr;
    auto found = set->find(groupName);
    return found == set->end() ? nullptr : &found->second;
}

void QUItemManager::SelectHOGroupSet(const std::string& roomID, const std::string& setID)
{
    auto room = tables_.hoGroups.find(ResolveRoom(roomID));
    if (room == tables_.hoGroups.end())
        return;
    const std::string chosen = setID.empty() ? activeHOGroupSetID_ : setID;
    auto setPickable = [&](const HOItemGroupSet& set, bool pickable) {
        for (const auto& [name, group] : set) {
            for (const std::string& nodeName : HOGroupNodeNames(group)) {
                if (QuestNode* node = FindNode(nodeName))
                    node->SetPickable(pickable);
            }
        }
    };
    // The other sets are switched off before the chosen one is switched on, so a node listed in
    // two sets ends up pickable. If the chosen id does not exist, the nodes of every set in the
    // room stay switched off.
    for (const auto& [id, set] : room->second) {
        if (id != chosen)
            setPickable(set, false);
    }
    auto found = room->second.find(chosen);
    if (found != room->second.end())
        setPickable(found->second, true);
}

void QUItemManager::BuildHOList()
{
    const HOItemGroupSet* set = ActiveGroupSet("");
    // The :: picks the free function; without it the name would find this method.
    hoList_ = set ? ::BuildHOList(*set) : std::vector<HOListEntry>();
}

HOFindResult QUItemManager::MarkHOItemFound(const std::string& itemID, const std::string& roomID)
{
    HOItemGroupSet* set = ActiveGroupSet(roomID);
    return set ? ::MarkHOItemFound(*set, itemID) : HOFindResult::kNotWanted;
}

std::vector<std::string> QUItemManager::GetFoundHOItems(const std::string& roomID)
{
    const HOItemGroupSet* set = ActiveGroupSet(roomID);
    return set ? ::GetFoundHOItems(*set) : std::vector<std::string>();
}

void QUItemManager::ResetHOGroups(const std::string& roomID)
{
    if (HOItemGroupSet* set = ActiveGroupSet(roomID))
        ::ResetHOGroups(*set);
}

int QUItemManager::CountOpenHOGroups()
{
    const HOItemGroupSet* set = ActiveGroupSet("");
    return set ? ::CountOpenHOGroups(*set) : 0;
}

void QUItemManager::ShowHOHint()
{
    // The request is taken and cleared at once, so a missing hint or target node drops it instead
    // of retrying on every frame.
    const std::string itemID = hoHintItem_;
    hoHintItem_.clear();
    QuestNode* hint = FindNode("HintObj");
    QuestNode* target = FindNode(itemID);
    if (!hint || !target || !scene_)
        return;
    QuestNode* clone = scene_->CloneParticleNode(hint, itemID + "HOhint");
    if (!clone)
        return;
    // The clone moves to the target's x and y but keeps its own z.
    clone->SetPosition(target->GetX(), target->GetY(), clone->GetZ());
    if (clone->HasEmitter()) {
        clone->SetEmitterLoop(0, 0);
        clone->StartEmitter(0);
    }
}

void QUItemManager::SetHOHintItem(const std::string& itemID)
{
    // The first request wins until Update has taken it; later ones in the same frame are ignored.
    if (hoHintItem_.empty())
        hoHintItem_ = itemID;
}

void QUItemManager::SetHOMode(int32_t mode)
{
    // The reset runs its room list, so it comes before the change and the list still sees the old
    // mode. Setting the same mode again keeps the active item.
    if (mode != hoMode_)
        ResetActiveInventoryItem(true);
    hoMode_ = mode;
    if (hooks_.searchBar)
        hooks_.searchBar->SetContentMode(mode);
}

bool QUItemManager::BagOffersHint() const
{
    return (hoMode_ == 0 || hoMode_ == 2) && !inventory_.Empty();
}

// Returns whether a hint is available, not whether hint mode is now on. With open groups,
// SetHintMode(false) turns the mode off and still returns true.
bool QUItemManager::SetHintMode(bool on)
{
    hintID_ = services_.rooms->GetHint("").hintID;
    hintAvailable_ = BagOffersHint() || CountOpenHOGroups() != 0;
    hintActive_ = on && hintAvailable_;
    hintMode_ = hintActive_;
    return hintAvailable_;
}

void QUItemManager::SayHintLine()
{
    // A thing still to find comes first: the bar's lines and pictures take
    // the hint then, and a bag item's own hint waits for a room without one.
    if (hoMode_ != 0 && CountOpenHOGroups() != 0) {
        Say("HintHOtext", pendingSay_.sound, "none", 1);
        hintMode_ = false;
    } else if (BagOffersHint()) {
        Say("HintText", pendingSay_.sound, "none", 1);
        // Only a bag hint keeps hint mode going, because it needs one more click on an inventory
        // item. The other two branches end it.
        hintMode_ = hintActive_;
    } else {
        Say("HintText_noItem", pendingSay_.sound, "none", 1);
        hintMode_ = false;
    }
}

// Candidates are visible items of the active room in the watch, take or use state that also have a
// node. Returns null when there are none.
QuestNode* QUItemManager::PickHintNode()
{
    std::vector<QuestNode*> nodes;
    const std::string& room = services_.rooms->GetActiveRoomID();
    for (auto& [id, item] : tables_.items) {
        const std::string& state = item.mouseOverState;
        if (item.roomID != room || !item.NodeVisible || (state != "watch" && state != "take" && state != "use"))
            continue;
        if (QuestNode* node = FindNode(id))
            nodes.push_back(node);
    }
    if (nodes.empty())
        return nullptr;
    // A single candidate is returned even if it was the last pick. The loop below draws until the
    // name differs from the last one, so it needs at least two.
    if (nodes.size() == 1)
        return nodes.front();
    QuestNode* picked = nullptr;
    do {
        picked = nodes[static_cast<std::size_t>(os::Rand()) % nodes.size()];
    } while (picked->GetName() == lastHintNode_);
    lastHintNode_ = picked->GetName();
    return picked;
}

// Only a name already in the table can be unlocked; it then becomes the current task. An unknown
// name changes nothing.
bool QUItemManager::UnlockDiaryTask(const std::string& name)
{
    auto found = diaryUnlocked_.find(name);
    if (found == diaryUnlocked_.end())
        return false;
    found->second = true;
    currentDiaryTask_ = name;
    return true;
}

std::string QUItemManager::ResolveStatePath(const std::string& file) const
{
    // A leading slash or a colon as second character, as in "C:/save.xml", marks an absolute path.
    // Anything else is appended to the user folder, with no separator added in between.
    const bool absolute = !file.empty() && (file[0] == '/' || (file.size() > 1 && file[1] == ':'));
    return absolute ? file : services_.userFolder + file;
}

// ---- saved state

bool QUItemManager::SaveActiveState(const std::string& file)
{
    return SavedGameState(*this).Save(ResolveStatePath(file));
}

std::string QUItemManager::ReadSavedRoomID(const std::string& file) const
{
    return SavedGameState::ReadRoomID(ResolveStatePath(file));
}

// force skips the permission check, which otherwise refuses with a spoken line. The present state
// is saved before the load can overwrite it, and an empty tag stops right after that save.
bool QUItemManager::LoadActiveState(const std::string& file, bool force, const std::string& roomID,
                                    const std::string& tag)
{
    if (!force && !roomLoadAllowed_) {
        Say("TECH_NoLoadRoom", "none", "none", 1);
        return false;
    }
    SaveActiveState(kActiveStateFile);
    if (tag.empty())
        return false;
    TakePlayerGroupSet();
    return SavedGameState(*this).Load(ResolveStatePath(file), roomID, force);
}
