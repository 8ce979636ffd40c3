/*
 * Builds a counter task record in code and has the quest manager run it; fields not set here keep
 * their defaults.
 */
#include "minigames/ScriptCounter.h"

#include "scene/QUItemManager.h"
#include "scene/TaskRecord.h"

void StartScriptCounter(QUItemManager& quest, const std::string& counter)
{
    TaskRecord record;
    record.type = TaskRecord::kCounterTask;
    record.taskID = "startCounter";
    record.counterID = counter;
    quest.RunCTask(record);
}
