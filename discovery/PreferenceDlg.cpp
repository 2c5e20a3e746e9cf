/*
 * Search Criteria loads the time-out, community and subnet from CUserInfo, and on OK checks the
 * subnet and the time range before writing them. The spin button writes its value into the time
 * edit, while typing moves the spin only for values in range. So the edit can hold "0" or "75"
 * until OK rejects it and shows the stored value again.
 */
#include "discovery/PreferenceDlg.h"

#include "app/core/ProfileConfig.h"
#include "app/core/UserInfo.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"

#include <wx/spinbutt.h>

namespace
{

// Used by the spin range and by the OK check; the edit's 2-character limit fits 60.
constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 60;

// The field read as an unsigned number; an empty or unreadable field is 0.
unsigned long NumberOf(const wxString& strText)
{
    unsigned long nValue = 0;
    // "", "4x" or "-3" read as 0, which is below kMinSeconds, so OK rejects them.
    return strText.ToULong(&nValue) ? nValue : 0;
}
} // namespace

CPreferenceDlg::CPreferenceDlg(wxWindow* pParent) : CVlrDialog(pParent, IDD_PREFERENCE)
{
    if (!IsLoaded())
        return;
    m_pSpin = GetCtrlAs<wxSpinButton>(IDC_SEARCH_TIME_SPIN);
    m_subnetEdit.Attach(GetCtrlAs<wxTextCtrl>(IDC_SUBNET_EDIT));
    Bind(wxEVT_SPIN, &CPreferenceDlg::OnSpin, this, IDC_SEARCH_TIME_SPIN);
    Bind(wxEVT_TEXT, &CPreferenceDlg::OnEnChangeSearchTime, this, IDC_SEARCH_TIME_EDIT);
}

void CPreferenceDlg::OnInitControls()
{
    CUserInfo info;
    const wxString strCommunity = info.GetCommunityName();
    const wxString strSubnet = info.GetSubnet();
    const int nSeconds = info.GetDiscoveryTimeOut();

    if (auto* pCommunity = GetCtrlAs<wxTextCtrl>(IDC_COMMUNITY_EDIT))
    {
        pCommunity->SetMaxLength(255);
        pCommunity->ChangeValue(strCommunity);
    }
    if (m_pSpin)
    {
        m_pSpin->SetRange(kMinSeconds, kMaxSeconds);
        m_pSpin->SetValue(nSeconds);
    }
    if (auto* pTime = GetCtrlAs<wxTextCtrl>(IDC_SEARCH_TIME_EDIT))
    {
        pTime->SetMaxLength(2);
        // ChangeValue raises no text event, so OnEnChangeSearchTime does not run during setup.
        pTime->ChangeValue(wxString::Format("%u", static_cast<unsigned>(nSeconds)));
    }
    if (wxTextCtrl* pSubnet = m_subnetEdit.GetEdit())
        pSubnet->ChangeValue(strSubnet);
}

// The arrows step from what the field shows and write their value into it.
void CPreferenceDlg::OnSpin(wxSpinEvent& event)
{
    SetCtrlText(IDC_SEARCH_TIME_EDIT, wxString::Format("%d", event.GetPosition()));
}

void CPreferenceDlg::OnEnChangeSearchTime(wxCommandEvent&)
{
    const unsigned long nValue = NumberOf(GetCtrlText(IDC_SEARCH_TIME_EDIT));
    // The comparison skips a SetValue when the spin already shows the typed value.
    if (m_pSpin && nValue >= kMinSeconds && nValue <= kMaxSeconds &&
        m_pSpin->GetValue() != static_cast<int>(nValue))
        m_pSpin->SetValue(static_cast<int>(nValue));
}

bool CPreferenceDlg::TransferDataFromWindow()
{
    const wxString strSubnet = GetCtrlText(IDC_SUBNET_EDIT);
    // An empty subnet is accepted; the search then covers whatever is reachable.
    if (!strSubnet.empty() && !m_subnetEdit.IsValidAddress())
    {
        VlrMessageBox(IDS_INVALID_IPADDRESS, wxOK);
        SelectField(IDC_SUBNET_EDIT);
        return false;
    }

    CUserInfo info;
    const unsigned long nSeconds = NumberOf(GetCtrlText(IDC_SEARCH_TIME_EDIT));
    if (nSeconds < kMinSeconds || nSeconds > kMaxSeconds)
    {
        VlrMessageBox(IDS_SEARCH_TIME_RANGE, wxOK);
        // Example: with "75" typed and 4 stored, the edit shows 4 again and keeps focus.
        SetCtrlText(IDC_SEARCH_TIME_EDIT,
                    wxString::Format("%u", static_cast<unsigned>(info.GetDiscoveryTimeOut())));
        SelectField(IDC_SEARCH_TIME_EDIT);
        return false;
    }

    // The settings hold for this run even when their file cannot be
    // written: the dialog closes and says so.
    const bool bTimeWritten = info.SetDiscoveryTimeOut(static_cast<int>(nSeconds));
    // Each setter is called even when an earlier one failed.
    const bool bCommunityWritten = info.SetCommunityName(GetCtrlText(IDC_COMMUNITY_EDIT));
    const bool bSubnetWritten = info.SetSubnet(strSubnet);
    if (!bTimeWritten || !bCommunityWritten || !bSubnetWritten)
        VlrReportSettingsWriteFailed();
    // OK succeeds even after a write failure, which has already been reported.
    return true;
}
