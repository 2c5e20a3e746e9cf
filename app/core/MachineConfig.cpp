/*
 * Reads single machine-wide values from a read-only settings file by mapping a backslash key at or
 * below the program's machine key onto a group of that file. GroupOfKey turns the key into a group
 * path and rejects keys outside the root; VlrReadMachineValue then locates the file, opens it and
 * reads the value unexpanded.
 */
#include "app/core/MachineConfig.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <cstdlib>

namespace
{

// The settings group of machine-wide key `key`; false for a key outside ours.
bool GroupOfKey(const wxString& key, wxString& group)
{
    wxString rest;
    const wxString folded = key.Lower();
    const wxString root = wxString(VLR_MACHINE_KEY).Lower();
    // Compared case-folded, but the rest is cut from the original key, so groups keep its case:
    // "software\tavorin\velloran\Help" gives group "/Help/", the root itself "/".
    if (folded == root)
        rest.clear();
    else if (folded.StartsWith(root + "\\"))
        rest = key.Mid(root.length() + 1);
    else
        return false;

    group = "/";
    // wxTOKEN_STRTOK drops empty parts, so doubled or trailing backslashes add no empty group.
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
} // namespace

wxString VlrSystemConfigPath()
{
    const char* over = std::getenv("VELLORAN_SYSTEM_CONFIG");
    if (over && *over)
        return wxString::FromUTF8(over);
    return "/etc/tavorin/velloran.conf";
}

bool VlrReadMachineValue(const wxString& key, const wxString& name, wxString& value)
{
    wxString group;
    if (name.empty() || name.Contains("/") || !GroupOfKey(key, group))
        return false;
    // Silences wx's log while a missing or malformed file is opened and parsed.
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
