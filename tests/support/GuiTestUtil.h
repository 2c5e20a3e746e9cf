// Helpers for GUI tests: run pending events without waiting on a clock.
#pragma once

#include <wx/app.h>
#include <wx/window.h>

inline void PumpEvents()
{
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessPendingEvents();
}
