// Switching the program's resources to a language bundle.
#pragma once

#include <wx/string.h>

// Makes the bundle at `bundleDir` the source of every string, dialog, menu
// and bitmap. A bundle counts whole or not at all: when it is missing or its
// string table is damaged, the built-in English is put back and the result
// is false.
bool VlrApplyLanguageBundle(const wxString& bundleDir);
