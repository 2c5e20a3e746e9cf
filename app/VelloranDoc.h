// The program's single document. For now it only stands where the document
// of the address book goes; it reads no file.
#pragma once

#include <wx/docview.h>

class CVelloranDoc : public wxDocument
{
public:
    // The document never reads a file: a file named on the command line is
    // accepted and ignored.
    bool OnOpenDocument(const wxString& path) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CVelloranDoc);
};
