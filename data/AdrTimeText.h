// Date and time texts of the entries.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Empty for 0; otherwise the time in local time as "<date> <time>", with the
// user's short date format and time format without seconds.
wxString FormatUpdatedOn(std::int64_t tSeconds);

// A strftime-style time format with its seconds field (and the separator that
// leads into it) removed; %T and %r are expanded first.
wxString TimeFormatWithoutSeconds(const wxString& format);
