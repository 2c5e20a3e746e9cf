// Window resources: XRC dialogs and menus, bitmaps and help.
#pragma once

#include <wx/string.h>

// Loads the dialog and menu resources: the English ones built into the
// program, replaced by those of the language bundle folder `bundleDir` when it
// is not empty and has them. Safe to call more than once.
bool VlrInitResources(const wxString& bundleDir = wxString());

// Opens the help at context ID `contextId`; false when there is no help.
bool VlrShowHelp(int contextId);
