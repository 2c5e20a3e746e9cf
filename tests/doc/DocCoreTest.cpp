// The document's start-up connection and the messages of failed device
// reads (the reads after start on the connection part alone), against a recording fake of the
// device-link library, settings and a local data file in a temporary folder, and a fake share
// service.
#include "DlnkFake.h"
#include "DlnkTestRecords.h"
#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "app/doc/DocCore.h"
#include "app/shares/DlnkCodecApi.h"
#include "res/StringIds.h"
#include "tests/support/DocTestState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using Ids = std::vector<unsigned>;

constexpr uint32_t kNotReady = uint32_t(0x22) << 24;

// Builds the device's record of server id. Its path and login match what ShareOf records, so the
// device record and the saved share describe the same server.
DLNK_SERVERADDRESS SharedServer(uint16_t id)
{
    DLNK_SERVERADDRESS r = ServerRecord(id, u"Scans");
    TEST_PUT_TEXT(r.szPath, u"in");
    TEST_PUT_TEXT(r.szLoginName, u"scan");
    TEST_PUT_TEXT(r.szLoginPassword, u"pw");
    return r;
}

// The local data file's record of an automatic share for SharedServer(id).
CAdrShareData ShareOf(WORD id, const wxString& folder)
{
    // Both flags are set, so the record reads as an automatic share that was in use.
    // SaveShareOfServer3 then stores it for server 3.
    CAdrShareData r;
    r.m_bShared = 1;
    r.m_bAutoShare = 1;
    r.m_wServerId = id;
    r.m_strHostName = "DESKPC";
    r.m_strShareName = "scans";
    r.m_strLocalPath = folder;
    r.m_strPath = "in";
    r.m_strLoginName = "scan";
    r.m_strPassword = "pw";
    return r;
}

