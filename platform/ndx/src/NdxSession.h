// One session of the library: its community names, the results of its last
// search and the values of the device it opened last.
#pragma once

#include "SnmpCodec.h"
#include "VlrNdx.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace ndx
{
struct DeviceResult
{
    std::string address; // as AddressText gives it
    std::string text;    // the device's sysDescr, UTF-8
};

class Session
{
public:
    int Command(const char* command, const char* argument, int* pOut);
    int Find(const char* address, int protocol, int variant, const NDXSEARCHPARAMS& params,
             unsigned timeoutMs, int* pCount);
    void ResetPosition() { m_next = 0; }
    int Next(char* address, char* text, char* extra1, char* extra2);
    int OpenDevice(const char* address, int protocol, int variant, const NDXSEARCHPARAMS& params,
                   int seconds);
    void RefreshOptions() { m_options = m_opened; }
    int GetOption(const char* option, int index, char* value) const;
    // May come from any thread, also while Find or OpenDevice runs.
    void SetCancel(bool cancel) { m_cancelled = cancel; }

    const std::vector<DeviceResult>& Results() const { return m_results; }

private:
    std::atomic<bool> m_cancelled{false};
    Bytes m_communityFind;
    Bytes m_communityOption;
    std::vector<DeviceResult> m_results;
    std::size_t m_next = 0;
    std::map<std::string, std::string> m_opened;  // of the last opening
    std::map<std::string, std::string> m_options; // what the option reads return
};
} // namespace ndx
