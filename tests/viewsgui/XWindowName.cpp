/*
 * Finds this process's shown top-level X window with Xlib and reads or changes it directly,
 * bypassing the toolkit. Both public functions go through FindXWindow, which scans the root
 * window's mapped children for one with the window's size and this process's _NET_WM_PID. They
 * return an empty name or false when there is no X display or no match.
 */
#include "XWindowName.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

namespace
{
// A property's bytes (8-bit formats) or its one 32-bit number; empty when
// the window lacks it.
std::string ReadProperty(Display* display, Window window, Atom property, Atom type,
                         long* pNumber = nullptr)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // The length is counted in 32-bit units. When a specific type is asked for and the property
    // has another, the value stays empty.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data && (type == AnyPropertyType || actualType == type))
    {
        if (format == 8)
            value.assign(reinterpret_cast<const char*>(data), count);
        else if (format == 32 && count == 1 && pNumber)
            *pNumber = *reinterpret_cast<const long*>(data);
    }
    if (data)
        XFree(data);
    return value;
}

// The shown top-level window's X window: the mapped child of the root
// window that this process made with the window's size; 0 when none.
Window FindXWindow(Display* display, const wxTopLevelWindow& window)
{
    // XSync first, so a window the toolkit has just mapped or resized shows up in the tree and
    // attributes read below.
    XSync(display, False);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    const wxSize size = window.GetSize();

    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // Only direct children of the root are searched, and the first viewable child of exactly the
    // window's size with a matching pid wins.
    for (unsigned i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes;
        long pid = 0;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || attributes.width != size.x ||
            attributes.height != size.y)
            continue;
        // A window without _NET_WM_PID leaves pid at 0, which never equals getpid(), so it is
        // skipped.
        ReadProperty(display, children[i], netWmPid, XA_CARDINAL, &pid);
        if (pid == getpid())
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}
} // namespace

XWindowName ReadXWindowName(const wxTopLevelWindow& window)
{
    XWindowName name;
    auto* display = static_cast<Display*>(wxGetX11Display());
    if (!display)
        return name;
    const Window found = FindXWindow(display, window);
    if (!found)
        return name;
    name.bFound = true;
    name.wmName = ReadProperty(display, found, XA_WM_NAME, AnyPropertyType);
    name.netWmName = ReadProperty(display, found, XInternAtom(display, "_NET_WM_NAME", False),
                                  XInternAtom(display, "UTF8_STRING", False));
    return name;
}

bool ResizeXWindow(const wxTopLevelWindow& window, int width, int height)
{
    auto* display = static_cast<Display*>(wxGetX11Display());
    const Window found = display ? FindXWindow(display, window) : 0;
    if (!found)
        return false;
    XResizeWindow(display, found, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // XFlush sends the resize at once but does not wait for the server or the window manager to
    // act on it.
    XFlush(display);
    return true;
}
