#pragma once
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIEvent.h"

class IND_Entity2dManager;
class IND_Input;
class LMap;

namespace ostrel {

// Draws the nodes of one layer of a page map, in order, each for the moment
// at the window's transparency, so a page that the window draws itself
// fades with it. `shownOnly` skips nodes that are hidden.
void DrawPageLayer(IND_Entity2dManager& sprites, const LMap& page, int layer, int transparency, bool shownOnly);

// Takes the page map's sprites of that layer out of the engine: the window
// draws them itself.
void DetachPageLayer(IND_Entity2dManager* sprites, const LMap& page, int layer);

// True when the Escape key went down in this frame and no window above took
// it; takes it.
bool TakeEscape(IND_Input* input);

// Connects a page button's handler in place of the window's click sound:
// turning pages is silent, or has a sound of its own.
template <class Receiver>
void ConnectWithoutClickSound(GUIButtonEx* button, Receiver* receiver,
                              void (Receiver::*handler)(GUIElement*, int, int, int))
{
    if (!button)
        return;
    // The click sound is the only handler the window connected to the press.
    if (GUIEvent* press = button->GetEvent("Event_Element_LButtonDown"))
        press->disconnect_all_slots();
    button->Connect("Event_Element_LButtonDown", receiver, handler);
}

}  // namespace ostrel
