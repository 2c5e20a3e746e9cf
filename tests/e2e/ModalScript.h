// Drives the program's modal dialogs with real input from inside their own
// event loops: the steps run on idle, one after the other, each as soon as
// the state it needs is there. A step that waits too long fails the test and
// cancels the dialog that is up, so a dialog that never comes (or one that
// nobody expected) fails the test rather than hanging it.
#pragma once

#include "GuiTestUtil.h"

#include <wx/event.h>
#include <wx/string.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class wxDialog;
class wxTimer;
class wxWindow;

// The modal dialog shown on top, or null.
wxDialog* VlrTopModalDialog();

class CModalScript
{
public:
    ~CModalScript();

    // Waits (steps run in order) until a modal dialog that `match` accepts is
    // up and active; the later steps work on it.
    void WaitForDialog(const std::string& what, std::function<bool(wxDialog&)> match);
    // Gives the dialog's control the focus (a simulated click does not focus
    // a GTK entry under Xvfb), selects its text and types `text` with real keys.
    // wxID_ANY: the dialog's first text control.
    void TypeInto(int controlId, const wxString& text);
    // A real click in the middle of the dialog's control.
    void Click(int controlId);
    // A real click on a row of the dialog's list control.
    void ClickListRow(int listId, int row);
    // Waits until the dialog has gone.
    void WaitClosed();
    // Any step of the test's own: true when done.
    void Then(const std::string& what, std::function<bool()> step);

    bool Done() const { return m_steps.empty(); }
    // What the step that gave up waited for; empty while none did.
    const std::string& Failure() const { return m_failure; }
    wxDialog* Dialog() const { return m_pDialog; }
    // How long one step may wait before the test fails.
    void SetStepBound(std::chrono::milliseconds bound) { m_bound = bound; }
    // Stops driving (before the application object goes).
    void Detach();

private:
    struct Step
    {
        std::string what;
        std::function<bool()> run;
        bool bOnce = false; // an action: taken off before it runs
    };
    void Add(const std::string& what, std::function<bool()> run);
    // An action that may open a modal dialog (whose loop runs the next
    // steps) or run events: it runs once, after it has left the queue.
    void AddAction(const std::string& what, std::function<void()> action);
    void OnIdle(wxIdleEvent& event);
    void GiveUp();
    // Moves the pointer there and clicks.
    static void ClickAt(const wxPoint& screen);

    std::deque<Step> m_steps;
    std::chrono::steady_clock::time_point m_since;
    // Only a dialog that never comes waits this long.
    std::chrono::milliseconds m_bound = kGuiWaitLimit;
    std::string m_failure;
    wxDialog* m_pDialog = nullptr;
    unsigned m_nDialogSerial = 0;
    bool m_bBound = false;
    bool m_bRunning = false;
    // While steps wait, idle time comes at least this often (rather than
    // all the time, which would take a processor from the program).
    std::unique_ptr<wxTimer> m_pPoll;
};
