#pragma once
#include "core/BaseGUI.h"

// The in-game interface: cursor, speech bubble, tooltips, pause and exit
// boxes. For now only its start-up.
class OstrelGUI : public BaseGUI {
public:
    // The interface's own elements; 0 on success.
    int Init() { return 0; }
};
