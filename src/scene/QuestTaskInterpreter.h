#pragma once
#include "scene/TaskRecord.h"

#include <string>

class QUItem;
class QUItemManager;
class QuestNode;

// Carries out one quest task (a `TaskRecord` of type 1) on the quest
// manager's state: the source gate, then the command of that exact name. The
// interpreter holds nothing between calls; the manager makes one per record.
class QuestTaskInterpreter {
public:
    explicit QuestTaskInterpreter(QUItemManager& manager) : m_(manager) {}

    // False when the gate stops the record, the command is unknown, or the
    // command says it failed.
    bool Run(const TaskRecord& record, bool checkSource);

    // The command names, in the language's own order.
    static const char* const kCommandNames[];
    static const std::size_t kCommandCount;

private:
    using Command = bool (QuestTaskInterpreter::*)(const TaskRecord&);
    static Command Find(const std::string& taskID);
    bool PassesGate(const TaskRecord& record) const;
    bool Unknown(const TaskRecord& record);

    QuestNode* Node(const std::string& name);
    QUItem* Item(const std::string& id);
    void MarkItem(QUItem* item);
    void MarkState();

    // Speech.
    bool ShowSay(const TaskRecord& r);
    bool ShowSayVoice(const TaskRecord& r);
    bool ShowAnySay(const TaskRecord& r);
    bool ResetSay(const TaskRecord& r);
    // Item states, hints, deferred lists.
    bool SetMouseOverState(const TaskRecord& r);
    bool SetActiveMouseOverText(const TaskRecord& r);
    bool SetMouseClickState(const TaskRecord& r);
    bool SetActiveHint(const TaskRecord& r);
    bool ExMouseClickState(const TaskRecord& r);
    // Inventory.
    bool SetOnlyActiveInventoryItem(const TaskRecord& r);
    bool TakeInInventory(const TaskRecord& r);
    bool TakeInInventoryFile(const TaskRecord& r);
    bool TakeInInventoryHO(const TaskRecord& r);
    bool NoEffect(const TaskRecord& r);
    bool TakeInInventoryAndDel(const TaskRecord& r);
    bool RemoveInventoryItem(const TaskRecord& r);
    bool ResetActiveInventoryItem(const TaskRecord& r);
    bool ClearInventory(const TaskRecord& r);
    // Nodes.
    bool SetSurface(const TaskRecord& r);
    bool MoveNode(const TaskRecord& r);
    bool MoveNodeD10(const TaskRecord& r);
    bool MoveNodeNotLoad(const TaskRecord& r);
    bool SetTransparency(const TaskRecord& r);
    bool SetAngleZ(const TaskRecord& r);
    bool SetAngleZD10(const TaskRecord& r);
    bool SetScaleXY(const TaskRecord& r);
    bool SetScale(const TaskRecord& r);
    bool SetScaleD10(const TaskRecord& r);
    bool HideGrafNode(const TaskRecord& r);
    bool ShowGrafNode(const TaskRecord& r);
    bool DelGrafNode(const TaskRecord& r);
    // Variables.
    bool VarSetVal(const TaskRecord& r);
    bool VarIncVal(const TaskRecord& r);
    bool VarDecVal(const TaskRecord& r);
    bool VarCopy(const TaskRecord& r);
    // Windows.
    bool ShowWidget(const TaskRecord& r);
    bool HideWidget(const TaskRecord& r);
    // Hidden objects and animation sequences.
    bool HOItemFound(const TaskRecord& r);
    bool SetAnimSequence(const TaskRecord& r);
    bool StartAnimSequence(const TaskRecord& r);
    // Rooms, saving, modes, quitting.
    bool LoadRoom(const TaskRecord& r);
    bool SetActiveRoom(const TaskRecord& r);
    bool SaveActiveState(const TaskRecord& r);
    bool SetHOMode(const TaskRecord& r);
    bool ShowGUI(const TaskRecord& r);
    bool Quit(const TaskRecord& r);
    bool SetRoomBackID(const TaskRecord& r);
    bool SetLoadRoom(const TaskRecord& r);
    // Counters and node animations.
    bool StartCounter(const TaskRecord& r);
    bool DelCounter(const TaskRecord& r);
    bool FadeNode(const TaskRecord& r);
    bool ScaleNode(const TaskRecord& r);
    bool ScaleNodeBy(const TaskRecord& r);
    bool RotateNodeD10(const TaskRecord& r);
    bool MoveNodeXY(const TaskRecord& r);
    bool MoveNodeDXY(const TaskRecord& r);
    // Particles, sounds, physics.
    bool StartPart(const TaskRecord& r);
    bool StopPart(const TaskRecord& r);
    bool StopPartSmoothly(const TaskRecord& r);
    bool PlaySound(const TaskRecord& r);
    bool SetLoopSound(const TaskRecord& r);
    bool StopSound(const TaskRecord& r);
    bool FadeSound(const TaskRecord& r);
    bool ApplyImpulse(const TaskRecord& r);
    // Diary, hint, player, restart.
    bool UnlockDiaryPages(const TaskRecord& r);
    void WarnOfMissingDiaryPage(const TaskRecord& r);
    bool DiaryAddPage(const TaskRecord& r);
    bool DiaryAddGeneralPage(const TaskRecord& r);
    bool HintActivate(const TaskRecord& r);
    bool ClearActivePlayer(const TaskRecord& r);
    bool RestartGame(const TaskRecord& r);

    bool MoveTo(const TaskRecord& r, bool tenths);
    bool ScaleTo(const TaskRecord& r, double divisor, bool uniform);
    bool ScaleAnimation(const TaskRecord& r, bool relative);
    bool MoveAnimation(const TaskRecord& r, bool relative);
    // The counter name for a node animation: `name`, or `name` + "1" after
    // a warning (when `notice` is not null) when the first is taken; empty
    // when both are taken.
    std::string FreeCounterName(const std::string& name, const char* notice);

    QUItemManager& m_;
};
