// The search sequence over a scripted library: which searches run with what,
// which devices are reported, and how a stop takes effect.
#include "FakeNdx.h"
#include "discovery/core/Ferrow.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace
{
// Fixes the IPv6 answer that CFerrow would otherwise work out itself, so each case can choose
// whether IPv6 searches may run.
class TestFerrow : public CFerrow
{
public:
    // IPv6 is available by default; the cases for an IPv4-only host pass false.
    explicit TestFerrow(bool bIPv6 = true) : m_bIPv6(bIPv6) {}
    bool IsIPv6Available() const override { return m_bIPv6; }

private:
    bool m_bIPv6;
};

// Collects every reported device with its row number, in the order DeviceFound is called.
struct Recorder : CSearchReport
{
    std::vector<std::pair<std::size_t, _DEVICEINFO>> rows;
    // Called after each row is stored, so a test can act in the middle of a run, as
    // StopTakesEffectAtTheNextResult does by cancelling from inside the report.
    std::function<void()> onReport;

    void DeviceFound(std::size_t nRow, const _DEVICEINFO& info) override
    {
        rows.emplace_back(nRow, info);
        if (onReport)
            onReport();
    }
    // Only the address of each row, in report order, so whole runs can be compared at once.
    std::vector<wxString> Addresses() const
    {
        std::vector<wxString> out;
        for (const auto& [row, info] : rows)
            out.push_back(info.strIPAddress);
        return out;
    }
};

// (protocol, variant, address or "NULL") of every search call.
using Search = std::tuple<int, int, std::string>;

// Reads the fake's log of NDXFindDeviceSNMPEx calls in call order; a call whose address was null
// becomes "NULL", so an empty subnet can be told apart from a given one.
std::vector<Search> Searches()
{
    std::vector<Search> out;
    for (const FakeCall& c : FakeNdx::Get().Calls("NDXFindDeviceSNMPEx"))
        out.emplace_back(c.protocol, c.variant, c.nullAddress ? "NULL" : c.address);
    return out;
}

class FerrowSearchTest : public ::testing::Test
{
protected:
    // Each test starts from an empty call log and no scripted answers.
    void SetUp() override { FakeNdx::Get().Reset(); }

    // A bound and initialised object over the fake.
    void Start(CFerrow& ferrow)
    {
        // Init needs a complete binding: with only nine functions bound it fails, as
        // FailuresEndTheRunQuietly shows.
        ASSERT_TRUE(ferrow.UseFunctions(FakeNdx::Get().Functions()));
        ASSERT_TRUE(ferrow.Init());
    }
};
} // namespace

TEST_F(FerrowSearchTest, SearchesTheWaysTheSubnetAllows)
{
    // An empty subnet searches with a null address, protocol 1 and then 5 when IPv6 is available,
    // each in variants 0 and 2. An IPv4 subnet runs only protocol 1 and an IPv6 one only protocol
    // 5. An IPv6 subnet without IPv6, or malformed text like "10.1.2", runs no search, yet the run
    // still returns 0.
    const struct
    {
        const char* subnet;
        bool ipv6;
        std::vector<Search> searches;
    } cases[] = {
        {"", true, {{1, 0, "NULL"}, {1, 2, "NULL"}, {5, 0, "NULL"}, {5, 2, "NULL"}}},
        {"", false, {{1, 0, "NULL"}, {1, 2, "NULL"}}},
        {"10.1.2.0", true, {{1, 0, "10.1.2.0"}, {1, 2, "10.1.2.0"}}},
        {"fe80::1", true, {{5, 0, "fe80::1"}, {5, 2, "fe80::1"}}},
        {"fe80::1", false, {}},
        {"10.1.2", true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.subnet) + (c.ipv6 ? " with IPv6" : " without IPv6"));
        // Reset inside the loop as well, because SetUp runs only once for all the cases.
        FakeNdx::Get().Reset();
        TestFerrow ferrow(c.ipv6);
        Start(ferrow);
        Recorder report;
        // The community is built from UTF-8 bytes, so the checks on the commands below show that
        // it reaches the library as the same bytes.
        EXPECT_EQ(ferrow.SearchDevices(report, 4,
                                       wxString::FromUTF8("m\xC3\xA9"
                                                          "adow"),
                                       c.subnet),
                  0);
        EXPECT_EQ(Searches(), c.searches);

        // Both communities are set first, as UTF-8, with the answer cleared.
        const auto commands = FakeNdx::Get().Calls("NDXCommandString");
        // Two commands even in the cases that search nothing: the communities are set even when no
        // search follows.
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(commands[0].command, NDX_CMD_COMMUNITY_FIND);
        EXPECT_EQ(commands[1].command, NDX_CMD_COMMUNITY_OPTION);
        for (const FakeCall& command : commands)
        {
            EXPECT_EQ(command.address, "m\xC3\xA9"
                                       "adow");
            EXPECT_EQ(command.seconds, 0);
        }
        // Only the extended search entry is used; the plain one is never called.
        EXPECT_TRUE(FakeNdx::Get().Calls("NDXFindDeviceSNMP").empty());
    }
}

