/*
 * Runs scripted steps against the program's modal dialogs from the application's idle events, so
 * each step runs inside whichever modal loop is active at the time. A modal dialog hook,
 * registered on first use and never deleted, keeps a stack of running dialogs with a serial number
 * for each one. A step is a predicate that is retried on idle until it returns true. Actions leave
 * the queue before they run, because they may start a nested modal loop that has to go on to the
 * later steps. While steps are queued, a 10 ms timer keeps idle events coming, and a step that
 * stays false longer than m_bound ends the run through GiveUp.
 */
#include "ModalScript.h"

#include "InputSync.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// Depth first: each child is checked before its own descendants and before its next sibling;
// returns null when there is no text control.
wxTextCtrl* FirstTextCtrl(wxWindow* pParent)
{
    for (wxWindow* pChild : pParent->GetChildren())
    {
        if (auto* pText = wxDynamicCast(pChild, wxTextCtrl))
            return pText;
        if (wxTextCtrl* pText = FirstTextCtrl(pChild))
            return pText;
    }
    return nullptr;
}

// The modal dialogs that run, innermost last: the native ones (the file
// dialogs) are not among wx's top-level windows.
class CModalStack : public wxModalDialogHook
{
public:
    struct Entry
    {
        wxDialog* pDialog;
        unsigned nSerial; // a dialog shown again at the same address is another one
    };
    std::vector<Entry> m_dialogs;

    // Looks up the serial rather than the pointer, since a later dialog can reuse a dialog's
    // address.
    bool IsRunning(unsigned nSerial) const
    {
        return std::any_of(m_dialogs.begin(), m_dialogs.end(),
                           [&](const Entry& e) { return e.nSerial == nSerial; });
    }

protected:
    int Enter(wxDialog* pDialog) override
    {
        // Serials start at 1, so the 0 that CModalScript holds before any dialog matches no entry;
        // returning wxID_NONE lets the dialog show as usual.
        m_dialogs.push_back({pDialog, ++m_nShown});
        return wxID_NONE;
    }
    void Exit(wxDialog* pDialog) override
    {
        for (auto at = m_dialogs.rbegin(); at != m_dialogs.rend(); ++at)
            if (at->pDialog == pDialog)
            {
                // Removes the innermost entry for this dialog; std::next(at).base() is the forward
                // iterator to the same element as `at`.
                m_dialogs.erase(std::next(at).base());
                break;
            }
    }

private:
    unsigned m_nShown = 0;
};

CModalStack& ModalStack()
{
    static CModalStack* stack = []
    {
        auto* p = new CModalStack;
        p->Register();
        return p;
    }();
    return *stack;
}
} // namespace

// Null when no modal dialog is running.
wxDialog* VlrTopModalDialog()
{
    const auto& dialogs = ModalStack().m_dialogs;
    return dialogs.empty() ? nullptr : dialogs.back().pDialog;
}

CModalScript::~CModalScript()
{
    Detach();
}

void CModalScript::Detach()
{
    // Unbinding needs the application object; the steps and the poll timer are dropped whether or
    // not the handler was bound.
    if (m_bBound && wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &CModalScript::OnIdle, this);
    m_bBound = false;
    m_pPoll.reset();
    m_steps.clear();
}

void CModalScript::Add(const std::string& what, std::function<bool()> run)
{
    // Registers the hook before any step can open a dialog, so that dialog gets onto the stack.
    ModalStack();
    if (!m_bBound && wxTheApp)
    {
        wxTheApp->Bind(wxEVT_IDLE, &CModalScript::OnIdle, this);
        m_pPoll = std::make_unique<wxTimer>();
        m_pPoll->Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); });
        m_pPoll->Start(10);
        m_bBound = true;
    }
    // The wait clock starts only with the first queued step; after that OnIdle restarts it each
    // time a step finishes.
    if (m_steps.empty())
        m_since = std::chrono::steady_clock::now();
    m_steps.push_back({what, std::move(run)});
    // Asks for an idle event now, so the new step is tried without waiting for the timer.
    wxWakeUpIdle();
}

void CModalScript::AddAction(const std::string& what, std::function<void()> action)
{
    Add(what,
        [action]
        {
            action();
            return true;
        });
    // Marks the step that Add has just pushed.
    m_steps.back().bOnce = true;
}

void CModalScript::Then(const std::string& what, std::function<bool()> step)
{
    Add(what, std::move(step));
}

void CModalScript::WaitForDialog(const std::string& what, std::function<bool(wxDialog&)> match)
{
    Add("the dialog " + what,
        [this, match, raised = false]() mutable
        {
            // Only the innermost dialog is checked; the dialog and its serial are kept for the
            // later steps and for WaitClosed.
            wxDialog* pDialog = VlrTopModalDialog();
            if (!pDialog || !match(*pDialog))
                return false;
            m_pDialog = pDialog;
            m_nDialogSerial = ModalStack().m_dialogs.back().nSerial;
            // No window manager gives a new window the focus.
            if (!raised)
            {
                pDialog->Raise();
                raised = true;
            }
            // Done only once the dialog is active, so that typed keys reach it.
            return pDialog->IsActive();
        });
}

