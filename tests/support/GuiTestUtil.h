// Helpers for GUI tests: run pending events without waiting on a clock.
#pragma once

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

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
    }
    return cond();
}
