#include "ModalScript.h"

#include "InputSync.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>

namespace
{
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

// Far beyond any start or exchange on a loaded machine; only a dialog that
// never comes waits this long.
constexpr auto kStepBound = std::chrono::seconds(30);
} // namespace

wxDialog* VlrTopModalDialog()
{
    wxDialog* pTop = nullptr;
    for (wxWindow* pWindow : wxTopLevelWindows)
    {
        auto* pDialog = wxDynamicCast(pWindow, wxDialog);
        if (pDialog && pDialog->IsModal() && pDialog->IsShown() && !pDialog->IsBeingDeleted())
            pTop = pDialog; // the list runs from the oldest window to the newest
    }
    return pTop;
}

CModalScript::~CModalScript()
{
    Detach();
}

void CModalScript::Detach()
{
    if (m_bBound && wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &CModalScript::OnIdle, this);
    m_bBound = false;
    m_steps.clear();
}

void CModalScript::Add(const std::string& what, std::function<bool()> run)
{
    if (!m_bBound && wxTheApp)
    {
        wxTheApp->Bind(wxEVT_IDLE, &CModalScript::OnIdle, this);
        m_bBound = true;
    }
    if (m_steps.empty())
        m_since = std::chrono::steady_clock::now();
    m_steps.push_back({what, std::move(run)});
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
            wxDialog* pDialog = VlrTopModalDialog();
            if (!pDialog || !match(*pDialog))
                return false;
            m_pDialog = pDialog;
            // No window manager gives a new window the focus.
            if (!raised)
            {
                pDialog->Raise();
                raised = true;
            }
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
            return pText->GetValue() == text;
        });
}

void CModalScript::Click(int controlId)
{
    const std::string what = "a click on control " + std::to_string(controlId);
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
    SendSimulatedInput();
    sim.MouseClick();
    SendSimulatedInput();
}

void CModalScript::Key(int key, int modifiers)
{
    AddAction("key " + std::to_string(key),
              [key, modifiers]
              {
                  wxUIActionSimulator sim;
                  sim.Char(key, modifiers);
                  SendSimulatedInput();
              });
}

void CModalScript::WaitClosed()
{
    Add("the dialog to close",
        [this]
        {
            for (wxWindow* pWindow : wxTopLevelWindows)
                if (pWindow == m_pDialog && m_pDialog->IsShown())
                    return false;
            m_pDialog = nullptr;
            return true;
        });
}

void CModalScript::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_bRunning || m_steps.empty())
        return;
    if (m_steps.front().bOnce)
    {
        auto action = std::move(m_steps.front());
        m_steps.pop_front();
        m_since = std::chrono::steady_clock::now();
        if (!m_steps.empty())
            event.RequestMore();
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
    else if (std::chrono::steady_clock::now() - m_since > kStepBound)
        GiveUp();
    m_bRunning = false;
    if (!m_steps.empty())
        event.RequestMore();
}

void CModalScript::GiveUp()
{
    m_failure = "waited in vain for " + m_steps.front().what;
    ADD_FAILURE() << m_failure;
    m_steps.clear();
    if (wxDialog* pDialog = VlrTopModalDialog())
        pDialog->EndModal(wxID_CANCEL);
}