// Each test gets a new temporary folder, a profile config inside it and a device book in the
// recording library. The hooks record every question the document asks. The document under test is
// kept in m_core, or in m_state and m_connection, and is replaced on each Core or
// StartedConnection call.
class DocCoreTest : public ::testing::Test
{
public:
    // Set is public so the free set-up functions of the parameterized start-up cases can call it
    // through the fixture reference. Flush pushes the value to the profile file at once.
    void Set(const wxString& name, long value)
    {
        wxConfigBase::Get(false)->Write(name, value);
        wxConfigBase::Get(false)->Flush();
    }

protected:
    void SetUp() override
    {
        // Installs a profile config rooted in the test folder as the global wxConfig, which the
        // document and CUserInfo read through wxConfigBase::Get.
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "profile/Velloran.conf")));
        // Two fax entries (1 and 7), group 2 listing both, e-mail 4 and server 3. The tests count
        // two fax entries and look up 2, 4 and 3.
        m_fake.device.fax = {FaxRecord(1, u"Ann", u"111"), FaxRecord(7, u"Bob", u"777")};
        m_fake.device.faxGroups = {FaxGroupRecord(2, u"Team", {1, 7})};
        m_fake.device.email = {EmailRecord(4, u"Cleo")};
        m_fake.device.servers = {SharedServer(3)};
    }
    // wxConfigBase::Set returns the previous config, so this deletes the one SetUp installed and
    // leaves no global config behind.
    void TearDown() override { delete wxConfigBase::Set(nullptr); }

    // Each call makes a new handle on the same folder and key. A test can save through one handle
    // and the document reads through another.
    CLocalDataFile LocalData() const
    {
        return CLocalDataFile(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "data"), "key");
    }

    // The local data file records the account and the share of server 3,
    // whose folder is not shared.
    void SaveShareOfServer3() const
    {
        // The history holds nothing but the share of server 3.
        CAdrHistory history;
        CAdrShareData share = ShareOf(3, "/home/alice/scans");
        history.AddShareData(&share);
        _SCANUSERINFO user{1, "scan", "pw"};
        // ASSERT_TRUE in a void helper returns only from the helper. The calling test goes on
        // unless it checks for the fatal failure.
        ASSERT_TRUE(LocalData().Save(user, history));
    }

    CDocServices Hooks()
    {
        // The hooks stand for the dialogs. selectConnection records what it was preset with and
        // can overwrite it, askConnectCaution counts and answers, and resetNodeImages counts.
        CDocServices s;
        s.selectConnection = [this](_CONNECTINFO& info, CUserInfo* pSettings)
        {
            // Every selection call is expected to come with settings.
            EXPECT_NE(pSettings, nullptr);
            m_presets.push_back(info);
            // Without a read-back the preset info is left as it is, so the document keeps the type
            // it proposed.
            if (m_readBack)
                info = *m_readBack;
        };
        // Returns m_bTickCaution as the user's answer. True means the box was closed with its
        // switch-off ticked.
        s.askConnectCaution = [this]
        {
            ++m_nCautions;
            return m_bTickCaution;
        };
        s.resetNodeImages = [this] { ++m_nResets; };
        return s;
    }

    CDocCore& Core(bool withHooks = true)
    {
        // make_unique builds the new document before the assignment destroys the old one. For a
        // short time both exist.
        m_core = std::make_unique<CDocCore>(m_fake.Api(), 1033, LocalData(), m_shares,
                                            withHooks ? Hooks() : CDocServices());
        return *m_core;
    }

    // A document started on the fake's book, with the messages of the
    // start-up forgotten.
    CDocCore& Started()
    {
        // Start-up messages and the start-up image reset are cleared, so a test sees only what
        // happens after start.
        CDocCore& core = Core();
        EXPECT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
        m_boxes.Clear();
        m_nResets = 0;
        return core;
    }

    // The connection alone, on a state of its own, started on the fake's
    // book with the messages of the start-up forgotten.
    CDocConnection& StartedConnection()
    {
        // Builds a state and a connection on it directly, without CDocCore. Tests can then set
        // m_state->m_bOnline and read its flags between reads.
        m_state = std::make_unique<CDocState>(m_fake.Api(), 1033, LocalData(), m_shares, Hooks());
        m_connection = std::make_unique<CDocConnection>(*m_state);
        EXPECT_TRUE(m_connection->RunStartup(CONNECT_NONE, wxString()));
        m_boxes.Clear();
        m_nResets = 0;
        return *m_connection;
    }

    std::vector<std::string> DeviceCalls() const
    {
        // Only status and read calls count as touching the device. An empty list means start-up
        // never asked the device.
        return m_fake.CallsOf({"GetStatus", "ReadData"});
    }

    // Declared first, so it is destroyed last, after the documents that still point into it.
    TestFolder m_dir;
    CDlnkFake m_fake;
    CFakeShareService m_shares;
    MsgRecorder m_boxes{wxID_NO};
    // One entry per selection call, holding the info as preset, before any read-back.
    std::vector<_CONNECTINFO> m_presets;
    // When set, copied over the selector's info, as a dialog returning the user's choice.
    std::optional<_CONNECTINFO> m_readBack;
    int m_nCautions = 0;
    bool m_bTickCaution = false;
    int m_nResets = 0;
    std::unique_ptr<CDocCore> m_core;
    // Declared before m_connection, so it is destroyed after it. The connection refers to this
    // state.
    std::unique_ptr<CDocState> m_state;
    std::unique_ptr<CDocConnection> m_connection;
};
} // namespace

