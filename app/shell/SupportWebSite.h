// The maker's support web page, opened from the About box.
#pragma once

#include <wx/string.h>

#include <functional>

// True for an absolute http or https address with a host, made only of the
// characters a web address is written with (no blanks, quotes, control or
// non-ASCII characters), so that the browser launcher cannot take it for
// anything else.
bool IsSupportWebAddress(const wxString& address);

// Opens string IDS_SUPPORT_WEB_SITE of the program's own table (a language bundle does not
// replace it) in the web browser: 0 when the browser took it, -1 when the
// string is missing, longer than 255 characters or not a web address, when
// the user's folders are another user's (a browser would write there), or
// when the browser could not be started.
int OpenSupportWebSite();

// How an address is opened: the desktop's web browser unless replaced
// (tests). An empty opener restores the browser; the one replaced is returned.
using VlrBrowserOpener = std::function<bool(const wxString& address)>;
VlrBrowserOpener VlrSetBrowserOpener(VlrBrowserOpener opener);
