/*
 * Fades a window's map nodes in and out and darkens what lies behind them. Show and Close only
 * choose the direction and restart the fade; Update then moves the shared alpha each frame, writes
 * it to the nodes and hides the widget when a fade out ends. Render scales the veil by the same
 * alpha, so both change together.
 */
#include "ui/WidgetBaseOstrel.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "engine/IND_Render.h"
#include "engine/IND_Window.h"

#include <algorithm>

namespace ostrel {

WidgetBaseOstrel::WidgetBaseOstrel(const WindowServices& services)
    : WidgetBase(&services.scene.engine), services_(services), map_(services.scene)
{
}

WidgetBaseOstrel::~WidgetBaseOstrel()
{
    map_.Clear();
    DebugLog::Instance()->Printf("Destroy widget: %s", GetName().c_str());
}

void WidgetBaseOstrel::LoadMap(const std::string& path)
{
    map_.Load(path);
    for (const auto& node : map_.GetLayer(0)) {
        // The widget's layer must be set before this runs. The nodes are still listed under the
        // map's layer 0 afterwards, which is where Update finds them.
        node->MoveToLayer(GetLayer());
        node->Sprite().SetTransparency(0);
    }
}

void WidgetBaseOstrel::Show()
{
    fadeFinished_ = false;
    fadingIn_ = true;
    skipNextFrame_ = true;
    // In alpha units per second: at the default of 255, going from 1 to 255 takes about one
    // second. Close reuses the speed read here.
    fadeSpeed_ = services_.settings.GetVal("MenuFadeSpeed", 255);
}

void WidgetBaseOstrel::Close()
{
    fadeFinished_ = false;
    fadingIn_ = false;
    skipNextFrame_ = true;
}

void WidgetBaseOstrel::Update(int mouseX, int mouseY, int flag)
{
    WidgetBase::Update(mouseX, mouseY, 1);
    // Once a fade has ended the nodes' transparency is left alone, so a derived window can set its
    // own, as the credit lines do.
    if (fadeFinished_)
        return;
    const double dt = engine_->Render ? engine_->Render->GetFrameTime() / 1000.0 : 0.0;
    if (skipNextFrame_) {
        skipNextFrame_ = false;
    } else if (fadingIn_) {
        // Finished one frame after reaching opaque, so the last step is drawn.
        if (alpha_ >= kOpaque)
            fadeFinished_ = true;
        alpha_ = std::min(alpha_ + dt * fadeSpeed_, kOpaque);
    } else {
        alpha_ -= dt * fadeSpeed_;
        if (alpha_ <= 1.0) {
            alpha_ = 1.0;
            fadeFinished_ = true;
            SetVisible(false);
        }
    }
    const int transparency = AlphaByte();
    for (const auto& node : map_.GetLayer(0))
        node->Sprite().SetTransparency(transparency);
}

void WidgetBaseOstrel::Render()
{
    IND_Render* render = engine_->Render;
    if (render && render->GetWindow()) {
        const int width = render->GetWindow()->GetWidth();
        const int height = render->GetWindow()->GetHeight();
        if (render->SetViewPort2d(0, 0, width, height)) {
            // At factor 0.5 and alpha 255 the veil is 127; at the resting alpha of 1 it truncates
            // to 0 and is not drawn.
            const int veil = int(dimFactor_ * alpha_);
            if (veil > 0)
                render->BlitFillRectangle(0, 0, width - 1, height - 1, 0, 0, 0, uint8_t(std::min(veil, 255)));
        }
    }
    WidgetBase::Render();
}

LMapNode* WidgetBaseOstrel::CloneNode(LMapNode& source, LMap& target)
{
    // The copy lands in the target's list of the source's layer, which for a
    // window node is the widget's id: borrow layer 0 for the copy.
    const int layer = source.GetLayer();
    source.MoveToLayer(0);
    LMapNode* copy = target.CloneNode(source);
    source.MoveToLayer(layer);
    if (!copy)
        return nullptr;
    copy->SetShow(true);
    copy->SetName(source.GetName());
    copy->MoveToLayer(layer);
    return copy;
}

int WidgetBaseOstrel::AlphaByte() const
{
    return std::clamp(int(alpha_), 0, 255);
}

int WidgetBaseOstrel::ToWindowX(int mouseX) const
{
    // A mouse at 300 over a window at 100 with scale 2 gives 100. A scale of zero or less counts
    // as 1, which avoids dividing by zero.
    const float scale = GetScale() > 0.0f ? GetScale() : 1.0f;
    return int((mouseX - GetRect().x) / scale);
}

int WidgetBaseOstrel::ToWindowY(int mouseY) const
{
    const float scale = GetScale() > 0.0f ? GetScale() : 1.0f;
    return int((mouseY - GetRect().y) / scale);
}

}  // namespace ostrel
