#include "StartupProbe.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
// A start-up that hangs (a dialog nobody answers) must not hang the benchmark.
constexpr unsigned kWatchdogSeconds = 60;

class CProbeDialogHook : public wxModalDialogHook
{
public:
    explicit CProbeDialogHook(std::function<int(const wxString&)> answer)
        : m_answer(std::move(answer))
    {
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* message = wxDynamicCast(dialog, wxMessageDialog);
        return m_answer(message ? message->GetMessage() : wxString());
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(const wxString&)> m_answer;
};

class CProbeIdleFilter : public wxEventFilter
{
public:
    explicit CProbeIdleFilter(std::function<bool()> ready) : m_ready(std::move(ready)) {}

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_PAINT)
            m_bPainted = true;
        else if (type == wxEVT_IDLE && m_bPainted)
        {
            wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
            // Teardown is not part of what a user waits for, and both
            // programs skip it alike.
            if (top && top->IsShown())
                std::_Exit(m_ready() ? kProbeReady : kProbeUnexpected);
        }
        return Event_Skip;
    }

private:
    std::function<bool()> m_ready;
    bool m_bPainted = false;
};
} // namespace

void VlrProbeStartup(std::function<int(const wxString&)> answer, std::function<bool()> ready)
{
    alarm(kWatchdogSeconds);
    // Both live until the process ends; it never returns from wx normally.
    (new CProbeDialogHook(std::move(answer)))->Register();
    wxEvtHandler::AddFilter(new CProbeIdleFilter(std::move(ready)));
}
