#pragma once
#include "toolkit/GUIRect.h"

class LMapNode;

namespace ostrel {

// The rectangle a window map node gives the element laid over it: its
// position less the integer halves of its picture's size, on both sides.
// A node without picture gives an empty rectangle at its position.
GUIRect NodeRect(const LMapNode& node);

}  // namespace ostrel
