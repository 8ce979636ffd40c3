/*
 * Runs the quest commands that task records name: a command's taskID is looked up in a table of
 * member functions, and the function found changes scene nodes, items, the inventory, variables,
 * sounds or counters. The interpreter works on the QUItemManager behind m_, using its private
 * members and the services and hooks it holds. A change meant to outlast the room is written
 * twice, to the live node and to the QUItem, and then flagged through MarkItem or MarkState. Work
 * that takes time, such as fades, scalings, turns and moves, is not done here but handed over as a
 * dynamic counter. A node, item or hook that is absent usually makes a command do nothing and
 * still return true.
 */
#include "scene/QuestTaskInterpreter.h"

#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TextUtils.h"
#include "core/VarDatabase.h"
#include "scene/DynamicCounter.h"
#include "scene/IntConversion.h"
#include "scene/QUItemManager.h"
#include "scene/QuestSceneMap.h"
#include "scene/RoomMapList.h"

#include <climits>
#include <unordered_map>

namespace {

// The value that keeps a node's current coordinate or scale.
constexpr int32_t kKeep = 9999;

using Interpreter = QuestTaskInterpreter;

}  // namespace

// Matched by position with the handlers in Find: entry i here is run by entry i there, so a name
// must be inserted at the same place in both. The spellings are what scripts write, odd ones such
// as "setAnimSequense" included, and the lookup is case-sensitive.
const char* const QuestTaskInterpreter::kCommandNames[] = {
    "ShowSay", "ShowSayVoice", "ShowAnySay", "ResetSay", "setMouseOverState", "setActiveMouseOverText",
    "setMouseClickState", "setActiveHint", "ExMouseClickState", "SetOnlyActiveInventoryItem", "TakeInInventory",
    "TakeInInventoryFile", "TakeInInventoryHO", "ShowHOItemFindDlg", "TakeInInventoryAndDel", "RemoveInventoryItem",
    "ResetActiveInventoryItem", "ClearInventory", "setSurface", "MoveNode", "MoveNode_d10", "MoveNode_notLoad",
    "SetTransparency", "SetAngleZ", "SetAngleZ_d10", "SetScaleXY", "SetScale", "SetScale_d10", "HideGrafNode",
    "ShowGrafNode", "DelGrafNode", "VarSetVal", "VarIncVal", "VarDecVal", "VarCopy", "ShowWidget", "HideWidget",
    "AddTask_WTasksList", "HOItemFound", "setAnimSequense", "startAnimSequense", "loadRoom", "setActiveRoom",
    "saveActiveState", "setHOmode", "showGUI", "showDownGUI", "Quit", "setRoomBackID", "setLoadRoom", "startCounter",
    "delCounter", "fadeNode", "scaleNode", "scaleNode_d", "rotateNode_d10", "MoveNode_xy", "MoveNode_dxy", "startPart",
    "stopPart", "stopPartSmoothly", "PlaySound", "SetLoopSound", "StopSound", "FadeSound", "applyImpulse",
    "unlockDiaryPages", "DiaryAddPage", "DiaryAddGeneralPage", "HintActivate", "ClearActivePlayer", "RestartGame",
};

// Find loops up to this count while indexing its handler table, so the two tables must have the
// same length.
const std::size_t QuestTaskInterpreter::kCommandCount = sizeof(kCommandNames) / sizeof(kCommandNames[0]);

// Returns nullptr for a name not in the table, which Run turns into a call of Unknown. Two names
// share NoEffect, and "showGUI" and "showDownGUI" share ShowGUI.
QuestTaskInterpreter::Command QuestTaskInterpreter::Find(const std::string& taskID)
{
    // Every name is distinct, so a lookup by name finds what a test in the
    // table's order would.
    static const Command handlers[] = {
        &Interpreter::ShowSay, &Interpreter::ShowSayVoice, &Interpreter::ShowAnySay, &Interpreter::ResetSay,
        &Interpreter::SetMouseOverState, &Interpreter::SetActiveMouseOverText, &Interpreter::SetMouseClickState,
        &Interpreter::SetActiveHint, &Interpreter::ExMouseClickState, &Interpreter::SetOnlyActiveInventoryItem,
        &Interpreter::TakeInInventory, &Interpreter::TakeInInventoryFile, &Interpreter::TakeInInventoryHO,
        &Interpreter::NoEffect, &Interpreter::TakeInInventoryAndDel, &Interpreter::RemoveInventoryItem,
        &Interpreter::ResetActiveInventoryItem, &Interpreter::ClearInventory, &Interpreter::SetSurface,
        &Interpreter::MoveNode, &Interpreter::MoveNodeD10, &Interpreter::MoveNodeNotLoad,
        &Interpreter::SetTransparency, &Interpreter::SetAngleZ, &Interpreter::SetAngleZD10, &Interpreter::SetScaleXY,
        &Interpreter::SetScale, &Interpreter::SetScaleD10, &Interpreter::HideGrafNode, &Interpreter::ShowGrafNode,
        &Interpreter::DelGrafNode, &Interpreter::VarSetVal, &Interpreter::VarIncVal, &Interpreter::VarDecVal,
        &Interpreter::VarCopy, &Interpreter::ShowWidget, &Interpreter::HideWidget, &Interpreter::NoEffect,
        &Interpreter::HOItemFound, &Interpreter::SetAnimSequence, &Interpreter::StartAnimSequence,
        &Interpreter::LoadRoom, &Interpreter::SetActiveRoom, &Interpreter::SaveActiveState, &Interpreter::SetHOMode,
        &Interpreter::ShowGUI, &Interpreter::ShowGUI, &Interpreter::Quit, &Interpreter::SetRoomBackID,
        &Interpreter::SetLoadRoom, &Interpreter::StartCounter, &Interpreter::DelCounter, &Interpreter::FadeNode,
        &Interpreter::ScaleNode, &Interpreter::ScaleNodeBy, &Interpreter::RotateNodeD10, &Interpreter::MoveNodeXY,
        &Interpreter::MoveNodeDXY, &Interpreter::StartPart, &Interpreter::StopPart, &Interpreter::StopPartSmoothly,
        &Interpreter::PlaySound, &Interpreter::SetLoopSound, &Interpreter::StopSound, &Interpreter::FadeSound,
        &Interpreter::ApplyImpulse, &Interpreter::UnlockDiaryPages, &Interpreter::DiaryAddPage,
        &Interpreter::DiaryAddGeneralPage, &Interpreter::HintActivate, &Interpreter::ClearActivePlayer,
        &Interpreter::RestartGame,
    };
    // Only the handler table is measured here. When a command is added, this number, the handlers
    // and kCommandNames have to grow together.
    static_assert(sizeof(handlers) / sizeof(handlers[0]) == 72, "one handler per command name");
    // Built once, on the first lookup; later calls only search it.
    static const std::unordered_map<std::string, Command> byName = [] {
        std::unordered_map<std::string, Command> table;
        for (std::size_t i = 0; i < kCommandCount; ++i)
            table.emplace(kCommandNames[i], handlers[i]);
        return table;
    }();
    auto found = byName.find(taskID);
    return found == byName.end() ? nullptr : found->second;
}

