#pragma once
#include <string>

// Where a running task list was written, for the log lines that name a
// faulty record of it: the room, the item or counter that holds the list
// (neither for a room's own lists), and the list's name (none for a
// counter's window lists, which run together).
struct TaskListPlace {
    std::string room;
    std::string item;
    std::string counter;
    std::string list;

    // "room Hall, item door, list open"; empty when nothing is known.
    std::string Describe() const
    {
        std::string text;
        auto add = [&text](const char* what, const std::string& name) {
            if (name.empty())
                return;
            if (!text.empty())
                text += ", ";
            text += what;
            text += name;
        };
        add("room ", room);
        add("item ", item);
        add("counter ", counter);
        add("list ", list);
        return text;
    }
};
