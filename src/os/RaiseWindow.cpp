#include "os/RaiseWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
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
    // The first item of format 32, cut to the 32 bits it was given in
    // (Xlib may widen it with its sign).
    std::optional<uint32_t> FirstCardinal() const
    {
        if (!data_ || format_ != 32 || count_ == 0)
            return std::nullopt;
        return uint32_t(*reinterpret_cast<const unsigned long*>(data_));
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

// The source of a request that a pager or taskbar sends: it marks the
// request as the player's own, which focus-stealing prevention lets
// through. The player has just started the game again.
constexpr long kSourcePager = 2;

// A request to the window manager about `window`.
void SendRequest(Display* display, Window root, Window window, const char* type, long first, long second)
{
    XEvent request;
    std::memset(&request, 0, sizeof(request));
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, type, False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = first;
    request.xclient.data.l[1] = second;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

// A window manager shows only the windows of the desktop the player sees
// and does not activate one of another desktop (it may mark it as wanting
// attention instead): the window moves to the player. A window on every
// desktop, or a manager without desktops, needs nothing.
void MoveToCurrentDesktop(Display* display, Window root, Window window)
{
    constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
    const std::optional<uint32_t> current =
        Property(display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL).FirstCardinal();
    if (!current)
        return;
    const std::optional<uint32_t> own =
        Property(display, window, XInternAtom(display, "_NET_WM_DESKTOP", False), XA_CARDINAL).FirstCardinal();
    if (own == current || own == kAllDesktops)
        return;
    SendRequest(display, root, window, "_NET_WM_DESKTOP", long(*current), kSourcePager);
}

// Asks the window manager to activate the window, as a taskbar does: it
// then restores, raises and focuses it.
void RequestActivation(Display* display, Window root, Window window)
{
    SendRequest(display, root, window, "_NET_ACTIVE_WINDOW", kSourcePager, CurrentTime);
}

// Shown means mapped with every ancestor mapped: a window manager unmaps
// the frames of minimised windows and of other desktops' windows. Where the
// manager names the active window, it must be this one too.
bool InFront(Display* display, Window root, Window window, bool managed)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    if (!managed)
        return true;
    const std::vector<Window> active =
        Property(display, root, XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW).Windows();
    return active.empty() || active.front() == window;
}

// A window manager answers such requests within milliseconds; a busy
// machine's may take longer, and the player still waits for no more than
// this before the second start ends.
constexpr std::chrono::milliseconds kShowLimit{3000};
constexpr std::chrono::milliseconds kShowPoll{20};

bool WaitUntilInFront(Display* display, Window root, Window window, bool managed)
{
    const auto deadline = std::chrono::steady_clock::now() + kShowLimit;
    for (;;) {
        XSync(display, False);
        if (InFront(display, root, window, managed))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kShowPoll);
    }
}

}  // namespace

Raising RaiseWindowTitled(const std::string& title)
{
    const Connection connection;
    Display* display = connection.Get();
    if (!display)
        return Raising::NoWindow;
    const Window root = DefaultRootWindow(display);
    const Window window = WindowFinder(display, title).Find(root);
    if (window == None)
        return Raising::NoWindow;
    const bool managed = WindowManagerRuns(display, root);
    // The requests reach the manager in this order: the window is on the
    // player's desktop before it is restored and activated there.
    if (managed)
        MoveToCurrentDesktop(display, root, window);
    // Mapping a minimised window asks its window manager to restore it;
    // without one it maps the window itself. Either way it is raised.
    XMapRaised(display, window);
    if (managed)
        RequestActivation(display, root, window);
    else
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    return WaitUntilInFront(display, root, window, managed) ? Raising::Shown : Raising::NotShown;
}

}  // namespace os
