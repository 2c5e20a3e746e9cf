/*
 * Carries out the library's calls on one session: storing community names, searching for devices
 * and opening one device. Each search or opening is a single SNMPv1 GetRequest exchanged over UDP
 * by RunUdpExchange. Find fills m_results, which Next hands out from m_next until ResetPosition
 * moves m_next back to the start. OpenDevice fills m_opened, but GetOption reads m_options, so
 * opened values become readable only after RefreshOptions copies them over.
 */
#include "NdxSession.h"

#include "NdxText.h"
#include "NdxUdp.h"

#include <netinet/in.h>
#include <strings.h>

#include <cstring>
#include <mutex>
#include <random>
#include <set>

namespace ndx
{
namespace
{
constexpr int kDefaultPort = 161;
constexpr int kDefaultRetries = 3;
constexpr int kMaxRetries = 100;
constexpr int kDefaultMaxDevices = 1024;
constexpr int kMaxOpenSeconds = 3600;
constexpr std::size_t kMaxCommunityBytes = 1024;

// Request IDs tell our answers from stray datagrams; they need not be
// secret, only hard to hit by chance.
std::int32_t NextRequestId()
{
    static std::mutex lock;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    return std::uniform_int_distribution<std::int32_t>(1, 0x7FFFFFFF)(generator);
}

int FamilyOf(int protocol)
{
    return protocol == NDX_PROTOCOL_IPV4 ? AF_INET : protocol == NDX_PROTOCOL_IPV6 ? AF_INET6 : 0;
}

bool PortOf(const NDXSEARCHPARAMS& params, std::uint16_t& port)
{
    // -1 selects 161; any other value outside 1..65535, including 0, fails.
    const int value = params.nPort == -1 ? kDefaultPort : params.nPort;
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// Our answer: a GetResponse of version 1 to the request sent.
bool DecodeAnswer(const std::uint8_t* data, std::size_t size, std::int32_t requestId,
                  SnmpMessage& answer)
{
    // A datagram that fails to decode, has another version or PDU type, or answers another request
    // makes the handlers return false and keep listening.
    return DecodeSnmpMessage(data, size, answer) && answer.version == kSnmpVersion1 &&
           answer.pduType == kPduGetResponse && answer.requestId == requestId;
}

std::string StringValue(const SnmpMessage& answer, const Oid& oid)
{
    Bytes value;
    // A nonzero error status, or a value FindStringValue does not find, gives an empty text
    // without failing the answer.
    if (answer.errorStatus != 0 || !FindStringValue(answer, oid, value))
        return std::string();
    return DeviceTextToUtf8(value);
}

void Clear(char* buffer)
{
    if (buffer)
        buffer[0] = '\0';
}
} // namespace

int Session::Command(const char* command, const char* argument, int* pOut)
{
    if (!command || !argument)
        return NDX_ERR_ARGUMENT;
    // Over 1024 bytes fails before anything is stored, leaving both community names unchanged.
    const std::size_t length = std::strlen(argument);
    if (length > kMaxCommunityBytes)
        return NDX_ERR_ARGUMENT;
    Bytes value(argument, argument + length);
    // Command names match exactly and case-sensitively, and *pOut is written only on success.
    if (std::strcmp(command, NDX_CMD_COMMUNITY_FIND) == 0)
        m_communityFind = std::move(value);
    else if (std::strcmp(command, NDX_CMD_COMMUNITY_OPTION) == 0)
        m_communityOption = std::move(value);
    else
        return NDX_ERR_ARGUMENT;
    if (pOut)
        *pOut = 0;
    return NDX_OK;
}

int Session::Find(const char* address, int protocol, int variant, const NDXSEARCHPARAMS& params,
                  unsigned timeoutMs, int* pCount)
{
    if (pCount)
        *pCount = 0;
    // Old results are dropped before any check, so even a call that fails on its arguments leaves
    // nothing for Next.
    m_results.clear();
    m_next = 0;

    const int family = FamilyOf(protocol);
    std::uint16_t port = 0;
    const int maxDevices = params.nMaxDevices == -1 ? kDefaultMaxDevices : params.nMaxDevices;
    if (!pCount || family == 0 ||
        (variant != NDX_VARIANT_LINK && variant != NDX_VARIANT_INTERFACE) ||
        !PortOf(params, port) || maxDevices < 1)
        return NDX_ERR_ARGUMENT;

    UdpExchange exchange;
    exchange.family = family;
    if (!MakeSearchTargets(address, family, variant, port, exchange.targets))
        return NDX_ERR_ARGUMENT;
    // Only the interface variant reaches this, when no interface qualifies; the search then
    // succeeds with *pCount 0.
    if (exchange.targets.endpoints.empty())
        return NDX_OK; // no interface to ask
    const std::int32_t requestId = NextRequestId();
    exchange.request =
        EncodeSnmpMessage(MakeGetRequest(m_communityFind, requestId, {kOidSysDescr}));
    // timeoutMs is the whole search time. With 0, the deadline passes at once, so RunUdpExchange
    // sends once and returns NDX_OK with nothing read.
    exchange.deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    exchange.cancelled = &m_cancelled;

    std::set<std::string> seen;
    // One unicast target ends the exchange at its first answer. A broadcast listens until the
    // deadline, or until maxDevices distinct addresses have answered.
    const bool single = !exchange.targets.broadcast && exchange.targets.endpoints.size() == 1;
    const int result = RunUdpExchange(
        exchange,
        [&](const Endpoint& from, const std::uint8_t* data, std::size_t size)
        {
            SnmpMessage answer;
            if (!DecodeAnswer(data, size, requestId, answer))
                return false;
            std::string text = AddressText(from);
            // A host that answers more than once is listed once, keyed by its address text.
            if (seen.insert(text).second)
                m_results.push_back(
                    DeviceResult{std::move(text), StringValue(answer, kOidSysDescr)});
            return single || m_results.size() >= static_cast<std::size_t>(maxDevices);
        });
    // A network failure or a cancel discards partial results, and *pCount stays 0.
    if (result != NDX_OK)
    {
        m_results.clear();
        return result;
    }
    *pCount = static_cast<int>(m_results.size());
    return NDX_OK;
}

int Session::Next(char* address, char* text, char* extra1, char* extra2)
{
    for (char* buffer : {address, text, extra1, extra2})
        Clear(buffer);
    if (!address)
        return NDX_ERR_ARGUMENT;
    // At the end the position stays where it is; ResetPosition starts the list over.
    if (m_next >= m_results.size())
        return NDX_ERR_NO_MORE;
    const DeviceResult& result = m_results[m_next++];
    CopyUtf8(result.address, address, NDX_RESULT_CHARS);
    if (text)
        CopyUtf8(result.text, text, NDX_RESULT_CHARS);
    return NDX_OK;
}

int Session::OpenDevice(const char* address, int protocol, int variant,
                        const NDXSEARCHPARAMS& params, int seconds)
{
    // Cleared first, so RefreshOptions after a failed or unanswered opening leaves no option
    // values.
    m_opened.clear();
    const int family = FamilyOf(protocol);
    std::uint16_t port = 0;
    const int retries = params.nRetries == -1 ? kDefaultRetries : params.nRetries;
    UdpExchange exchange;
    exchange.family = family;
    if (family == 0 || (variant != NDX_VARIANT_LINK && variant != NDX_VARIANT_INTERFACE) ||
        !PortOf(params, port) || retries < 0 || retries > kMaxRetries || seconds < 1 ||
        seconds > kMaxOpenSeconds)
        return NDX_ERR_ARGUMENT;
    Endpoint device;
    // Only a numeric single host is accepted: a null address fails here, and there is no broadcast
    // as in Find.
    if (!ParseAddress(address, family, port, device))
        return NDX_ERR_ARGUMENT;
    exchange.targets.endpoints.push_back(device);

    const std::int32_t requestId = NextRequestId();
    exchange.request = EncodeSnmpMessage(
        MakeGetRequest(m_communityOption, requestId, {kOidSysName, kOidSysLocation}));
    // The time is split into retries + 1 equal slots with one send each: 4 seconds with 3 retries
    // sends at 0, 1, 2 and 3 seconds. With 0 retries the resend time reaches the deadline, which
    // RunUdpExchange checks first, so only one request goes out.
    const auto time = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(seconds));
    exchange.deadline = Clock::now() + time;
    exchange.resendEvery = time / (retries + 1);
    exchange.cancelled = &m_cancelled;

