// The program's string table: every user-visible text by its numeric ID.
// English is compiled in; a language bundle may replace it at start-up.
#pragma once

#include <wx/string.h>

#include <map>
#include <string>

using StringMap = std::map<unsigned, wxString>;

// The text of string `id`, or an empty text when the table has none.
wxString VlrLoadString(unsigned id);
// False (and `out` untouched) when the table has no string `id`.
bool VlrLoadString(unsigned id, wxString& out);

// Parses a table file: lines of the form  STR(id, NAME, "text")  (the name may
// be left out) with C escapes
// (\n \t \\ \" \xHH) in UTF-8; blank lines and lines starting with // are
// skipped. Returns false with a reason in `error` on the first bad line or a
// repeated ID; `out` then holds nothing.
bool VlrParseStringTable(const std::string& utf8, StringMap& out, std::string* error = nullptr);

// The compiled-in English table.
const StringMap& VlrBuiltinStrings();
// Replaces the table in use (a language bundle); an empty map restores English.
void VlrSetStringTable(StringMap strings);
