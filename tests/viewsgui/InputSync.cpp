// Simulated input under Xvfb. wxUIActionSimulator leaves its XTest requests
// in the display's output buffer (they reach the X server only with the
// program's next request), and without a window manager no window gets the
// keyboard focus unless the program gives it.
#include "InputSync.h"

#include "GuiTestUtil.h"

#include <wx/evtloop.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

void SendSimulatedInput()
{
    // Simulated events also wait in the server for the next input event:
    // a pointer move there and back sends them on.
    wxUIActionSimulator sim;
    const wxPoint at = wxGetMousePosition();
    sim.MouseMove(at + wxPoint(1, 0));
    sim.MouseMove(at);
    if (_XDisplay* display = wxGetX11Display())
        XSync(display, False);
}

void SyncSimulatedInput()
{
    SendSimulatedInput();
    // The server has handled the input and sent its events on (XTest input
    // is delivered as the server reads it); what the program does with them
    // can ask the server for more (focus, grabs), so events are run until a
    // round trip brings nothing new.
    PumpUntil(
        []
        {
            if (_XDisplay* display = wxGetX11Display())
                XSync(display, False);
            wxEventLoopGuarantor ensureLoop;
            return !wxTheApp->Pending() && !wxTheApp->HasPendingEvents();
        });
}

void FocusTopLevelAt(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    SyncSimulatedInput();
    _XDisplay* display = wxGetX11Display();
    if (!display)
        return;
    Window root = DefaultRootWindow(display), rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask) && child)
        XSetInputFocus(display, child, RevertToParent, CurrentTime);
    SyncSimulatedInput();
}

void ClickAtScreen(const wxPoint& screen, bool bDouble)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    SyncSimulatedInput();
    if (bDouble)
        sim.MouseDblClick();
    else
        sim.MouseClick();
    SyncSimulatedInput();
}

void ClickAtScreenHolding(const wxPoint& screen, int modifiers)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    SyncSimulatedInput();
    if (modifiers & wxMOD_CONTROL)
        sim.KeyDown(WXK_CONTROL);
    sim.MouseClick();
    if (modifiers & wxMOD_CONTROL)
        sim.KeyUp(WXK_CONTROL);
    SyncSimulatedInput();
}

wxImage ScreenImage(const wxRect& screen)
{
    wxImage image(screen.GetSize());
    _XDisplay* display = wxGetX11Display();
    if (!display || screen.IsEmpty())
        return image;
    XSync(display, False);
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), screen.x, screen.y,
                               static_cast<unsigned>(screen.width),
                               static_cast<unsigned>(screen.height), AllPlanes, ZPixmap);
    if (!pixels)
        return image;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
        {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, static_cast<unsigned char>((pixel & pixels->red_mask) >> 16),
                         static_cast<unsigned char>((pixel & pixels->green_mask) >> 8),
                         static_cast<unsigned char>(pixel & pixels->blue_mask));
        }
    XDestroyImage(pixels);
    return image;
}

wxColour ScreenPixel(const wxPoint& screen)
{
    const wxImage image = ScreenImage(wxRect(screen, wxSize(1, 1)));
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}
