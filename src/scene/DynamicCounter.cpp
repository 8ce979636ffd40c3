/*
 * Builds a complete, already active counter from parameters instead of XML. The kind selects an
 * effect on a node, such as a fade, a move, a turn or a scaling, which is expressed as two task
 * groups. In the step group a timed counter task computes the value and quest tasks apply it; the
 * done group holds the closing tasks and ends with delCounter for this same counter. The caller
 * owns the result.
 */
#include "scene/DynamicCounter.h"

namespace {

TaskRecord CounterTask(const std::string& counter, const char* taskID, int32_t val, int32_t val1)
{
    TaskRecord record;
    record.type = TaskRecord::kCounterTask;
    record.counterID = counter;
    record.taskID = taskID;
    record.val = val;
    record.val1 = val1;
    return record;
}

TaskRecord QuestTask(const char* taskID, const std::string& destID, const std::string& text, int32_t val = 0,
                     int32_t val1 = 0)
{
    TaskRecord record;
    record.type = TaskRecord::kQuestTask;
    record.taskID = taskID;
    record.sourceID = "any";
    record.destID = destID;
    record.text = text;
    record.val = val;
    record.val1 = val1;
    return record;
}

const char* ScaleCommand(const DynamicCounterParams& params)
{
    return params.aux1 == 1000 ? "SetScale_d10" : "SetScale";
}

const char* MoveText(const DynamicCounterParams& params)
{
    return params.aux2 != 0 ? "counterValVal1_yx" : "counterValVal1_xy";
}

}  // namespace

std::unique_ptr<Counter> MakeDynamicCounter(const DynamicCounterParams& params)
{
    auto counter = std::make_unique<Counter>(params.roomID);
    counter->CounterID = params.name;
    counter->Val = params.Val;
    counter->Val1 = params.Val1;
    counter->maxVal = params.maxVal;
    counter->minVal = params.minVal;
    counter->maxVal1 = params.maxVal1;
    counter->minVal1 = params.minVal1;
    counter->Active = true;
    counter->IsSave = params.IsSave;

    const std::string& node = params.nodeID;
    const bool rising = params.kind == 2 || params.kind == 6 || params.kind == 7 || params.kind == 9;
    const char* timed = rising ? "addTimeVal" : "decTimeVal";
    // Kinds 7 and 8 move along two coordinates and need maxVal1 as the bound of the second, so
    // their duration comes from aux1. The other swept kinds use maxVal1 itself as the duration.
    const int32_t duration = (params.kind == 7 || params.kind == 8) ? params.aux1 : params.maxVal1;

    TaskList step;
    TaskList done;
    // The group is named after the bound the value runs towards. Kind 1 is listed separately
    // because it rises through updateTime, not through a sweep.
    const char* doneName = rising || params.kind == 1 ? Counter::kDoneMaxGroup : Counter::kDoneMinGroup;
    switch (params.kind) {
    case 0:
        step.push_back(CounterTask(params.name, "decTimeVal", params.hideFadeDuration, 0));
        step.push_back(QuestTask("SetTransparency", node, "counterVal"));
        done.push_back(CounterTask(params.name, "stopCounter", 0, 0));
        if (params.flag == 1)
            done.push_back(QuestTask("setMouseOverState", node, "invent"));
        // The hide is listed before the save, so that the saved state can already include it.
        done.push_back(QuestTask("HideGrafNode", node, ""));
        done.push_back(QuestTask("saveActiveState", "any", "", 1));
        done.push_back(QuestTask("delCounter", node, params.name));
        break;
    case 1:
        // This kind moves the fixed node "HintObj", not nodeID, and passes aux1 and aux2 along as
        // the task's numbers.
        step.push_back(QuestTask("MoveNode", "HintObj", "xy", params.aux1, params.aux2));
        step.push_back(CounterTask(params.name, "updateTime", 0, 0));
        done.push_back(CounterTask(params.name, "stopCounter", 0, 0));
        done.push_back(QuestTask("delCounter", node, params.name));
        break;
    default:
        // The flag has two uses: as val1 it sets the direction of Val1 in the sweep, 0 meaning
        // rising, and a value of 1 also adds the save below.
        step.push_back(CounterTask(params.name, timed, duration, params.flag));
        switch (params.kind) {
        case 2:
            step.push_back(QuestTask("SetTransparency", node, "counterVal"));
            // A full sweep ends one past its bound, for example at 101 for 0 to 100, so the
            // closing task sets the exact maximum.
            done.push_back(QuestTask("SetTransparency", node, "counterMaxVal"));
            done.push_back(QuestTask("ShowGrafNode", node, ""));
            break;
        case 3:
        case 4:
            step.push_back(QuestTask("SetTransparency", node, "counterVal"));
            done.push_back(QuestTask("SetTransparency", node, "counterMinVal"));
            if (params.kind == 4)
                done.push_back(QuestTask("HideGrafNode", node, ""));
            break;
        case 5:
        case 6:
            step.push_back(QuestTask("SetAngleZ_d10", node, "counterVal"));
            break;
        case 7:
        case 8:
            step.push_back(QuestTask("MoveNode", node, MoveText(params)));
            break;
        case 9:
        case 10:
            step.push_back(QuestTask(ScaleCommand(params), node, "counterVal"));
            done.push_back(QuestTask(ScaleCommand(params), node, params.kind == 9 ? "counterMaxVal" : "counterMinVal"));
            break;
        // An unlisted kind still counts down over maxVal1, but no task applies its value to the
        // node.
        default:
            break;
        }
        if (params.flag == 1)
            done.push_back(QuestTask("saveActiveState", "any", "", 1));
        done.push_back(QuestTask("delCounter", node, params.name));
        break;
    }

    CounterTaskGroup stepGroup;
    stepGroup.name = Counter::kStepGroup;
    stepGroup.tasks = std::move(step);
    counter->groups.emplace(stepGroup.name, std::move(stepGroup));
    CounterTaskGroup doneGroup;
    doneGroup.name = doneName;
    doneGroup.tasks = std::move(done);
    counter->groups.emplace(doneGroup.name, std::move(doneGroup));
    return counter;
}
