// The base of every dialog that runs one of the program's templates.
#pragma once

#include "res/gui/DlgIds.h"

#include <wx/dialog.h>

#include <map>

class wxClipboardTextEvent;

// The window ID of template control `nCtrlId`: OK and Cancel carry wx's stock
// IDs, every other control its own number (see DlgIds.h).
constexpr wxWindowID VlrWindowId(int nCtrlId)
{
    return nCtrlId == IDC_OK ? wxID_OK : nCtrlId == IDC_CANCEL ? wxID_CANCEL : nCtrlId;
}

// A modal dialog built from its XRC template:
// - the constructor loads the template named in kVlrDialogTemplates
//   (templates give their client size and positions in dialog units);
// - controls are found by their template IDs (GetCtrl);
// - the template's help button opens the dialog's help context, and F1
//   presses that button;
// - OK and Cancel show the template's labels and mnemonics (not GTK's stock
//   ones), and a paste into an edit with a template limit is cut to the
//   edit's free room;
// - OnInitControls runs once when the dialog starts, before wx moves the data
//   into the controls with TransferDataToWindow; OK runs
//   TransferDataFromWindow, and a false result keeps the dialog open. An
//   accepted OK sets the return code even when the dialog is not running
//   modally, so tests and wx's testing hooks can drive it directly.
// A template that does not load leaves the dialog unusable: ShowModal then
// answers wxID_CANCEL at once, so a missing resource never leaves the caller
// waiting on an empty window.
class CVlrDialog : public wxDialog
{
public:
    CVlrDialog(wxWindow* pParent, int nTemplate);

    bool IsLoaded() const { return m_bLoaded; }
    int GetHelpContext() const { return m_nHelpContext; }

    // The control with template ID `nCtrlId`, or nullptr.
    wxWindow* GetCtrl(int nCtrlId) const;
    template <class T> T* GetCtrlAs(int nCtrlId) const
    {
        return dynamic_cast<T*>(GetCtrl(nCtrlId));
    }

    // Small helpers over GetCtrl; a missing control reads as empty or off.
    wxString GetCtrlText(int nCtrlId) const;
    void SetCtrlText(int nCtrlId, const wxString& strText);
    bool IsCtrlChecked(int nCtrlId) const;
    void SetCtrlChecked(int nCtrlId, bool bChecked);
    void EnableCtrl(int nCtrlId, bool bEnable = true);
    bool IsCtrlEnabled(int nCtrlId) const;

    // Marks a field that failed a check: selects its whole text, scrolls the
    // caret into view and gives it the keyboard focus.
    void SelectField(int nCtrlId);

    int ShowModal() override;

protected:
    virtual void OnInitControls() {}

private:
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnOkButton(wxCommandEvent& event);
    void OnHelpButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);

    int m_nHelpContext = 0;
    int m_nHelpButton = 0;
    bool m_bLoaded = false;
    bool m_bInitDone = false;
    std::map<wxWindowID, long> m_mapEditLimits; // the template's edit limits
};