void CModalScript::TypeInto(int controlId, const wxString& text)
{
    Add("typing into control " + std::to_string(controlId),
        [this, controlId, text, sent = false]() mutable
        {
            wxTextCtrl* pText = nullptr;
            if (m_pDialog)
                pText = controlId == wxID_ANY
                            ? FirstTextCtrl(m_pDialog)
                            : wxDynamicCast(m_pDialog->FindWindow(controlId), wxTextCtrl);
            if (!pText)
                return false;
            // Focus comes through events, so after SetFocus the step returns false and checks
            // again on the next idle. The text is sent once; clearing it means Ctrl+A followed by
            // Delete.
            if (!sent)
            {
                if (wxWindow::FindFocus() != pText)
                {
                    pText->SetFocus();
                    return false;
                }
                wxUIActionSimulator sim;
                sim.Char('a', wxMOD_CONTROL);
                if (!text.empty())
                    sim.Text(text.utf8_str());
                else
                    sim.Char(WXK_DELETE);
                SendSimulatedInput();
                sent = true;
            }
            // Done when the control holds exactly `text`; for an empty `text` that means the
            // Delete has cleared it.
            return pText->GetValue() == text;
        });
}

void CModalScript::Click(int controlId)
{
    const std::string what = "a click on control " + std::to_string(controlId);
    // The wait is a separate step because the click action runs only once and may itself open a
    // modal dialog.
    Add(what,
        [this, controlId]
        {
            wxWindow* pControl = m_pDialog ? m_pDialog->FindWindow(controlId) : nullptr;
            return pControl && pControl->IsShownOnScreen() && pControl->IsEnabled();
        });
    AddAction(what,
              [this, controlId]
              {
                  const wxRect rect = m_pDialog->FindWindow(controlId)->GetScreenRect();
                  // Clicks the centre: a control at (100, 200) that is 80 by 30 is clicked at
                  // (140, 215).
                  ClickAt(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
              });
}

void CModalScript::ClickListRow(int listId, int row)
{
    Add("a click on row " + std::to_string(row) + " of list " + std::to_string(listId),
        [this, listId, row, clicked = false]() mutable
        {
            auto* pList =
                m_pDialog ? wxDynamicCast(m_pDialog->FindWindow(listId), wxListCtrl) : nullptr;
            wxRect rect;
            if (!pList || !pList->IsShownOnScreen() || !pList->GetItemRect(row, rect))
                return false;
            if (!clicked)
            {
                // Clicks 20 pixels in from the row's left edge, at half its height; done once the
                // row reports itself selected.
                ClickAt(pList->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2)));
                clicked = true;
            }
            return pList->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
        });
}

void CModalScript::ClickAt(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    // The pointer move is sent by itself, before the click is made.
    SendSimulatedInput();
    sim.MouseClick();
    SendSimulatedInput();
}

void CModalScript::WaitClosed()
{
    Add("the dialog to close",
        [this]
        {
            // Compares serials, so a new dialog at the same address does not count as the old one
            // still running.
            if (ModalStack().IsRunning(m_nDialogSerial))
                return false;
            m_pDialog = nullptr;
            return true;
        });
}

void CModalScript::OnIdle(wxIdleEvent& event)
{
    // Skipped so that other idle handlers still run.
    event.Skip();
    // m_bRunning stops a nested idle event from starting a step while another step is still
    // running.
    if (m_bRunning || m_steps.empty())
        return;
    if (m_steps.front().bOnce)
    {
        // The action is popped before it runs: if it opens a modal dialog, that loop's idle events
        // go on to the next step instead of running the action again.
        auto action = std::move(m_steps.front());
        m_steps.pop_front();
        m_since = std::chrono::steady_clock::now();
        action.run();
        return;
    }
    m_bRunning = true;
    if (m_steps.front().run())
    {
        if (std::getenv("VLR_E2E_TRACE"))
            fprintf(stderr, "done: %s\n", m_steps.front().what.c_str());
        m_steps.pop_front();
        m_since = std::chrono::steady_clock::now();
    }
    else if (std::chrono::steady_clock::now() - m_since > m_bound)
        GiveUp();
    m_bRunning = false;
}

void CModalScript::GiveUp()
{
    // Reads the front step's name before the queue is cleared.
    m_failure = "waited in vain for " + m_steps.front().what;
    ADD_FAILURE() << m_failure;
    m_steps.clear();
    // Cancelling the innermost dialog lets its modal loop return, so the test fails rather than
    // hangs.
    if (wxDialog* pDialog = VlrTopModalDialog())
        pDialog->EndModal(wxID_CANCEL);
}
