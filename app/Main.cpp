// The program's entry: the document's dialog hooks are installed before the
// application starts, since the document's creation already needs them.
#include "DlgConfiguration.h"
#include "DlgConnectCaution.h"
#include "DlgConnectionType.h"
#include "DlgDisplayItemConfig.h"
#include "DocServices.h"
#include "EntryDialogsByDialog.h"
#include "ExportChoiceByDialog.h"
#include "FileChooserByDialog.h"
#include "IPAddressDialog.h"
#include "VelloranApp.h"

// Sets up the application object's creation without a main of its own, so main below can install
// the hooks first.
wxIMPLEMENT_APP_NO_MAIN(CVelloranApp);

namespace
{
// Null before the application exists or has a top window; dialogs then open without a parent.
wxWindow* TopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The connection hook copies the record into the dialog's values and back, so anything the dialog
// leaves alone returns unchanged; the settings pointer goes unused.
CDocServices DialogServices()
{
    CDocServices services;
    services.selectConnection = [](_CONNECTINFO& info, CUserInfo*)
    {
        CDlgConnectionType::Values values;
        values.nType = info.nType;
        values.strIPAddress = info.strDeviceURI;
        values.bSave = info.bSaveType != 0;
        values = CDlgConnectionType::ReadBackWithoutShowing(values);
        info.nType = values.nType;
        info.strDeviceURI = values.strIPAddress;
        info.bSaveType = values.bSave;
    };
    services.askConnectCaution = []
    {
        CDlgConnectCaution dlg(TopWindow());
        // Closing other than through OK counts as not ticked, whatever the box shows.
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

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();
    VlrSetDocServices(DialogServices());
    // Static, so the pointer handed over stays valid until the program ends.
    static CEntryDialogsByDialog entryDialogs;
    VlrSetEntryDialogs(&entryDialogs);
    // The connection type dialog's network choice opens the device search.
    CDlgConnectionType::SetIpAddressChooser([](wxWindow* pParent, CUserInfo*, wxString& address)
                                            { return VlrRunIPAddressDialog(pParent, address); });
    // wxEntry builds the application, runs OnInit and the event loop, and returns the exit code.
    return wxEntry(argc, argv);
}
