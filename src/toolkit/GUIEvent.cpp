/*
 * Looks up an event's kind by its exact, case-sensitive name.
 */
#include "toolkit/GUIEvent.h"

#include <string>

GUIEventKind GUIEventKindByName(const std::string& name)
{
    // Must keep the enum's order, as the index becomes the kind: index 3 is OnChange.
    static const char* const names[] = {"Event_Element_LButtonDown", "Event_Element_LButtonUp",
                                        "Event_Element_MouseMove", "Event_Element_OnChange",
                                        "Event_Element_KeyDown", "Event_Element_Typing"};
    for (int i = 0; i < int(GUIEventKind::Count); ++i)
        if (name == names[i])
            return GUIEventKind(i);
    return GUIEventKind::Count;
}
