#include "os/RaiseWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <vector>

namespace os {
namespace {

// A window listed or walked may be destroyed before it is read; the error
// that follows only means "not this one". Xlib's default handler would end
// the process.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The connection for one search; the error handler this process had before
// comes back once the last reply (and error) has been read.
class Connection {
public:
    Connection() : display_(XOpenDisplay(nullptr))
    {
        if (display_)
            previous_ = XSetErrorHandler(IgnoreError);
    }
    ~Connection()
    {
        if (!display_)
            return;
        XCloseDisplay(display_);
        XSetErrorHandler(previous_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* Get() const { return display_; }

private:
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

// A property's raw items, when the window has it with a type that `type`
// accepts (AnyPropertyType: any). Items of format 32 come as longs.
class Property {
public:
    Property(Display* display, Window window, Atom name, Atom type)
    {
        Atom actualType = None;
        unsigned long after = 0;
        if (XGetWindowProperty(display, window, name, 0, kMaxLongs, False, type, &actualType, &format_, &count_,
                               &after, &data_) != Success ||
            actualType == None || (type != AnyPropertyType && actualType != type)) {
            Release();
        }
    }
    ~Property() { Release(); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    std::string Text() const
    {
        return data_ && format_ == 8 ? std::string(reinterpret_cast<const char*>(data_), count_) : std::string();
    }
    std::vector<Window> Windows() const
    {
        if (!data_ || format_ != 32)
            return {};
        const unsigned long* ids = reinterpret_cast<const unsigned long*>(data_);
        return std::vector<Window>(ids, ids + count_);
    }

private:
    // Far above any title or client list: 256 KiB.
    static constexpr long kMaxLongs = 65536;

    void Release()
    {
        if (data_)
            XFree(data_);
        data_ = nullptr;
        count_ = 0;
    }

    unsigned char* data_ = nullptr;
    int format_ = 0;
    unsigned long count_ = 0;
};

class WindowFinder {
public:
    WindowFinder(Display* display, const std::string& title)
        : display_(display),
          title_(title),
          netWmName_(XInternAtom(display, "_NET_WM_NAME", False)),
          utf8String_(XInternAtom(display, "UTF8_STRING", False))
    {
    }

    // The window manager's list of the windows it manages first; a window
    // manager without that list, none at all, or a list left behind by one
    // that has ended, leave the window tree.
    Window Find(Window root) const
    {
        const Property clients(display_, root, XInternAtom(display_, "_NET_CLIENT_LIST", False), XA_WINDOW);
        for (Window client : clients.Windows())
            if (HasTitle(client))
                return client;
        return FindBelow(root, kTreeDepth);
    }

private:
    // Top-level windows are the root's children; a window manager puts each
    // inside a frame, at most a level or two deeper.
    static constexpr int kTreeDepth = 3;

    // The modern UTF-8 name, else the old one. The title is plain ASCII: the
    // same bytes in every encoding the old name may be given in.
    bool HasTitle(Window window) const
    {
        return Property(display_, window, netWmName_, utf8String_).Text() == title_ ||
               Property(display_, window, XA_WM_NAME, AnyPropertyType).Text() == title_;
    }

    // Nearer levels first, so a top-level window wins over a deeper one.
    Window FindBelow(Window parent, int depth) const
    {
        Window root = None, parentOfParent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, parent, &root, &parentOfParent, &children, &count))
            return None;
        const std::vector<Window> below(children, children + count);
        if (children)
            XFree(children);
        for (Window child : below)
            if (HasTitle(child))
                return child;
        if (depth > 1)
            for (Window child : below)
                if (Window found = FindBelow(child, depth - 1); found != None)
                    return found;
        return None;
    }

    Display* display_;
    const std::string& title_;
    Atom netWmName_;
    Atom utf8String_;
};

// A window manager selects the root's substructure redirection; only one
// client can.
bool WindowManagerRuns(Display* display, Window root)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, root, &attributes) &&
           (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

// Asks the window manager to activate the window, as a taskbar does: it
// then restores, raises and focuses it. Source 2 (a pager or taskbar) marks
// the request as the player's own, which focus-stealing prevention lets
// through: the player has just started the game again.
void RequestActivation(Display* display, Window root, Window window)
{
    XEvent request;
    std::memset(&request, 0, sizeof(request));
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = 2;
    request.xclient.data.l[1] = CurrentTime;
    request.xclient.data.l[2] = None;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

}  // namespace

bool RaiseWindowTitled(const std::string& title)
{
    const Connection connection;
    Display* display = connection.Get();
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    const Window window = WindowFinder(display, title).Find(root);
    if (window == None)
        return false;
    // Mapping a minimised window asks its window manager to restore it;
    // without one it maps the window itself. Either way it is raised.
    XMapRaised(display, window);
    if (WindowManagerRuns(display, root))
        RequestActivation(display, root, window);
    else
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    return true;
}

}  // namespace os
