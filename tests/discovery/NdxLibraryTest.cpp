// The discovery library through its C functions, against an SNMP agent that
// the test runs on the loopback addresses. No datagram leaves this computer.
#include "SnmpResponder.h"
#include "VlrNdx.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Opens one library session for the object's lifetime and closes it on destruction. Copying is
// deleted, so one handle is never closed twice.
class Session
{
public:
    Session() { EXPECT_EQ(NDXInit(&m_handle), NDX_OK); }
    ~Session() { NDXUnInit(m_handle); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    int Handle() const { return m_handle; }

private:
    int m_handle = 0;
};

// Zeroes the whole block first, then sets the port, the retry count (-1 by default) and
// nMaxDevices to -1.
NDXSEARCHPARAMS Params(std::uint16_t port, int retries = -1)
{
    NDXSEARCHPARAMS params;
    std::memset(&params, 0, sizeof params);
    params.nPort = port;
    params.nRetries = retries;
    params.nMaxDevices = -1;
    return params;
}

struct Device
{
    std::string address, text;
};

// Every buffer is filled with 'x' first, so a missing terminator or an unwritten buffer shows up
// in the checks. Both extra fields must come back empty.
Device Next(int handle, int* result = nullptr)
{
    char address[NDX_RESULT_CHARS], text[NDX_RESULT_CHARS], extra1[NDX_RESULT_CHARS],
        extra2[NDX_RESULT_CHARS];
    std::memset(address, 'x', sizeof address);
    std::memset(text, 'x', sizeof text);
    std::memset(extra1, 'x', sizeof extra1);
    std::memset(extra2, 'x', sizeof extra2);
    const int r = NDXGetDeviceNext(handle, address, text, extra1, extra2);
    if (result)
        *result = r;
    EXPECT_EQ(extra1[0], '\0');
    EXPECT_EQ(extra2[0], '\0');
    return Device{address, text};
}

// The same 'x' fill: the returned string is right only if the library wrote a terminated value.
std::string Option(int handle, const char* name)
{
    char value[NDX_OPTION_CHARS];
    std::memset(value, 'x', sizeof value);
    EXPECT_EQ(NDXGetOptionValueString(handle, name, 0, value), NDX_OK);
    return value;
}

struct Loopback
{
    int family;
    int protocol;
    const char* address;
};
// Each family with its protocol constant and loopback address, so the first test covers both.
const Loopback kLoopbacks[] = {{AF_INET, NDX_PROTOCOL_IPV4, "127.0.0.1"},
                               {AF_INET6, NDX_PROTOCOL_IPV6, "::1"}};
} // namespace

TEST(NdxLibraryTest, FindsADeviceAndReadsItsNameAndLocation)
{
    for (const Loopback& lo : kLoopbacks)
    {
        SCOPED_TRACE(lo.address);
        SnmpResponder agent(lo.family);
        if (!agent.IsListening())
        {
            // A missing agent counts as a failure here, not a skip, because this agent takes a
            // port of its own choosing.
            ADD_FAILURE() << "no loopback agent for " << lo.address;
            continue;
        }
        Session s;
        // Preset to 7, so the check proves the library wrote 0.
        int out = 7;
        ASSERT_EQ(NDXCommandString(s.Handle(), NDX_CMD_COMMUNITY_FIND, "finder", &out), NDX_OK);
        EXPECT_EQ(out, 0);
        ASSERT_EQ(NDXCommandString(s.Handle(), NDX_CMD_COMMUNITY_OPTION, "reader", nullptr),
                  NDX_OK);

        int count = -1;
        // A search over the agent's port with a 5000 ms wait; count comes back as the number of
        // devices found.
        ASSERT_EQ(NDXFindDeviceSNMPEx(s.Handle(), lo.address, lo.protocol, NDX_VARIANT_LINK,
                                      Params(agent.Port()), 5000, 0, &count),
                  NDX_OK);
        ASSERT_EQ(count, 1);
        int result = 0;
        Device d = Next(s.Handle(), &result);
        EXPECT_EQ(result, NDX_OK);
        EXPECT_EQ(d.address, lo.address);
        EXPECT_EQ(d.text, "Plentora 7312");
        // After the last device the call returns NDX_ERR_NO_MORE and an empty address, and
        // NDXFindResetPosition starts the list over.
        d = Next(s.Handle(), &result);
        EXPECT_EQ(result, NDX_ERR_NO_MORE);
        EXPECT_EQ(d.address, "");
        EXPECT_EQ(NDXFindResetPosition(s.Handle()), NDX_OK);
        EXPECT_EQ(Next(s.Handle()).address, lo.address);

        // Values are read only after the refresh.
        ASSERT_EQ(NDXInitDeviceEx(s.Handle(), lo.address, lo.protocol, NDX_VARIANT_INTERFACE,
                                  Params(agent.Port()), 5, 0),
                  NDX_OK);
        EXPECT_EQ(Option(s.Handle(), NDX_OPTION_NAME), "");
        EXPECT_EQ(NDXRefreshOptions(s.Handle()), NDX_OK);
        EXPECT_EQ(Option(s.Handle(), NDX_OPTION_NAME), "front-desk");
        EXPECT_EQ(Option(s.Handle(), "syslocation"), "Room 4");

        // Two requests. The search asked only for the description, with the search community. The
        // second asked for name and location, with the option community.
        const auto requests = agent.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].community, "finder");
        EXPECT_EQ(requests[0].oids, std::vector<ndx::Oid>{ndx::kOidSysDescr});
        EXPECT_EQ(requests[1].community, "reader");
        EXPECT_EQ(requests[1].oids,
                  (std::vector<ndx::Oid>{ndx::kOidSysName, ndx::kOidSysLocation}));
    }
}

