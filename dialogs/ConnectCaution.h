// The connection caution's help file, free of any window.
#pragma once

#include <wx/string.h>

// The help book of the caution, as the machine-wide settings name it
// (VlrReadMachineValue): the value named by string IDS_HELP_PATH_VALUE under
// the key named by string IDS_HELP_PATH_KEY. Empty when either name or the
// value is missing, or when the value is longer than the 260 characters a
// path may have there.
wxString GetHelpPathFromRegistry();

// The page that `topic` (string IDS_HELP_TOPIC, written the way help topics are
// appended to a help book: "::/page.html") names inside the help book
// `bookPath`, as a full path. Empty when the book or the page is not there.
wxString ConnectCautionHelpPage(const wxString& bookPath, const wxString& topic);
