/*
 * Gives the backup extension from the string table, with "vrb" when the string is missing or
 * empty, and adds it to a chosen backup name that has a name part but no extension.
 */
#include "data/FileChooser.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/filename.h>

wxString BackupFileExtension()
{
    wxString ext;
    if (!VlrLoadString(IDS_BACKUP_EXTENSION, ext) || ext.empty())
        ext = "vrb";
    return ext;
}

wxString BackupFilePath(const wxString& chosen)
{
    wxFileName name(chosen);
    if (name.GetName().empty() || !name.GetExt().empty())
        return chosen;
    name.SetExt(BackupFileExtension());
    return name.GetFullPath();
}
