/*
 * Finds the help project and the page that a context ID opens. VlrHelpFilePath takes the path set
 * through VlrSetHelpFilePath if there is one, else it looks in the language bundle's help folder,
 * then in the English bundle's. VlrHelpPageFor reads that project, VlrParseHelpMap joins its [MAP]
 * numbers to its [ALIAS] pages, and the page path is resolved against the project's folder and
 * returned only when the file exists.
 */
#include "res/gui/VlrHelp.h"

#include "res/gui/VlrResourceState.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace
{
// While this is not empty, the bundle search is skipped, so a missing override file gives an empty
// path rather than a fallback.
wxString g_strHelpOverride;

const char kProjectName[] = "velloran.hhp";

// Builds <bundleDir>/help/velloran.hhp; an empty answer lets VlrHelpFilePath try the next folder.
wxString ProjectIn(const wxString& bundleDir)
{
    if (bundleDir.empty())
        return wxString();
    wxFileName project(bundleDir, kProjectName);
    project.AppendDir("help");
    return project.FileExists() ? project.GetFullPath() : wxString();
}

bool ParseNumber(const wxString& text, int& value)
{
    long number = 0;
    // "0x1A" reads as hex 26 and "26" as decimal 26; a negative number or one above the int range
    // is rejected.
    bool ok = text.StartsWith("0x") || text.StartsWith("0X") ? text.Mid(2).ToLong(&number, 16)
                                                             : text.ToLong(&number, 10);
    if (!ok || number < 0 || number > 0x7FFFFFFF)
        return false;
    value = static_cast<int>(number);
    return true;
}
} // namespace

wxString VlrHelpFilePath()
{
    if (!g_strHelpOverride.empty())
        return wxFileName::FileExists(g_strHelpOverride) ? g_strHelpOverride : wxString();
    wxString path = ProjectIn(VlrBundleDir());
    if (path.empty())
        path = ProjectIn(VlrEnglishBundleDir());
    return path;
}

void VlrSetHelpFilePath(const wxString& path)
{
    g_strHelpOverride = path;
}

std::map<int, wxString> VlrParseHelpMap(const wxString& projectText)
{
    std::map<wxString, int> numbers;
    std::map<wxString, wxString> aliases;
    wxString section;
    // wxTOKEN_STRTOK drops empty tokens, so CRLF endings make no blank lines.
    wxStringTokenizer lines(projectText, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
    {
        wxString line = lines.GetNextToken().Trim(true).Trim(false);
        if (line.empty() || line.StartsWith(";"))
            continue;
        if (line.StartsWith("["))
        {
            // Section names are compared in upper case, so "[map]" matches; a section lasts until
            // the next bracketed line.
            section = line.Upper();
            continue;
        }
        if (section == "[MAP]")
        {
            wxStringTokenizer words(line, " \t", wxTOKEN_STRTOK);
            // Exactly three words, as in "#define IDH_X 0x10"; a line with more or fewer words is
            // skipped.
            if (words.CountTokens() != 3 || words.GetNextToken() != "#define")
                continue;
            wxString name = words.GetNextToken();
            int number = 0;
            if (ParseNumber(words.GetNextToken(), number))
                numbers[name] = number;
        }
        else if (section == "[ALIAS]")
        {
            // "IDH_X = page.htm" gives the name "IDH_X" and the page "page.htm", with the spaces
            // around '=' trimmed.
            wxString name = line.BeforeFirst('=').Trim(true);
            wxString page = line.AfterFirst('=').Trim(false);
            if (!name.empty() && !page.empty())
                aliases[name] = page;
        }
    }

    std::map<int, wxString> pages;
    // Only names found in both sections give an entry; when two names share a number, the one that
    // sorts last wins.
    for (const auto& [name, number] : numbers)
    {
        auto alias = aliases.find(name);
        if (alias != aliases.end())
            pages[number] = alias->second;
    }
    return pages;
}

wxString VlrHelpPageFor(const wxString& projectPath, int contextId)
{
    wxFFile file(projectPath, "rb");
    wxString text;
    if (!file.IsOpened())
        return wxString();
    // Projects are usually plain ASCII; one saved in a legacy code page still
    // has ASCII names and sections, which Latin-1 reads unchanged.
    if (!file.ReadAll(&text, wxConvUTF8) || text.empty())
    {
        // A failed or empty UTF-8 read moves the position, so the Latin-1 attempt starts again
        // from the first byte.
        file.Seek(0);
        if (!file.ReadAll(&text, wxConvISO8859_1))
            return wxString();
    }
    const auto pages = VlrParseHelpMap(text);
    auto it = pages.find(contextId);
    if (it == pages.end())
        return wxString();
    wxFileName page(it->second, wxPATH_NATIVE);
    // A relative alias page is taken from the project's folder, not from the working directory.
    page.MakeAbsolute(wxFileName(projectPath).GetPath());
    return page.FileExists() ? page.GetFullPath() : wxString();
}
