#include "dialogs/ConnectCaution.h"

#include "app/core/UILanguage.h"
#include "data/Utf16.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

namespace
{

// The key that the top level of the system settings file stands for.
const wxString kMachineKey = "Software\\Tavorin\\Velloran";

// The value room of the machine-wide read: 522 bytes of UTF-16 with its
// terminator.
constexpr size_t kMaxPathUnits = 260;

// The settings group of machine-wide key `key`; false for a key outside ours.
bool GroupOfKey(const wxString& key, wxString& group)
{
    wxString rest;
    const wxString folded = key.Lower();
    const wxString root = kMachineKey.Lower();
    if (folded == root)
        rest.clear();
    else if (folded.StartsWith(root + "\\"))
        rest = key.Mid(root.length() + 1);
    else
        return false;

    group = "/";
    wxStringTokenizer parts(rest, "\\", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        // A settings path would climb or split on these; a key never does.
        if (part == "." || part == ".." || part.Contains("/"))
            return false;
        group += part + "/";
    }
    return true;
}

bool ReadMachineValue(const wxString& key, const wxString& name, wxString& value)
{
    wxString group;
    if (name.empty() || name.Contains("/") || !GroupOfKey(key, group))
        return false;
    wxLogNull quiet;
    const wxString path = VlrSystemConfigPath();
    if (!wxFileName::FileExists(path))
        return false;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    wxFileConfig config(in);
    config.SetExpandEnvVars(false);
    return config.Read(group + name, &value);
}
} // namespace

bool NoteDeviceNotReady(CUserInfo& settings, const _CONFIGDATA& config,
                        const std::function<bool()>& askDontShowAgain)
{
    if (config.nFlags & CONFIG_NO_CONNECT_CAUTION)
        return false;
    if (askDontShowAgain())
    {
        _CONFIGDATA saved = config;
        saved.nFlags |= CONFIG_NO_CONNECT_CAUTION;
        settings.SaveConfig(saved);
    }
    return true;
}

wxString GetHelpPathFromRegistry()
{
    wxString value;
    if (!ReadMachineValue(VlrLoadString(IDS_HELP_PATH_KEY), VlrLoadString(IDS_HELP_PATH_VALUE),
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
