// The user-interface language, chosen for the whole machine.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The system-wide settings file that holds the language value. The
// environment variable VELLORAN_SYSTEM_CONFIG, when set, names another file.
wxString VlrSystemConfigPath();

// The language ID of the language set machine-wide ("eng" 1033, "sch" 2052,
// "tch" 1028, "kor" 1042); `code` receives its code. Anything missing,
// unreadable or unknown gives English.
std::uint16_t GetUILanguage(wxString* code = nullptr);
