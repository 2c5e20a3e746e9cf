// Binding the discovery library: only the file of its fixed name in the
// given folder, and only when it exports all ten functions.
#include "discovery/core/DeviceSearch.h"
#include "FakeNdx.h"
#include "SnmpResponder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netinet/in.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
struct Recorder : CSearchReport
{
    std::vector<std::pair<std::size_t, _DEVICEINFO>> rows;
    void DeviceFound(std::size_t nRow, const _DEVICEINFO& info) override
    {
        rows.emplace_back(nRow, info);
    }
};

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlrndx-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
} // namespace

TEST(LibraryBindingTest, BindsTheLibraryBesideTheProgram)
{
    EXPECT_EQ(VlrProgramFolder(), wxString(VLR_PROGRAM_DIR));
    CFerrow ferrow;
    ASSERT_TRUE(ferrow.LoadFromModuleFolder());
    EXPECT_TRUE(ferrow.IsLoaded());
    ASSERT_TRUE(ferrow.Init());
    EXPECT_NE(ferrow.m_nHandle, 0);
}

TEST(LibraryBindingTest, MissingOrIncompleteLibraryIsNotBound)
{
    CFerrow ferrow;
    TempFolder empty;
    EXPECT_FALSE(ferrow.LoadFromFolder(wxString(empty.Path())));
    EXPECT_FALSE(ferrow.LoadFromFolder("bin")); // never relative to the current folder
    EXPECT_FALSE(ferrow.LoadFromFolder(wxString()));

    // Nine of the ten functions: let go again.
    const std::string partial = std::string(VLR_PARTIAL_DIR) + "/" + NDX_LIBRARY_NAME;
    ASSERT_TRUE(std::filesystem::exists(partial));
    EXPECT_FALSE(ferrow.LoadFromFolder(VLR_PARTIAL_DIR));
    EXPECT_FALSE(ferrow.IsLoaded());
    EXPECT_FALSE(ferrow.Init());
    EXPECT_EQ(dlopen(partial.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);

    // A run without a library ends at once and reports nothing.
    Recorder report;
    SearchCriteria criteria;
    CFerrow unbound;
    EXPECT_FALSE(RunDeviceSearch(
        unbound, [](CFerrow& f) { return f.LoadFromFolder(VLR_PARTIAL_DIR); }, criteria, report));
    EXPECT_FALSE(RunDeviceSearch(unbound, NdxLoader(), criteria, report));
    EXPECT_TRUE(report.rows.empty());
}

TEST(LibraryBindingTest, RunFailsQuietlyWhenTheLibraryWillNotStart)
{
    FakeNdx::Get().Reset();
    FakeNdx::Get().SetInitResult(-7);
    Recorder report;
    CFerrow ferrow;
    EXPECT_FALSE(RunDeviceSearch(
        ferrow, [](CFerrow& f) { return f.UseFunctions(FakeNdx::Get().Functions()); },
        SearchCriteria(), report));
    EXPECT_TRUE(FakeNdx::Get().Calls("NDXFindDeviceSNMPEx").empty());
}

// The whole road: the program's binding, the real library, an agent on the
// loopback address at the SNMP port. The subnet is the loopback address, so
// nothing is broadcast. Skipped where the port cannot be had.
TEST(LibraryBindingTest, FindsAnAgentOnTheLoopbackEndToEnd)
{
    const struct
    {
        int family;
        const char* subnet;
    } cases[] = {{AF_INET, "127.0.0.1"}, {AF_INET6, "::1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.subnet);
        SnmpResponder agent(c.family, 161);
        if (!agent.IsListening())
        {
            std::printf("skipped %s: the SNMP port is not free\n", c.subnet);
            continue;
        }
        CFerrow ferrow;
        if (c.family == AF_INET6 && !ferrow.IsIPv6Available())
            continue;
        SearchCriteria criteria;
        criteria.nSeconds = 2;
        criteria.strCommunity = "meadow";
        criteria.strSubnet = c.subnet;
        Recorder report;
        ASSERT_TRUE(RunDeviceSearch(ferrow, LoadDiscoveryLibrary, criteria, report));

        // Both ways of the family found it; it is reported once.
        ASSERT_EQ(report.rows.size(), 1u);
        EXPECT_EQ(report.rows[0].first, 0u);
        EXPECT_EQ(report.rows[0].second.strIPAddress, c.subnet);
        EXPECT_EQ(report.rows[0].second.strName, "front-desk");
        EXPECT_EQ(report.rows[0].second.strLocation, "Room 4");
        EXPECT_EQ(report.rows[0].second.strText, "Plentora 7312");
        const auto requests = agent.Requests();
        ASSERT_EQ(requests.size(), 3u); // two searches, one opening
        for (const auto& r : requests)
            EXPECT_EQ(r.community, "meadow");
    }
}

// Cancel (as the dialog's Cancel and OK ask for it) ends a run at once, also
// while the library waits on a device: one that never answers (a wrong
// community), or one that answers the search but not the opening. Skipped
// where the SNMP port cannot be had.
TEST(LibraryBindingTest, CancelEndsARunThatWaitsOnADevice)
{
    using namespace std::chrono_literals;
    const struct
    {
        const char* what;
        int answers;          // the agent's
        std::size_t waitedOn; // requests sent when the run waits
    } cases[] = {{"silent", 0, 1}, {"answers the search only", 1, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SnmpResponder agent(AF_INET, 161);
        if (!agent.IsListening())
        {
            std::printf("skipped: the SNMP port is not free\n");
            return;
        }
        SnmpResponder::Behaviour b;
        b.answers = c.answers;
        agent.SetBehaviour(b);

        CFerrow ferrow;
        SearchCriteria criteria;
        criteria.nSeconds = 60; // a quarter of it for each search
        criteria.strCommunity = "meadow";
        criteria.strSubnet = "127.0.0.1";
        Recorder report;
        std::thread run([&] { RunDeviceSearch(ferrow, LoadDiscoveryLibrary, criteria, report); });
        ASSERT_TRUE(agent.WaitForRequests(c.waitedOn, 10s));
        const auto stop = std::chrono::steady_clock::now();
        ferrow.Cancel();
        run.join();
        EXPECT_LT(std::chrono::steady_clock::now() - stop, 2s);
        EXPECT_TRUE(report.rows.empty());
        EXPECT_EQ(agent.Requests().size(), c.waitedOn);
    }
}