TEST_F(DocCoreTest, StartupMakesTheDeviceBookTheFirstSnapshotWithItsShares)
{
    // Saved before the document is made, so start-up finds and loads the share record.
    SaveShareOfServer3();
    CDocCore& core = Core();

    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));

    ASSERT_EQ(core.GetHistory().GetSnapshotCount(), 1);
    const CAdrData* pData = core.GetCurrentBook();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->m_mapAioFax.size(), 2u);
    EXPECT_NE(pData->m_mapAioFaxGroup.Lookup(2), nullptr);
    EXPECT_NE(pData->m_mapAioEmail.Lookup(4), nullptr);
    CAdrMemberAioServer server;
    CAdrShareData record;
    ASSERT_EQ(pData->GetAioServer(3, &server, &record), ADR_FOUND);
    // The device record of server 3 is joined with the saved share, whose local folder comes back
    // with it.
    EXPECT_TRUE(record.IsBound());
    EXPECT_EQ(record.m_strLocalPath, "/home/alice/scans");
    // The first snapshot's table holds a non-zero value for server 3.
    EXPECT_NE(core.GetHistory().GetTable(0)->GetValue(3), 0);
    EXPECT_EQ(core.GetScanUser().strScanUserName, "scan");

    // Retrieval reported, then the share check offers to restore the share.
    ASSERT_EQ(m_boxes.Ids(), (Ids{IDS_RETRIEVAL_SUCCESSFUL, IDS_RESTORE_SHARE}));
    // Success carries an information icon. The error boxes in later tests are plain wxOK.
    EXPECT_EQ(m_boxes.Shown()[0].style, wxOK | wxICON_INFORMATION);

    EXPECT_TRUE(core.IsOnline());
    EXPECT_TRUE(core.IsDeviceDataLoaded());
    EXPECT_FALSE(core.IsDeviceDataModified());
    EXPECT_FALSE(core.GetConnectInfo().bStarting);
    // With no type on the command line and no settings, the type becomes USB without asking. This
    // agrees with the last row of the connection cases.
    EXPECT_EQ(core.GetConnectInfo().nType, CONNECT_USB);
    EXPECT_TRUE(m_presets.empty());
    // Start-up resets the node images once.
    EXPECT_EQ(m_nResets, 1);
}

namespace
{
// One start-up outcome per row. bFax and bEmail default to 1, so only the rows that lose a section
// list them.
struct StartupCase
{
    const char* name;
    std::function<void(DocCoreTest&, CDlnkFake&)> setUp;
    bool bStarted;
    Ids messages;
    int nSnapshots;
    bool bOnline;
    bool bDeviceCalled;
    BOOL bFax = 1;
    BOOL bEmail = 1;
};

// gtest prints this name instead of the parameter's bytes when a case fails.
void PrintTo(const StartupCase& c, std::ostream* os)
{
    *os << c.name;
}

class DocStartupOutcome : public DocCoreTest, public ::testing::WithParamInterface<StartupCase>
{
};

// Replaces the results the library returns for function with the given list.
void Script(CDlnkFake& fake, const char* function, std::initializer_list<DLNKRESULT> results)
{
    fake.results[function] = results;
}
} // namespace

TEST_P(DocStartupOutcome, EndsRunsOfflineOrRunsOnline)
{
    const StartupCase& c = GetParam();
    c.setUp(*this, m_fake);
    CDocCore& core = Core();

    // RunStartup's result is compared, not asserted, so a failed start still has its messages and
    // flags checked.
    EXPECT_EQ(core.RunStartup(CONNECT_NONE, wxString()), c.bStarted);

    EXPECT_EQ(m_boxes.Ids(), c.messages);
    EXPECT_EQ(core.GetHistory().GetSnapshotCount(), c.nSnapshots);
    EXPECT_EQ(core.IsOnline(), c.bOnline);
    // In every row the device data counts as loaded exactly when the document is online.
    EXPECT_EQ(core.IsDeviceDataLoaded(), c.bOnline);
    // Tells whether start-up read the device at all. Only DeviceUseOff and DebugFlag run without
    // it.
    EXPECT_EQ(!DeviceCalls().empty(), c.bDeviceCalled);
    EXPECT_EQ(core.IsFaxSectionAvailable(), c.bFax);
    EXPECT_EQ(core.IsEmailSectionAvailable(), c.bEmail);
    // At start a failure is never reported as at a later read.
    EXPECT_EQ(m_nCautions, 0);
}

