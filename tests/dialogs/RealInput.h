// Real keyboard and mouse input for the dialog tests: XTest events under
// Xvfb, which take GTK's own routing (focus, grabs, mnemonics, key bindings).
// The events arrive asynchronously, so every step waits for the state it
// expects by processing events, a bounded number of rounds, never by a clock.
#pragma once

#include "GuiTestUtil.h"

#include <wx/uiaction.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <functional>

// Processes events until `done` holds; false when it never did. The tests
// run no main loop, so events are taken with Yield (which makes a loop of
// its own) rather than Pending/Dispatch (which need a running one).
inline bool PumpUntil(const std::function<bool()>& done)
{
    for (long round = 0; round < 300000; ++round)
    {
        if (done())
            return true;
        wxTheApp->Yield(true);
    }
    return done();
}

// Shows `dlg` (not modally) and waits until it can take input.
inline bool ShowForInput(wxTopLevelWindow& dlg)
{
    dlg.Show();
    dlg.Raise();
    return PumpUntil([&] { return dlg.IsShownOnScreen() && dlg.IsActive(); });
}

// True when the keyboard focus is in `window` or one of its children (wx's
// list control takes the focus in a child window).
inline bool HasFocusWithin(const wxWindow& window)
{
    for (const wxWindow* p = wxWindow::FindFocus(); p; p = p->GetParent())
        if (p == &window)
            return true;
    return false;
}

// Moves the pointer to `ptScreen` and waits until the system reports it there.
inline bool MoveMouseTo(wxUIActionSimulator& sim, const wxPoint& ptScreen)
{
    sim.MouseMove(ptScreen);
    return PumpUntil([&] { return wxGetMousePosition() == ptScreen; });
}

// Puts the keyboard focus into `window` and waits until it is there.
inline bool FocusForInput(wxWindow& window)
{
    window.SetFocus();
    return PumpUntil([&] { return HasFocusWithin(window); });
}
