// The program's dialogs behind the document's hooks.
#include "ProgramHooks.h"

#include "DlgConfiguration.h"
#include "DlgConnectCaution.h"
#include "DlgConnectionType.h"
#include "DlgDisplayItemConfig.h"
#include "DocServices.h"
#include "EntryDialogsByDialog.h"
#include "ExportChoiceByDialog.h"
#include "FileChooserByDialog.h"
#include "IPAddressDialog.h"

#include <wx/app.h>

namespace
{
// The dialogs' parent: the application's top window, or none while there is no application or top
// window.
wxWindow* TopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Fills every hook with the program's dialogs; the connection hook reads back the dialog's values
// without showing it.
CDocServices DialogServices()
{
    CDocServices services;
    services.selectConnection = [](_CONNECTINFO& info, CUserInfo*)
    {
        CDlgConnectionType::Values values;
        values.nType = info.nType;
        values.strIPAddress = info.strDeviceURI;
        values.bSave = info.bSaveType != 0;
        // ReadBackWithoutShowing gives the values as the dialog would hold them, and all three are
        // copied back into the record.
        values = CDlgConnectionType::ReadBackWithoutShowing(values);
        info.nType = values.nType;
        info.strDeviceURI = values.strIPAddress;
        info.bSaveType = values.bSave;
    };
    services.askConnectCaution = []
    {
        CDlgConnectCaution dlg(TopWindow());
        return dlg.ShowModal() == wxID_OK && dlg.m_bDontShowAgain;
    };
    services.exportChoice = std::make_shared<CExportChoiceByDialog>();
    services.fileChooser = std::make_shared<CFileChooserByDialog>();
    services.editEnvironmentalSettings = [](CUserInfo& settings)
    { return RunEnvironmentalSettings(TopWindow(), settings); };
    services.customizeView = [](CColumnOrder& order, const CColumnArray& columns)
    {
        CDlgDisplayItemConfig dlg(&order, &columns, TopWindow());
        return dlg.ShowModal() == wxID_OK;
    };
    return services;
}
} // namespace

// Replaces the document hooks and the entry dialogs; the hooks returned by VlrSetDocServices are
// discarded. A second call installs a fresh hook set while the entry dialogs object stays the same
// one.
void VlrInstallProgramHooks()
{
    VlrSetDocServices(DialogServices());
    // Static: a single object for the whole run, whose address the entry dialog hook keeps.
    static CEntryDialogsByDialog entryDialogs;
    VlrSetEntryDialogs(&entryDialogs);
    // The connection type dialog's network choice opens the device search.
    CDlgConnectionType::SetIpAddressChooser([](wxWindow* pParent, CUserInfo*, wxString& address)
                                            { return VlrRunIPAddressDialog(pParent, address); });
}
