// The window side that the device entry dialogs share: the "Specify an
// Address Number" box over the ID edit, the caption that follows the ID and
// name edits as the user types, and OK, which reads the fields, lets the
// dialog's rules decide and marks the failing field. The rules themselves
// live in window-free form classes.
#pragma once

#include "dialogs/AioEntryRules.h"
#include "res/gui/VlrDialog.h"

class CDlgAioEntry : public CVlrDialog
{
public:
    CDlgAioEntry(wxWindow* pParent, int nTemplate);

    // Runs the caption rule as a change of the ID or name edit does.
    void UpdateTitle();

protected:
    // Controls to form, form to controls. Showing raises no change notice.
    virtual void ReadFields() = 0;
    virtual void ShowFields() = 0;
    virtual bool BuildCaption(wxString& caption) const = 0;
    // Sets the form's box state and lets the form restore the default ID.
    virtual void ApplySpecifyId(bool bSpecify) = 0;
    virtual CEntryOkResult CheckOk() = 0;

    // Puts the text into an edit without a change notice. The text is cut to
    // the edit's limit first: GTK empties an edit given more than its limit.
    void ShowText(int nCtrlId, const wxString& strText, int nLimit = 0);

    // The box rule: cleared puts the default ID back and disables the edit.
    void RunSpecifyIdRule();
    void SetBigIcon(int nIcon);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void OnSpecifyId(wxCommandEvent& event);
    void OnUpdateTitle(wxCommandEvent& event);
};
