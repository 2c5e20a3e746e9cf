/*
 * Decides by hand-written character scans whether text is an IPv4 or IPv6 address.
 * IsValidIPAddress tries the dotted scan first and the colon scan only when that fails. Each scan
 * cuts the text at its separator and passes every piece, through the wxString adapters above, to
 * the raw wide-string part or group test.
 */
#include "discovery/core/IpAddressSyntax.h"

#include <cwchar>

namespace
{
bool IsDecimal(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsHex(wchar_t c)
{
    return IsDecimal(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsPart(const wxString& strPart)
{
    return IsValidIPv4Part(strPart.wc_str());
}

bool IsGroup(const wxString& strGroup)
{
    return IsValidIPv6Group(strGroup.wc_str());
}
} // namespace

bool IsValidIPv4Part(const wchar_t* pszPart)
{
    if (!pszPart)
        return false;
    const std::size_t length = std::wcslen(pszPart);
    if (length < 1 || length > 3)
        return false;
    int value = 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        if (!IsDecimal(pszPart[i]))
            return false;
        // At most three digits reach this sum, so value stays below 1000 and cannot overflow:
        // "255" passes, "256" fails, and "007" passes.
        value = value * 10 + (pszPart[i] - L'0');
    }
    return value < 256;
}

bool IsValidIPv6Group(const wchar_t* pszGroup)
{
    if (!pszGroup)
        return false;
    const std::size_t length = std::wcslen(pszGroup);
    if (length < 1 || length > 4)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (!IsHex(pszGroup[i]))
            return false;
    return true;
}

bool IsValidIPv4Address(const wxString& strText)
{
    wxString strRest = strText;
    for (int i = 0; i < 3; ++i)
    {
        const int nDot = strRest.Find(L'.');
        if (strRest.empty() || nDot == wxNOT_FOUND)
            return false;
        if (!IsPart(strRest.Left(nDot)))
            return false;
        strRest = strRest.Mid(nDot + 1);
    }
    return IsPart(strRest); // a fifth part leaves a "." in the fourth
}

bool IsValidIPv6Address(const wxString& strText)
{
    wxString strRest = strText;
    int nSeparators = 0;
    bool bCompressed = false;
    while (!strRest.empty())
    {
        const int nColon = strRest.Find(L':');
        if (nColon == wxNOT_FOUND)
            break;
        // A colon at the very front is an empty group, the second colon of "::"; a second such run
        // is refused.
        if (nColon == 0)
        {
            if (bCompressed)
                return false;
            bCompressed = true;
            strRest = strRest.Mid(1);
            // A leading "::" counts as one separator.
            if (nSeparators == 0 && strRest.StartsWith(L":"))
                strRest = strRest.Mid(1);
        }
        else
        {
            if (!IsGroup(strRest.Left(nColon)))
                return false;
            strRest = strRest.Mid(nColon + 1);
        }
        if (++nSeparators >= 8)
            return false;
    }

    // The zone after "%" is the system's business, not ours.
    const int nPercent = strRest.Find(L'%');
    const wxString strLast = nPercent == wxNOT_FOUND ? strRest : strRest.Left(nPercent);
    // The full form needs exactly seven separators, but a compressed one may have fewer:
    // "fe80::1%eth0" ends with strLast "1", two separators and bCompressed, so it passes.
    return IsGroup(strLast) && (nSeparators == 7 || bCompressed);
}

bool IsValidIPAddress(const wxString& strText, bool* pIsIPv6)
{
    if (pIsIPv6)
        *pIsIPv6 = false;
    if (strText.empty())
        return false;
    if (IsValidIPv4Address(strText))
        return true;
    if (pIsIPv6)
        *pIsIPv6 = true;
    return IsValidIPv6Address(strText);
}
