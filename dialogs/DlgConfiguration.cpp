/*
 * Maps two integer settings onto two pairs of radio buttons and back. RunEnvironmentalSettings
 * passes the dialog to EditEnvironmentalSettings as a callback that presets the dialog from the
 * choice and copies only ID assignment and search mode back on OK.
 */
#include "dialogs/DlgConfiguration.h"

CDlgConfiguration::CDlgConfiguration(wxWindow* pParent) : CVlrDialog(pParent, IDD_CONFIGURATION) {}

void CDlgConfiguration::OnInitControls()
{
    // Any rule but "smallest" shows as "largest", and is stored as such on OK.
    SetCtrlChecked(nIdAssign == 1 ? IDC_ID_ASSIGN_SMALLEST : IDC_ID_ASSIGN_LARGEST, true);
    // Any nonzero mode shows as real-time, and OK then stores it as 1.
    SetCtrlChecked(nSearchMode != 0 ? IDC_SEARCH_REALTIME : IDC_SEARCH_ON_ENTER, true);
}

bool CDlgConfiguration::TransferDataFromWindow()
{
    // Only two values come back: 1 for smallest, 2 for any other state.
    nIdAssign = IsCtrlChecked(IDC_ID_ASSIGN_SMALLEST) ? 1 : 2;
    nSearchMode = IsCtrlChecked(IDC_SEARCH_REALTIME) ? 1 : 0;
    return CVlrDialog::TransferDataFromWindow();
}

bool RunEnvironmentalSettings(wxWindow* pParent, CUserInfo& settings)
{
    return EditEnvironmentalSettings(settings,
                                     [pParent](EnvironmentalChoice& choice)
                                     {
                                         CDlgConfiguration dlg(pParent);
                                         // All four fields are preset, but only nIdAssign and
                                         // nSearchMode are copied back below, so the other two
                                         // leave the callback as they came.
                                         dlg.nDeviceUse = choice.nDeviceUse;
                                         dlg.nIdAssign = choice.nIdAssign;
                                         dlg.nConTypeSave = choice.nConTypeSave;
                                         dlg.nSearchMode = choice.nSearchMode;
                                         // Cancel returns false before anything is copied, so
                                         // `choice` is left unchanged.
                                         if (dlg.ShowModal() != wxID_OK)
                                             return false;
                                         choice.nIdAssign = dlg.nIdAssign;
                                         choice.nSearchMode = dlg.nSearchMode;
                                         return true;
                                     });
}
