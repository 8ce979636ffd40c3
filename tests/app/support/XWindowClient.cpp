#include "app/support/XWindowClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

// Xlib's default handler ends the process on any protocol error, e.g. when
// the game's window is already gone; the test wants to report that instead.
int lastError = 0;

int RecordError(Display*, XErrorEvent* error)
{
    lastError = error->error_code;
    return 0;
}

// The bits of `pixel` under `mask`, scaled to 0..255.
uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long maximum = mask >> shift;
    return uint8_t(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

XWindowClient::XWindowClient(const std::string& display)
{
    display_ = XOpenDisplay(display.c_str());
    if (display_)
        XSetErrorHandler(RecordError);
}

XWindowClient::~XWindowClient()
{
    if (display_)
        XCloseDisplay(display_);
}

std::optional<RgbaImage> XWindowClient::Grab(unsigned long window)
{
    if (!display_)
        return std::nullopt;
    lastError = 0;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* image = XGetImage(display_, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    XSync(display_, False);
    if (!image || lastError != 0) {
        if (image)
            XDestroyImage(image);
        return std::nullopt;
    }
    RgbaImage frame{attributes.width, attributes.height, {}};
    frame.pixels.reserve(size_t(frame.width) * frame.height * 4);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            frame.pixels.insert(frame.pixels.end(), {Channel(pixel, image->red_mask),
                                                     Channel(pixel, image->green_mask),
                                                     Channel(pixel, image->blue_mask), 255});
        }
    }
    XDestroyImage(image);
    return frame;
}

bool XWindowClient::RequestClose(unsigned long window)
{
    if (!display_)
        return false;
    lastError = 0;
    XEvent request;
    std::memset(&request, 0, sizeof(request));
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display_, window, False, NoEventMask, &request);
    XSync(display_, False);
    return sent != 0 && lastError == 0;
}
