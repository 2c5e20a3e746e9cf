// The IP address dialog as the connection type dialog's network choice runs
// it; handed to that dialog by the program's wiring, since the dialogs do not
// reach the discovery code themselves.
#pragma once

#include <wx/string.h>

class wxWindow;

// Runs the dialog on `strAddress`. True after OK, with `strAddress` the
// chosen address (an IPv6 address in square brackets); false after Cancel,
// with `strAddress` untouched.
bool VlrRunIPAddressDialog(wxWindow* pParent, wxString& strAddress);
