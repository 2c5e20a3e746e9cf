#include "MsgRecorder.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "app/core/UserInfo.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class UserInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(); }
    void TearDown() override
    {
        delete wxConfigBase::Set(nullptr);
        VlrSetStringTable({});
    }

    // (Re)opens the profile, as a new run of the program would.
    void Open()
    {
        delete wxConfigBase::Set(nullptr);
        m_config = new CProfileConfig(wxString::FromUTF8(m_file));
        wxConfigBase::Set(m_config);
    }
    void Store(const wxString& name, const wxString& text)
    {
        m_config->Write(name, text);
        ASSERT_TRUE(m_config->Flush());
    }
    void StoreBytes(const wxString& name, const std::string& raw)
    {
        wxMemoryBuffer bytes;
        bytes.AppendData(raw.data(), raw.size());
        m_config->Write(name, bytes);
        ASSERT_TRUE(m_config->Flush());
    }

    TestFolder m_dir;
    std::string m_file = m_dir / "profile/Velloran.conf";
    CProfileConfig* m_config = nullptr;
    CUserInfo m_info;
};

void ExpectConfig(const _CONFIGDATA& c, std::int32_t use, std::int32_t search, std::int32_t id,
                  std::int32_t flags)
{
    EXPECT_EQ(c.nDeviceUse, use);
    EXPECT_EQ(c.nSearchMode, search);
    EXPECT_EQ(c.nIdAssign, id);
    EXPECT_EQ(c.nFlags, flags);
}
} // namespace

TEST_F(UserInfoTest, FreshProfileGivesDefaultsAndWritesNothing)
{
    _CONFIGDATA config{7, 7, 7, 7};
    EXPECT_TRUE(m_info.LoadConfig(&config));
    ExpectConfig(config, 1, 1, 1, 0);
    EXPECT_EQ(m_info.GetConTypeSave(), 1);
    EXPECT_EQ(m_info.GetDestType(), 0);
    EXPECT_EQ(m_info.GetDebugFlag(), 0);
    EXPECT_EQ(m_info.GetDiscoveryTimeOut(), 4);
    EXPECT_EQ(m_info.GetSubnet(), "");
    EXPECT_EQ(m_info.GetCommunityName(), "meadow");
    wxMemoryBuffer columns;
    columns.AppendByte(9);
    EXPECT_FALSE(m_info.LoadColumnData(columns));
    EXPECT_EQ(columns.GetDataLen(), 1u);

    delete wxConfigBase::Set(nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "profile"));
}