namespace
{
void NoEmailSection(DocCoreTest&, CDlnkFake& f)
{
    // One section missing still starts online with one snapshot. Only that section is reported
    // unavailable.
    Script(f, "ReadData", {DLNK_E_NO_EMAIL_SECTION});
}
void NoFaxSection(DocCoreTest&, CDlnkFake& f)
{
    Script(f, "ReadData", {DLNK_E_NO_FAX_SECTION});
}
void NotReady(DocCoreTest&, CDlnkFake& f)
{
    // The status call fails, so no read follows and no snapshot is taken.
    Script(f, "GetStatus", {kNotReady});
}
void ScannerBusy(DocCoreTest&, CDlnkFake& f)
{
    Script(f, "ReadData", {DLNK_E_SCANNER_BUSY});
}
void NoSections(DocCoreTest&, CDlnkFake& f)
{
    Script(f, "ReadData", {DLNK_E_NO_SECTIONS});
}
void ReadFails(DocCoreTest&, CDlnkFake& f)
{
    Script(f, "ReadData", {DLNK_E_FAILED});
}
void PasswordCancelled(DocCoreTest&, CDlnkFake& f)
{
    // The read asks for a password and the password step is cancelled. Start-up fails without any
    // message.
    Script(f, "ReadData", {DLNK_E_PASSWORD});
    Script(f, "Password", {DLNK_E_CANCEL});
}
void DeviceUseOff(DocCoreTest&, CDlnkFake&)
{
    // The fields go in the order nDeviceUse, nSearchMode, nIdAssign, nFlags. This row sets
    // nDeviceUse to 0: start-up succeeds offline, with no snapshot and no device call.
    ASSERT_TRUE(CUserInfo().SaveConfig({0, 1, 1, 0}));
}
// Reads succeed without the device.
void DebugFlag(DocCoreTest& t, CDlnkFake&)
{
    t.Set("/DebugFlag", 1);
}
} // namespace

// clang-format off
INSTANTIATE_TEST_SUITE_P(Statuses, DocStartupOutcome, ::testing::Values(
    //          name                 set-up            started messages snaps online device fax email
    StartupCase{"NoEmailSection",    NoEmailSection,    true,  {IDS_RETRIEVAL_SUCCESSFUL},   1, true,  true,  1, 0},
    StartupCase{"NoFaxSection",      NoFaxSection,      true,  {IDS_RETRIEVAL_SUCCESSFUL},   1, true,  true,  0, 1},
    StartupCase{"NotReady",          NotReady,          false, {IDS_CANNOT_CONNECT}, 0, false, true},
    StartupCase{"ScannerBusy",       ScannerBusy,       false, {IDS_CANNOT_CONNECT}, 0, false, true},
    StartupCase{"ReadFails",         ReadFails,         false, {IDS_CANNOT_CONNECT}, 0, false, true},
    StartupCase{"NoSections",        NoSections,        false, {IDS_READ_NO_SECTIONS}, 0, false, true},
    StartupCase{"PasswordCancelled", PasswordCancelled, false, {},      0, false, true},
    StartupCase{"DeviceUseOff",      DeviceUseOff,      true,  {},      0, false, false},
    StartupCase{"DebugFlag",         DebugFlag,         true,  {IDS_RETRIEVAL_SUCCESSFUL},   1, true,  false}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DocCoreTest, DebugFlagStartsWithAnEmptyBook)
{
    // With this value the book is empty although the device holds two fax entries, so the book is
    // not read from the device.
    Set("/DebugFlag", 3);
    CDocCore& core = Core();
    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
    ASSERT_NE(core.GetCurrentBook(), nullptr);
    EXPECT_EQ(core.GetCurrentBook()->m_mapAioFax.size(), 0u);
}

TEST_F(DocCoreTest, DeviceUseOffLoadsNoLocalDataFile)
{
    // A saved local file with a scan user is present, yet start-up loads neither the user nor a
    // book.
    CAdrHistory history;
    _SCANUSERINFO user{1, "scan", "pw"};
    ASSERT_TRUE(LocalData().Save(user, history));
    // nDeviceUse is 2 here.
    ASSERT_TRUE(CUserInfo().SaveConfig({2, 1, 1, 0}));

    CDocCore& core = Core();
    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
    EXPECT_TRUE(core.GetScanUser().strScanUserName.empty());
    EXPECT_EQ(core.GetCurrentBook(), nullptr);
}

TEST_F(DocCoreTest, ADefectiveLocalDataFileIsReportedForgottenAndDeletedAtStartup)
{
    const std::string path = LocalData().GetFilePath().utf8_string();
    // mkdir must succeed, so the data folder must not exist yet. The short file is made by hand
    // inside it.
    ASSERT_EQ(mkdir(std::filesystem::path(path).parent_path().c_str(), 0700), 0);
    std::ofstream(path, std::ios::binary) << "short";
    // Owner-only mode, so the file is judged on its content and not refused for its permissions as
    // in the next test.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);

    CDocCore& core = Core();
    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
    // The defect is reported after retrieval. The scan user is not taken, and the file is deleted.
    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_RETRIEVAL_SUCCESSFUL, IDS_LOCALDATA_DEFECT}));
    EXPECT_EQ(core.GetScanUser().bScanUserCreated, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DocCoreTest, ALocalDataFileOthersCanWriteIsSaidOnceAndNeitherUsedNorWritten)
{
    // The file that, the user's alone, has the start-up offer to restore the
    // share of server 3.
    SaveShareOfServer3();
    const std::string path = LocalData().GetFilePath().utf8_string();
    // Group write is allowed. Start-up then reports the file as refused, takes no scan user and
    // leaves server 3 unbound.
    ASSERT_EQ(chmod(path.c_str(), 0660), 0);
    // Reads the whole file, so the bytes can be compared before and after.
    auto bytes = [&]
    {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    };
    const std::string before = bytes();

    CDocCore& core = Core();
    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_RETRIEVAL_SUCCESSFUL, IDS_LOCALDATA_REFUSED}));
    EXPECT_TRUE(core.GetScanUser().strScanUserName.empty());
    CAdrMemberAioServer server;
    CAdrShareData record;
    ASSERT_EQ(core.GetCurrentBook()->GetAioServer(3, &server, &record), ADR_FOUND);
    EXPECT_FALSE(record.IsBound());

    // A save neither shares nor rewrites the file, and a re-read does not
    // say it again.
    m_boxes.Clear();
    // Marks the device data modified, so OnFileSave writes to the device once.
    TestState(core).m_bDeviceDataModified = 1;
    core.OnFileSave();
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}).size(), 1u);
    // The re-read shows no box, so the refusal is said once per run.
    EXPECT_EQ(core.CheckForUpdatedInformation(), ADRIO_OK);
    EXPECT_EQ(m_boxes.Ids(), Ids{});
    EXPECT_TRUE(m_shares.calls.empty());
    // Neither the share service nor the file was touched.
    EXPECT_EQ(bytes(), before);
}

