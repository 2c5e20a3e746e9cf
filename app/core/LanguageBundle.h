// Per-language bundles: a folder "VelloranRes_<code>" next to the program
// holding the string table (strings.str), the dialogs and menus, the bitmaps
// and the help of one language.
#pragma once

#include "res/StringTable.h"

#include <wx/string.h>

// The bundle folder of language `code` for the program at `programPath`.
// Empty when the program path has no folder part, or when either path would
// not fit in 260 characters with a terminator: such a program runs with its
// built-in English.
wxString VlrLanguageBundlePath(const wxString& programPath, const wxString& code);

// Reads the bundle's string table. False, with `out` untouched, when the
// bundle has none or it is damaged.
bool VlrReadBundleStrings(const wxString& bundleDir, StringMap& out);