// Stray and broken datagrams are passed over; texts that do not fit or are
// not UTF-8 still reach the caller as valid UTF-8 within the buffer.
TEST(NdxLibraryTest, SurvivesJunkAndOddTexts)
{
    SnmpResponder agent(AF_INET);
    ASSERT_TRUE(agent.IsListening());
    SnmpResponder::Behaviour b;
    // Broken datagrams arrive before the answer. The description is emptied, so the text read
    // below is empty.
    b.junkFirst = true;
    b.descr.clear();
    b.name.clear();
    for (int i = 0; i < 200; ++i)
        b.name += "\xC3\xA9"; // "é": 400 bytes
    b.location = "\xFC"
                 "ber"; // Latin-1
    agent.SetBehaviour(b);

    Session s;
    int count = 0;
    ASSERT_EQ(NDXFindDeviceSNMPEx(s.Handle(), "127.0.0.1", NDX_PROTOCOL_IPV4, NDX_VARIANT_LINK,
                                  Params(agent.Port()), 5000, 0, &count),
              NDX_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(Next(s.Handle()).text, "");
    ASSERT_EQ(NDXInitDeviceEx(s.Handle(), "127.0.0.1", NDX_PROTOCOL_IPV4, NDX_VARIANT_LINK,
                              Params(agent.Port()), 5, 0),
              NDX_OK);
    NDXRefreshOptions(s.Handle());
    const std::string name = Option(s.Handle(), NDX_OPTION_NAME);
    EXPECT_EQ(name.size(), 258u); // 129 whole characters of the 259 bytes that fit
    // The kept part begins with whole two-byte characters.
    EXPECT_EQ(name.substr(0, 4), "\xC3\xA9\xC3\xA9");
    // The Latin-1 byte 0xFC reaches the caller in its UTF-8 form, C3 BC.
    EXPECT_EQ(Option(s.Handle(), NDX_OPTION_LOCATION), "\xC3\xBC"
                                                       "ber");
}

TEST(NdxLibraryTest, SilentDeviceIsAskedAgainThenGivenUp)
{
    SnmpResponder agent(AF_INET);
    ASSERT_TRUE(agent.IsListening());
    SnmpResponder::Behaviour b;
    b.silent = true;
    agent.SetBehaviour(b);

    Session s;
    int count = -1;
    // A 100 ms search with no answer ends normally, with a count of 0.
    ASSERT_EQ(NDXFindDeviceSNMPEx(s.Handle(), "127.0.0.1", NDX_PROTOCOL_IPV4, NDX_VARIANT_LINK,
                                  Params(agent.Port()), 100, 0, &count),
              NDX_OK);
    EXPECT_EQ(count, 0);

    // One second, one resend halfway.
    EXPECT_EQ(NDXInitDeviceEx(s.Handle(), "127.0.0.1", NDX_PROTOCOL_IPV4, NDX_VARIANT_LINK,
                              Params(agent.Port(), 1), 1, 0),
              NDX_ERR_NO_ANSWER);
    // Three requests: one from the search, then the opening's first try and its one resend.
    EXPECT_TRUE(agent.WaitForRequests(3, 5s));
    NDXRefreshOptions(s.Handle());
    // The failed opening left no name to read.
    EXPECT_EQ(Option(s.Handle(), NDX_OPTION_NAME), "");
}

TEST(NdxLibraryTest, RefusesBadCalls)
{
    EXPECT_EQ(NDXInit(nullptr), NDX_ERR_ARGUMENT);
    Session s;
    Session t;
    // Handles are nonzero and differ per session.
    EXPECT_NE(s.Handle(), 0);
    EXPECT_NE(s.Handle(), t.Handle());
    const int h = s.Handle();
    const NDXSEARCHPARAMS ok = Params(9); // nothing is sent in this test
    NDXSEARCHPARAMS badPort = ok;
    // A port above 65535 is refused.
    badPort.nPort = 70000;
    int count = 0;
    char buffer[NDX_OPTION_CHARS] = "x";

    // Every call runs when the table is built, in order, before any check; each must return
    // NDX_ERR_ARGUMENT.
    const struct
    {
        const char* what;
        int result;
    } cases[] = {
        {"unknown command", NDXCommandString(h, "CmdFormat", "x", nullptr)},
        {"no argument", NDXCommandString(h, NDX_CMD_COMMUNITY_FIND, nullptr, nullptr)},
        {"protocol 3", NDXFindDeviceSNMPEx(h, "127.0.0.1", 3, 0, ok, 10, 0, &count)},
        {"variant 1", NDXFindDeviceSNMPEx(h, "127.0.0.1", 1, 1, ok, 10, 0, &count)},
        {"reserved", NDXFindDeviceSNMPEx(h, "127.0.0.1", 1, 0, ok, 10, 1, &count)},
        {"no count", NDXFindDeviceSNMPEx(h, "127.0.0.1", 1, 0, ok, 10, 0, nullptr)},
        {"port", NDXFindDeviceSNMPEx(h, "127.0.0.1", 1, 0, badPort, 10, 0, &count)},
        {"a name", NDXFindDeviceSNMPEx(h, "localhost", 1, 0, ok, 10, 0, &count)},
        {"IPv4 text as IPv6", NDXFindDeviceSNMPEx(h, "127.0.0.1", 5, 0, ok, 10, 0, &count)},
        {"no seconds", NDXInitDeviceEx(h, "127.0.0.1", 1, 0, ok, 0, 0)},
        {"no address", NDXInitDeviceEx(h, nullptr, 1, 0, ok, 1, 0)},
        {"option index", NDXGetOptionValueString(h, NDX_OPTION_NAME, 1, buffer)},
        {"unknown option", NDXGetOptionValueString(h, "SysContact", 0, buffer)},
        {"no address buffer", NDXGetDeviceNext(h, nullptr, nullptr, nullptr, nullptr)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, NDX_ERR_ARGUMENT) << c.what;
    // The buffer started as "x", and the refused option calls left it empty.
    EXPECT_EQ(buffer[0], '\0');

    // After NDXUnInit the handle is refused by every call, as are 0 and a negative handle.
    NDXUnInit(t.Handle());
    EXPECT_EQ(NDXFindResetPosition(t.Handle()), NDX_ERR_HANDLE);
    EXPECT_EQ(NDXCommandString(0, NDX_CMD_COMMUNITY_FIND, "x", nullptr), NDX_ERR_HANDLE);
    EXPECT_EQ(NDXGetOptionValueString(-5, NDX_OPTION_NAME, 0, buffer), NDX_ERR_HANDLE);
    EXPECT_EQ(NDXSetCancel(t.Handle(), 1), NDX_ERR_HANDLE);
}

// A stop from another thread ends a search or an opening that would wait a
// minute for a device that never answers; later calls of the session end at
// once until the stop is taken back.
TEST(NdxLibraryTest, CancelEndsTheCallUnderWay)
{
    SnmpResponder agent(AF_INET);
    ASSERT_TRUE(agent.IsListening());
    SnmpResponder::Behaviour b;
    b.silent = true;
    agent.SetBehaviour(b);
    const NDXSEARCHPARAMS params = Params(agent.Port());

    const struct
    {
        const char* what;
        std::function<int(int handle)> call;
    } cases[] = {
        {"search",
         [&](int h)
         {
             int count = -1;
             const int r = NDXFindDeviceSNMPEx(h, "127.0.0.1", NDX_PROTOCOL_IPV4, NDX_VARIANT_LINK,
                                               params, 60000, 0, &count);
             EXPECT_EQ(count, 0);
             return r;
         }},
        {"opening",
         [&](int h) {
             return NDXInitDeviceEx(h, "127.0.0.1", NDX_PROTOCOL_IPV4, NDX_VARIANT_LINK, params, 60,
                                    0);
         }},
    };
    // Counts the requests the agent has seen; each case's call sends one before it waits.
    std::size_t asked = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Session s;
        int result = 0;
        // The call would block, so it runs on its own thread, and the main thread cancels once the
        // agent sees its request.
        std::thread call([&] { result = c.call(s.Handle()); });
        ASSERT_TRUE(agent.WaitForRequests(++asked, 10s));
        const auto stop = std::chrono::steady_clock::now();
        EXPECT_EQ(NDXSetCancel(s.Handle(), 1), NDX_OK);
        call.join();
        // Far below the minute the call would otherwise wait (the latency
        // itself is measured by a benchmark).
        EXPECT_LT(std::chrono::steady_clock::now() - stop, 2s);
        EXPECT_EQ(result, NDX_ERR_CANCELLED);

        // Stopped before it begins: nothing is even sent.
        EXPECT_EQ(c.call(s.Handle()), NDX_ERR_CANCELLED);
        // The count is unchanged, so the second call sent nothing.
        EXPECT_EQ(agent.Requests().size(), asked);
    }

    // Taken back, the session searches again.
    b.silent = false;
    agent.SetBehaviour(b);
    Session s;
    // Setting and then clearing the flag on a fresh session leaves it able to search; the agent
    // now answers, so one device is found.
    EXPECT_EQ(NDXSetCancel(s.Handle(), 1), NDX_OK);
    EXPECT_EQ(NDXSetCancel(s.Handle(), 0), NDX_OK);
    int count = 0;
    EXPECT_EQ(NDXFindDeviceSNMPEx(s.Handle(), "127.0.0.1", NDX_PROTOCOL_IPV4, NDX_VARIANT_LINK,
                                  params, 5000, 0, &count),
              NDX_OK);
    EXPECT_EQ(count, 1);
}
