// Text on the clipboard and on the X primary selection (what the middle
// mouse button pastes).
#pragma once

#include <wx/string.h>

// Puts `text` on the clipboard, or with `bPrimary` on the primary selection;
// false when the clipboard cannot be opened or does not take it.
bool VlrPutClipboardText(const wxString& text, bool bPrimary = false);

// The text on the clipboard, or with `bPrimary` on the primary selection;
// empty when it holds none or cannot be opened.
wxString VlrGetClipboardText(bool bPrimary = false);
