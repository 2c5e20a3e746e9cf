// What the settings and connection dialogs decide and store, without a display.
#include "MsgRecorder.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "dialogs/ConnectCaution.h"
#include "dialogs/DlgConnectionType.h"
#include "dialogs/EnvironmentalSettings.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/init.h>

namespace
{
// wx's base services (the settings file asks for them) without a display.
class WxBase : public ::testing::Environment
{
public:
    // wxInitialize sets up wx's base library once for the whole test program, and TearDown undoes
    // it after every test has run.
    void SetUp() override { wxInitialize(); }
    void TearDown() override { wxUninitialize(); }
};
// Registered while statics are set up, before any test runs; googletest takes ownership of the
// environment.
const auto* const g_wxBase = ::testing::AddGlobalTestEnvironment(new WxBase);

// The same setup as the display tests: a folder of its own and a CProfileConfig installed as the
// global config, which m_settings writes through.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config = new CProfileConfig(wxString::FromUTF8(m_dir / "profile/Velloran.conf"));
        delete wxConfigBase::Set(m_config);
    }
    void TearDown() override { delete wxConfigBase::Set(nullptr); }

    _CONFIGDATA Stored() const
    {
        _CONFIGDATA config;
        EXPECT_TRUE(m_settings.LoadConfig(&config));
        return config;
    }
    bool Written() const { return std::filesystem::exists(m_dir / "profile/Velloran.conf"); }

    TestFolder m_dir;
    CProfileConfig* m_config = nullptr;
    CUserInfo m_settings;
};

// Compares the four stored fields one by one, so each mismatch is reported on its own.
void ExpectConfig(const _CONFIGDATA& c, const _CONFIGDATA& expected)
{
    EXPECT_EQ(c.nDeviceUse, expected.nDeviceUse);
    EXPECT_EQ(c.nSearchMode, expected.nSearchMode);
    EXPECT_EQ(c.nIdAssign, expected.nIdAssign);
    EXPECT_EQ(c.nFlags, expected.nFlags);
}
} // namespace

// OK stores the two choices and hands everything else back as it was read.
TEST_F(SettingsStoreTest, EnvironmentalSettingsOkKeepsWhatIsNotTheDialogs)
{
    // Device use 0, search mode 1, id rule 3 and flags 0x10001, with ConTypeSave 5 written as a
    // separate entry.
    ASSERT_TRUE(m_settings.SaveConfig({0, 1, 3, 0x10001}));
    ASSERT_TRUE(m_config->Write("ConTypeSave", 5L));

    EnvironmentalChoice given;
    EXPECT_TRUE(EditEnvironmentalSettings(m_settings,
                                          [&](EnvironmentalChoice& choice)
                                          {
                                              given = choice;
                                              choice.nIdAssign = 2;
                                              choice.nSearchMode = 0;
                                              // A dialog that did touch these is not heard.
                                              choice.nDeviceUse = 1;
                                              choice.nConTypeSave = 0;
                                              return true;
                                          }));
    // The callback is handed what was stored, ConTypeSave included.
    EXPECT_EQ(given.nDeviceUse, 0);
    EXPECT_EQ(given.nSearchMode, 1);
    EXPECT_EQ(given.nIdAssign, 3);
    EXPECT_EQ(given.nConTypeSave, 5);

    // Only the id rule and the search mode take the callback's values; device use and flags are
    // stored as they were read.
    ExpectConfig(Stored(), {0, 0, 2, 0x10001});
    // The stored 5 is written back as 1, not as the 0 the callback set.
    EXPECT_EQ(m_config->ReadLong("ConTypeSave", 99), 1);

    ASSERT_TRUE(m_settings.SetConTypeSave(0));
    EXPECT_TRUE(EditEnvironmentalSettings(m_settings, [](EnvironmentalChoice&) { return true; }));
    // A stored 0 stays 0 after OK, so the 1 above came from the stored 5 and is not written every
    // time.
    EXPECT_EQ(m_config->ReadLong("ConTypeSave", 99), 0);
}

TEST_F(SettingsStoreTest, EnvironmentalSettingsCancelWritesNothing)
{
    EXPECT_FALSE(EditEnvironmentalSettings(m_settings,
                                           [](EnvironmentalChoice& choice)
                                           {
                                               choice.nIdAssign = 2;
                                               choice.nSearchMode = 0;
                                               return false;
                                           }));
    // Cancel writes nothing at all: the settings file is never created.
    EXPECT_FALSE(Written());
}

// OK with a settings file that cannot be written: the choices hold for this
// run, and that is said once, naming the file.
TEST_F(SettingsStoreTest, EnvironmentalSettingsOkThatCannotBeWrittenSaysSoOnce)
{
    // A file where the settings folder belongs: no write can succeed.
    m_dir.Write("profile", "in the way");
    const wxString path = wxString::FromUTF8(m_dir / "profile/Velloran.conf");
    // Installs a config for a path that cannot be written, deleting the one SetUp installed.
    delete wxConfigBase::Set(new CProfileConfig(path));

    MsgRecorder boxes;
    // Two OKs in a row, so the check below shows the failure is reported only once.
    for (int nIdAssign : {2, 1})
        EXPECT_TRUE(EditEnvironmentalSettings(m_settings,
                                              [&](EnvironmentalChoice& choice)
                                              {
                                                  choice.nIdAssign = nIdAssign;
                                                  choice.nSearchMode = 0;
                                                  return true;
                                              }));
    // Two failed saves give a single message, and its text names the settings file.
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SETTINGS_SAVE_FAILED});
    EXPECT_TRUE(boxes.Shown()[0].text.Contains(path)) << boxes.Shown()[0].text;
    // Reads back through the same config object, which still holds the last choices: id rule 1 and
    // search mode 0.
    ExpectConfig(Stored(), {1, 0, 1, 0});
    delete wxConfigBase::Set(nullptr);
    // Deleting the config shows no further message.
    EXPECT_EQ(boxes.Ids().size(), 1u);
}

