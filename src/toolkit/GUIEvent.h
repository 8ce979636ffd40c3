#pragma once
#include <boost/signals2/signal.hpp>

#include <string>

class GUIElement;

// Every toolkit event hands its handlers (element, x, y, flag). Mouse events
// give the mouse position in the layer's coordinates; the mouse-move flag is
// 1 while the mouse is inside the element and 0 once it has left; the
// key event gives the key code in place of x, the typing event the number of
// characters typed.
using GUIEvent = boost::signals2::signal<void(GUIElement*, int, int, int)>;

// The events by the names callers connect to.
enum class GUIEventKind { LButtonDown, LButtonUp, MouseMove, OnChange, KeyDown, Typing, Count };

// The kind of an event name, or Count when the name is none of them.
GUIEventKind GUIEventKindByName(const std::string& name);
