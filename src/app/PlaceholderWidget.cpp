#include "app/PlaceholderWidget.h"

#include "core/CIndieLib.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"

#include <utility>

PlaceholderWidget::PlaceholderWidget(const SceneServices& services, std::string mapFile)
    : WidgetBase(&services.engine), mapFile_(std::move(mapFile)), map_(services)
{
}

void PlaceholderWidget::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetBase::Init(x, y, width, height, layer, name);
    if (!mapFile_.empty())
        map_.Load(mapFile_);
}

void PlaceholderWidget::Update(int mouseX, int mouseY, int flag)
{
    WidgetBase::Update(mouseX, mouseY, flag);
    if (justShown_) {
        justShown_ = false;
        return;
    }
    if (engine_->Input && engine_->Input->OnKeyPress(IND_ESCAPE))
        Close();
}

void PlaceholderWidget::OnVisibilityChanged(bool visible)
{
    justShown_ = visible;
}