TEST(ConnectionTypeTest, ReadBackWithoutShowingOnlyMakesNoTypeUsb)
{
    using Pair = std::pair<int, int>; // preset type, type read back
    // Only CONNECT_NONE changes, to USB; the unknown type 7 passes through as it is, and the
    // address and save flag come back unchanged.
    for (auto [preset, back] :
         {Pair{CONNECT_NONE, CONNECT_USB}, Pair{CONNECT_USB, CONNECT_USB},
          Pair{CONNECT_NET, CONNECT_NET}, Pair{CONNECT_OFFLINE, CONNECT_OFFLINE}, Pair{7, 7}})
    {
        for (bool bSave : {false, true})
        {
            CDlgConnectionType::Values given;
            given.nType = preset;
            given.strIPAddress = "10.0.0.9";
            given.bSave = bSave;
            const auto values = CDlgConnectionType::ReadBackWithoutShowing(given);
            EXPECT_EQ(values.nType, back) << preset;
            EXPECT_EQ(values.strIPAddress, "10.0.0.9");
            EXPECT_EQ(values.bSave, bSave);
        }
    }
}

TEST(ConnectCautionHelpTest, HelpPathFromTheMachineWideSettings)
{
    TestFolder dir;
    ScopedEnv env("VELLORAN_SYSTEM_CONFIG", (dir / "velloran.conf").c_str());
    // 260 characters; together with the leading slash it builds a path of 260 and one of 261
    // below.
    const std::string longest(260, 'p');
    struct Case
    {
        const char* file; // nullptr: no file at all
        const char* key;  // string IDS_HELP_PATH_KEY
        wxString path;    // what is read
    };
    // The key and the value's name come from the string table; how a key is
    // found in the machine-wide settings is VlrReadMachineValue's.
    const Case cases[] = {
        {nullptr, "Software\\Tavorin\\Velloran", ""},
        {"ConnectionHelpFile=/opt/help/book.hhp\n", "Software\\Tavorin\\Velloran",
         "/opt/help/book.hhp"},
        {"VLRLANG_PL7310_7312=eng\n", "Software\\Tavorin\\Velloran", ""},
        {"[Help]\nConnectionHelpFile=/opt/h.hhp\n", "Software\\Tavorin\\Velloran", ""},
        {"[Help]\nConnectionHelpFile=/opt/h.hhp\n", "Software\\Tavorin\\Velloran\\Help",
         "/opt/h.hhp"},
        {"ConnectionHelpFile=/opt/h.hhp\n", "Software\\Other", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.file ? c.file : "(no file)") + " " + c.key);
        std::filesystem::remove(dir / "velloran.conf");
        if (c.file)
            dir.Write("velloran.conf", c.file);
        // Starts from the built-in strings, so only the key changes from case to case.
        StringMap table = VlrBuiltinStrings();
        table[IDS_HELP_PATH_KEY] = c.key;
        VlrSetStringTable(table);
        EXPECT_EQ(GetHelpPathFromRegistry(), c.path);
    }
    // Sets an empty table rather than leaving the changed key in place.
    VlrSetStringTable({});

    // The value had room for 260 characters.
    dir.Write("velloran.conf", "ConnectionHelpFile=/" + longest.substr(1) + "\n");
    // "/" plus 259 characters is 260 in all and is read whole; "/" plus 260 below is 261 and gives
    // an empty path.
    EXPECT_EQ(GetHelpPathFromRegistry().length(), 260u);
    dir.Write("velloran.conf", "ConnectionHelpFile=/" + longest + "\n");
    EXPECT_EQ(GetHelpPathFromRegistry(), "");

    // A bundle without the value's name has no help path.
    dir.Write("velloran.conf", "ConnectionHelpFile=/opt/help/book.hhp\n");
    // A table with only the key, without the value's name, gives no path even though the file
    // holds one.
    VlrSetStringTable({{IDS_HELP_PATH_KEY, "Software\\Tavorin\\Velloran"}});
    EXPECT_EQ(GetHelpPathFromRegistry(), "");
    VlrSetStringTable({});
}

TEST(ConnectCautionHelpTest, TopicIsAPageOfTheBook)
{
    TestFolder dir;
    dir.Write("book.hhp", "[OPTIONS]\n");
    dir.Write("caution.html", "<html></html>");
    const wxString book = wxString::FromUTF8(dir / "book.hhp");
    const wxString page = wxString::FromUTF8(dir / "caution.html");
    // The topic may start with "::/" or not; either way the answer is the page's path beside the
    // book. A missing page, a bare "::/" or an empty topic gives an empty answer.
    for (auto [topic, expected] :
         {std::pair{"::/caution.html", page}, std::pair{"caution.html", page},
          std::pair{"::/missing.html", wxString()}, std::pair{"::/", wxString()},
          std::pair{"", wxString()}})
        EXPECT_EQ(ConnectCautionHelpPage(book, topic), expected) << topic;
    // A book that is not there, or no book path at all, gives an empty answer too.
    EXPECT_EQ(ConnectCautionHelpPage(book + ".gone", "::/caution.html"), "");
    EXPECT_EQ(ConnectCautionHelpPage("", "::/caution.html"), "");
}