TEST_F(UserInfoTest, WrittenValuesPersistOwnerOnly)
{
    EXPECT_TRUE(m_info.SaveConfig({0, 0, 2, 0x10001}));
    EXPECT_TRUE(m_info.SetCommunityName("$HOME %s \\ \"quoted\""));
    EXPECT_TRUE(m_info.SetSubnet("10.1.2.0"));
    EXPECT_TRUE(m_info.SetDiscoveryTimeOut(60));
    EXPECT_TRUE(m_info.SetConTypeSave(0));
    wxMemoryBuffer columns;
    columns.AppendData("\x03\x00\x00\x00\x96\x00\x00\x00", 8);
    EXPECT_TRUE(m_info.SaveColumnData(columns));

    // On disk at once, without waiting for the settings to be closed.
    struct stat st;
    ASSERT_EQ(stat(m_file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((m_dir / "profile").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    Open();
    _CONFIGDATA config;
    EXPECT_TRUE(m_info.LoadConfig(&config));
    ExpectConfig(config, 0, 0, 2, 0x10001);
    EXPECT_EQ(m_info.GetCommunityName(), "$HOME %s \\ \"quoted\"");
    EXPECT_EQ(m_info.GetSubnet(), "10.1.2.0");
    EXPECT_EQ(m_info.GetDiscoveryTimeOut(), 60);
    EXPECT_EQ(m_info.GetConTypeSave(), 0);
    wxMemoryBuffer read;
    ASSERT_TRUE(m_info.LoadColumnData(read));
    ASSERT_EQ(read.GetDataLen(), 8u);
    EXPECT_EQ(memcmp(read.GetData(), columns.GetData(), 8), 0);

    // An empty community name and subnet are stored empty.
    EXPECT_TRUE(m_info.SetCommunityName(""));
    EXPECT_EQ(m_info.GetCommunityName(), "");
}

TEST_F(UserInfoTest, AnOpenSettingsFileBecomesOwnerOnlyWhenWritten)
{
    std::filesystem::create_directories(m_dir / "profile");
    std::ofstream(m_file) << "Subnet=10.0.0.0\n";
    ASSERT_EQ(chmod(m_file.c_str(), 0644), 0);
    Open();
    EXPECT_EQ(m_info.GetSubnet(), "10.0.0.0");

    EXPECT_TRUE(m_info.SetCommunityName("private"));
    struct stat st;
    ASSERT_EQ(stat(m_file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Open();
    EXPECT_EQ(m_info.GetSubnet(), "10.0.0.0");
    EXPECT_EQ(m_info.GetCommunityName(), "private");
}

TEST_F(UserInfoTest, ConfigRecordLayoutAndMalformedValues)
{
    EXPECT_TRUE(m_info.SaveConfig({1, -2, 3, 0x01020304}));
    wxMemoryBuffer raw;
    ASSERT_TRUE(m_config->Read("Config", &raw));
    ASSERT_EQ(raw.GetDataLen(), 16u);
    const std::string expected("\x01\0\0\0\xFE\xFF\xFF\xFF\x03\0\0\0\x04\x03\x02\x01", 16);
    EXPECT_EQ(std::string(static_cast<const char*>(raw.GetData()), 16), expected);

    // Only the first 16 bytes count; a shorter value or another type is missing.
    StoreBytes("Config", std::string("\x00\0\0\0\x00\0\0\0\x02\0\0\0\x01\0\0\0\xAA\xBB", 18));
    _CONFIGDATA config;
    EXPECT_TRUE(m_info.LoadConfig(&config));
    ExpectConfig(config, 0, 0, 2, 1);
    for (const char* text : {"1", "0,0,0,0", ""})
    {
        Store("Config", text);
        EXPECT_TRUE(m_info.LoadConfig(&config));
        ExpectConfig(config, 1, 1, 1, 0);
    }
    StoreBytes("Config", std::string(15, '\0'));
    EXPECT_TRUE(m_info.LoadConfig(&config));
    ExpectConfig(config, 1, 1, 1, 0);
}

TEST_F(UserInfoTest, WholeNumbersAndTheTimeOutRange)
{
    struct Case
    {
        const char* stored;
        int timeOut;  // as GetDiscoveryTimeOut reads it
        int destType; // the same text as GetDestType reads it
    };
    const Case cases[] = {
        {"0", 4, 0},           {"1", 1, 1}, {"60", 60, 60}, {"61", 4, 61}, {"-1", 4, -1},
        {"4294967295", 4, -1}, // a 32-bit value stored unsigned
        {"4294967296", 4, 0},  // no 32-bit value at all
        {"abc", 4, 0},         {"", 4, 0},
    };
    for (const Case& c : cases)
    {
        Store("DiscoveryTimeOut", c.stored);
        Store("DestType", c.stored);
        EXPECT_EQ(m_info.GetDiscoveryTimeOut(), c.timeOut) << c.stored;
        EXPECT_EQ(m_info.GetDestType(), c.destType) << c.stored;
    }
    // Written unchanged; the range applies when read.
    EXPECT_TRUE(m_info.SetDiscoveryTimeOut(0));
    EXPECT_EQ(m_config->ReadLong("DiscoveryTimeOut", 99), 0);
    EXPECT_EQ(m_info.GetDiscoveryTimeOut(), 4);

    EXPECT_TRUE(m_info.SetConTypeSave(5));
    EXPECT_EQ(m_config->ReadLong("ConTypeSave", 99), 1);
    Store("DebugFlag", "3");
    EXPECT_EQ(m_info.GetDebugFlag(), 3);
}

TEST_F(UserInfoTest, ValuesLieInTheRootWhateverTheCurrentGroup)
{
    EXPECT_TRUE(m_info.SetSubnet("fe80::1"));
    m_config->SetPath("/Recent File List");
    EXPECT_EQ(m_info.GetSubnet(), "fe80::1");
    EXPECT_TRUE(m_info.SetDiscoveryTimeOut(9));
    m_config->SetPath("/");
    EXPECT_EQ(m_config->ReadLong("DiscoveryTimeOut", 0), 9);
}

// Without settings, or without the names in the string table, readers give
// their fallbacks and writers fail without writing.
TEST_F(UserInfoTest, UnavailableSettingsOrNames)
{
    Store("DebugFlag", "1");
    Store("DestType", "2");
    Store("ConTypeSave", "1");
    Store("DiscoveryTimeOut", "30");
    Store("CommunityName", "stored");
    Store("Subnet", "10.0.0.0");
    // Device use on: unreadable, it counts as off.
    StoreBytes("Config", std::string("\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0", 16));
    ASSERT_TRUE(m_info.IsDeviceUsed());

    auto expectFallbacks = [this](int debugFlag)
    {
        _CONFIGDATA config{7, 7, 7, 7};
        EXPECT_FALSE(m_info.LoadConfig(&config));
        EXPECT_FALSE(m_info.IsDeviceUsed());
        ExpectConfig(config, 7, 7, 7, 7);
        EXPECT_EQ(m_info.GetDebugFlag(), debugFlag);
        EXPECT_EQ(m_info.GetDestType(), 0);
        EXPECT_EQ(m_info.GetConTypeSave(), 0);
        EXPECT_EQ(m_info.GetDiscoveryTimeOut(), 4);
        EXPECT_EQ(m_info.GetCommunityName(), "meadow");
        EXPECT_EQ(m_info.GetSubnet(), "");
        EXPECT_FALSE(m_info.SaveConfig({}));
        EXPECT_FALSE(m_info.SetConTypeSave(1));
        EXPECT_FALSE(m_info.SetCommunityName("x"));
        EXPECT_FALSE(m_info.SetDiscoveryTimeOut(5));
        EXPECT_FALSE(m_info.SetSubnet("x"));
        EXPECT_FALSE(m_info.SaveColumnData(wxMemoryBuffer()));
    };

    VlrSetStringTable({{IDS_APP_TITLE, "Velloran"}});
    expectFallbacks(1); // "DebugFlag" is no string-table name
    EXPECT_EQ(m_config->Read("Subnet", ""), "10.0.0.0");
    VlrSetStringTable({});

    wxConfigBase* saved = wxConfigBase::Set(nullptr);
    expectFallbacks(0);
    wxConfigBase::Set(saved);
}

TEST(ProfilePath, RegistryRootBecomesFolders)
{
    TestFolder dir;
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path().c_str());
        EXPECT_EQ(VlrProfilePath("Tavorin\\Plentora 7310/7312", "Velloran"),
                  dir.Path() + "/Tavorin/Plentora 7310_7312/Velloran.conf");
        EXPECT_EQ(VlrProfilePath("", "Velloran"), dir.Path() + "/Velloran.conf");
        EXPECT_EQ(VlrProfilePath("..\\.\\\\x\\..", "../Velloran"),
                  dir.Path() + "/x/.._Velloran.conf");
    }
    ScopedEnv home("HOME", dir.Path().c_str());
    ScopedEnv relative("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(VlrProfilePath("Tavorin\\Plentora 7310/7312", "Velloran"),
              dir.Path() + "/.config/Tavorin/Plentora 7310_7312/Velloran.conf");
}

// Without a usable home the user has no settings file: the settings last for
// this run, and nothing lands below the folder the program was started in.
TEST(ProfilePath, WithoutAUserFolderTheSettingsLastForTheRun)
{
    TestFolder dir;
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "config");
        ScopedEnv home("HOME", "home");
        const wxString path = VlrProfilePath("Tavorin\\Plentora 7310/7312", "Velloran");
        EXPECT_EQ(path, "");
        MsgRecorder boxes;
        {
            CProfileConfig config(path);
            EXPECT_TRUE(config.Write("Subnet", "10.0.0.0"));
            EXPECT_TRUE(config.Flush());
            EXPECT_EQ(config.Read("Subnet", ""), "10.0.0.0");
        }
        // Known from the start: no write failed.
        EXPECT_TRUE(boxes.Shown().empty());
    }
    std::filesystem::current_path(started);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

namespace
{
// A folder with the immutable attribute for as long as this lives: not even
// root can make, replace or remove a file in it. Without the privilege to set
// it, nothing is set.
class ImmutableFolder
{
public:
    explicit ImmutableFolder(const std::string& path) : m_path(path) { m_bSet = Change(true); }
    ~ImmutableFolder()
    {
        if (m_bSet)
            Change(false);
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    bool Change(bool bOn) const
    {
        const int fd = open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok)
        {
            flags = bOn ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return ok;
    }

    std::string m_path;
    bool m_bSet = false;
};
} // namespace

// A settings file that cannot be written keeps the settings for this run,
// and that is said once per run, naming the file: after the write that
// failed, or when the settings close at the end of the run.
TEST(SettingsWriteFailure, IsSaidOncePerRunNamingTheFile)
{
    TestFolder dir;
    // A file where the settings folder belongs: nothing can be made there.
    dir.Write("blocked", "in the way");
    // A settings file that exists, in a folder nobody may change.
    ASSERT_EQ(mkdir((dir / "locked").c_str(), 0700), 0);
    dir.Write("locked/Velloran.conf", "Subnet=192.0.2.0\n");
    ImmutableFolder locked(dir / "locked");

    // The attribute needs root; without it the blocked folder alone is tried.
    std::vector<std::string> paths{dir / "blocked/Velloran.conf"};
    if (locked.IsSet())
        paths.push_back(dir / "locked/Velloran.conf");
    for (const std::string& file : paths)
    {
        SCOPED_TRACE(file);
        const wxString path = wxString::FromUTF8(file);
        MsgRecorder boxes;
        delete wxConfigBase::Set(new CProfileConfig(path));
        CUserInfo info;
        EXPECT_FALSE(info.SetSubnet("10.0.0.0"));
        VlrReportSettingsWriteFailed();
        EXPECT_FALSE(info.SaveConfig({1, 0, 2, 0}));
        VlrReportSettingsWriteFailed();
        ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SETTINGS_SAVE_FAILED});
        EXPECT_EQ(boxes.Shown()[0].style, wxOK);
        EXPECT_TRUE(boxes.Shown()[0].text.Contains(path)) << boxes.Shown()[0].text;
        EXPECT_EQ(info.GetSubnet(), "10.0.0.0");
        delete wxConfigBase::Set(nullptr);
        EXPECT_EQ(boxes.Ids().size(), 1u);

        // A change nobody wrote yet: the end of the run says it.
        boxes.Clear();
        auto* config = new CProfileConfig(path);
        delete wxConfigBase::Set(config);
        EXPECT_TRUE(config->Write("/Subnet", "10.0.0.1"));
        delete wxConfigBase::Set(nullptr);
        ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SETTINGS_SAVE_FAILED});
        EXPECT_TRUE(boxes.Shown()[0].text.Contains(path)) << boxes.Shown()[0].text;
    }
    std::ifstream kept(dir / "locked/Velloran.conf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "Subnet=192.0.2.0\n");
}
