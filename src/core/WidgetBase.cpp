/*
 * A widget's rectangle is kept twice: baseRect_ in logical pixels, which moves change, and rect_
 * in scaled pixels, which drawing and hit tests use. UpdateRect derives the second from the first,
 * together with the on-screen flag and the camera, so it must follow each change of base rectangle
 * or scale.
 */
#include "core/WidgetBase.h"

#include "core/CIndieLib.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Render.h"

namespace {

constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;

}  // namespace

// Windows made before the engine wrapper was handed round use the process's
// wrapper.
WidgetBase::WidgetBase(CIndieLib* engine) : engine_(engine ? engine : CIndieLib::Instance()) {}

void WidgetBase::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    baseRect_ = Rect{x, y, width, height};
    rect_ = baseRect_;
    layer_ = layer;
    UpdateRect();
    initialised_ = true;
    name_ = name;
}

void WidgetBase::UpdateRect()
{
    scale_ = screenScale_;
    // The casts drop the fraction: 101 at scale 0.75 gives 75.
    rect_.x = int(baseRect_.x * scale_);
    rect_.y = int(baseRect_.y * scale_);
    rect_.width = int(baseRect_.width * scale_);
    rect_.height = int(baseRect_.height * scale_);
    // At scale 1 a widget at x 1023 still counts as on screen, one at 1024 does not.
    onScreen_ = !(rect_.x + rect_.width < 0 || rect_.y + rect_.height < 0 || rect_.x > kLogicalWidth * scale_ - 1 ||
                  rect_.y > kLogicalHeight * scale_ - 1);
    // The camera looks at the middle of the widget's own logical pixels, so
    // its sprites are placed relative to the widget's top-left corner.
    camera_.SetPosition(float(baseRect_.width / 2), float(baseRect_.height / 2));
    camera_.SetZoom(scale_);
}

void WidgetBase::Update(int mouseX, int mouseY, int flag)
{
    // Without a move rect_ is left alone, which keeps the position Render gave an aligned widget.
    if (!move_.running)
        return;
    const int elapsed = int(move_.timer.GetTicks());
    if (elapsed >= move_.duration) {
        FinishMove();
    } else {
        // The duration is above 0 here, as MoveTo finishes shorter moves itself. From 100 to 300
        // in 400 ms, x is 150 after 100 ms.
        const double part = double(elapsed) / move_.duration;
        baseRect_.x = move_.fromX + int((move_.toX - move_.fromX) * part);
        baseRect_.y = move_.fromY + int((move_.toY - move_.fromY) * part);
    }
    UpdateRect();
}

void WidgetBase::MoveTo(int x, int y, int milliseconds)
{
    // A move begun during another starts from wherever the widget has got to.
    move_.fromX = baseRect_.x;
    move_.fromY = baseRect_.y;
    move_.toX = x;
    move_.toY = y;
    move_.duration = milliseconds;
    move_.running = true;
    move_.timer.Start();
    if (milliseconds <= 0) {
        FinishMove();
        UpdateRect();
    }
}

// Leaves rect_ stale; both callers run UpdateRect afterwards.
void WidgetBase::FinishMove()
{
    move_.timer.Stop();
    move_.fromX = baseRect_.x = move_.toX;
    move_.fromY = baseRect_.y = move_.toY;
    move_.running = false;
}

void WidgetBase::Render()
{
    if (!onScreen_)
        return;
    if (align_ == kAlignCentre || align_ == kAlignCentreHorizontally)
        rect_.x = (screen_.windowWidth - rect_.width) / 2;
    if (align_ == kAlignCentre || align_ == kAlignCentreVertically)
        rect_.y = (screen_.windowHeight - rect_.height) / 2;

    IND_Render* render = engine_->Render;
    if (!render->SetViewPort2d(rect_.x + screen_.offsetX, rect_.y + screen_.offsetY, rect_.width, rect_.height))
        return;  // an empty rectangle shows nothing
    render->SetCamera2d(&camera_);
    engine_->Entity2dManager->RenderEntities2d(layer_);
    if (border_)
        render->BlitRectangle(0, 0, baseRect_.width - 1, baseRect_.height - 1, 128, 128, 128, 255);
}

void WidgetBase::SetVisible(bool visible)
{
    // Both flags change before the notification, so an override reads the new state.
    visible_ = visible;
    active_ = visible;
    OnVisibilityChanged(visible);
}

bool WidgetBase::HitTest(int x, int y) const
{
    return visible_ && x >= rect_.x && x <= rect_.x + rect_.width && y >= rect_.y && y <= rect_.y + rect_.height;
}
