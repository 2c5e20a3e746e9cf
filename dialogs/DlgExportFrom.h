// The CSV export choice: which book to export and the CSV file to write.
#pragma once

#include "data/ExportChoice.h"
#include "res/gui/VlrDialog.h"

class CDlgExportFrom : public CVlrDialog
{
public:
    // Without `bDeviceBooks` only the PC-fax book can be chosen.
    CDlgExportFrom(wxWindow* pParent, bool bDeviceBooks);

    // Valid after wxID_OK: an ExportSource value and the file, as typed or
    // chosen (only Browse adds the default extension).
    int GetSource() const { return m_nSource; }
    wxString GetFilePath() const { return m_strPath; }

protected:
    void OnInitControls() override;
    bool TransferDataFromWindow() override;

private:
    void OnEnChangePath(wxCommandEvent& event);
    void OnBnClickedBrowse(wxCommandEvent& event);

    bool m_bDeviceBooks;
    int m_nSource = EXPORT_SOURCE_PCFAX;
    wxString m_strPath;
};
