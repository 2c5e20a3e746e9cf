#include "res/gui/VlrDialog.h"

#include "res/gui/VlrClipboard.h"
#include "res/gui/VlrResources.h"
#include "res/gui/VlrResourceState.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace
{
// GTK gives buttons with stock IDs and stock labels its own labels with their
// own mnemonics (_OK, _Cancel), which take Alt keys that the templates give
// to other controls. The label is set again as if the ID were not a stock
// one, so the button shows the template's text with the template's
// mnemonics; the ID, and with it Enter, Esc and the OK handling, stays.
void UseTemplateLabel(wxWindow* pWnd)
{
    auto* pButton = dynamic_cast<wxButton*>(pWnd);
    if (!pButton || !wxIsStockID(pButton->GetId()))
        return;
    const wxWindowID id = pButton->GetId();
    wxString label = pButton->GetLabel();
    if (label.empty())
        label = wxGetStockLabel(id, wxSTOCK_NOFLAGS);
    pButton->SetId(wxID_HIGHEST + 1);
    pButton->SetLabel(label);
    pButton->SetId(id);
}

// The edit limits the template gives (<maxlength>), by window ID.
void CollectEditLimits(const wxXmlNode* pNode, std::map<wxWindowID, long>& limits)
{
    for (const wxXmlNode* pChild = pNode ? pNode->GetChildren() : nullptr; pChild;
         pChild = pChild->GetNext())
    {
        if (pChild->GetType() != wxXML_ELEMENT_NODE || pChild->GetName() != "object")
            continue;
        for (const wxXmlNode* pProp = pChild->GetChildren(); pProp; pProp = pProp->GetNext())
        {
            long limit = 0;
            if (pProp->GetName() == "maxlength" &&
                pProp->GetNodeContent().Trim().Trim(false).ToLong(&limit) && limit > 0)
                limits[wxXmlResource::GetXRCID(pChild->GetAttribute("name"))] = limit;
        }
        CollectEditLimits(pChild, limits);
    }
}
} // namespace

CVlrDialog::CVlrDialog(wxWindow* pParent, int nTemplate)
{
    const VlrDialogTemplate* pTemplate = VlrFindDialogTemplate(nTemplate);
    if (!pTemplate)
        return;
    if (!VlrResourcesInitialised())
        VlrInitResources();
    {
        wxLogNull noLog; // a missing template is reported through IsLoaded
        m_bLoaded = wxXmlResource::Get()->LoadDialog(this, pParent, pTemplate->pszName);
    }
    if (!m_bLoaded)
        return;

    // Our templates give the client size in dialog units, as the original
    // templates did, and XRC applies it; a translated template may instead
    // lay itself out with sizers.
    if (GetSizer())
        Fit();
    CentreOnParent();

    for (wxWindowID id : {wxID_OK, wxID_CANCEL})
        UseTemplateLabel(FindWindow(id));
    CollectEditLimits(wxXmlResource::Get()->GetResourceNode(pTemplate->pszName), m_mapEditLimits);
    if (!m_mapEditLimits.empty())
        Bind(wxEVT_TEXT_PASTE, &CVlrDialog::OnPaste, this);

    m_nHelpContext = pTemplate->nHelpContext;
    if (m_nHelpContext != 0)
        Bind(wxEVT_BUTTON, &CVlrDialog::OnHelpButton, this, VlrWindowId(pTemplate->nHelpButton));
    m_nHelpButton = pTemplate->nHelpButton;
    Bind(wxEVT_CHAR_HOOK, &CVlrDialog::OnCharHook, this);
    Bind(wxEVT_INIT_DIALOG, &CVlrDialog::OnInitDialogEvent, this);
    Bind(wxEVT_BUTTON, &CVlrDialog::OnOkButton, this, wxID_OK);
}

wxWindow* CVlrDialog::GetCtrl(int nCtrlId) const
{
    if (!m_bLoaded)
        return nullptr;
    wxWindow* pWnd = FindWindow(VlrWindowId(nCtrlId));
    return pWnd == this ? nullptr : pWnd;
}

