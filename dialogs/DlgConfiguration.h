// Environmental Settings: how new device entries get their IDs and how the
// search bar filters the list.
#pragma once

#include "dialogs/EnvironmentalSettings.h"
#include "res/gui/VlrDialog.h"

class CDlgConfiguration : public CVlrDialog
{
public:
    explicit CDlgConfiguration(wxWindow* pParent = nullptr);

    // Filled by the caller before the dialog runs and read after OK.
    int nDeviceUse = 1;
    int nIdAssign = 1;
    int nConTypeSave = 1;
    int nSearchMode = 1;

    bool TransferDataFromWindow() override;

protected:
    void OnInitControls() override;
};

// The Environmental Settings command of the document (File menu): runs the
// dialog over `pParent` and stores the result. Returns true on OK.
bool RunEnvironmentalSettings(wxWindow* pParent, CUserInfo& settings);
