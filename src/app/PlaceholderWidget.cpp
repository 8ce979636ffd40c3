/*
 * Makes a widget that can be registered and opened like the others but hides itself again inside
 * Show.
 */
#include "app/PlaceholderWidget.h"

#include "core/DebugLog.h"

#include <utility>

PlaceholderWidget::PlaceholderWidget(const SceneServices& services, std::string mapFile)
    : WidgetBase(&services.engine), mapFile_(std::move(mapFile)), map_(services)
{
}

void PlaceholderWidget::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetBase::Init(x, y, width, height, layer, name);
    // Loaded here and not in the constructor, so that making the widget reads no file.
    if (!mapFile_.empty())
        map_.Load(mapFile_);
}

void PlaceholderWidget::Show()
{
    DebugLog::Instance()->Printf("%s: the mini-game is not available; closed", GetName().c_str());
    SetVisible(false);
}
