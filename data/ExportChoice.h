// What the CSV export asks of the user: which book to write and where. The
// export code (CAdrInputOutput::Export) calls it through this interface, so
// that it needs no window header and its tests answer with a fake; the
// dialogs layer implements it with the CSV export choice dialog
// (CExportChoiceByDialog).
#pragma once

#include <wx/string.h>

// The book to export. The numbers are those the export code switches on; any
// other number is an unknown source, which the export refuses.
enum ExportSource : int
{
    EXPORT_SOURCE_PCFAX = 0, // the PC-fax speed dials
    EXPORT_SOURCE_FAX = 1,   // the device's fax speed dials
    EXPORT_SOURCE_EMAIL = 2, // the device's e-mail addresses
};

struct ExportChoice
{
    int nSource = EXPORT_SOURCE_PCFAX;
    wxString strPath; // the CSV file, never empty after a confirmed choice
};

class IExportChoice
{
public:
    virtual ~IExportChoice() = default;

    // Asks for the book and the file. Without `bDeviceBooks` (offline) only
    // the PC-fax book can be chosen. True when the user confirmed: `choice`
    // then holds the answer; false when the user cancelled, `choice` untouched.
    // A file that exists has been confirmed for overwriting, and the path
    // never names a folder.
    virtual bool ChooseExport(bool bDeviceBooks, ExportChoice& choice) = 0;
};
