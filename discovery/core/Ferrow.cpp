/*
 * CFerrow binds the discovery library, opens a session handle and runs the device search.
 * m_sessionLock guards m_fn, m_nHandle and m_bCancel, because Cancel comes from the dialog's
 * thread while the worker searches. The functions are bound first (BindFunctions or UseFunctions),
 * then Init opens the session, and then SearchDevices runs; Close or destruction ends the session.
 * SearchDevices sets the community and then runs up to four searches, and ReadSearchResults walks
 * each result set, queries each new address for name and location, and reports it.
 */
#include "discovery/core/Ferrow.h"

#include "discovery/core/IpAddressSyntax.h"

#include <dlfcn.h>
#include <ifaddrs.h>
#include <sys/socket.h>

#include <cstring>

namespace
{
template <class T> bool Lookup(void* hModule, const char* pszName, T& pfn)
{
    // dlsym gives null for a missing name, which counts as failure.
    pfn = reinterpret_cast<T>(dlsym(hModule, pszName));
    return pfn != nullptr;
}

// The library fills fixed buffers; never trust it to end them.
template <std::size_t N> wxString BufferText(char (&buffer)[N])
{
    // A full buffer loses its last byte, but reading never runs past the end.
    buffer[N - 1] = '\0';
    return Utf8ToWide(buffer);
}
} // namespace

bool NdxFunctions::IsComplete() const
{
    // NDXSetCancel is optional and is left out; without it, Cancel only sets the flag.
    return pNDXInit && pNDXUnInit && pNDXCommandString && pNDXFindDeviceSNMP &&
           pNDXFindDeviceSNMPEx && pNDXFindResetPosition && pNDXGetDeviceNext &&
           pNDXRefreshOptions && pNDXGetOptionValueString && pNDXInitDeviceEx;
}

NDXSEARCHPARAMS MakeSearchParams()
{
    NDXSEARCHPARAMS params;
    std::memset(&params, 0, sizeof params);
    // The memset also zeroes padding and every field not set below.
    params.nPort = -1;
    params.nRetries = -1;
    params.nMaxDevices = -1;
    return params;
}

wxScopedCharBuffer WideToAnsi(const wxString& strText)
{
    // Encodes as UTF-8; the buffer must outlive any pointer taken from it, which is why
    // SearchDevices keeps its buffers as locals.
    return strText.utf8_str();
}

wxString Utf8ToWide(const char* pszText)
{
    if (!pszText || !*pszText)
        return wxString();
    wxString strText = wxString::FromUTF8(pszText);
    // FromUTF8 gives empty text for invalid UTF-8; reading the bytes as Latin-1 then keeps every
    // byte, so a lone 0xE9 becomes "é".
    if (strText.empty())
        strText = wxString(pszText, wxConvISO8859_1);
    return strText;
}

CFerrow::CFerrow() : CDynamicLoadLibrary(NDX_LIBRARY_NAME) {}

CFerrow::~CFerrow()
{
    Close();
}

void CFerrow::Close()
{
    std::lock_guard<std::mutex> guard(m_sessionLock);
    // Handle 0 means no session, and a second Close does nothing.
    if (m_fn.pNDXUnInit && m_nHandle != 0)
        m_fn.pNDXUnInit(m_nHandle);
    m_nHandle = 0;
}

// Besides the flag read between calls, the library is told at once (from
// this thread, not the worker's): otherwise the stop waits for its call under
// way to reach that call's deadline, up to the whole search time.
void CFerrow::Cancel()
{
    std::lock_guard<std::mutex> guard(m_sessionLock);
    m_bCancel = true;
    if (m_fn.pNDXSetCancel && m_nHandle != 0)
        m_fn.pNDXSetCancel(m_nHandle, 1);
}