TEST_F(DocCoreTest, ALocalDataFileThatCannotBeWrittenIsSaidOncePerRunNamingIt)
{
    CDocCore& core = Started();
    // A file where the data folder belongs: no write can succeed.
    const std::string folder = m_dir / "data";
    // A regular file now sits at the data folder's path, so every local save fails.
    std::ofstream(folder) << "in the way";

    // Two saves each write the device. The failure is shown only at the first, and its text names
    // the file path.
    for (int save = 0; save < 2; ++save)
    {
        TestState(core).m_bDeviceDataModified = 1;
        core.OnFileSave();
    }
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}).size(), 2u);
    ASSERT_EQ(m_boxes.Ids(), Ids{IDS_LOCALDATA_SAVE_FAILED});
    EXPECT_TRUE(m_boxes.Shown()[0].text.Contains(LocalData().GetFilePath()))
        << m_boxes.Shown()[0].text;
}

TEST_F(DocCoreTest, ConnectionComesFromTheCommandLineOrTheSettings)
{
    // destType and conTypeSave map to the /DestType and /ConTypeSave settings. nullopt leaves a
    // key unset.
    struct Case
    {
        int nCmdType;
        const char* address;
        std::optional<long> destType;
        std::optional<long> conTypeSave;
        bool bAsked;
        int nPreset; // the type the selector was preset with
        int nType;
        const char* recorded;
    };
    // Traced for row four: DestType 1 with ConTypeSave 0 asks with CONNECT_NET preset and keeps
    // it. In row five, DestType 2 with ConTypeSave 1 takes CONNECT_OFFLINE without asking, yet
    // still takes one snapshot.
    const Case cases[] = {
        // The command line wins and nothing is asked.
        {CONNECT_NET, "10.0.0.5", -1, 0, false, 0, CONNECT_NET, "10.0.0.5"},
        {CONNECT_USB, "", 1, std::nullopt, false, 0, CONNECT_USB, ""},
        // No type given anywhere: asked, and the dialog road makes it USB.
        {CONNECT_NONE, "", -1, std::nullopt, true, CONNECT_USB, CONNECT_USB, ""},
        // The choice is not remembered: asked with the saved type.
        {CONNECT_NONE, "", 1, 0, true, CONNECT_NET, CONNECT_NET, ""},
        // Remembered: taken as it is; offline still reads the device.
        {CONNECT_NONE, "", 2, 1, false, 0, CONNECT_OFFLINE, ""},
        {CONNECT_NONE, "", std::nullopt, std::nullopt, false, 0, CONNECT_USB, ""},
    };
    for (const Case& c : cases)
    {
        // 99 marks an unset key in the trace.
        SCOPED_TRACE(::testing::Message() << c.nCmdType << " " << c.destType.value_or(99) << " "
                                          << c.conTypeSave.value_or(99));
        // Clears the previous row's settings, so each row starts with only its own keys.
        wxConfigBase::Get(false)->DeleteAll();
        if (c.destType)
            Set("/DestType", *c.destType);
        if (c.conTypeSave)
            Set("/ConTypeSave", *c.conTypeSave);
        m_presets.clear();

        CDocCore& core = Core();
        ASSERT_TRUE(core.RunStartup(c.nCmdType, c.address));

        ASSERT_EQ(m_presets.size(), c.bAsked ? 1u : 0u);
        if (c.bAsked)
        {
            EXPECT_EQ(m_presets[0].nType, c.nPreset);
            EXPECT_TRUE(m_presets[0].bStarting);
        }
        EXPECT_EQ(core.GetConnectInfo().nType, c.nType);
        EXPECT_EQ(core.GetConnectInfo().strDeviceURI, c.recorded);
        // bSaveType follows /ConTypeSave, or 1 when the key is unset.
        EXPECT_EQ(core.GetConnectInfo().bSaveType, c.conTypeSave.value_or(1));
        EXPECT_EQ(core.GetHistory().GetSnapshotCount(), 1);
    }
}