wxString CVlrDialog::GetCtrlText(int nCtrlId) const
{
    if (auto* pText = GetCtrlAs<wxTextCtrl>(nCtrlId))
        return pText->GetValue();
    if (wxWindow* pWnd = GetCtrl(nCtrlId))
        return pWnd->GetLabel();
    return wxString();
}

void CVlrDialog::SetCtrlText(int nCtrlId, const wxString& strText)
{
    if (auto* pText = GetCtrlAs<wxTextCtrl>(nCtrlId))
        pText->SetValue(strText);
    else if (wxWindow* pWnd = GetCtrl(nCtrlId))
        pWnd->SetLabel(strText);
}

bool CVlrDialog::IsCtrlChecked(int nCtrlId) const
{
    if (auto* pCheck = GetCtrlAs<wxCheckBox>(nCtrlId))
        return pCheck->GetValue();
    if (auto* pRadio = GetCtrlAs<wxRadioButton>(nCtrlId))
        return pRadio->GetValue();
    return false;
}

void CVlrDialog::SetCtrlChecked(int nCtrlId, bool bChecked)
{
    if (auto* pCheck = GetCtrlAs<wxCheckBox>(nCtrlId))
        pCheck->SetValue(bChecked);
    else if (auto* pRadio = GetCtrlAs<wxRadioButton>(nCtrlId))
        pRadio->SetValue(bChecked);
}

void CVlrDialog::EnableCtrl(int nCtrlId, bool bEnable)
{
    if (wxWindow* pWnd = GetCtrl(nCtrlId))
        pWnd->Enable(bEnable);
}

bool CVlrDialog::IsCtrlEnabled(int nCtrlId) const
{
    wxWindow* pWnd = GetCtrl(nCtrlId);
    return pWnd && pWnd->IsThisEnabled();
}

void CVlrDialog::SelectField(int nCtrlId)
{
    auto* pText = GetCtrlAs<wxTextCtrl>(nCtrlId);
    if (!pText)
        return;
    pText->SetFocus();
    // Showing a position moves the caret and drops the selection: scroll first.
    pText->ShowPosition(pText->GetLastPosition());
    pText->SelectAll();
}

int CVlrDialog::ShowModal()
{
    if (!m_bLoaded)
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void CVlrDialog::OnInitDialogEvent(wxInitDialogEvent& event)
{
    if (!m_bInitDone)
    {
        m_bInitDone = true;
        OnInitControls();
    }
    event.Skip(); // wx's own handler then runs TransferDataToWindow
}

void CVlrDialog::OnOkButton(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (IsModal())
    {
        EndModal(wxID_OK);
    }
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CVlrDialog::OnPaste(wxClipboardTextEvent& event)
{
    // GTK refuses a paste longer than the edit's free room as a whole (and
    // still removes the selection it was to replace): the paste is cut to
    // the room instead.
    event.Skip();
    auto* pEdit = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    const auto it = m_mapEditLimits.find(event.GetId());
    if (!pEdit || it == m_mapEditLimits.end() || !pEdit->IsEditable())
        return;
    const wxString text = VlrGetClipboardText();
    long from = 0;
    long to = 0;
    pEdit->GetSelection(&from, &to);
    const long kept = pEdit->GetLastPosition() - (to - from);
    const long room = std::max(0L, it->second - kept);
    if (static_cast<long>(text.length()) <= room)
        return; // fits: the edit pastes it itself
    event.Skip(false);
    pEdit->Replace(from, to, text.Left(static_cast<size_t>(room)));
}

void CVlrDialog::OnCharHook(wxKeyEvent& event)
{
    // wxGTK turns F1 into no help request of its own: it presses the help
    // button, so the key does whatever that button does in this dialog.
    auto* pHelp = dynamic_cast<wxButton*>(GetCtrl(m_nHelpButton));
    if (event.GetKeyCode() != WXK_F1 || event.GetModifiers() != wxMOD_NONE || !pHelp ||
        !pHelp->IsEnabled() || !pHelp->IsShown())
    {
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, pHelp->GetId());
    click.SetEventObject(pHelp);
    pHelp->GetEventHandler()->ProcessEvent(click);
}

void CVlrDialog::OnHelpButton(wxCommandEvent&)
{
    VlrShowHelp(m_nHelpContext);
}