// Returns false when the gate refuses the record or the name is unknown; otherwise the result is
// the command's own. A refused record is counted in processedQTasks_ as well, because the count
// goes up before the gate.
bool QuestTaskInterpreter::Run(const TaskRecord& record, bool checkSource)
{
    ++m_.processedQTasks_;
    if (checkSource && !PassesGate(record))
        return false;
    const Command command = Find(record.taskID);
    return command ? (this->*command)(record) : Unknown(record);
}

// Compares the record's source with the inventory item in hand. With an empty hand the sources "",
// "any" and "anyitemorclear" pass. With "key" in hand "key", "anyitem" and "anyitemorclear" pass,
// while "any" does not, as it stands for the empty hand only.
bool QuestTaskInterpreter::PassesGate(const TaskRecord& record) const
{
    const std::string& active = m_.inventory_.GetActiveID();
    const bool inHand = !active.empty();
    return record.sourceID == active || (!inHand && record.sourceID == "any") ||
           (inHand && record.sourceID == "anyitem") || record.sourceID == "anyitemorclear";
}

// Also called by ExMouseClickState when it has no list to defer, so this warning can appear for a
// command name that does exist.
bool QuestTaskInterpreter::Unknown(const TaskRecord& record)
{
    DebugLog::Instance()->Warning("bad qTaskID          :" + record.taskID + m_.RunningPlace());
    return false;
}

QuestNode* QuestTaskInterpreter::Node(const std::string& name)
{
    return m_.FindNode(name);
}

QUItem* QuestTaskInterpreter::Item(const std::string& id)
{
    return m_.FindItem(id);
}

// Sets two flags: the one on the item tells which item differs, the one on the manager tells that
// the state as a whole does. A null item is accepted and marks nothing, so callers may pass on a
// failed lookup.
void QuestTaskInterpreter::MarkItem(QUItem* item)
{
    if (item) {
        item->changed = true;
        m_.stateChanged_ = true;
    }
}

// For changes that belong to no single item, such as the inventory or a room's hint.
void QuestTaskInterpreter::MarkState()
{
    m_.stateChanged_ = true;
}

// ---- speech

bool QuestTaskInterpreter::ShowSay(const TaskRecord& r)
{
    // Nothing is spoken yet; the fields wait in pendingSay_. The text id doubles as the voice id,
    // so a ShowSayVoice meant to give another voice has to come after this command, or its voice
    // is overwritten here.
    m_.pendingSay_.text = r.text;
    m_.pendingSay_.sound = "show_say";
    m_.pendingSay_.voice = r.text;
    return true;
}

bool QuestTaskInterpreter::ShowSayVoice(const TaskRecord& r)
{
    // Replaces the voice alone; the text and sound set by an earlier ShowSay stay.
    m_.pendingSay_.voice = r.text;
    return true;
}

bool QuestTaskInterpreter::ShowAnySay(const TaskRecord&)
{
    // Calls Say directly instead of filling pendingSay_ as ShowSay does.
    m_.Say("Any", "show_any_say", "tmpPhrase", 3);
    return true;
}

bool QuestTaskInterpreter::ResetSay(const TaskRecord&)
{
    m_.Say("", "", "", 1);
    return true;
}

// ---- item states, hints, deferred lists

