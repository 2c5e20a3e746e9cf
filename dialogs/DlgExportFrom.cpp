#include "dialogs/DlgExportFrom.h"

#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrFileDialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

CDlgExportFrom::CDlgExportFrom(wxWindow* pParent, bool bDeviceBooks)
    : CVlrDialog(pParent, IDD_EXPORT_FROM), m_bDeviceBooks(bDeviceBooks)
{
    if (!IsLoaded())
        return;
    Bind(wxEVT_TEXT, &CDlgExportFrom::OnEnChangePath, this, IDC_EXPORT_PATH);
    Bind(wxEVT_BUTTON, &CDlgExportFrom::OnBnClickedBrowse, this, IDC_EXPORT_BROWSE);
}

void CDlgExportFrom::OnInitControls()
{
    if (wxWindow* pHeading = GetCtrl(IDC_EXPORT_HEADING))
        pHeading->SetFont(GetFont().Bold());

    if (m_bDeviceBooks)
    {
        SetCtrlChecked(IDC_EXPORT_FAX, true);
    }
    else
    {
        SetCtrlChecked(IDC_EXPORT_PCFAX, true);
        EnableCtrl(IDC_EXPORT_FAX, false);
        EnableCtrl(IDC_EXPORT_EMAIL, false);
        // The dialog is shown before it starts, so the focus may already
        // sit on the first choice; disabled, that takes no key at all.
        if (wxWindow* pFirstEnabled = GetCtrl(IDC_EXPORT_PCFAX))
            pFirstEnabled->SetFocus();
    }
    EnableCtrl(IDC_OK, !GetCtrlText(IDC_EXPORT_PATH).empty());
}

void CDlgExportFrom::OnEnChangePath(wxCommandEvent&)
{
    EnableCtrl(IDC_OK, !GetCtrlText(IDC_EXPORT_PATH).empty());
}

void CDlgExportFrom::OnBnClickedBrowse(wxCommandEvent&)
{
    VlrFileRequest request;
    request.pParent = this;
    request.strFilter = VlrFileDialogFilter(VlrLoadString(IDS_CSV_FILTER));
    // The dialog itself does not ask about replacing: it would ask about the
    // name as chosen, which is not the file written once ".csv" is added.
    // OK asks once, about the file that will be written, as for a typed name.
    request.nStyle = wxFD_SAVE;
    wxString path;
    if (VlrFileDialog(request, path) != wxID_OK)
        return;

    const wxString extension = VlrLoadString(IDS_CSV_EXTENSION);
    if (!wxFileName(path).HasExt() && !extension.empty())
        path += '.' + extension;
    SetCtrlText(IDC_EXPORT_PATH, path);
}

bool CDlgExportFrom::TransferDataFromWindow()
{
    const wxString path = GetCtrlText(IDC_EXPORT_PATH);
    if (path.empty())
        return false;

    // Writing over a folder cannot work, and an existing file, typed or
    // browsed for, is replaced only when the user says so.
    if (wxFileName::DirExists(path))
    {
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_PATH_IS_FOLDER), {path}), wxOK,
                          IDS_PATH_IS_FOLDER);
        SelectField(IDC_EXPORT_PATH);
        return false;
    }
    if (wxFileName::FileExists(path))
    {
        int answer = VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_REPLACE_FILE), {path}), wxYES_NO,
                                       IDS_REPLACE_FILE);
        if (answer != wxID_YES)
        {
            SelectField(IDC_EXPORT_PATH);
            return false;
        }
    }

    m_strPath = path;
    if (IsCtrlChecked(IDC_EXPORT_EMAIL))
        m_nSource = EXPORT_SOURCE_EMAIL;
    else if (IsCtrlChecked(IDC_EXPORT_FAX))
        m_nSource = EXPORT_SOURCE_FAX;
    else
        m_nSource = EXPORT_SOURCE_PCFAX;
    return true;
}
