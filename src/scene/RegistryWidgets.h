#pragma once
#include "core/WidgetManager.h"
#include "scene/QuestHooks.h"

#include <string>

// The quest's windows and mini-games by name, through the widget registry:
// a script's "ShowWidget" and "HideWidget".
class RegistryWidgets : public QuestWidgets {
public:
    explicit RegistryWidgets(WidgetManager& widgets) : widgets_(widgets) {}
    void ShowWidget(const std::string& name) override { widgets_.ShowWidget(name); }
    void HideWidget(const std::string& name) override { widgets_.HideWidget(name); }

private:
    WidgetManager& widgets_;
};
