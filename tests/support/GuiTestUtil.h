// Helpers for GUI tests: run pending events without waiting on a clock.
#pragma once

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <poll.h>

extern "C" int XConnectionNumber(_XDisplay* display);

// Waits until the display server has something for the program, at most
// `ms` milliseconds: a round of a wait for input then waits for the input
// itself rather than spinning through its rounds on a busy machine.
inline void WaitForDisplay(int ms)
{
    if (_XDisplay* display = wxGetX11Display())
    {
        pollfd fd{XConnectionNumber(display), POLLIN, 0};
        (void)poll(&fd, 1, ms);
    }
}

inline void PumpEvents()
{
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessPendingEvents();
}

// Runs events until `cond` holds, at most `rounds` times; answers `cond`.
// Each round first makes a round trip to the display server, so input that
// a test sent through wxUIActionSimulator has arrived, then lets the toolkit
// dispatch it (PumpEvents alone runs no toolkit events while no event loop
// is running).
template <class Cond> bool PumpUntil(Cond cond, int rounds = 200)
{
    for (int i = 0; i < rounds && !cond(); ++i)
    {
        (void)wxGetMousePosition();
        wxTheApp->Yield(true);
        PumpEvents();
        if (!cond())
            WaitForDisplay(20);
    }
    return cond();
}
