// The device tool, run as a person would run it.
#include "DlnkTestUtil.h"

#include "tests/app/TestFolder.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <sys/wait.h>

using namespace dlnktest;

namespace
{
// Each test's store is reached by the tool through the environment variable that DeviceTest sets,
// which popen's child inherits.
class DlnkTool : public DeviceTest
{
protected:
    // Runs the tool on this test's store; returns its exit code and output.
    // input, when given, is one line on standard input (any bytes).
    int Run(const std::string& args, std::string* output = nullptr,
            std::optional<std::string_view> input = std::nullopt)
    {
        // args go through the shell unquoted, so a test writes them as it would type them.
        std::string command = std::string(VLRDEVICE_PATH) + " " + args;
        if (input)
        {
            // The input goes to a file with a newline appended and reaches the tool by
            // redirection, so NUL bytes and invalid UTF-8 arrive intact.
            WriteFile(m_dir / "stdin", std::string(*input) + "\n");
            command += " < " + (m_dir / "stdin").string();
        }
        // Merging stderr lets tests find error messages in output.
        command += " 2>&1";
        FILE* p = popen(command.c_str(), "r");
        if (!p)
            return -1;
        std::string out;
        std::array<char, 4096> buf;
        while (std::size_t n = fread(buf.data(), 1, buf.size(), p))
            out.append(buf.data(), n);
        int status = pclose(p);
        if (output)
            *output = out;
        // A tool killed by a signal gives -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};
} // namespace

TEST_F(DlnkTool, CreatesShowsAndSetsStates)
{
    std::string out;
    ASSERT_EQ(0, Run("create"));
    EXPECT_EQ(1, Run("create")); // never overwrites without --force
    ASSERT_EQ(0, Run("show", &out));
    for (const char* text : {"Head Office", "All Offices", "members: 001, 002, 003, 005",
                             "anna.berg@example.com", "Team", "Office Scans", "SMB fileserver",
                             "password (set)", "Scanned document", "State: ready"})
        EXPECT_NE(std::string::npos, out.find(text)) << text;
    EXPECT_EQ(std::string::npos, out.find("sample-only")); // login passwords stay hidden

    ASSERT_EQ(0, Run("set scanner-busy on"));
    // The tool's change is seen at once by the library, since both use the same store.
    EXPECT_EQ(DLNK_E_SCANNER_BUSY, DlnkDevice_GetStatus(u"", 0));
    ASSERT_EQ(0, Run("set scanner-busy off"));
    ASSERT_EQ(0, Run("set no-sections on"));
    Data h = NewData();
    EXPECT_EQ(DLNK_E_NO_SECTIONS, DlnkDevice_ReadData(u"", h.get(), 8, m_password));
    ASSERT_EQ(0, Run("set no-fax-section off"));
    // With only the fax section turned back on, reading now fails on the missing e-mail section
    // instead.
    EXPECT_EQ(DLNK_E_NO_EMAIL_SECTION, DlnkDevice_ReadData(u"", h.get(), 8, m_password));

    ASSERT_EQ(0, Run("delayed --fax 1,3 --group 2"));
    dlnk::DeviceStore store = LoadDevice();
    EXPECT_EQ((std::vector<uint16_t>{1, 3}), store.state.heldFax);
    EXPECT_EQ((std::vector<uint16_t>{2}), store.state.heldFaxGroups);
    // With no options, delayed empties the held lists.
    ASSERT_EQ(0, Run("delayed"));
    EXPECT_TRUE(LoadDevice().state.heldFax.empty());

    // Usage errors exit with 2, while store and password failures exit with 1.
    EXPECT_EQ(2, Run("set bogus on"));
    EXPECT_EQ(2, Run("delayed --fax 100"));
    EXPECT_EQ(2, Run("frobnicate"));
    ASSERT_EQ(0, Run("create --empty --force"));
    ASSERT_EQ(0, Run("show", &out));
    EXPECT_NE(std::string::npos, out.find("Fax speed dials (0)"));
}

TEST_F(DlnkTool, SetsAndClearsTheDevicePassword)
{
    ASSERT_EQ(0, Run("create"));
    std::string out;
    ASSERT_EQ(0, Run("password set", &out, "pa55word"));
    // The password arrives on standard input and must not appear in the tool's output.
    EXPECT_EQ(std::string::npos, out.find("pa55word"));
    Data h = NewData();
    EXPECT_EQ(DLNK_E_PASSWORD, DlnkDevice_ReadData(u"", h.get(), 8, m_password));
    PUT_TEXT(m_password, u"pa55word");
    EXPECT_EQ(DLNK_OK, DlnkDevice_ReadData(u"", h.get(), 8, m_password));
    EXPECT_EQ(std::string::npos, ReadFile(m_store).find("pa55word")); // only its hash

    ASSERT_EQ(0, Run("password clear"));
    // A zero first unit makes m_password an empty string again.
    m_password[0] = 0;
    EXPECT_EQ(DLNK_OK, DlnkDevice_ReadData(u"", h.get(), 8, m_password));

    // Passwords no caller could ever send are refused and change nothing.
    using namespace std::string_view_literals;
    for (std::string_view bad :
         {"this-password-is-longer-than-31-characters"sv, ""sv, "pa\0ss"sv, "\0"sv, "\xC3\x28"sv})
    {
        // PrintToString shows the bytes escaped, NULs included.
        SCOPED_TRACE(testing::PrintToString(std::string(bad)));
        EXPECT_EQ(1, Run("password set", nullptr, bad));
        // The password is still clear, so an empty one still reads the device.
        EXPECT_EQ(DLNK_OK, DlnkDevice_ReadData(u"", h.get(), 8, m_password));
    }
}

TEST_F(DlnkTool, ReportsAMissingOrDamagedStore)
{
    std::string out;
    EXPECT_EQ(1, Run("show", &out));
    // With no store, the message points to the command that creates one.
    EXPECT_NE(std::string::npos, out.find("vlrdevice create"));
    ASSERT_EQ(0, Run("create"));
    WriteFile(m_store, "garbage");
    EXPECT_EQ(1, Run("set not-ready on", &out));
    EXPECT_NE(std::string::npos, out.find("damaged"));
    // --force rebuilds over a damaged store.
    EXPECT_EQ(0, Run("create --force"));
}

// Without VELLORAN_DEVICE_STORE the device is device.store in the user's data
// folder; without a usable home there is none.
TEST_F(DlnkTool, PathIsTheStoreInTheUsersDataFolder)
{
    ScopedEnv store(dlnk::kStoreEnvVar, nullptr);
    ScopedEnv home("HOME", "/home/u");
    std::string out;
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home/");
        EXPECT_EQ(0, Run("path", &out));
        // The trailing slash of XDG_DATA_HOME does not double in the printed path.
        EXPECT_EQ(out, "/data/home/velloran/device.store\n");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "data");
    // A relative XDG_DATA_HOME is ignored in favour of HOME/.local/share.
    EXPECT_EQ(0, Run("path", &out));
    EXPECT_EQ(out, "/home/u/.local/share/velloran/device.store\n");
    ScopedEnv relative("HOME", "home/u");
    // A relative HOME leaves no store path, and the tool exits with 1.
    EXPECT_EQ(1, Run("path", &out));
    EXPECT_NE(std::string::npos, out.find("no store")) << out;
}
