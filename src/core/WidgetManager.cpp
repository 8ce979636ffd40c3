#include "core/WidgetManager.h"

WidgetManager* WidgetManager::Instance()
{
    static WidgetManager* registry = new WidgetManager;
    return registry;
}
