/*
 * Provides the window side shared by the entry dialogs. Every rule goes the same way: ReadFields
 * copies the controls into the form, the form decides, and ShowFields copies the result back. This
 * keeps the controls and the form in step for the caption, the box rule and OK.
 */
#include "dialogs/DlgAioEntry.h"

#include "data/Utf16.h"
#include "res/gui/DlgCtrlEdit.h"
#include "res/gui/VlrBitmaps.h"

#include <wx/textctrl.h>

CDlgAioEntry::CDlgAioEntry(wxWindow* pParent, int nTemplate) : CVlrDialog(pParent, nTemplate)
{
    // If the template failed to load, no handlers are bound.
    if (!IsLoaded())
        return;
    Bind(wxEVT_CHECKBOX, &CDlgAioEntry::OnSpecifyId, this, IDC_SPECIFY_ID);
    Bind(VLR_EVT_UPDATE_TITLE, &CDlgAioEntry::OnUpdateTitle, this);
}

void CDlgAioEntry::UpdateTitle()
{
    // Reading first makes the caption follow the text as typed, not the form's older copy.
    ReadFields();
    wxString caption;
    if (BuildCaption(caption))
        SetTitle(caption);
}

void CDlgAioEntry::ShowText(int nCtrlId, const wxString& strText, int nLimit)
{
    auto* pEdit = GetCtrlAs<wxTextCtrl>(nCtrlId);
    if (!pEdit)
        return;
    // A limit of 0 or below means the text is shown uncut.
    const wxString shown = nLimit > 0 ? TruncateUtf16(strText, nLimit) : strText;
    // An edit that already shows the text is left alone.
    if (pEdit->GetValue() != shown)
        pEdit->ChangeValue(shown);
}

void CDlgAioEntry::RunSpecifyIdRule()
{
    ReadFields();
    const bool bSpecify = IsCtrlChecked(IDC_SPECIFY_ID);
    ApplySpecifyId(bSpecify);
    EnableCtrl(IDC_ID_EDIT, bSpecify);
    ShowFields();
    // The entry is stored under the number the field shows, and the field
    // just changed without a change notice.
    UpdateTitle();
}

void CDlgAioEntry::SetBigIcon(int nIcon)
{
    wxIcon icon = VlrLoadIcon(nIcon);
    if (icon.IsOk())
        SetIcon(icon);
}

bool CDlgAioEntry::TransferDataToWindow()
{
    ShowFields();
    return true;
}

bool CDlgAioEntry::TransferDataFromWindow()
{
    ReadFields();
    const CEntryOkResult result = CheckOk();
    // A control ID of 0 means no field is selected, for example after a question was answered No.
    if (!result.bAccepted && result.nFailCtrl != 0)
        SelectField(result.nFailCtrl);
    // Returning false keeps the dialog open after OK.
    return result.bAccepted;
}

void CDlgAioEntry::OnSpecifyId(wxCommandEvent&)
{
    RunSpecifyIdRule();
}

void CDlgAioEntry::OnUpdateTitle(wxCommandEvent&)
{
    UpdateTitle();
}
