#include "views/DlgSearch.h"

#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/core/WordMatch.h"

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
constexpr int kSearchModes = 5;
} // namespace

CDlgSearch* CDlgSearch::Open(CDlgSearch* pOpen, wxWindow* pParent, ISearchTarget* pTarget)
{
    if (pOpen)
    {
        pOpen->Raise();
        return pOpen;
    }
    auto* pDlg = new CDlgSearch(pParent, pTarget);
    if (!pDlg->IsLoaded())
    {
        pDlg->Destroy();
        return nullptr;
    }
    pDlg->CreateModeless();
    return pDlg;
}

CDlgSearch::CDlgSearch(wxWindow* pParent, ISearchTarget* pTarget)
    : CVlrDialog(pParent, IDD_SEARCH), m_pTarget(pTarget)
{
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgSearch::OnNext, this, IDC_SEARCH_NEXT);
    Bind(wxEVT_BUTTON, &CDlgSearch::OnClear, this, IDC_SEARCH_CLEAR);
    Bind(wxEVT_BUTTON, &CDlgSearch::OnCancelButton, this, wxID_CANCEL);
    Bind(wxEVT_TEXT, &CDlgSearch::OnTextChanged, this, IDC_SEARCH_TEXT);
    Bind(wxEVT_TEXT_ENTER, &CDlgSearch::OnTextEnter, this, IDC_SEARCH_TEXT);
    Bind(wxEVT_CLOSE_WINDOW, &CDlgSearch::OnCloseWindow, this);
}

bool CDlgSearch::CreateModeless()
{
    if (!IsLoaded())
        return false;
    // Over the main window, not over the list pane it belongs to; and, as
    // wx's centring keeps the other dialogs, whole on the main window's
    // screen.
    if (wxWindow* pMain = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr)
    {
        const wxRect rect = wxRect(GetSize()).CentreIn(pMain->GetScreenRect());
        const int nDisplay = wxDisplay::GetFromWindow(pMain);
        const wxRect screen =
            wxDisplay(nDisplay == wxNOT_FOUND ? 0u : unsigned(nDisplay)).GetClientArea();
        Move(std::max(screen.x, std::min(rect.x, screen.GetRight() + 1 - rect.width)),
             std::max(screen.y, std::min(rect.y, screen.GetBottom() + 1 - rect.height)));
    }
    Show();
    ResetControls();
    return true;
}

void CDlgSearch::ResetControls()
{
    SetCtrlChecked(IDC_SEARCH_DOWN, true);
    SetCtrlChecked(IDC_SEARCH_UP, false);
    if (auto* pMode = GetCtrlAs<wxChoice>(IDC_SEARCH_MODE))
    {
        if (pMode->IsEmpty())
            for (int i = 0; i < kSearchModes; ++i)
                pMode->Append(VlrLoadString(IDS_SEARCH_MODE_FIRST + i));
        pMode->SetSelection(0);
    }
    if (auto* pText = GetCtrlAs<wxTextCtrl>(IDC_SEARCH_TEXT))
    {
        pText->ChangeValue(wxString());
        pText->SetFocus();
    }
    EnableCtrl(IDC_SEARCH_NEXT, false);
}

int CDlgSearch::SendSearchRequest(bool bFromStart)
{
    if (!m_pTarget)
        return 0;
    SEARCHREQUEST request;
    request.strText = GetCtrlText(IDC_SEARCH_TEXT);
    if (request.strText.empty())
        return 0;
    auto* pMode = GetCtrlAs<wxChoice>(IDC_SEARCH_MODE);
    request.nMode = pMode ? pMode->GetSelection() : SEARCH_ANY;
    request.bDown = !IsCtrlChecked(IDC_SEARCH_UP);
    request.bMatchCase = false;
    request.bFromStart = bFromStart;
    return m_pTarget->OnSearchFindNext(request) ? 1 : 0;
}

bool CDlgSearch::FindNext(bool bFromStart)
{
    // A loop rather than a call per Yes: with nothing to find the question
    // repeats for as long as the user says Yes.
    for (;;)
    {
        if (SendSearchRequest(bFromStart) > 0)
            return true;
        if (VlrMessageBox(IDS_SEARCH_WRAP, wxYES_NO | wxICON_INFORMATION) != wxID_YES)
            return false;
        bFromStart = true;
    }
}

void CDlgSearch::OnNext(wxCommandEvent&)
{
    FindNext(false);
}

void CDlgSearch::OnClear(wxCommandEvent&)
{
    ResetControls();
}

void CDlgSearch::OnTextChanged(wxCommandEvent&)
{
    EnableCtrl(IDC_SEARCH_NEXT, !GetCtrlText(IDC_SEARCH_TEXT).empty());
}

// Enter in the text presses Next, the default button. On GTK the Enter of
// a text box did not reach the dialog's default button, so the text box
// takes Enter itself.
void CDlgSearch::OnTextEnter(wxCommandEvent&)
{
    if (IsCtrlEnabled(IDC_SEARCH_NEXT))
        FindNext(false);
}

void CDlgSearch::OnCancelButton(wxCommandEvent&)
{
    CloseModeless();
}

void CDlgSearch::OnCloseWindow(wxCloseEvent&)
{
    CloseModeless();
}

void CDlgSearch::CloseModeless()
{
    // Close can arrive both from the button and from the window manager;
    // the owner hears of it once.
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (m_pTarget)
        m_pTarget->OnSearchDlgClosed();
    Destroy(); // wx deletes the dialog object once its window is gone
}