bool CFerrow::BindFunctions(void* hModule)
{
    NdxFunctions fn;
    // Every lookup runs, so that a missing one does not hide another.
    bool bAll = Lookup(hModule, "NDXInit", fn.pNDXInit);
    bAll &= Lookup(hModule, "NDXUnInit", fn.pNDXUnInit);
    bAll &= Lookup(hModule, "NDXCommandString", fn.pNDXCommandString);
    bAll &= Lookup(hModule, "NDXFindDeviceSNMP", fn.pNDXFindDeviceSNMP);
    bAll &= Lookup(hModule, "NDXFindDeviceSNMPEx", fn.pNDXFindDeviceSNMPEx);
    bAll &= Lookup(hModule, "NDXFindResetPosition", fn.pNDXFindResetPosition);
    bAll &= Lookup(hModule, "NDXGetDeviceNext", fn.pNDXGetDeviceNext);
    bAll &= Lookup(hModule, "NDXRefreshOptions", fn.pNDXRefreshOptions);
    bAll &= Lookup(hModule, "NDXGetOptionValueString", fn.pNDXGetOptionValueString);
    bAll &= Lookup(hModule, "NDXInitDeviceEx", fn.pNDXInitDeviceEx);
    // This result is ignored because the function is optional.
    Lookup(hModule, "NDXSetCancel", fn.pNDXSetCancel);
    if (bAll)
    {
        std::lock_guard<std::mutex> guard(m_sessionLock);
        // A partial set of lookups is discarded, leaving m_fn as it was.
        m_fn = fn;
    }
    return bAll;
}

void CFerrow::UnbindFunctions()
{
    // The session belongs to the library that is let go.
    Close();
    std::lock_guard<std::mutex> guard(m_sessionLock);
    // No pointer into the unloaded library remains.
    m_fn = NdxFunctions();
}

bool CFerrow::UseFunctions(const NdxFunctions& functions)
{
    // Lets functions be supplied without loading a library; an incomplete set is refused and m_fn
    // is kept.
    if (!functions.IsComplete())
        return false;
    std::lock_guard<std::mutex> guard(m_sessionLock);
    m_fn = functions;
    return true;
}

bool CFerrow::Init()
{
    int nHandle = 0;
    // pNDXInit is called outside the lock, and the handle is published under the lock afterwards,
    // from which point Cancel can reach the library.
    if (!m_fn.pNDXInit || m_fn.pNDXInit(&nHandle) != NDX_OK)
        return false;
    std::lock_guard<std::mutex> guard(m_sessionLock);
    m_nHandle = nHandle;
    // A stop asked for before the session existed still counts.
    if (m_bCancel && m_fn.pNDXSetCancel && m_nHandle != 0)
        m_fn.pNDXSetCancel(m_nHandle, 1);
    // A handle of 0 counts as failure even when NDXInit answered NDX_OK.
    return m_nHandle != 0;
}

bool CFerrow::IsIPv6Available() const
{
    ifaddrs* pList = nullptr;
    if (getifaddrs(&pList) != 0)
        return false;
    bool bFound = false;
    for (const ifaddrs* p = pList; p && !bFound; p = p->ifa_next)
        bFound = p->ifa_addr && p->ifa_addr->sa_family == AF_INET6;
    freeifaddrs(pList);
    return bFound;
}

bool CFerrow::IsNewAddress(const std::vector<_DEVICEINFO>& list, const wxString& strAddress)
{
    for (const _DEVICEINFO& info : list)
        if (info.strIPAddress.IsSameAs(strAddress, false))
            return false;
    return true;
}

