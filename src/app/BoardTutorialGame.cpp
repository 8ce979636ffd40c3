/*
 * Answers the tutorial by forwarding to the parts it holds by reference, which must outlive it.
 */
#include "app/BoardTutorialGame.h"

#include "core/BaseGUI.h"
#include "scene/INDBoard.h"
#include "scene/QUItemManager.h"

const LMap* BoardTutorialGame::GetRoomMap() const
{
    return parts_.board.GetMap();
}

void BoardTutorialGame::StartCounter(const std::string& counterName)
{
    // The counter is started by running a quest task record filled in here.
    TaskRecord start;
    start.type = TaskRecord::kCounterTask;
    start.counterID = counterName;
    start.taskID = "startCounter";
    parts_.quest.RunCTask(start);
}

const IND_Entity2d* BoardTutorialGame::GetPlayCursor() const
{
    return &parts_.gui.GetPlayCursor();
}
