#include "dialogs/FileChooserByDialog.h"

#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrFileDialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

wxWindow* CFileChooserByDialog::Parent() const
{
    return m_pParent ? m_pParent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

bool CFileChooserByDialog::ChooseBackupPath(wxString& path)
{
    VlrFileRequest request;
    request.pParent = Parent();
    request.strFilter = VlrFileDialogFilter(VlrLoadString(IDS_BACKUP_FILTER));
    // The dialog itself does not ask about replacing: it would ask about the
    // name as typed, which is not the file written once ".vrb" is added, and
    // a second question here would follow. The one question is asked below,
    // about the file that will be written.
    request.nStyle = wxFD_SAVE;
    wxString chosen;
    if (VlrFileDialog(request, chosen) != wxID_OK)
        return false;
    const wxString final = BackupFilePath(chosen);
    if (wxFileName::Exists(final))
    {
        wxString text = VlrFormat(VlrLoadString(IDS_REPLACE_FILE), {final});
        if (VlrMessageBoxText(text, wxYES_NO, IDS_REPLACE_FILE) != wxID_YES)
            return false;
    }
    path = final;
    return true;
}

bool CFileChooserByDialog::ChooseRestorePath(wxString& path)
{
    VlrFileRequest request;
    request.pParent = Parent();
    request.strFilter = VlrFileDialogFilter(VlrLoadString(IDS_BACKUP_FILTER));
    request.nStyle = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxString chosen;
    if (VlrFileDialog(request, chosen) != wxID_OK)
        return false;
    path = chosen;
    return true;
}
