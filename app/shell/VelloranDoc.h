// The program's single document: the address book with its history, the
// device exchange and the connection settings (CDocCore), created by the
// document template. Creating it runs the document's side of start-up; when
// that ends the program, the creation fails before any window exists.
#pragma once

#include "app/doc/DocCore.h"

#include <wx/docview.h>

class CVelloranDoc : public wxDocument, public CDocCore
{
public:
    CVelloranDoc();
    ~CVelloranDoc() override;

    // Fails when the start-up ended the program.
    bool OnCreate(const wxString& path, long flags) override;
    // The document never reads a file: a file named on the command line is
    // accepted and ignored.
    bool OnOpenDocument(const wxString& path) override;

private:
    // Every command of the document's command table with its update handler
    // (VelloranDocCommands.cpp).
    void BindDocCommands();

    bool m_bStarted = false; // false: the start-up ends the program

    wxDECLARE_DYNAMIC_CLASS(CVelloranDoc);
};
