// What VlrInitResources chose, for the other resource look-ups of this folder.
#pragma once

#include <wx/string.h>

// True once VlrInitResources has run.
bool VlrResourcesInitialised();

// The language bundle folder in use; empty when the program runs on its
// built-in English resources alone.
const wxString& VlrBundleDir();

// The English bundle folder next to the program (it holds the help).
wxString VlrEnglishBundleDir();
