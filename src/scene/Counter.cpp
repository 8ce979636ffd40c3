/*
 * Picks the task records a counter step has to run and fills in the counter's values. CollectTasks
 * returns a named group's own list or gathers the open windows into scratch_. Classify turns a
 * record's text into a placeholder, and Fill copies the matching numbers.
 */
#include "scene/Counter.h"

#include <string>

const TaskList& Counter::CollectTasks(const std::string& selector)
{
    scratch_.clear();
    if (selector.empty())
        return scratch_;
    static const std::string current = kCurrentGroups;
    if (selector != current) {
        // The group's own list: most steps run it without copying a record.
        auto found = groups.find(selector);
        // An unknown group gives the empty scratch list, not an error.
        return found == groups.end() ? scratch_ : found->second.tasks;
    }
    for (auto& [name, group] : groups) {
        if (!IsWindow(group) || !group.on || group.remaining <= 0)
            continue;
        // Both ends are excluded: a window from 0 to 10 holds 9 but not 10.
        if (group.min < Val && Val < group.max) {
            scratch_.insert(scratch_.end(), group.tasks.begin(), group.tasks.end());
            // The run is spent on collecting, so calling this twice in one step costs two runs.
            --group.remaining;
        }
    }
    return scratch_;
}

Counter::Placeholder Counter::Classify(const std::string& text)
{
    static_assert(kPlaceholderCount == static_cast<std::size_t>(Placeholder::kMin1Max1), "one name per placeholder");
    // Every placeholder starts so; most records name none.
    if (text.compare(0, 7, "counter") != 0)
        return Placeholder::kNone;
    const std::string_view name = text;
    for (std::size_t i = 0; i < kPlaceholderCount; ++i) {
        // kNone takes 0, so names are shifted by one: index 3, "counterValVal1_xy", becomes 4,
        // kValVal1.
        if (kPlaceholderNames[i] == name)
            return static_cast<Placeholder>(i + 1);
    }
    return Placeholder::kNone;
}

void Counter::Fill(TaskRecord& record, Placeholder placeholder) const
{
    // Single values return at once and keep their text, so a later fill refreshes them; pairs
    // break out to have theirs replaced.
    switch (placeholder) {
    case Placeholder::kNone:
        return;
    case Placeholder::kVal:
        record.val = Val;
        return;
    case Placeholder::kMinVal:
        record.val = minVal;
        return;
    case Placeholder::kMaxVal:
        record.val = maxVal;
        return;
    case Placeholder::kValVal1:
        record.val = Val;
        record.val1 = Val1;
        break;
    case Placeholder::kVal1Val:
        record.val = Val1;
        record.val1 = Val;
        break;
    case Placeholder::kValVal1D10:
        // Integer division drops the remainder: 57 gives 5 and -57 gives -5.
        record.val = Val / 10;
        record.val1 = Val1 / 10;
        break;
    case Placeholder::kVal1ValD10:
        record.val = Val1 / 10;
        record.val1 = Val / 10;
        break;
    case Placeholder::kMin1Max1:
        record.val = minVal1;
        record.val1 = maxVal1;
        break;
    }
    // The pair placeholders become the plain pair the node commands read.
    record.text = "xy";
}
