// Where a backup goes and where a restore comes from. The exchange code asks
// through this interface, so that it needs no window header and its tests
// answer with a fake; the document layer implements it with file dialogs
// (filter string IDS_BACKUP_FILTER; a save dialog that asks before overwriting, an open
// dialog that accepts only an existing file).
#pragma once

#include <wx/string.h>

class IAdrFileChooser
{
public:
    virtual ~IAdrFileChooser() = default;

    // True with the chosen file in `path`; false when the user cancelled,
    // `path` untouched. A backup path has been through BackupFilePath, and
    // the question before overwriting was about that final name: a name
    // given without extension must not silently replace an existing
    // backup of the same name with the extension.
    virtual bool ChooseBackupPath(wxString& path) = 0;
    virtual bool ChooseRestorePath(wxString& path) = 0;
};

// The backup file's default extension, string IDS_BACKUP_EXTENSION ("vrb").
wxString BackupFileExtension();
// A chosen file name without an extension gets the backup extension; any
// other name stays as chosen.
wxString BackupFilePath(const wxString& chosen);
