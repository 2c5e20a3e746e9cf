/*
 * Checks the attached control's current text with IsValidIPAddress, optionally reporting IPv6;
 * with no control attached every check fails.
 */
#include "discovery/IpAddrEdit.h"

#include "discovery/core/IpAddressSyntax.h"

bool CIpAddrEdit::IsValidAddress() const
{
    bool bIsIPv6 = false;
    return IsValidAddressEx(&bIsIPv6);
}

bool CIpAddrEdit::IsValidAddressEx(bool* pIsIPv6) const
{
    if (!m_pEdit)
    {
        if (pIsIPv6)
            *pIsIPv6 = false;
        return false;
    }
    return IsValidIPAddress(m_pEdit->GetValue(), pIsIPv6);
}
