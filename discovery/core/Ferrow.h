// The discovery library bound at run time, and one search run over it.
#pragma once

#include "discovery/core/DeviceInfo.h"
#include "discovery/core/DynamicLoadLibrary.h"
#include "VlrNdx.h"

#include <atomic>
#include <mutex>
#include <vector>

// The library's ten functions.
struct NdxFunctions
{
    PFN_NDXInit pNDXInit = nullptr;
    PFN_NDXUnInit pNDXUnInit = nullptr;
    PFN_NDXCommandString pNDXCommandString = nullptr;
    PFN_NDXFindDeviceSNMP pNDXFindDeviceSNMP = nullptr;
    PFN_NDXFindDeviceSNMPEx pNDXFindDeviceSNMPEx = nullptr;
    PFN_NDXFindResetPosition pNDXFindResetPosition = nullptr;
    PFN_NDXGetDeviceNext pNDXGetDeviceNext = nullptr;
    PFN_NDXRefreshOptions pNDXRefreshOptions = nullptr;
    PFN_NDXGetOptionValueString pNDXGetOptionValueString = nullptr;
    PFN_NDXInitDeviceEx pNDXInitDeviceEx = nullptr;
    // Not among the ten: without it a stop waits for the library's call
    // under way to reach its own deadline.
    PFN_NDXSetCancel pNDXSetCancel = nullptr;

    // The ten are there.
    bool IsComplete() const;
};

// Results of SearchDevices besides 0 and the library's own codes.
inline constexpr int FERROW_NO_HANDLE = -8;
inline constexpr int FERROW_NOT_BOUND = -4;

// One object per search run: the searching thread binds and initialises the
// library and searches; the cancel flag may be set from any thread; the
// owner deletes the object (closing the library's session) after the
// searching thread has ended.
class CFerrow : public CDynamicLoadLibrary
{
public:
    CFerrow();
    ~CFerrow() override;

    // An in-process table in the library's place; true when all ten
    // functions are there.
    bool UseFunctions(const NdxFunctions& functions);

    // NDXInit into m_nHandle; false (and no handle) when it is not bound or
    // fails.
    bool Init();

    // Searches IPv4 and, when this computer has IPv6, IPv6, within `strSubnet`
    // (empty: whatever is reachable) and reports every device that answers
    // once. 0 after a completed or cancelled run; FERROW_NO_HANDLE without a
    // search handle; FERROW_NOT_BOUND when a function is missing; otherwise
    // the failed community command's result.
    int SearchDevices(CSearchReport& report, int nSeconds, const wxString& strCommunity,
                      const wxString& strSubnet);

    // Reads the `nCount` results of the last search, opens each new device
    // and reports it; `list` holds the devices kept in this run.
    void ReadSearchResults(std::vector<_DEVICEINFO>& list, int nCount, int nProtocol, int nVariant,
                           const NDXSEARCHPARAMS& params, int nSeconds, CSearchReport& report);

    // False when `strAddress` is in `list` already, in any letter case.
    static bool IsNewAddress(const std::vector<_DEVICEINFO>& list, const wxString& strAddress);

    // True when this computer has an IPv6 address.
    virtual bool IsIPv6Available() const;

    // Also stops the library's call under way, when the library can.
    void Cancel();
    bool IsCancelled() const { return m_bCancel; }

    int m_nHandle = 0;

protected:
    bool BindFunctions(void* hModule) override;
    void UnbindFunctions() override;

private:
    void Close();

    std::atomic<bool> m_bCancel{false};
    // Cancel comes from another thread than the one that binds, opens and
    // closes the session: the functions and the handle change under it.
    std::mutex m_sessionLock;
    NdxFunctions m_fn;
};

// The parameters that every call of one search run gets.
NDXSEARCHPARAMS MakeSearchParams();

// Text to and from the library, which speaks UTF-8. Text the library hands
// back that is not UTF-8 is read as Latin-1.
wxScopedCharBuffer WideToAnsi(const wxString& strText);
wxString Utf8ToWide(const char* pszText);
