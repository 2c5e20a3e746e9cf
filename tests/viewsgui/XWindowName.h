// What the desktop is told a top-level window is called: its X properties,
// read with Xlib, not what the toolkit answers for its title; and a resize
// that comes from outside the toolkit.
#pragma once

#include <string>

class wxTopLevelWindow;

struct XWindowName
{
    bool bFound = false;   // the window's X window was found
    std::string wmName;    // WM_NAME
    std::string netWmName; // _NET_WM_NAME (UTF-8)
};

// The names of the shown top-level window: the mapped child of the root
// window that this process made with the window's size.
XWindowName ReadXWindowName(const wxTopLevelWindow& window);

// Resizes the shown top-level window from outside the toolkit, as a window
// manager does for a user's drag of its frame; false when it was not found.
bool ResizeXWindow(const wxTopLevelWindow& window, int width, int height);
