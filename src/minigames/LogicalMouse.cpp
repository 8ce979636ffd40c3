/*
 * Turns a mouse position in window pixels into the widget's own unscaled coordinates and reads the
 * state of both buttons with it.
 */
#include "minigames/LogicalMouse.h"

#include "core/WidgetBase.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"

LogicalMouse LogicalMouse::Read(const WidgetBase& widget, const IND_Input* input, int windowX, int windowY)
{
    // A scale of zero or less counts as 1, which avoids dividing by zero. Window x 300, widget x
    // 100 and scale 2 give 100.
    const float scale = widget.GetScale() > 0.0f ? widget.GetScale() : 1.0f;
    LogicalMouse mouse;
    mouse.x = int((windowX - widget.GetRect().x) / scale);
    mouse.y = int((windowY - widget.GetRect().y) / scale);
    if (!input)
        return mouse;
    mouse.leftPressed = input->OnMouseButtonPress(IND_MBUTTON_LEFT);
    mouse.rightPressed = input->OnMouseButtonPress(IND_MBUTTON_RIGHT);
    mouse.leftReleased = input->OnMouseButtonRelease(IND_MBUTTON_LEFT);
    mouse.rightReleased = input->OnMouseButtonRelease(IND_MBUTTON_RIGHT);
    mouse.leftHeld = input->IsMouseButtonPressed(IND_MBUTTON_LEFT);
    mouse.rightHeld = input->IsMouseButtonPressed(IND_MBUTTON_RIGHT);
    return mouse;
}
