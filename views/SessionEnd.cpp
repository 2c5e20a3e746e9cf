#include "views/SessionEnd.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
int g_pipe[2] = {-1, -1};
std::function<void()> g_onEnd;
wxEventLoopSource* g_pSource = nullptr;

// Only what is safe in a signal handler: one byte into the pipe.
void OnSignal(int)
{
    const char byte = 1;
    ssize_t ignored = write(g_pipe[1], &byte, 1);
    (void)ignored;
}

void RunOnEnd()
{
    if (g_onEnd)
        g_onEnd();
}

class CPipeHandler : public wxEventLoopSourceHandler
{
public:
    void OnReadWaiting() override
    {
        char buffer[16];
        while (read(g_pipe[0], buffer, sizeof buffer) > 0)
        {
        }
        // Out of the source's own callback before any window work.
        if (wxTheApp)
            wxTheApp->CallAfter(&RunOnEnd);
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}
};

void OnEndSessionEvent(wxCloseEvent& event)
{
    event.Skip();
    RunOnEnd();
}

bool StartWatching()
{
    if (g_pSource)
    {
        signal(SIGTERM, &OnSignal);
        return true;
    }
    // The pipe is watched by the window thread's loop (on GTK the watch
    // belongs to the main context, so nested loops serve it as well).
    wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
    if (!pLoop || (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0))
        return false;
    static CPipeHandler handler;
    g_pSource = pLoop->AddSourceForFD(g_pipe[0], &handler, wxEVENT_SOURCE_INPUT);
    if (!g_pSource)
        return false;
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    wxTheApp->Bind(wxEVT_END_SESSION, &OnEndSessionEvent);
    return true;
}
} // namespace

void VlrWatchSessionEnd(std::function<void()> onEnd)
{
    g_onEnd = std::move(onEnd);
    if (!g_onEnd)
    {
        // Without a window to close, SIGTERM ends the program again.
        if (g_pSource)
            signal(SIGTERM, SIG_DFL);
        return;
    }
    // The window thread's loop may not run yet.
    if (!StartWatching() && wxTheApp)
        wxTheApp->CallAfter(
            []
            {
                if (g_onEnd)
                    StartWatching();
            });
}