TEST_F(FerrowSearchTest, TimesAndParameterBlock)
{
    // Each search waits a quarter of the given seconds, in milliseconds: 4 s gives 1000, 60 s
    // gives 15000 and 1 s gives 250.
    for (auto [seconds, timeoutMs] :
         {std::pair{4, 1000u}, std::pair{60, 15000u}, std::pair{1, 250u}})
    {
        FakeNdx::Get().Reset();
        // One scripted device, so exactly one opening happens and its arguments can be checked.
        FakeNdx::Get().SetFound(1, 0, {{"10.0.0.5", "a", "", ""}});
        TestFerrow ferrow(false);
        Start(ferrow);
        Recorder report;
        ferrow.SearchDevices(report, seconds, "meadow", "");
        for (const FakeCall& c : FakeNdx::Get().Calls("NDXFindDeviceSNMPEx"))
            EXPECT_EQ(c.timeoutMs, timeoutMs) << seconds;
        const auto opens = FakeNdx::Get().Calls("NDXInitDeviceEx");
        ASSERT_EQ(opens.size(), 1u);
        // The opening gets the full seconds, not the quarter.
        EXPECT_EQ(opens[0].seconds, seconds);
        EXPECT_EQ(opens[0].protocol, 1);
        EXPECT_EQ(opens[0].variant, 0);

        // The expected parameter block is 716 zero bytes with bytes 64 through 75 set to 0xFF. The
        // opening and every search get the same block.
        std::vector<unsigned char> block(716, 0);
        for (std::size_t i = 64; i < 76; ++i)
            block[i] = 0xFF;
        EXPECT_EQ(opens[0].params, block);
        for (const FakeCall& c : FakeNdx::Get().Calls("NDXFindDeviceSNMPEx"))
            EXPECT_EQ(c.params, block);
    }
}

TEST_F(FerrowSearchTest, SecondIPv6WayIsSkippedOnlyWhenIPv6IsUnusable)
{
    // Only the first IPv6 search's result is scripted. With -1 the run skips the variant-2 IPv6
    // search; with -5 it goes on to it.
    for (auto [result, secondRuns] : {std::pair{-1, false}, std::pair{-5, true}})
    {
        FakeNdx::Get().Reset();
        FakeNdx::Get().SetFindResult(5, 0, result);
        TestFerrow ferrow(true);
        Start(ferrow);
        Recorder report;
        // "::1" is an IPv6 subnet, so no protocol 1 search runs and the expected list holds only
        // protocol 5.
        ferrow.SearchDevices(report, 4, "meadow", "::1");
        std::vector<Search> expected{{5, 0, "::1"}};
        if (secondRuns)
            expected.emplace_back(5, 2, "::1");
        EXPECT_EQ(Searches(), expected) << result;
    }
}

TEST_F(FerrowSearchTest, ReportsEachAnsweringDeviceOnceInOrder)
{
    FakeNdx& fake = FakeNdx::Get();
    fake.SetFound(1, 0,
                  {{"10.0.0.5", "B\xC3\xBCro", "2nd floor", "Plentora 7312"},
                   {"10.0.0.9", "mute", "", "", false}});
    fake.SetFound(1, 2, {{"10.0.0.5", "again", "", ""}, {"10.0.0.7", "Lab", "", ""}});
    fake.SetFound(5, 0, {{"FE80::A%2", "v6", "cellar", ""}});
    fake.SetFound(5, 2, {{"fe80::a%2", "same", "", ""}});
    TestFerrow ferrow(true);
    Start(ferrow);
    Recorder report;
    ASSERT_EQ(ferrow.SearchDevices(report, 4, "meadow", ""), 0);

    ASSERT_EQ(report.Addresses(), (std::vector<wxString>{"10.0.0.5", "10.0.0.7", "FE80::A%2"}));
    for (std::size_t i = 0; i < report.rows.size(); ++i)
        EXPECT_EQ(report.rows[i].first, i);
    const _DEVICEINFO& first = report.rows[0].second;
    EXPECT_EQ(first.strName, wxString::FromUTF8("B\xC3\xBCro"));
    EXPECT_EQ(first.strLocation, "2nd floor");
    EXPECT_EQ(first.strText, "Plentora 7312");
    EXPECT_EQ(report.rows[2].second.strLocation, "cellar");

    // Known addresses are not opened again; the silent one was tried once.
    std::vector<std::string> opened;
    for (const FakeCall& c : fake.Calls("NDXInitDeviceEx"))
        opened.push_back(c.address);
    EXPECT_EQ(opened, (std::vector<std::string>{"10.0.0.5", "10.0.0.9", "10.0.0.7", "FE80::A%2"}));
    // The result list is rewound once per search, four searches in all.
    EXPECT_EQ(fake.Calls("NDXFindResetPosition").size(), 4u);
}

