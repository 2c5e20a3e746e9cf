// Real input for GUI tests under Xvfb (XTest through wxUIActionSimulator).
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

// Sends the simulated input on to the program, without handling it.
void SendSimulatedInput();
// Sends the simulated input to the X server and handles what comes back.
void SyncSimulatedInput();
// Gives the keyboard focus to the top-level window at the point, as a
// window manager would on a click.
void FocusTopLevelAt(const wxPoint& screen);
void ClickAtScreen(const wxPoint& screen, bool bDouble = false);
// A click with Ctrl held while `modifiers` has wxMOD_CONTROL.
void ClickAtScreenHolding(const wxPoint& screen, int modifiers);
// What the screen shows in the rectangle, read from the X server's frame
// buffer. (wxScreenDC reads through cairo and can answer stale pixels.)
wxImage ScreenImage(const wxRect& screen);
wxColour ScreenPixel(const wxPoint& screen);
