#include "app/core/LanguageBundle.h"

#include <wx/filename.h>

#include <fstream>
#include <iterator>

namespace
{
// Paths the program takes apart or builds are limited, as they always were.
constexpr size_t kMaxPath = 260;
// A string table is a few hundred lines; a file far larger is not one.
constexpr std::streamoff kMaxTableBytes = 8 * 1024 * 1024;
} // namespace

wxString VlrLanguageBundlePath(const wxString& programPath, const wxString& code)
{
    if (programPath.length() + 1 > kMaxPath)
        return wxString();
    wxFileName program(programPath);
    if (program.GetPath().empty())
        return wxString();
    wxFileName bundle(program.GetPath(), wxString());
    bundle.AppendDir("VelloranRes_" + code);
    wxString path = bundle.GetPath();
    if (path.length() + 1 >= kMaxPath)
        return wxString();
    return path;
}

bool VlrReadBundleStrings(const wxString& bundleDir, StringMap& out)
{
    if (bundleDir.empty())
        return false;
    const wxString file = wxFileName(bundleDir, "strings.str").GetFullPath();
    std::ifstream in(file.fn_str(), std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxTableBytes)
        return false;
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size))
        return false;
    StringMap strings;
    if (!VlrParseStringTable(text, strings) || strings.empty())
        return false;
    out = std::move(strings);
    return true;
}