TEST_F(DocCoreTest, SelectionTakesWhatTheDialogReadsBack)
{
    // -1 makes start-up ask. The read-back then supplies NET and an address.
    Set("/DestType", -1);
    _CONNECTINFO chosen;
    chosen.nType = CONNECT_NET;
    chosen.strDeviceURI = "192.168.0.9";
    chosen.bSaveType = 1;
    m_readBack = chosen;
    CDocCore& core = Core();
    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
    EXPECT_EQ(core.GetConnectInfo().nType, CONNECT_NET);
    EXPECT_EQ(core.GetConnectInfo().strDeviceURI, "192.168.0.9");
    EXPECT_EQ(core.GetConnectInfo().bSaveType, 1);
    // bStarting is set only while the start-up selection is asked, and cleared afterwards.
    EXPECT_FALSE(core.GetConnectInfo().bStarting);

    // A selection without settings returns false.
    EXPECT_FALSE(core.SelectConnection(nullptr));
}

TEST_F(DocCoreTest, WithoutASelectorNoTypeGivenBecomesUsb)
{
    Set("/DestType", -1);
    // No hooks means no selector. A type that would be asked becomes USB.
    CDocCore& core = Core(false);
    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
    EXPECT_EQ(core.GetConnectInfo().nType, CONNECT_USB);
}

