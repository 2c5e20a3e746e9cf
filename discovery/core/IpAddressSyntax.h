// Whether a text is an IP address as the device search and its dialogs take
// it: IPv4 in dotted decimal; IPv6 in colon-hexadecimal with at most one
// compressed run and an optional "%" zone that is not looked at. Embedded
// IPv4 tails and other forms are refused. Pure text tests.
#pragma once

#include <wx/string.h>

// The IPv4 test, then the IPv6 one. *pIsIPv6 (when given) is false for an
// empty text and for IPv4, true otherwise: read it only after a true result.
bool IsValidIPAddress(const wxString& strText, bool* pIsIPv6);
bool IsValidIPv4Address(const wxString& strText);
bool IsValidIPv6Address(const wxString& strText);

// One dotted-decimal part: 1 to 3 decimal digits, value below 256.
bool IsValidIPv4Part(const wchar_t* pszPart);
// One group: 1 to 4 hexadecimal digits.
bool IsValidIPv6Group(const wchar_t* pszGroup);
