#include "dialogs/DlgConnectCaution.h"

#include "dialogs/ConnectCaution.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrHelp.h"

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/statbmp.h>

namespace
{

// Shows `page` of the help book `bookPath` over `pParent`; false when the
// book does not load or has no such page.
bool ShowHelpPage(wxWindow* pParent, const wxString& bookPath, const wxString& page)
{
    wxLogNull noLog;
    // Help opened from a modal dialog must be modal too, or it gets no input.
    wxHtmlHelpController help(wxHF_DEFAULT_STYLE | wxHF_DIALOG | wxHF_MODAL, pParent);
    if (!help.AddBook(wxFileName(bookPath)))
        return false;
    return help.Display(page);
}
} // namespace

CDlgConnectCaution::CDlgConnectCaution(wxWindow* pParent) : CVlrDialog(pParent, IDD_CONNECT_CAUTION)
{
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgConnectCaution::OnBnClickedShowHelpTopic, this,
         VlrWindowId(IDC_SHOW_HELP_TOPIC));
    // The template has no Cancel button, and wx would then take Esc and the
    // close box for OK, storing the check box.
    Bind(wxEVT_CHAR_HOOK, &CDlgConnectCaution::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDlgConnectCaution::OnCloseWindow, this);
}

void CDlgConnectCaution::OnInitControls()
{
    if (auto* pIcon = GetCtrlAs<wxStaticBitmap>(IDC_CAUTION_ICON))
        pIcon->SetBitmap(wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX));
}

bool CDlgConnectCaution::TransferDataToWindow()
{
    SetCtrlChecked(IDC_DONT_SHOW_AGAIN, m_bDontShowAgain);
    return CVlrDialog::TransferDataToWindow();
}

bool CDlgConnectCaution::TransferDataFromWindow()
{
    m_bDontShowAgain = IsCtrlChecked(IDC_DONT_SHOW_AGAIN);
    return CVlrDialog::TransferDataFromWindow();
}

void CDlgConnectCaution::OnBnClickedShowHelpTopic(wxCommandEvent&)
{
    // The machine-wide settings may name a help book of their own for the
    // caution; without one, the program's own book has the caution's page.
    wxString book = GetHelpPathFromRegistry();
    if (book.empty())
        book = VlrHelpFilePath();
    const wxString page =
        book.empty() ? wxString() : ConnectCautionHelpPage(book, VlrLoadString(IDS_HELP_TOPIC));
    if (page.empty() || !ShowHelpPage(this, book, page))
        VlrMessageBox(IDS_HELP_NOT_SHOWN, wxOK);
}

void CDlgConnectCaution::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        EndWithoutStoring();
    else
        event.Skip();
}

void CDlgConnectCaution::OnCloseWindow(wxCloseEvent&)
{
    EndWithoutStoring();
}

void CDlgConnectCaution::EndWithoutStoring()
{
    if (IsModal())
    {
        EndModal(wxID_CANCEL);
    }
    else
    {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

bool AskConnectCaution(wxWindow* pParent)
{
    CDlgConnectCaution dlg(pParent);
    return dlg.ShowModal() == wxID_OK && dlg.m_bDontShowAgain;
}
