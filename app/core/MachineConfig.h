// The machine-wide settings: one read-only file that stands for the
// program's machine-wide key and the keys below it.
#pragma once

#include <wx/string.h>

// The machine-wide key that the top level of the file stands for.
inline constexpr const char* VLR_MACHINE_KEY = "Software\\Tavorin\\Velloran";

// The system-wide settings file. The environment variable
// VELLORAN_SYSTEM_CONFIG, when set, names another file.
wxString VlrSystemConfigPath();

// Reads value `name` of machine-wide key `key` into `value`, as it stands in
// the file (no environment variables expanded). The key is compared without
// regard to case: VLR_MACHINE_KEY is the top level of the file, a key below
// it the group of the same path ("...\Velloran\Help" is [Help]); any other
// key, a key or name that would climb or split a settings path, and a
// missing or unreadable file read nothing. False when nothing was read.
bool VlrReadMachineValue(const wxString& key, const wxString& name, wxString& value);
