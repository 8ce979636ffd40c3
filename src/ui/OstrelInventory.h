#pragma once
#include "core/WidgetBase.h"

class OstrelGUI;

// The search bar with the inventory and hidden-object list. For now only
// what start-up does with it: it is made for the interface and kept hidden.
class OstrelInventory : public WidgetBase {
public:
    explicit OstrelInventory(OstrelGUI* gui) : gui_(gui) {}

private:
    [[maybe_unused]] OstrelGUI* gui_;
};