TEST_F(DocCoreTest, FailedReadAfterStartIsReportedAndGoesOffline)
{
    struct Case
    {
        const char* function;
        DLNKRESULT result;
        WORD status;
        unsigned id;
        const char* text;
    };
    const Case cases[] = {
        {"ReadData", DLNK_E_SCANNER_BUSY, ADRIO_SCANNER_BUSY, IDS_SCANNER_BUSY,
         "The Address Book cannot be accessed when the scanner is being used."},
        {"ReadData", DLNK_E_MACHINE_BUSY, ADRIO_MACHINE_BUSY, IDS_MACHINE_BUSY,
         "The Address Book cannot be accessed when the machine is being used."},
        {"ReadData", DLNK_E_BAD_DATA, ADRIO_BAD_DATA, IDS_BAD_DATA,
         "Data maybe corrupted or incorrect format."},
        {"ReadData", DLNK_E_FAILED, ADRIO_READ_FAILED, IDS_BAD_DATA,
         "Data maybe corrupted or incorrect format. (6)"},
        {"ReadData", DLNK_E_NO_SECTIONS, ADRIO_NO_SECTIONS, IDS_READ_NO_SECTIONS,
         "The device has neither a fax section nor an e-mail section, so it holds no address "
         "book to read."},
        {"Password", DLNK_E_FAILED, ADRIO_PASSWORD_FAILED, IDS_BAD_DATA,
         "Data maybe corrupted or incorrect format. (8)"},
    };
    // Each row is run on a connection that started on the device book, to check the messages of
    // reads after start.
    CDocConnection& connection = StartedConnection();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_boxes.Clear();
        m_nResets = 0;
        // Set online before each row, so going offline can be seen.
        m_state->m_bOnline = 1;
        m_fake.results[c.function] = {c.result};
        // Password failures are reached only through a read that asks for a password, so the read
        // is scripted to ask.
        if (std::string(c.function) == "Password")
            m_fake.results["ReadData"] = {DLNK_E_PASSWORD};

        CAdrData data;
        EXPECT_EQ(connection.ConnectAndRead(&data), c.status);

        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].stringId, c.id);
        // Texts are compared exactly. Read and password failures reuse the bad-data text with a
        // bracketed number added.
        EXPECT_EQ(m_boxes.Shown()[0].text, c.text);
        EXPECT_EQ(m_boxes.Shown()[0].style, wxOK);
        EXPECT_FALSE(m_state->m_bOnline);
        // The data stays loaded while the document goes offline, and the node images are reset
        // once.
        EXPECT_TRUE(m_state->m_bDeviceDataLoaded);
        EXPECT_EQ(m_nResets, 1);
        // Clears the scripts, so the next row starts from unscripted results.
        m_fake.results.clear();
    }

    // No book to read into is a failure of its own.
    m_boxes.Clear();
    // A null book returns 1 and shows the bad-data text with its own number.
    EXPECT_EQ(connection.ConnectAndRead(nullptr), 1);
    EXPECT_EQ(m_boxes.Shown().at(0).text, "Data maybe corrupted or incorrect format. (1)");

    // The next good read brings the document back online.
    CAdrData data;
    // With no scripts the read returns the device book, two fax entries, and the document is
    // online again.
    EXPECT_EQ(connection.ConnectAndRead(&data), ADRIO_OK);
    EXPECT_TRUE(m_state->m_bOnline);
    EXPECT_EQ(data.m_mapAioFax.size(), 2u);
}

TEST_F(DocCoreTest, CancelledPasswordAfterStartShowsNothingAndStaysOnline)
{
    CDocConnection& connection = StartedConnection();
    m_fake.results["ReadData"] = {DLNK_E_PASSWORD};
    m_fake.results["Password"] = {DLNK_E_CANCEL};
    CAdrData data;
    EXPECT_EQ(connection.ConnectAndRead(&data), ADRIO_CANCELLED);
    // A cancelled password shows nothing, keeps the document online and resets no images.
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_TRUE(m_state->m_bOnline);
    EXPECT_EQ(m_nResets, 0);
}

TEST_F(DocCoreTest, NotReadyAfterStartShowsTheCautionUntilTheUserSwitchesItOff)
{
    // nFlags starts at 4. A tick that switches the caution off must turn it into 5 and keep the
    // other fields.
    ASSERT_TRUE(CUserInfo().SaveConfig({1, 0, 2, 4}));
    CDocConnection& connection = StartedConnection();
    auto notReady = [&]
    {
        m_fake.results["GetStatus"] = {kNotReady};
        CAdrData data;
        return connection.ConnectAndRead(&data);
    };

    // Closed without ticking: nothing stored, asked again next time.
    EXPECT_EQ(notReady(), ADRIO_NOT_READY);
    // Closing without a tick leaves nFlags at 4, so the caution is asked again.
    EXPECT_EQ(m_nCautions, 1);
    _CONFIGDATA config;
    ASSERT_TRUE(CUserInfo().LoadConfig(&config));
    EXPECT_EQ(config.nFlags, 4);

    m_bTickCaution = true;
    // Ticking adds 1 to nFlags, 4 becoming 5. The other three fields are kept.
    EXPECT_EQ(notReady(), ADRIO_NOT_READY);
    EXPECT_EQ(m_nCautions, 2);
    ASSERT_TRUE(CUserInfo().LoadConfig(&config));
    EXPECT_EQ(config.nDeviceUse, 1);
    EXPECT_EQ(config.nSearchMode, 0);
    EXPECT_EQ(config.nIdAssign, 2);
    EXPECT_EQ(config.nFlags, 5);

    // Switched off: the document only goes offline.
    EXPECT_EQ(notReady(), ADRIO_NOT_READY);
    EXPECT_EQ(m_nCautions, 2);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_FALSE(m_state->m_bOnline);
}