bool QuestTaskInterpreter::SetMouseOverState(const TaskRecord& r)
{
    // An id without an item is passed over silently, and the list goes on since the result is
    // still true. The other item commands below follow the same rule.
    if (QUItem* item = Item(r.destID)) {
        item->SetMouseOverState(r.text);
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::SetActiveMouseOverText(const TaskRecord& r)
{
    if (QUItem* item = Item(r.destID)) {
        item->SetOverStateText("", r.text);
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::SetMouseClickState(const TaskRecord& r)
{
    if (QUItem* item = Item(r.destID)) {
        item->SetMouseClickState(r.text);
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::SetActiveHint(const TaskRecord& r)
{
    // A hint is kept by the room list and not on an item, so the state is marked directly. Any val
    // other than 0 sets the hint's flag.
    m_.services_.rooms->SetHint(r.destID, RoomHint{r.text, r.val != 0});
    MarkState();
    return true;
}

// Puts an item's click list on the deferred queue instead of running it inside the current list.
// The list is copied, so the queued records do not depend on the item's own list afterwards.
bool QuestTaskInterpreter::ExMouseClickState(const TaskRecord& r)
{
    QUItem* item = Item(r.destID);
    const TaskList* list = item ? &item->GetClickTasks(r.text) : nullptr;
    // A missing item and an empty list are both reported as a bad task, which points the log at a
    // wrong item id or state name.
    if (!list || list->empty())
        return Unknown(r);
    // Only the place shown in the log depends on this: a record without a state name is logged
    // under the item's current click state.
    const std::string& state = r.text.empty() ? item->mouseClickState : r.text;
    m_.deferred_.push_back({QUItemManager::ItemListPlace(*item, state), *list});
    return true;
}

// ---- inventory

bool QuestTaskInterpreter::SetOnlyActiveInventoryItem(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    // The item becomes active even when the room has no node of that name; it then has no picture
    // from here.
    m_.inventory_.SetActive(r.destID, node ? node->GetSurface() : nullptr);
    MarkState();
    return true;
}

// Hides the node and leaves it in the scene, unlike TakeInInventoryAndDel, which destroys it.
// Without a node there is no picture to take, so nothing enters the inventory.
bool QuestTaskInterpreter::TakeInInventory(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    node->SetShow(false);
    m_.PlaySound("item_found", true);
    m_.AddInventoryItem(r.destID, node->GetSurface());
    MarkState();
    return true;
}

bool QuestTaskInterpreter::TakeInInventoryFile(const TaskRecord& r)
{
    // Needs no scene node, because the picture comes from the file named in text. The sound and
    // the state mark follow only when the item was really added.
    if (m_.AddInventoryItemFromFile(r.destID, r.text)) {
        m_.PlaySound("item_found", false);
        MarkState();
    }
    return true;
}

// Differs from TakeInInventory in leaving the node's visibility alone.
bool QuestTaskInterpreter::TakeInInventoryHO(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    m_.AddInventoryItem(r.destID, node->GetSurface());
    m_.PlaySound("item_found", false);
    MarkState();
    return true;
}

// Keeps "ShowHOItemFindDlg" and "AddTask_WTasksList" valid in scripts: without an entry they would
// end in Unknown, with a warning and a false result.
bool QuestTaskInterpreter::NoEffect(const TaskRecord&)
{
    return true;
}

bool QuestTaskInterpreter::TakeInInventoryAndDel(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    m_.PlaySound("item_found", false);
    // Has to come before the node is removed below. The surface is held by shared_ptr, so the
    // inventory's picture outlives the node.
    m_.AddInventoryItem(r.destID, node->GetSurface());
    if (QUItem* item = Item(r.destID)) {
        // Both fields are cleared so that the item's record agrees with a scene that no longer has
        // the node.
        item->NodeVisible = false;
        item->isGrafNode = false;
        MarkItem(item);
    }
    // The pointer is dead after this call, so nothing below may use node.
    m_.RemoveSceneNode(node);
    MarkState();
    return true;
}

bool QuestTaskInterpreter::RemoveInventoryItem(const TaskRecord& r)
{
    m_.RemoveInventoryItem(r.destID);
    MarkState();
    return true;
}

bool QuestTaskInterpreter::ResetActiveInventoryItem(const TaskRecord&)
{
    m_.ResetActiveInventoryItem(false);
    return true;
}

bool QuestTaskInterpreter::ClearInventory(const TaskRecord&)
{
    m_.ClearInventory();
    MarkState();
    return true;
}

// ---- nodes

bool QuestTaskInterpreter::SetSurface(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    node->ChangeSurface(r.text);
    if (QUItem* item = Item(r.destID)) {
        item->ChangeSurface = r.text;
        MarkItem(item);
    }
    // Marked again outside the item branch, so that a node without an item also counts as a change
    // of state.
    MarkState();
    return true;
}

// The record's text picks the form: "xy" moves the node and records the place on its item, "xy_1"
// moves the node only, and any other text does nothing. With tenths, "xy" and val 1234 put the
// node at x 123.4, while the item keeps the whole number 123.
bool QuestTaskInterpreter::MoveTo(const TaskRecord& r, bool tenths)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    const bool recorded = r.text == "xy";
    if (!recorded && r.text != "xy_1")
        return true;
    // "xy_1" places the node in whole pixels whatever the command.
    const double divisor = recorded && tenths ? 10.0 : 1.0;
    // The test is made on the raw number, before the division, so 9999 keeps the coordinate in the
    // tenths form too and cannot be used there to mean 999.9.
    const double x = r.val == kKeep ? node->GetX() : r.val / divisor;
    const double y = r.val1 == kKeep ? node->GetY() : r.val1 / divisor;
    // These commands carry no depth, so the node's own z is passed back unchanged.
    node->SetPosition(static_cast<float>(x), static_cast<float>(y), node->GetZ());
    if (!recorded)
        return true;
    if (QUItem* item = Item(r.destID)) {
        item->ChangePosX = TruncateToInt32(x);
        item->ChangePosY = TruncateToInt32(y);
        item->ChangePosZ = node->GetZ();
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::MoveNode(const TaskRecord& r)
{
    return MoveTo(r, false);
}

bool QuestTaskInterpreter::MoveNodeD10(const TaskRecord& r)
{
    return MoveTo(r, true);
}

// Writes the position to the item's record only and leaves a node in the current scene where it
// is. No node has to exist, so the item may belong to another room.
bool QuestTaskInterpreter::MoveNodeNotLoad(const TaskRecord& r)
{
    QUItem* item = Item(r.destID);
    if (item && r.text == "xy") {
        item->ChangePosX = r.val;
        item->ChangePosY = r.val1;
        item->ChangePosZ = 0;
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::SetTransparency(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    const int transparency = SaturatedTransparency(r.val);
    node->SetTransparency(transparency);
    if (QUItem* item = Item(r.destID)) {
        // Stores the limited value, not the script's number: a val of 300 gives 255 on the node
        // and on the item alike.
        item->SetTransparency = transparency;
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::SetAngleZ(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    // Turning about z sets the x and y angles back to 0.
    node->SetAngleXYZ(0.0f, 0.0f, static_cast<float>(r.val));
    if (QUItem* item = Item(r.destID)) {
        item->AngleZ = r.val;
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::SetAngleZD10(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    node->SetAngleXYZ(0.0f, 0.0f, static_cast<float>(r.val / 10.0));
    if (QUItem* item = Item(r.destID)) {
        // The item holds whole degrees, so the tenths are cut off: val 455 turns the node to 45.5
        // and records 45.
        item->AngleZ = r.val / 10;
        MarkItem(item);
    }
    return true;
}

// Turns script numbers into a scale factor and records it on the item in percent. With divisor 100
// a val of 150 gives 1.5 and records 150; with divisor 1000 a val of 1250 gives 1.25 and records
// 125.
bool QuestTaskInterpreter::ScaleTo(const TaskRecord& r, double divisor, bool uniform)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    double x = r.val / divisor;
    double y = r.val1 / divisor;
    // In the uniform form val1 is ignored and 9999 has no special meaning; the value that keeps an
    // axis applies only when the axes are given separately.
    if (uniform) {
        y = x;
    } else {
        if (r.val == kKeep)
            x = node->GetScaleX();
        if (r.val1 == kKeep)
            y = node->GetScaleY();
    }
    node->SetScale(static_cast<float>(x), static_cast<float>(y));
    if (QUItem* item = Item(r.destID)) {
        // Rounded, since a product such as 1.15 * 100.0 comes out slightly below 115 and cutting
        // it off would record 114.
        item->ScaleX = RoundToInt32(x * 100.0);
        item->ScaleY = RoundToInt32(y * 100.0);
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::SetScaleXY(const TaskRecord& r)
{
    return ScaleTo(r, 100.0, false);
}

bool QuestTaskInterpreter::SetScale(const TaskRecord& r)
{
    return ScaleTo(r, 100.0, true);
}

bool QuestTaskInterpreter::SetScaleD10(const TaskRecord& r)
{
    return ScaleTo(r, 1000.0, true);
}

bool QuestTaskInterpreter::HideGrafNode(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    node->SetShow(false);
    if (QUItem* item = Item(r.destID)) {
        item->NodeVisible = false;
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::ShowGrafNode(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    node->SetShow(true);
    // For a particle node val and val1 are the emitter's loop and count; for other nodes they are
    // ignored.
    if (node->IsParticle())
        node->SetEmitterLoop(r.val, r.val1);
    if (QUItem* item = Item(r.destID)) {
        item->NodeVisible = true;
        MarkItem(item);
    }
    return true;
}

bool QuestTaskInterpreter::DelGrafNode(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    // A node whose item is in the inventory is left in place, and its record stays as it is.
    if (!node || m_.inventory_.Contains(r.destID))
        return true;
    m_.RemoveSceneNode(node);
    if (QUItem* item = Item(r.destID)) {
        item->NodeVisible = false;
        item->isGrafNode = false;
        MarkItem(item);
    }
    return true;
}

// ---- variables

namespace {

// GetVal hands back its default for a missing variable, so one call cannot tell a missing one from
// one that holds the default. Asking with two different defaults can: a variable holding INT_MIN
// fails the first test but passes the second, while a missing one fails both.
bool HasIntVar(const VarDatabase& vars, const std::string& name)
{
    return vars.GetVal(name, INT_MIN) != INT_MIN || vars.GetVal(name, INT_MAX) != INT_MAX;
}

// Variables wrap around as 32-bit integers do.
int AddWrapping(int a, int b)
{
    // Goes through unsigned because signed overflow is undefined behaviour: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

int SubtractWrapping(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

}  // namespace

bool QuestTaskInterpreter::VarSetVal(const TaskRecord& r)
{
    // One name carries a number and a text, and both are written, so a record with an empty text
    // replaces the old text.
    m_.services_.vars->SetVal(r.destID, r.val);
    m_.services_.vars->SetText(r.destID, r.text);
    return true;
}

bool QuestTaskInterpreter::VarIncVal(const TaskRecord& r)
{
    VarDatabase& vars = *m_.services_.vars;
    // A variable that does not exist is not created. A val of 0 stands for a step of one: 5
    // becomes 6 with val 0, 8 with val 3 and 3 with val -2.
    if (HasIntVar(vars, r.destID))
        vars.SetVal(r.destID, AddWrapping(vars.GetVal(r.destID, 0), r.val == 0 ? 1 : r.val));
    return true;
}

bool QuestTaskInterpreter::VarDecVal(const TaskRecord& r)
{
    VarDatabase& vars = *m_.services_.vars;
    // Follows the rules of VarIncVal in the other direction: 5 becomes 4 with val 0 and 2 with val
    // 3.
    if (HasIntVar(vars, r.destID))
        vars.SetVal(r.destID, SubtractWrapping(vars.GetVal(r.destID, 0), r.val == 0 ? 1 : r.val));
    return true;
}

bool QuestTaskInterpreter::VarCopy(const TaskRecord& r)
{
    m_.services_.vars->CopyVar(r.text, r.destID);
    return true;
}

// ---- windows

bool QuestTaskInterpreter::ShowWidget(const TaskRecord& r)
{
    if (m_.hooks_.widgets)
        m_.hooks_.widgets->ShowWidget(r.text);
    return true;
}

bool QuestTaskInterpreter::HideWidget(const TaskRecord& r)
{
    if (m_.hooks_.widgets)
        m_.hooks_.widgets->HideWidget(r.text);
    return true;
}

// ---- hidden objects, animation sequences

bool QuestTaskInterpreter::HOItemFound(const TaskRecord& r)
{
    // The empty room id means the active room. An item that is not wanted ends the command here,
    // with no sparkle, no sound and no counter.
    const HOFindResult result = m_.MarkHOItemFound(r.destID, "");
    if (result == HOFindResult::kNotWanted)
        return true;
    // Without a node the find still counts, since it was marked above; just the visible part and
    // the sound are skipped, and for such an item nothing goes to the inventory.
    if (QuestNode* node = Node(r.destID)) {
        const float x = node->GetX();
        const float y = node->GetY();
        // "FoundObj" is a particle node in the room that serves as the pattern. The copy is placed
        // on the found thing and takes its radius; a room without the pattern simply shows no
        // sparkle.
        QuestNode* sparkle = Node("FoundObj");
        QuestNode* clone =
            sparkle && m_.scene_ ? m_.scene_->CloneParticleNode(sparkle, r.destID + "HOfound" + "_part") : nullptr;
        if (clone) {
            clone->SetPosition(x, y, clone->GetZ());
            clone->SetRadius(node->GetRadius());
            if (clone->HasEmitter()) {
                clone->SetEmitterLoop(0, 0);
                clone->StartEmitter(0);
            }
        }
        // The found node is not removed here. This counter takes it over in later frames, and its
        // flag tells whether the thing went to the inventory or was only ticked off.
        DynamicCounterParams params;
        params.kind = 0;
        params.name = r.destID + "HOfound";
        params.roomID = m_.services_.rooms->GetActiveRoomID();
        params.nodeID = r.destID;
        params.Val = 255;
        params.maxVal = 256;
        params.IsSave = true;
        params.flag = result == HOFindResult::kToInventory ? 1 : 0;
        // The variable lets the game data set the duration; 200 is used when it is not defined.
        params.hideFadeDuration = m_.services_.vars->GetVal("HOItemHideFadeSpeed", 200);
        m_.counters_.Insert(params.name, MakeDynamicCounter(params));
        if (QUItem* item = Item(r.destID))
            item->NodeVisible = false;
        node->SetPosition(x, y, 1000);
        if (result == HOFindResult::kToInventory) {
            m_.PlaySound("item_found", true);
            m_.AddInventoryItem(r.destID, node->GetSurface());
        } else {
            m_.PlaySound("hoitem_found", true);
        }
    }
    // Runs for a find without a node too, so the list reflects what was just marked.
    m_.BuildHOList();
    return true;
}

bool QuestTaskInterpreter::SetAnimSequence(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    // Sequences count from 0, so with 3 of them 0 to 2 are accepted; any other number leaves the
    // current one.
    if (node && r.val >= 0 && r.val < node->GetSequenceCount())
        node->SetSequence(r.val);
    return true;
}

bool QuestTaskInterpreter::StartAnimSequence(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node || node->GetSequenceCount() <= 0)
        return true;
    node->StopAnimation();
    // An out-of-range val, such as -1, restarts the sequence the node already has instead of
    // refusing the command.
    if (r.val >= 0 && r.val < node->GetSequenceCount())
        node->SetSequence(r.val);
    node->StartAnimation();
    return true;
}

// ---- rooms, saving, modes, quitting

bool QuestTaskInterpreter::LoadRoom(const TaskRecord& r)
{
    // The switch is set by SetLoadRoom. While it is off the command fails with a warning, and
    // false goes back to the caller.
    if (!m_.roomLoadAllowed_) {
        DebugLog::Instance()->Warning("loadRoom " + r.text + ": room changes are off (setLoadRoom val=\"0\")" +
                                      m_.RunningPlace());
        return false;
    }
    // The board loads the working state file and enters the room named in text instead of the
    // saved one. This command does not write that file itself.
    if (m_.hooks_.board)
        m_.hooks_.board->LoadLevel(QUItemManager::kActiveStateFile, r.text, "currentPlayer");
    return true;
}

bool QuestTaskInterpreter::SetActiveRoom(const TaskRecord& r)
{
    m_.services_.rooms->SetRoomLoaded(r.text, r.val != 0);
    return true;
}

bool QuestTaskInterpreter::SaveActiveState(const TaskRecord&)
{
    m_.SaveActiveState(QUItemManager::kActiveStateFile);
    return true;
}

bool QuestTaskInterpreter::SetHOMode(const TaskRecord& r)
{
    m_.SetHOMode(r.val);
    return true;
}

bool QuestTaskInterpreter::ShowGUI(const TaskRecord& r)
{
    // Serves both "showGUI" and "showDownGUI"; the number alone decides the mode.
    m_.guiMode_ = r.val;
    return true;
}

bool QuestTaskInterpreter::Quit(const TaskRecord& r)
{
    // Two ways out: a val other than 0 raises the quit flag directly, while 0 asks the board to
    // close.
    if (r.val != 0)
        m_.quitRequested_ = true;
    else if (m_.hooks_.board)
        m_.hooks_.board->SetCloseRequest(true);
    return true;
}

bool QuestTaskInterpreter::SetRoomBackID(const TaskRecord& r)
{
    m_.services_.rooms->SetRoomBackID(r.destID, r.text);
    return true;
}

bool QuestTaskInterpreter::SetLoadRoom(const TaskRecord& r)
{
    // Holds for later loadRoom records until another setLoadRoom changes it.
    m_.roomLoadAllowed_ = r.val != 0;
    return true;
}

// ---- counters and node animations

bool QuestTaskInterpreter::StartCounter(const TaskRecord& r)
{
    // Builds the record a counter list would hold for the same purpose, so a start from a quest
    // list takes the same path as one from a counter list. The counter's name comes from text, not
    // from destID.
    TaskRecord start;
    start.type = TaskRecord::kCounterTask;
    start.counterID = r.text;
    start.taskID = "startCounter";
    m_.RunCTask(start);
    MarkState();
    return true;
}

bool QuestTaskInterpreter::DelCounter(const TaskRecord& r)
{
    // Queued rather than erased on the spot, as this command may itself come from a list that a
    // counter is running.
    m_.counterDeletions_.push_back(r.text);
    return true;
}

// Offers a second name when the first is taken, and an empty string when both are. For a node
// "door" the first fade is "doorfade", one started meanwhile is "doorfade1", and a third is
// refused. Callers must treat the empty result as "do not start".
std::string QuestTaskInterpreter::FreeCounterName(const std::string& name, const char* notice)
{
    if (!m_.counters_.Contains(name))
        return name;
    DebugLog::Instance()->Warning("counterID  :" + name + notice);
    const std::string retry = name + "1";
    return m_.counters_.Contains(retry) ? std::string() : retry;
}

namespace {

DynamicCounterParams AnimationParams(int kind, const std::string& name, const std::string& roomID, const std::string& node)
{
    // Sets the fields that the animations have in common; the bounds and the start value are left
    // to the caller.
    DynamicCounterParams params;
    params.kind = kind;
    params.name = name;
    params.roomID = roomID;
    params.nodeID = node;
    return params;
}

}  // namespace

bool QuestTaskInterpreter::FadeNode(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    const std::string name = FreeCounterName(r.destID + "fade", " already  running");
    if (name.empty())
        return true;
    // Any text other than "In", "InShow" and "OutHide" is a plain fade out, kind 3.
    const bool fadeIn = r.text == "In" || r.text == "InShow";
    const int kind = fadeIn ? 2 : (r.text == "OutHide" ? 4 : 3);
    DynamicCounterParams params = AnimationParams(kind, name, m_.services_.rooms->GetActiveRoomID(), r.destID);
    // The start value lies between the bounds with one of them a single step behind it: 0 within
    // -1 and 255 for a fade in, 255 within 0 and 256 for a fade out.
    params.Val = fadeIn ? 0 : 255;
    params.maxVal = fadeIn ? 255 : 256;
    params.minVal = fadeIn ? -1 : 0;
    // In a fade maxVal1 is no bound; it carries the record's val to the counter. Only a move along
    // two axes uses it as a bound.
    params.maxVal1 = r.val;
    QUItem* item = Item(r.destID);
    if (r.text == "InShow") {
        node->SetShow(true);
        // Made fully transparent at once, so the node does not flash at its old transparency
        // before the counter takes its first step.
        node->SetTransparency(0);
        if (item) {
            item->NodeVisible = true;
            item->changed = true;
        }
    } else if (r.text == "OutHide" && item) {
        // The record says hidden from the start of the fade, although the node itself is still
        // shown while it fades.
        item->NodeVisible = false;
    }
    m_.counters_.Insert(name, MakeDynamicCounter(params));
    return true;
}

// Counts the scale in whole steps of a hundredth, or of a thousandth for the text "d1000". From
// scale 1.0 to val 150 cur is 100 and target 150, so the counter is kind 9, starts at 101 and runs
// within 100 and 150. Down to 80 it is kind 10, starts at 99 and runs within 80 and 100.
bool QuestTaskInterpreter::ScaleAnimation(const TaskRecord& r, bool relative)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    const int32_t divisor = r.text == "d1000" ? 1000 : 100;
    const int32_t cur = TruncateToInt32(static_cast<double>(node->GetScaleX()) * divisor);
    // Added as double, because the sum of two int32_t values could overflow.
    const int32_t target = relative ? TruncateToInt32(static_cast<double>(cur) + r.val) : r.val;
    const std::string name = r.destID + "scale";
    // Unlike a fade or a turn, a second scaling of the same node is dropped without a warning and
    // gets no spare name.
    if (target == cur || m_.counters_.Contains(name))
        return true;
    const bool grow = target > cur;
    DynamicCounterParams params = AnimationParams(grow ? 9 : 10, name, m_.services_.rooms->GetActiveRoomID(), r.destID);
    params.Val = grow ? cur + 1 : cur - 1;
    params.maxVal = grow ? target : cur;
    params.minVal = grow ? cur : target;
    params.maxVal1 = r.val1;
    params.IsSave = true;
    // The counter's values are in these steps, so it needs the divisor to get back to a scale
    // factor.
    params.aux1 = divisor;
    m_.counters_.Insert(name, MakeDynamicCounter(params));
    return true;
}

bool QuestTaskInterpreter::ScaleNode(const TaskRecord& r)
{
    return ScaleAnimation(r, false);
}

bool QuestTaskInterpreter::ScaleNodeBy(const TaskRecord& r)
{
    return ScaleAnimation(r, true);
}

// Turns by val tenths of a degree from the current angle, to the smaller side for "left" and to
// the larger side for any other text. From 45 degrees with val 900, "left" is kind 5, starts at
// 449 and runs within -450 and 450; otherwise it is kind 6, starts at 451 and runs within 450 and
// 1350.
bool QuestTaskInterpreter::RotateNodeD10(const TaskRecord& r)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    const std::string name = FreeCounterName(r.destID + "rotate", " already running");
    if (name.empty())
        return true;
    const int32_t cur = TruncateToInt32(static_cast<double>(node->GetAngleZ()) * 10.0);
    const bool left = r.text == "left";
    DynamicCounterParams params = AnimationParams(left ? 5 : 6, name, m_.services_.rooms->GetActiveRoomID(), r.destID);
    params.Val = left ? cur - 1 : cur + 1;
    params.maxVal = left ? cur : TruncateToInt32(static_cast<double>(cur) + r.val);
    params.minVal = left ? TruncateToInt32(static_cast<double>(cur) - r.val) : cur;
    params.maxVal1 = r.val1;
    m_.counters_.Insert(name, MakeDynamicCounter(params));
    return true;
}

// Moves in whole pixels, one counter serving both axes. From (100, 50) to (160, 20) it is kind 7
// with x starting at 101 within 100 and 160, y starting at 49 within 20 and 50, and flag 1 because
// y falls.
bool QuestTaskInterpreter::MoveAnimation(const TaskRecord& r, bool relative)
{
    QuestNode* node = Node(r.destID);
    if (!node)
        return true;
    const int32_t x0 = TruncateToInt32(node->GetX());
    const int32_t y0 = TruncateToInt32(node->GetY());
    const int32_t tx = relative ? TruncateToInt32(static_cast<double>(x0) + r.val) : r.val;
    const int32_t ty = relative ? TruncateToInt32(static_cast<double>(y0) + r.val1) : r.val1;
    const bool xMoves = tx != x0;
    const bool yMoves = ty != y0;
    // Without this a move to the present place would start a counter whose bounds coincide.
    if (!xMoves && !yMoves)
        return true;
    const std::string name = FreeCounterName(r.destID + "movenode_dx", " already running");
    if (name.empty())
        return true;
    const bool yFalls = yMoves && ty < y0;
    DynamicCounterParams params = AnimationParams(0, name, m_.services_.rooms->GetActiveRoomID(), r.destID);
    // For a move the text holds a number, since val and val1 are taken by the two coordinates.
    params.aux1 = CTextToInt(r.text.c_str());
    // The kind gives the direction of the first value only, so the direction of y needs a flag of
    // its own when x moves as well.
    params.flag = yFalls ? 1 : 0;
    // The first value carries the axis that moves (x when both do); a second
    // value that does not move stays at its start.
    auto carry = [](int32_t from, int32_t to, int32_t& val, int32_t& maxVal, int32_t& minVal) {
        // The start is already one step towards the target, so the old place serves as the bound
        // behind it.
        const bool rising = to > from;
        val = rising ? from + 1 : from - 1;
        maxVal = rising ? to : from;
        minVal = rising ? from : to;
    };
    if (xMoves) {
        params.kind = tx > x0 ? 7 : 8;
        carry(x0, tx, params.Val, params.maxVal, params.minVal);
        if (yMoves)
            carry(y0, ty, params.Val1, params.maxVal1, params.minVal1);
        else
            params.Val1 = y0;
    } else {
        params.kind = yFalls ? 8 : 7;
        carry(y0, ty, params.Val, params.maxVal, params.minVal);
        params.Val1 = x0;
        // Tells the counter that its first value is y, not x. Moving from (100, 50) to (100, 80)
        // gives kind 7, a start of 51 within 50 and 80, and 100 as the second value.
        params.aux2 = 1;
    }
    m_.counters_.Insert(name, MakeDynamicCounter(params));
    return true;
}

bool QuestTaskInterpreter::MoveNodeXY(const TaskRecord& r)
{
    return MoveAnimation(r, false);
}

bool QuestTaskInterpreter::MoveNodeDXY(const TaskRecord& r)
{
    return MoveAnimation(r, true);
}

// ---- particles, sounds, physics

bool QuestTaskInterpreter::StartPart(const TaskRecord& r)
{
    if (QuestNode* node = Node(r.destID)) {
        // val is used twice, as the emitter's loop and as its start value; the loop is set before
        // the emitter starts.
        node->SetEmitterLoop(r.val, r.val1);
        node->StartEmitter(r.val);
    }
    return true;
}

bool QuestTaskInterpreter::StopPart(const TaskRecord& r)
{
    if (QuestNode* node = Node(r.destID))
        node->StopEmitter(r.val);
    return true;
}

bool QuestTaskInterpreter::StopPartSmoothly(const TaskRecord& r)
{
    if (QuestNode* node = Node(r.destID))
        node->StopEmitterSmoothly(r.val);
    return true;
}

bool QuestTaskInterpreter::PlaySound(const TaskRecord& r)
{
    SoundManager* sound = m_.services_.sound;
    const bool loop = r.val != 0;
    // With an empty text destID addresses a whole channel; otherwise text names one sound and
    // destID says where it plays. The other sound commands make the same distinction. A val1 other
    // than 0 plays from the start.
    if (r.text.empty()) {
        if (sound) {
            sound->SetChannelLoop(loop, r.destID);
            if (r.val1 != 0)
                sound->PlayChannelFromStart(r.destID);
            else
                sound->PlayChannel(r.destID);
        }
        return true;
    }
    if (sound) {
        sound->SetLoop(r.text, r.destID, loop);
        if (r.val1 != 0)
            sound->PlayFromStart(r.text, r.destID);
        else
            sound->Play(r.text, r.destID);
    }
    // A looping sound on "Sound" is also noted with the room, even when there is no sound manager.
    // StopSound takes the note away again.
    if (r.destID == "Sound" && loop)
        m_.services_.rooms->AddRoomSound("", r.text);
    return true;
}

bool QuestTaskInterpreter::SetLoopSound(const TaskRecord& r)
{
    // Changes the looping alone; nothing is started here.
    if (SoundManager* sound = m_.services_.sound) {
        if (r.text.empty())
            sound->SetChannelLoop(r.val != 0, r.destID);
        else
            sound->SetLoop(r.text, r.destID, r.val != 0);
    }
    return true;
}

bool QuestTaskInterpreter::StopSound(const TaskRecord& r)
{
    SoundManager* sound = m_.services_.sound;
    if (r.text.empty()) {
        if (sound)
            sound->StopChannel(r.destID);
        return true;
    }
    if (sound)
        sound->Stop(r.text, r.destID);
    // Removed whatever destID is, and also without a sound manager. Stopping a whole channel
    // returns earlier and leaves the room's sounds as noted.
    m_.services_.rooms->RemoveRoomSound("", r.text);
    return true;
}

bool QuestTaskInterpreter::FadeSound(const TaskRecord& r)
{
    SoundManager* sound = m_.services_.sound;
    if (!sound)
        return true;
    if (r.text.empty()) {
        // The calls for a channel and for a single sound take the volume and val1 in opposite
        // order. Both are numbers, so a mix-up would still compile.
        if (r.val != 0)
            sound->FadeInChannel(r.destID, 1.0f, r.val1);
        else
            sound->FadeOutChannel(r.destID, r.val1);
    } else if (r.val != 0) {
        sound->FadeIn(r.text, r.destID, r.val1, 1.0f);
    } else {
        sound->FadeOut(r.text, r.destID, r.val1);
    }
    return true;
}

bool QuestTaskInterpreter::ApplyImpulse(const TaskRecord& r)
{
    // A scene node of that name is required besides the physics shape. The result is ignored, so
    // an id without a shape does nothing.
    if (Node(r.destID) && m_.hooks_.physics)
        m_.hooks_.physics->ApplyImpulse(r.destID, static_cast<float>(r.val), static_cast<float>(r.val1));
    return true;
}

// ---- diary, hint, player, restart

bool QuestTaskInterpreter::UnlockDiaryPages(const TaskRecord& r)
{
    m_.UnlockDiaryTask(r.text);
    // Any other val unlocks the entry without a sound.
    if (r.val == 0)
        m_.PlaySound("Diary_Task", true);
    return true;
}

void QuestTaskInterpreter::WarnOfMissingDiaryPage(const TaskRecord& r)
{
    // The page is added all the same: the player's diary keeps it, and a
    // page that comes with a later version of the data shows then.
    const auto* pages = m_.services_.diaryPages;
    // When no page table was handed over there is nothing to check against, so no warning is
    // given.
    if (pages && pages->count(r.text) == 0)
        DebugLog::Instance()->Warning(r.taskID + ": no page \"" + r.text +
                                      "\" in resources/maps/diary/DiaryPages.xml, the diary shows it blank" +
                                      m_.RunningPlace());
}

bool QuestTaskInterpreter::DiaryAddPage(const TaskRecord& r)
{
    WarnOfMissingDiaryPage(r);
    if (m_.hooks_.player)
        m_.hooks_.player->AddDiaryPage(r.text);
    return true;
}

bool QuestTaskInterpreter::DiaryAddGeneralPage(const TaskRecord& r)
{
    WarnOfMissingDiaryPage(r);
    if (m_.hooks_.player)
        m_.hooks_.player->AddGeneralDiaryPage(r.text);
    return true;
}

bool QuestTaskInterpreter::HintActivate(const TaskRecord&)
{
    if (m_.hooks_.searchBar)
        m_.hooks_.searchBar->ActivateHint();
    return true;
}

bool QuestTaskInterpreter::ClearActivePlayer(const TaskRecord&)
{
    // Progress is reset only for an existing player, whereas the two diary commands above call the
    // hook without asking.
    if (m_.hooks_.player && m_.hooks_.player->HasCurrentPlayer())
        m_.hooks_.player->ResetProgress();
    return true;
}

bool QuestTaskInterpreter::RestartGame(const TaskRecord&)
{
    if (m_.hooks_.board)
        m_.hooks_.board->RestartGame();
    return true;
}
