/*
 * Finds the help book named in the machine-wide settings, and turns a help topic into the full
 * path of a page beside that book.
 */
#include "dialogs/ConnectCaution.h"

#include "app/core/MachineConfig.h"
#include "data/Utf16.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/filename.h>

namespace
{
// The value room of the machine-wide read: 522 bytes of UTF-16 with its
// terminator.
constexpr size_t kMaxPathUnits = 260;
} // namespace

wxString GetHelpPathFromRegistry()
{
    wxString value;
    // The length is counted in UTF-16 units, so a value of more than 260 units gives an empty
    // result, as does a failed read.
    if (!VlrReadMachineValue(VlrLoadString(IDS_HELP_PATH_KEY), VlrLoadString(IDS_HELP_PATH_VALUE),
                             value) ||
        Utf16Length(value) > kMaxPathUnits)
        return wxString();
    return value;
}

wxString ConnectCautionHelpPage(const wxString& bookPath, const wxString& topic)
{
    if (bookPath.empty() || !wxFileName::FileExists(bookPath))
        return wxString();
    wxString page = topic;
    // For example, topic "::/caution/page.html" with book "/opt/help/book" gives
    // "/opt/help/caution/page.html" if that file exists. wxPATH_UNIX splits the topic on forward
    // slashes.
    if (page.StartsWith("::"))
        page.Remove(0, 2);
    while (page.StartsWith("/") || page.StartsWith("\\"))
        page.Remove(0, 1);
    if (page.empty())
        return wxString();
    wxFileName file(page, wxPATH_UNIX);
    file.MakeAbsolute(wxFileName(bookPath).GetPath());
    return file.FileExists() ? file.GetFullPath() : wxString();
}
