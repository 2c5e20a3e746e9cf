// The program's dialogs behind the document's hooks.
#include "app/shell/ProgramHooks.h"

#include "dialogs/DlgConfiguration.h"
#include "dialogs/DlgConnectCaution.h"
#include "dialogs/DlgConnectionType.h"
#include "dialogs/DlgDisplayItemConfig.h"
#include "app/doc/DocServices.h"
#include "app/shell/EntryDialogsByDialog.h"
#include "dialogs/ExportChoiceByDialog.h"
#include "dialogs/FileChooserByDialog.h"
#include "discovery/IPAddressDialog.h"

#include <wx/app.h>

namespace
{
wxWindow* TopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Builds a fresh set of closures on each call; the export and file choosers are the only objects
// held here, shared through shared_ptr.
CDocServices DialogServices()
{
    CDocServices services;
    services.selectConnection = [](_CONNECTINFO& info, CUserInfo*)
    {
        CDlgConnectionType::Values values;
        values.nType = info.nType;
        values.strIPAddress = info.strDeviceURI;
        values.bSave = info.bSaveType != 0;
        // The connection values come back from the dialog without it being shown, and are then
        // copied into info field by field.
        values = CDlgConnectionType::ReadBackWithoutShowing(values);
        info.nType = values.nType;
        info.strDeviceURI = values.strIPAddress;
        info.bSaveType = values.bSave;
    };
    // TopWindow is looked up when the hook runs, not when it is built, so each dialog sits over
    // whatever window is on top at that moment.
    services.askConnectCaution = [] { return AskConnectCaution(TopWindow()); };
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

void VlrInstallProgramHooks()
{
    VlrSetDocServices(DialogServices());
    // Static, so the pointer handed to VlrSetEntryDialogs stays valid for the whole run.
    static CEntryDialogsByDialog entryDialogs;
    VlrSetEntryDialogs(&entryDialogs);
    // The connection type dialog's network choice opens the device search.
    CDlgConnectionType::SetIpAddressChooser([](wxWindow* pParent, CUserInfo*, wxString& address)
                                            { return VlrRunIPAddressDialog(pParent, address); });
}