    bool answered = false;
    const int result =
        RunUdpExchange(exchange,
                       [&](const Endpoint&, const std::uint8_t* data, std::size_t size)
                       {
                           SnmpMessage answer;
                           if (!DecodeAnswer(data, size, requestId, answer))
                               return false;
                           // A device that cannot tell one of the values still answered.
                           m_opened[NDX_OPTION_NAME] = StringValue(answer, kOidSysName);
                           m_opened[NDX_OPTION_LOCATION] = StringValue(answer, kOidSysLocation);
                           answered = true;
                           return true;
                       });
    if (result != NDX_OK)
        return result;
    // RunUdpExchange also returns NDX_OK when the deadline passes, so answered tells a reply apart
    // from silence.
    return answered ? NDX_OK : NDX_ERR_NO_ANSWER;
}

int Session::GetOption(const char* option, int index, char* value) const
{
    Clear(value);
    if (!option || !value || index != 0)
        return NDX_ERR_ARGUMENT;
    for (const char* name : {NDX_OPTION_NAME, NDX_OPTION_LOCATION})
    {
        // Option names match without regard to case, and the lookup uses the canonical name. A
        // known option that has no value returns NDX_OK with an empty buffer.
        if (strcasecmp(option, name) == 0)
        {
            const auto it = m_options.find(name);
            if (it != m_options.end())
                CopyUtf8(it->second, value, NDX_OPTION_CHARS);
            return NDX_OK;
        }
    }
    return NDX_ERR_ARGUMENT;
}
} // namespace ndx
