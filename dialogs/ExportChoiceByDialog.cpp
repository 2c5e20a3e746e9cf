/*
 * Opens the CSV export choice dialog modally over the given parent, else over the application's
 * top window, and on OK copies the dialog's source and path into the choice.
 */
#include "dialogs/ExportChoiceByDialog.h"

#include "dialogs/DlgExportFrom.h"

#include <wx/app.h>

bool CExportChoiceByDialog::ChooseExport(bool bDeviceBooks, ExportChoice& choice)
{
    wxWindow* pParent = m_pParent ? m_pParent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    CDlgExportFrom dlg(pParent, bDeviceBooks);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    choice.nSource = dlg.GetSource();
    choice.strPath = dlg.GetFilePath();
    return true;
}
