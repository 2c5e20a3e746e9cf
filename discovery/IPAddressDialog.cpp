/*
 * Runs CIPAddrDlg modally and writes the address back only on OK.
 */
#include "discovery/IPAddressDialog.h"

#include "discovery/IPAddrDlg.h"

bool VlrRunIPAddressDialog(wxWindow* pParent, wxString& strAddress)
{
    CIPAddrDlg dlg(pParent);
    dlg.SetIPAddress(strAddress);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    strAddress = dlg.GetIPAddress();
    return true;
}