TEST_F(FerrowSearchTest, StopTakesEffectAtTheNextResult)
{
    FakeNdx& fake = FakeNdx::Get();
    fake.SetFound(
        1, 0, {{"10.0.0.1", "a", "", ""}, {"10.0.0.2", "b", "", ""}, {"10.0.0.3", "c", "", ""}});
    fake.SetFound(1, 2, {{"10.0.0.4", "d", "", ""}});
    TestFerrow ferrow(true);
    Start(ferrow);
    Recorder report;
    // Cancelling from inside the first report means the run must see the stop before it asks the
    // library for the second device.
    report.onReport = [&] { ferrow.Cancel(); };
    EXPECT_EQ(ferrow.SearchDevices(report, 4, "meadow", ""), 0);

    EXPECT_EQ(report.Addresses(), std::vector<wxString>{"10.0.0.1"});
    // Only one NDXGetDeviceNext call was made. So the stop was checked before the next result, and
    // no second search started.
    EXPECT_EQ(fake.Calls("NDXGetDeviceNext").size(), 1u);
    EXPECT_EQ(Searches(), (std::vector<Search>{{1, 0, "NULL"}}));
    EXPECT_FALSE(ferrow.IsCancelled()); // ready for another run

    // A stop asked for before the search began is not forgotten.
    fake.Reset();
    TestFerrow early(true);
    Start(early);
    // When the stop comes before SearchDevices, the run still returns 0 but sends nothing.
    early.Cancel();
    Recorder none;
    EXPECT_EQ(early.SearchDevices(none, 4, "meadow", ""), 0);
    EXPECT_TRUE(Searches().empty());
    EXPECT_TRUE(none.rows.empty());
}

TEST_F(FerrowSearchTest, FailuresEndTheRunQuietly)
{
    FakeNdx& fake = FakeNdx::Get();
    Recorder report;
    {
        TestFerrow unstarted;
        ASSERT_TRUE(unstarted.UseFunctions(fake.Functions()));
        // This object is bound but never initialised, so it has no session handle. The run returns
        // FERROW_NO_HANDLE without calling the library.
        EXPECT_EQ(unstarted.SearchDevices(report, 4, "meadow", ""), FERROW_NO_HANDLE);
    }
    {
        // The first NDXCommandString fails. The run returns that code unchanged and sets no second
        // community.
        fake.SetCommandResult(-3);
        TestFerrow ferrow;
        Start(ferrow);
        EXPECT_EQ(ferrow.SearchDevices(report, 4, "meadow", ""), -3);
        EXPECT_EQ(fake.Calls("NDXCommandString").size(), 1u);
        EXPECT_TRUE(Searches().empty());
    }
    {
        fake.Reset();
        fake.SetInitResult(-7);
        TestFerrow ferrow;
        ASSERT_TRUE(ferrow.UseFunctions(fake.Functions()));
        EXPECT_FALSE(ferrow.Init());
        // A failed NDXInit leaves the handle at 0.
        EXPECT_EQ(ferrow.m_nHandle, 0);
    }
    NdxFunctions nine = fake.Functions();
    // With nine of the ten functions, UseFunctions refuses the set, and Init then fails too.
    nine.pNDXRefreshOptions = nullptr;
    TestFerrow partial;
    EXPECT_FALSE(partial.UseFunctions(nine));
    EXPECT_FALSE(partial.Init());
    // None of the failing runs reported a row into the shared recorder.
    EXPECT_TRUE(report.rows.empty());
}

TEST_F(FerrowSearchTest, SessionIsClosedWithTheObject)
{
    {
        TestFerrow ferrow;
        Start(ferrow);
    }
    // Destroying the object closes its session with exactly one NDXUnInit.
    EXPECT_EQ(FakeNdx::Get().Calls("NDXUnInit").size(), 1u);
}