TEST_F(DocCoreTest, DeviceErrorMessages)
{
    struct Case
    {
        WORD status;
        Ids online;
        Ids offline;
    };
    // Traced for write failures, not-ready and no free id: CANNOT_CONNECT is shown only while
    // online, and nothing offline. Cancelled shows nothing in either state. The rest show the same
    // box both ways.
    const Case cases[] = {
        {ADRIO_CANCELLED, {}, {}},
        {ADRIO_SCANNER_BUSY, {IDS_SCANNER_BUSY}, {IDS_SCANNER_BUSY}},
        {ADRIO_MACHINE_BUSY, {IDS_MACHINE_BUSY}, {IDS_MACHINE_BUSY}},
        {ADRIO_BAD_DATA, {IDS_BAD_DATA}, {IDS_BAD_DATA}},
        {ADRIO_DELAYED_START, {IDS_DELAYED_START}, {IDS_DELAYED_START}},
        {ADRIO_EMPTY_GROUP, {IDS_EMPTY_GROUP}, {IDS_EMPTY_GROUP}},
        {ADRIO_WRITE_FAILED, {IDS_CANNOT_CONNECT}, {}},
        {ADRIO_NOT_READY, {IDS_CANNOT_CONNECT}, {}},
        {ADRIO_NO_FREE_ID, {IDS_CANNOT_CONNECT}, {}},
        {ADRIO_NO_FAX_SECTION, {IDS_SAVE_NO_FAX_SECTION}, {IDS_SAVE_NO_FAX_SECTION}},
        {ADRIO_NO_EMAIL_SECTION, {IDS_SAVE_NO_EMAIL_SECTION}, {IDS_SAVE_NO_EMAIL_SECTION}},
        {ADRIO_NO_SECTIONS, {IDS_SAVE_NO_SECTIONS}, {IDS_SAVE_NO_SECTIONS}},
    };
    CDocCore& core = Core();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        // Each status is shown once online and once offline, and every box is plain wxOK.
        for (BOOL online : {1, 0})
        {
            m_boxes.Clear();
            TestState(core).m_bOnline = online;
            core.ShowDeviceError(c.status);
            EXPECT_EQ(m_boxes.Ids(), online ? c.online : c.offline);
            for (const VlrMessage& m : m_boxes.Shown())
                EXPECT_EQ(m.style, wxOK);
        }
    }
}

TEST_F(DocCoreTest, ColumnsAreWrittenAtFirstStartAndKeptAfterwards)
{
    {
        CDocCore& core = Core();
        ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
        wxMemoryBuffer stored;
        ASSERT_TRUE(CUserInfo().LoadColumnData(stored));
        // The first start stores six column records.
        EXPECT_EQ(stored.GetDataLen(), 6 * CColumnTable::RECORD_BYTES);

        // The user's layout while the program runs is stored when it ends.
        core.GetColumnsFromListView({{0, 25}, {1, 25}, {3, 200}, {2, 70}});
        // The first document ends here, before the second is made, so its layout is stored before
        // the new start reads the columns.
        m_core.reset();
    }
    CDocCore& core = Core();
    ASSERT_TRUE(core.RunStartup(CONNECT_NONE, wxString()));
    EXPECT_EQ(core.GetColumns().m_arrColumnOrder, (CColumnOrder{0, 1, 3, 2}));
    EXPECT_EQ(core.GetColumns().m_arrColumns[3].nWidth, 200);
}
