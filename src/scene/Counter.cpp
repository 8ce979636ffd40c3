#include "scene/Counter.h"

#include <string>

const TaskList& Counter::CollectTasks(const std::string& selector)
{
    scratch_.clear();
    if (selector.empty())
        return scratch_;
    static const std::string current = kCurrentGroups;
    if (selector == current) {
        for (auto& [name, group] : groups) {
            if (!IsWindow(group) || !group.on || group.remaining <= 0)
                continue;
            if (group.min < Val && Val < group.max) {
                scratch_.insert(scratch_.end(), group.tasks.begin(), group.tasks.end());
                --group.remaining;
            }
        }
    } else {
        auto found = groups.find(selector);
        if (found != groups.end())
            scratch_ = found->second.tasks;
    }
    FillPlaceholders();
    return scratch_;
}

void Counter::FillPlaceholders()
{
    for (TaskRecord& record : scratch_) {
        const std::string& text = record.text;
        // Every placeholder starts so; most records name none.
        if (text.compare(0, 7, "counter") != 0)
            continue;
        if (text == "counterVal") {
            record.val = Val;
        } else if (text == "counterMinVal") {
            record.val = minVal;
        } else if (text == "counterMaxVal") {
            record.val = maxVal;
        } else if (text == "counterValVal1_xy") {
            record.val = Val;
            record.val1 = Val1;
            record.text = "xy";
        } else if (text == "counterValVal1_yx") {
            record.val = Val1;
            record.val1 = Val;
            record.text = "xy";
        } else if (text == "counterValVal1_d10_xy") {
            record.val = Val / 10;
            record.val1 = Val1 / 10;
            record.text = "xy";
        } else if (text == "counterValVal1_d10_yx") {
            record.val = Val1 / 10;
            record.val1 = Val / 10;
            record.text = "xy";
        } else if (text == "counterMin1Max1_xy") {
            record.val = minVal1;
            record.val1 = maxVal1;
            record.text = "xy";
        }
    }
}
