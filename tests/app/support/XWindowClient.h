#pragma once
#include "engine/FrameCapture.h"

#include <optional>
#include <string>

struct _XDisplay;

// What a test does to another program's window through Xlib: read its
// pixels (xdotool takes no screenshots) and ask it to close, as a window
// manager's close button does (this xdotool has no windowquit).
class XWindowClient {
public:
    // Connects to `display` (":N"); Connected() tells whether that worked.
    explicit XWindowClient(const std::string& display);
    ~XWindowClient();
    XWindowClient(const XWindowClient&) = delete;
    XWindowClient& operator=(const XWindowClient&) = delete;

    bool Connected() const { return display_ != nullptr; }
    // The window's whole content as straight RGBA, or none when the window
    // cannot be read (gone, not mapped).
    std::optional<RgbaImage> Grab(unsigned long window);
    // Sends the window the WM_DELETE_WINDOW request; false when it could not be sent.
    bool RequestClose(unsigned long window);

private:
    _XDisplay* display_ = nullptr;
};
