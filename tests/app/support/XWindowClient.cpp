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

// One colour channel of a pixel value: the bits under a mask, scaled to 0..255.
class Channel {
public:
    explicit Channel(unsigned long mask) : mask_(mask)
    {
        while (mask_ != 0 && !((mask_ >> shift_) & 1))
            ++shift_;
        maximum_ = mask_ >> shift_;
    }
    uint8_t Of(unsigned long pixel) const
    {
        return maximum_ == 0 ? 0 : uint8_t(((pixel & mask_) >> shift_) * 255 / maximum_);
    }

private:
    unsigned long mask_;
    int shift_ = 0;
    unsigned long maximum_ = 0;
};

// The pixel value at (x, y); 32-bit pixels in this machine's byte order (a
// true-colour server here) are read directly, being many times faster.
unsigned long PixelAt(XImage* image, int x, int y)
{
    const bool nativeOrder = (image->byte_order == LSBFirst) == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    if (image->bits_per_pixel != 32 || !nativeOrder)
        return XGetPixel(image, x, y);
    uint32_t pixel = 0;
    std::memcpy(&pixel, image->data + size_t(y) * image->bytes_per_line + size_t(x) * 4, 4);
    return pixel;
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
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    RgbaImage frame{attributes.width, attributes.height, {}};
    frame.pixels.resize(size_t(frame.width) * frame.height * 4);
    uint8_t* out = frame.pixels.data();
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x, out += 4) {
            const unsigned long pixel = PixelAt(image, x, y);
            out[0] = red.Of(pixel);
            out[1] = green.Of(pixel);
            out[2] = blue.Of(pixel);
            out[3] = 255;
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
