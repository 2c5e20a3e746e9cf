// How texts cross to the device-link library.
//
// wxString holds UTF-32 on Linux; the library's records hold UTF-16LE and
// count their limits in UTF-16 code units. Every conversion and every limit
// goes through these functions, so a character outside the Basic Multilingual
// Plane counts as two units and a pair is never split when a text is cut.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// The text as UTF-16 code units (no terminator).
std::u16string ToUtf16(const wxString& text);
// Units up to the first NUL or `maxUnits`, whichever comes first; an unpaired
// surrogate becomes U+FFFD.
wxString FromUtf16(const char16_t* units, std::size_t maxUnits);
// Number of UTF-16 units the text takes.
std::size_t Utf16Length(const wxString& text);
// The longest prefix of the text that fits in `maxUnits` units without
// splitting a surrogate pair.
wxString TruncateUtf16(const wxString& text, std::size_t maxUnits);
