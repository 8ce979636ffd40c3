#pragma once
#include "core/WidgetBase.h"

#include <memory>
#include <string>

// The registry of windows and mini-games by id and name. For now it holds
// only its id counters; widgets register with the windows that need them.
class WidgetManager {
public:
    static constexpr int kFirstWidgetId = 35;

    // Created on first use at start-up; never destroyed.
    static WidgetManager* Instance();

    void SetFirstWidgetId(int id) { firstId_ = id; }
    void SetNextWidgetId(int id) { nextId_ = id; }
    int GetFirstWidgetId() const { return firstId_; }
    int GetNextWidgetId() const { return nextId_; }

    // The first widget with that name; empty while none is registered.
    std::shared_ptr<WidgetBase> GetWidget(const std::string& name) const { return nullptr; }

private:
    int firstId_ = kFirstWidgetId;
    int nextId_ = kFirstWidgetId;
};
