// Helpers for GUI tests: run pending events, and wait for a condition while
// the program runs its events, up to a deadline on the clock.
#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <source_location>

extern "C" int XSync(_XDisplay* display, int discard);

// How long a GUI test waits for something before it fails. A wait ends as
// soon as its condition holds, so this only bounds a wait for what never
// comes: it is far beyond what anything takes on a loaded machine. The GUI
// test binaries' watchdogs allow a test several of these.
inline constexpr std::chrono::seconds kGuiWaitLimit{30};

// GTK's overlay scrollbars (its default) lie over the window's client area
// and take clicks there once the pointer has moved over the window and the
// toolkit has drawn their fade-in: a click aimed near the edge of the client
// area reaches the window or the scrollbar depending on how busy the
// machine is. Scrollbars beside the client area, as wx measures it, take no
// click meant for the window. Call before the toolkit starts.
inline void UseFixedScrollbars()
{
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
}

// Runs what the program has queued for itself (wx's pending events and idle
// handlers), without waiting for anything.
inline void PumpEvents()
{
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxTheApp->ProcessPendingEvents();
}

// Blocks in the toolkit's main loop until it has something to run (input
// from the display server, a timer, an event from another thread), then
// runs it; gives up after `ms` milliseconds.
inline void DispatchNextEvent(unsigned long ms)
{
    wxEventLoopGuarantor ensureLoop;
    wxEventLoopBase::GetActive()->DispatchTimeout(ms);
}

// Runs the program's events until `cond` holds, or until kGuiWaitLimit has
// passed; answers `cond`. Each round first makes a round trip to the
// display server, so that input a test has sent (wxUIActionSimulator) has
// reached the program, then lets the toolkit dispatch everything that is
// there, wx's own queued events and idle handlers included (the tests run
// no main loop that would do it). Between rounds it blocks until something
// arrives, so a long wait costs no processor time. A wait that runs out
// says where it was, whether or not the test checks its answer.
template <class Cond>
bool PumpUntil(Cond&& cond, const std::source_location& where = std::source_location::current())
{
    const auto deadline = std::chrono::steady_clock::now() + kGuiWaitLimit;
    while (!cond())
    {
        if (_XDisplay* display = wxGetX11Display())
            XSync(display, 0);
        wxTheApp->Yield(true);
        if (cond())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            fprintf(stderr, "%s:%u: waited %lld s in vain\n", where.file_name(), where.line(),
                    static_cast<long long>(kGuiWaitLimit.count()));
            return false;
        }
        DispatchNextEvent(10);
    }
    return true;
}
