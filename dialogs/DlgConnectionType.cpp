/*
 * Shows the connection type as radio buttons whose index in kTypeButtons is the type constant. A
 * network choice asks for the address through one chooser function held for the whole program,
 * which SetIpAddressChooser replaces.
 */
#include "dialogs/DlgConnectionType.h"

#include <iterator>
#include <utility>

namespace
{
// Empty until set; then the network choice skips the address step.
IpAddressChooser g_ipAddressChooser;

// The radio buttons in template order: their index is the connection type.
constexpr int kTypeButtons[] = {IDC_CONNECT_USB, IDC_CONNECT_NET, IDC_CONNECT_OFFLINE};
// The button order above relies on these values.
static_assert(CONNECT_USB == 0 && CONNECT_NET == 1 && CONNECT_OFFLINE == 2);
} // namespace

CDlgConnectionType::CDlgConnectionType(wxWindow* pParent, CUserInfo* pSettings)
    : CVlrDialog(pParent, IDD_CONNECTION_TYPE), pSettings(pSettings)
{
}

IpAddressChooser CDlgConnectionType::SetIpAddressChooser(IpAddressChooser chooser)
{
    // After the swap the global holds the new chooser and `chooser` the old one, which is
    // returned.
    std::swap(g_ipAddressChooser, chooser);
    return chooser;
}

CDlgConnectionType::Values CDlgConnectionType::ReadBackWithoutShowing(const Values& preset)
{
    Values values = preset;
    if (values.nType == CONNECT_NONE)
        values.nType = CONNECT_USB;
    return values;
}

bool CDlgConnectionType::TransferDataToWindow()
{
    // A type outside 0 to 2 checks no button.
    for (int i = 0; i < int(std::size(kTypeButtons)); ++i)
        SetCtrlChecked(kTypeButtons[i], i == nType);
    SetCtrlChecked(IDC_CONNECT_SAVE, bSave);
    return CVlrDialog::TransferDataToWindow();
}

bool CDlgConnectionType::TransferDataFromWindow()
{
    // With no button checked the type becomes CONNECT_NONE; with several, the last checked one
    // wins.
    int nChosen = CONNECT_NONE;
    for (int i = 0; i < int(std::size(kTypeButtons)); ++i)
        if (IsCtrlChecked(kTypeButtons[i]))
            nChosen = i;
    nType = nChosen;
    bSave = IsCtrlChecked(IDC_CONNECT_SAVE);

    if (nType == CONNECT_NET && g_ipAddressChooser)
    {
        // The chooser works on a copy, so a cancel leaves strIPAddress as it was, and returning
        // false keeps this dialog open.
        wxString strAddress = strIPAddress;
        if (!g_ipAddressChooser(this, pSettings, strAddress))
            return false;
        strIPAddress = strAddress;
    }
    return CVlrDialog::TransferDataFromWindow();
}
