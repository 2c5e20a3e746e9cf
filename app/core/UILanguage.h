// The user-interface language, chosen for the whole machine.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The language ID of the language set machine-wide, value
// "VLRLANG_PL7310_7312" of the machine-wide key ("eng" 1033, "sch" 2052,
// "tch" 1028, "kor" 1042); `code` receives its code. Anything missing,
// unreadable or unknown gives English.
std::uint16_t GetUILanguage(wxString* code = nullptr);
