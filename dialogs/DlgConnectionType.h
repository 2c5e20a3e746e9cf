// The connection type dialog: USB, network (with the device's IP address) or
// offline, and whether to remember the choice.
#pragma once

#include "app/core/ConnectType.h"
#include "res/gui/VlrDialog.h"

#include <functional>

class CUserInfo;

// Asks for the device's network address (the IP address dialog) over
// `pParent`, with the device search criteria in `pSettings`. `strAddress`
// comes in preset and goes back as chosen; false when the user cancelled.
using IpAddressChooser =
    std::function<bool(wxWindow* pParent, CUserInfo* pSettings, wxString& strAddress)>;

class CDlgConnectionType : public CVlrDialog
{
public:
    // `pSettings` is handed on unchanged to the IP address dialog.
    explicit CDlgConnectionType(wxWindow* pParent = nullptr, CUserInfo* pSettings = nullptr);

    // Preset by the caller, read after OK. A type outside USB, network and
    // offline shows no choice; OK then hands back the one the user made.
    int nType = CONNECT_USB;
    bool bSave = false;

    void SetIPAddress(const wxString& strAddress) { strIPAddress = strAddress; }
    wxString GetIPAddress() const { return strIPAddress; }

    // The IP address dialog of the program; the one it replaces is returned.
    // Without one, the network choice keeps the preset address and closes
    // the dialog, as when the IP address dialog cannot run.
    static IpAddressChooser SetIpAddressChooser(IpAddressChooser chooser);

    // The connection settings held by the dialog object.
    struct Values
    {
        int nType = CONNECT_USB;
        wxString strIPAddress;
        bool bSave = false;
    };
    // The start-up road: the dialog object is preset with `preset` and read
    // back without being shown. The one change is that no type given
    // (CONNECT_NONE) becomes USB. Needs no window and no display.
    static Values ReadBackWithoutShowing(const Values& preset);

    bool TransferDataToWindow() override;
    // OK: the network choice first asks for the address; a cancelled
    // address keeps this dialog open.
    bool TransferDataFromWindow() override;

private:
    wxString strIPAddress;
    CUserInfo* pSettings;
};
