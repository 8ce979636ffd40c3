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

const char* ScaleCommand(const DynamicCounterSpec& spec)
{
    return spec.aux1 == 1000 ? "SetScale_d10" : "SetScale";
}

const char* MoveText(const DynamicCounterSpec& spec)
{
    return spec.aux2 != 0 ? "counterValVal1_yx" : "counterValVal1_xy";
}

}  // namespace

std::unique_ptr<Counter> MakeDynamicCounter(const DynamicCounterSpec& spec)
{
    auto counter = std::make_unique<Counter>(spec.roomID);
    counter->CounterID = spec.name;
    counter->Val = spec.Val;
    counter->Val1 = spec.Val1;
    counter->maxVal = spec.maxVal;
    counter->minVal = spec.minVal;
    counter->maxVal1 = spec.maxVal1;
    counter->minVal1 = spec.minVal1;
    counter->Active = true;
    counter->IsSave = spec.IsSave;

    const std::string& node = spec.nodeID;
    const bool rising = spec.kind == 2 || spec.kind == 6 || spec.kind == 7 || spec.kind == 9;
    const char* timed = rising ? "addTimeVal" : "decTimeVal";
    const int32_t duration = (spec.kind == 7 || spec.kind == 8) ? spec.aux1 : spec.maxVal1;

    TaskList step;
    TaskList done;
    const char* doneName = rising || spec.kind == 1 ? Counter::kDoneMaxGroup : Counter::kDoneMinGroup;
    switch (spec.kind) {
    case 0:
        step.push_back(CounterTask(spec.name, "decTimeVal", spec.hideFadeDuration, 0));
        step.push_back(QuestTask("SetTransparency", node, "counterVal"));
        done.push_back(CounterTask(spec.name, "stopCounter", 0, 0));
        if (spec.flag == 1)
            done.push_back(QuestTask("setMouseOverState", node, "invent"));
        done.push_back(QuestTask("HideGrafNode", node, ""));
        done.push_back(QuestTask("saveActiveState", "any", "", 1));
        done.push_back(QuestTask("delCounter", node, spec.name));
        break;
    case 1:
        step.push_back(QuestTask("MoveNode", "HintObj", "xy", spec.aux1, spec.aux2));
        step.push_back(CounterTask(spec.name, "updateTime", 0, 0));
        done.push_back(CounterTask(spec.name, "stopCounter", 0, 0));
        done.push_back(QuestTask("delCounter", node, spec.name));
        break;
    default:
        step.push_back(CounterTask(spec.name, timed, duration, spec.flag));
        switch (spec.kind) {
        case 2:
            step.push_back(QuestTask("SetTransparency", node, "counterVal"));
            done.push_back(QuestTask("SetTransparency", node, "counterMaxVal"));
            done.push_back(QuestTask("ShowGrafNode", node, ""));
            break;
        case 3:
        case 4:
            step.push_back(QuestTask("SetTransparency", node, "counterVal"));
            done.push_back(QuestTask("SetTransparency", node, "counterMinVal"));
            if (spec.kind == 4)
                done.push_back(QuestTask("HideGrafNode", node, ""));
            break;
        case 5:
        case 6:
            step.push_back(QuestTask("SetAngleZ_d10", node, "counterVal"));
            break;
        case 7:
        case 8:
            step.push_back(QuestTask("MoveNode", node, MoveText(spec)));
            break;
        case 9:
        case 10:
            step.push_back(QuestTask(ScaleCommand(spec), node, "counterVal"));
            done.push_back(QuestTask(ScaleCommand(spec), node, spec.kind == 9 ? "counterMaxVal" : "counterMinVal"));
            break;
        default:
            break;
        }
        if (spec.flag == 1)
            done.push_back(QuestTask("saveActiveState", "any", "", 1));
        done.push_back(QuestTask("delCounter", node, spec.name));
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
