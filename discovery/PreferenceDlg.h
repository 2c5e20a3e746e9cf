// "Search Criteria": where and how long the device search looks, and the
// SNMP community it asks with. OK stores all three settings, or none.
#pragma once

#include "discovery/IpAddrEdit.h"
#include "res/gui/VlrDialog.h"

class wxSpinButton;
class wxSpinEvent;

class CPreferenceDlg : public CVlrDialog
{
public:
    explicit CPreferenceDlg(wxWindow* pParent);

protected:
    void OnInitControls() override;
    bool TransferDataFromWindow() override;

private:
    void OnSpin(wxSpinEvent& event);
    void OnEnChangeSearchTime(wxCommandEvent& event);

    wxSpinButton* m_pSpin = nullptr;
    CIpAddrEdit m_subnetEdit;
};