int CFerrow::SearchDevices(CSearchReport& report, int nSeconds, const wxString& strCommunity,
                           const wxString& strSubnet)
{
    // The cancel flag is not cleared here: a stop asked for before the
    // search got this far must still count.
    const bool bIPv6 = IsIPv6Available();
    if (m_nHandle == 0)
        return FERROW_NO_HANDLE;
    if (!m_fn.pNDXCommandString || !m_fn.pNDXFindDeviceSNMP || !m_fn.pNDXFindDeviceSNMPEx ||
        !m_fn.pNDXFindResetPosition || !m_fn.pNDXGetDeviceNext || !m_fn.pNDXRefreshOptions ||
        !m_fn.pNDXGetOptionValueString || !m_fn.pNDXInitDeviceEx)
        return FERROW_NOT_BOUND;

    const NDXSEARCHPARAMS params = MakeSearchParams();
    std::vector<_DEVICEINFO> list;

    const wxScopedCharBuffer community = WideToAnsi(strCommunity);
    // Both commands get the same community, and the first failure returns the library's code
    // before any search.
    for (const char* pszCommand : {NDX_CMD_COMMUNITY_FIND, NDX_CMD_COMMUNITY_OPTION})
    {
        int nOut = 0;
        const int nResult = m_fn.pNDXCommandString(m_nHandle, pszCommand, community.data(), &nOut);
        if (nResult != NDX_OK)
            return nResult;
    }

    const wxScopedCharBuffer subnet = WideToAnsi(strSubnet);
    // A null address when the subnet is empty.
    const char* pszAddress = strSubnet.empty() ? nullptr : subnet.data();
    // Per-call time-out in milliseconds: 4 s gives 1000, and 1 s gives 250 (integer math).
    const unsigned nTimeOut = static_cast<unsigned>(nSeconds) * 1000u / 4u;

    auto search = [&](int nProtocol, int nVariant)
    {
        int nCount = 0;
        const int nResult = m_fn.pNDXFindDeviceSNMPEx(m_nHandle, pszAddress, nProtocol, nVariant,
                                                      params, nTimeOut, 0, &nCount);
        if (nResult == NDX_OK)
            ReadSearchResults(list, nCount, nProtocol, nVariant, params, nSeconds, report);
        return nResult;
    };

    // A subnet of one family skips the other family; an empty subnet tries both, IPv6 only when
    // some interface has an IPv6 address.
    if (strSubnet.empty() || IsValidIPv4Address(strSubnet))
    {
        for (int nVariant : {NDX_VARIANT_LINK, NDX_VARIANT_INTERFACE})
            if (!m_bCancel)
                search(NDX_PROTOCOL_IPV4, nVariant);
    }
    if (bIPv6 && (strSubnet.empty() || IsValidIPv6Address(strSubnet)) && !m_bCancel)
    {
        // -1: IPv6 cannot be used here, so the second way is not tried.
        if (search(NDX_PROTOCOL_IPV6, NDX_VARIANT_LINK) != NDX_ERR_UNAVAILABLE && !m_bCancel)
            search(NDX_PROTOCOL_IPV6, NDX_VARIANT_INTERFACE);
    }
    std::lock_guard<std::mutex> guard(m_sessionLock);
    // The next search on this CFerrow starts uncancelled; the early returns above leave the flag
    // as it was.
    m_bCancel = false;
    if (m_fn.pNDXSetCancel)
        m_fn.pNDXSetCancel(m_nHandle, 0);
    // The results of the individual searches are not passed on; 0 only says the searches ran.
    return 0;
}

void CFerrow::ReadSearchResults(std::vector<_DEVICEINFO>& list, int nCount, int nProtocol,
                                int nVariant, const NDXSEARCHPARAMS& params, int nSeconds,
                                CSearchReport& report)
{
    // Rewinds the library's cursor before `nCount` entries are read.
    m_fn.pNDXFindResetPosition(m_nHandle);
    for (int i = 0; i < nCount && !m_bCancel; ++i)
    {
        char szAddress[NDX_RESULT_CHARS] = {};
        char szText[NDX_RESULT_CHARS] = {};
        char szExtra1[NDX_RESULT_CHARS] = {};
        char szExtra2[NDX_RESULT_CHARS] = {};
        m_fn.pNDXGetDeviceNext(m_nHandle, szAddress, szText, szExtra1, szExtra2);
        const wxString strAddress = BufferText(szAddress);
        // The same address found by another of the searches is skipped, with case ignored.
        if (!IsNewAddress(list, strAddress))
            continue;

        _DEVICEINFO info;
        info.strText = BufferText(szText);
        info.strIPAddress = strAddress;
        // A device that does not answer is neither reported nor listed, so a later search may try
        // that address again.
        if (m_fn.pNDXInitDeviceEx(m_nHandle, szAddress, nProtocol, nVariant, params, nSeconds, 0) !=
            NDX_OK)
            continue;

        m_fn.pNDXRefreshOptions(m_nHandle);
        char szName[NDX_OPTION_CHARS] = {};
        m_fn.pNDXGetOptionValueString(m_nHandle, NDX_OPTION_NAME, 0, szName);
        info.strName = BufferText(szName);
        char szLocation[NDX_OPTION_CHARS] = {};
        m_fn.pNDXGetOptionValueString(m_nHandle, NDX_OPTION_LOCATION, 0, szLocation);
        info.strLocation = BufferText(szLocation);

        if (!m_bCancel)
            report.DeviceFound(list.size(), info);
        list.push_back(std::move(info));
    }
}
