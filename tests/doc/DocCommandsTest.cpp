// The document's commands without windows: enabling rules, undo and redo,
// the save with its failures, the close question, re-reading the device, and
// import (partly on the file commands part alone), export, backup and
// restore, against a recording fake of the device-link library and a fake of
// the views.
#include "DlnkFake.h"
#include "DlnkTestRecords.h"
#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "app/doc/DocCommandTable.h"
#include "app/doc/DocCore.h"
#include "app/shares/DlnkCodecApi.h"
#include "data/AdrHistoryRecord.h"
#include "data/AdrNodeType.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "tests/support/DocTestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using Ids = std::vector<unsigned>;

// Aliases for the three sort menu commands. Only the port column is left out of the column order
// in the sort test, so SORT_PORT is the one that must be disabled and ignored.
constexpr unsigned SORT_TYPE = ID_VIEW_SORT_TYPE;
constexpr unsigned SORT_NAME = ID_VIEW_SORT_NAME;
constexpr unsigned SORT_PORT = ID_VIEW_SORT_PORT;

// Views that keep a record of calls instead of showing anything. They count refills, status
// updates, image resets, column builds and finds, and keep every selected node and sort command.
// They always report an active list view and an empty selection. Loop tests assign a new FakeViews
// between cases, because every Started() call reuses this one object.
class FakeViews : public IDocViews
{
public:
    // The node that tests set here decides where an import or restore says it landed. For example,
    // NODE_SERVER before an import must end with NODE_FAX selected.
    WORD GetSelectedNodeType() override { return node; }
    void SelectNode(WORD nodeType) override { selected.push_back(nodeType); }
    void ResetNodeImages() override { ++resets; }
    bool IsListViewActive() override { return true; }
    bool IsTreeViewActive() override { return false; }
    int GetSelectedCount() override { return 0; }
    std::vector<AdrEntryKey> GetSelectedKeys() override { return {}; }
    BOOL GetSelectedData(const CAdrData*, CAdrData*) override { return 0; }
    void FillList() override { ++fills; }
    // Both books are dereferenced, so callers must pass two non-null books. The fax counts of each
    // are kept, and the call reports success with 1.
    BOOL UpdateChangedEntries(const CAdrData* pNew, const CAdrData* pOld) override
    {
        ++updates;
        updatedFax = pNew->m_mapAioFax.size();
        previousFax = pOld->m_mapAioFax.size();
        return 1;
    }
    BOOL DeleteEntryRow(AdrEntryKey) override { return 0; }
    void OnItemChanged() override {}
    void UpdateStatusText() override { ++statusTexts; }
    BOOL BuildColumns() override
    {
        ++builds;
        return 1;
    }
    void SortByCommand(unsigned command) override { sorts.push_back(command); }
    int GetSortColumnKey() override { return sortKey; }
    void OnEditFind() override { ++finds; }

    // NODE_ROOT is the default selection, and a sortKey of -1 matches no column key, so IsSortedBy
    // stays false until a test sets a real key.
    WORD node = NODE_ROOT;
    int sortKey = -1;
    std::vector<WORD> selected;
    std::vector<unsigned> sorts;
    int resets = 0, fills = 0, updates = 0, statusTexts = 0, builds = 0, finds = 0;
    size_t updatedFax = 0, previousFax = 0;
};

// Both file choices share one answer. While bConfirm is true they write the same fixed path and
// confirm. When it is false they leave the path as it was and return false, which acts as a
// cancelled dialog.
class FakeChooser : public IAdrFileChooser
{
public:
    bool ChooseBackupPath(wxString& path) override { return Answer(path); }
    bool ChooseRestorePath(wxString& path) override { return Answer(path); }
    bool bConfirm = true;

private:
    bool Answer(wxString& path)
    {
        if (bConfirm)
            path = "/tmp/book.vrb";
        return bConfirm;
    }
};

// Each call stores whether device books were offered, so the offline export check can read the
// last value. It then always confirms the PC-fax source with a fixed CSV path.
class FakeExportChoice : public IExportChoice
{
public:
    bool ChooseExport(bool bDeviceBooks, ExportChoice& choice) override
    {
        offered.push_back(bDeviceBooks);
        choice.nSource = EXPORT_SOURCE_PCFAX;
        choice.strPath = "/tmp/book.csv";
        return true;
    }
    std::vector<bool> offered;
};

// Every test gets a new folder and a profile config installed as the wxWidgets global. The device
// book holds fax entries 1 (Ann) and 7 (Bob), a fax group 2 holding both, e-mail 4 and server 3.
// Tests count ids and entries against these contents.
class DocCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The config installed here is the one TearDown takes back with Set(nullptr) and deletes,
        // so it lives exactly as long as one test.
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "profile/Velloran.conf")));
        m_fake.device.fax = {FaxRecord(1, u"Ann", u"111"), FaxRecord(7, u"Bob", u"777")};
        m_fake.device.faxGroups = {FaxGroupRecord(2, u"Team", {1, 7})};
        m_fake.device.email = {EmailRecord(4, u"Cleo")};
        m_fake.device.servers = {ServerRecord(3, u"Scans")};
    }
    // The file commands and the connection are built on a reference to the state, so they are
    // destroyed before it. The core goes first. The two checks afterwards expect the library fake
    // to report zero live handles and zero bad deletes once every document object is gone.
    void TearDown() override
    {
        m_core.reset();
        m_files.reset();
        m_connection.reset();
        m_state.reset();
        EXPECT_EQ(m_fake.Live(), 0);
        EXPECT_EQ(m_fake.BadDeletes(), 0);
        delete wxConfigBase::Set(nullptr);
    }

    CLocalDataFile LocalData() const
    {
        return CLocalDataFile(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "data"), "key");
    }
    // The chooser and export fakes are the fixture's own objects. Setting m_chooser->bConfirm
    // after start-up therefore changes what the running document sees.
    CDocServices Services() const
    {
        CDocServices services;
        services.fileChooser = m_chooser;
        services.exportChoice = m_export;
        return services;
    }

    // A document started on the fake's book, with its views, and the
    // start-up's messages and calls forgotten.
    CDocCore& Started()
    {
        // Assigning a new core destroys any core from an earlier loop pass. Each pass then starts
        // on the fake's current device book and the current profile settings.
        m_core = std::make_unique<CDocCore>(m_fake.Api(), 1033, LocalData(), m_shares, Services());
        EXPECT_TRUE(m_core->RunStartup(CONNECT_NONE, wxString()));
        m_core->SetViews(&m_views);
        // Clearing the message boxes and the recorded library calls means later assertions count
        // only what the command under test did, not the start-up read.
        m_boxes.Clear();
        m_fake.calls.clear();
        return *m_core;
    }

    // The file commands alone, on a state of their own that their connection
    // started on the fake's book, with the views.
    CDocFileCommands& StartedFileCommands()
    {
        // The file commands and the connection are released before m_state is replaced, since both
        // still refer to the old state.
        m_files.reset();
        m_connection.reset();
        m_state =
            std::make_unique<CDocState>(m_fake.Api(), 1033, LocalData(), m_shares, Services());
        m_connection = std::make_unique<CDocConnection>(*m_state);
        m_files = std::make_unique<CDocFileCommands>(*m_state, *m_connection);
        EXPECT_TRUE(m_connection->RunStartup(CONNECT_NONE, wxString()));
        // The views are set directly on the state; no SetViews call is made on this path.
        m_state->m_pViews = &m_views;
        m_boxes.Clear();
        m_fake.calls.clear();
        return *m_files;
    }

    // One recorded edit of a device fax speed dial, as the edit road makes it.
    void EditFax(WORD id, const wxString& name)
    {
        // Only the id and the name change between calls. The number is always "555", so a name
        // check is enough to tell edits apart.
        CAdrMemberAioFax entry;
        entry.SetId(id);
        entry.SetName(name);
        entry.m_strFaxNumber = "555";
        // The record opens one history step. RecordAioFaxMember adds the entry inside that step,
        // and End must report 1 or the helper stops the test.
        CAdrHistoryRecord record(TestState(*m_core).m_history);
        ASSERT_TRUE(record.IsOpen());
        TestState(*m_core).m_history.RecordAioFaxMember(&entry);
        ASSERT_EQ(record.End(), 1);
        // The helper sets the modified flag itself, so save, close and backup see a device change
        // that has not been sent.
        TestState(*m_core).m_bDeviceDataModified = 1;
    }

    // m_state is set only by StartedFileCommands, so its presence decides whether the current book
    // comes from the file-command state or from the core.
    const CAdrData& Current() const
    {
        return *(m_state ? m_state->m_history.GetCurrentData() : m_core->GetCurrentBook());
    }
    // A missing id gives "(none)", which lets tests check that an undo, restore or import left no
    // entry.
    wxString FaxName(WORD id) const
    {
        const CAdrMemberAioFax* p = Current().m_mapAioFax.Lookup(id);
        return p ? p->GetName() : wxString("(none)");
    }
    // Only UpdateData calls are kept, so the size is the number of device writes.
    std::vector<std::string> Updates() const { return m_fake.CallsOf({"UpdateData"}); }

    TestFolder m_dir;
    CDlnkFake m_fake;
    CFakeShareService m_shares;
    FakeViews m_views;
    std::shared_ptr<FakeChooser> m_chooser = std::make_shared<FakeChooser>();
    std::shared_ptr<FakeExportChoice> m_export = std::make_shared<FakeExportChoice>();
    // Boxes are answered with wxID_OK unless a test calls Answer with another reply.
    MsgRecorder m_boxes{wxID_OK};
    std::unique_ptr<CDocCore> m_core;
    std::unique_ptr<CDocState> m_state;
    std::unique_ptr<CDocConnection> m_connection;
    std::unique_ptr<CDocFileCommands> m_files;
};
} // namespace

// ---- enabling rules ----

TEST_F(DocCommands, DeviceCommandsFollowTheOnlineFlagAndTheConnection)
{
    CDocCore& core = Started();
    struct Case
    {
        BOOL bOnline;
        int nType;
        bool bSave, bCheck, bConnected;
    };
    // Save and backup/restore follow the online flag alone. The re-read is disabled only for an
    // offline connection, and the connection is usable only for USB and network. For example, {0,
    // CONNECT_NONE} expects no save, re-read allowed, no connection.
    const Case cases[] = {
        {1, CONNECT_USB, true, true, true},    {0, CONNECT_USB, false, true, true},
        {0, CONNECT_NET, false, true, true},   {1, CONNECT_OFFLINE, true, false, false},
        {0, CONNECT_NONE, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.bOnline << " " << c.nType);
        TestState(core).m_bOnline = c.bOnline;
        TestState(core).m_connect.nType = c.nType;
        EXPECT_EQ(core.CanSave(), c.bSave);
        EXPECT_EQ(core.CanBackupRestore(), c.bSave);
        EXPECT_EQ(core.CanCheckForUpdatedInformation(), c.bCheck);
        EXPECT_EQ(core.CanUseConnection(), c.bConnected);
    }
}

// Each command is bound once, by one row: a second row for it would run a
// second action or hide the first row's rule.
TEST(DocCommandTable, EveryCommandHasOneRowWithARule)
{
    // Every id in each row's inclusive range goes into one set. A second insert of the same id
    // returns false and fails with that id.
    std::set<int> seen;
    for (const CDocCommand& command : GetDocCommandTable())
    {
        EXPECT_LE(command.nFirstId, command.nLastId);
        EXPECT_NE(command.pEnabled, nullptr) << command.nFirstId;
        for (int id = command.nFirstId; id <= command.nLastId; ++id)
            EXPECT_TRUE(seen.insert(id).second) << id;
    }
}

// Trace: the edit makes one step. Undo goes back to "Ann". A second Undo at index 0 stays there.
// Two Redos reach "Ann 2". Each of the four calls refills the list, so fills is 4.
TEST_F(DocCommands, UndoAndRedoMoveWithinTheHistoryAndAlwaysRefill)
{
    CDocCore& core = Started();
    EXPECT_FALSE(core.CanUndo());
    EXPECT_FALSE(core.CanRedo());
    EditFax(1, "Ann 2");
    EXPECT_TRUE(core.CanUndo());
    EXPECT_FALSE(core.CanRedo());

    core.OnEditUndo();
    EXPECT_EQ(FaxName(1), "Ann");
    EXPECT_FALSE(core.CanUndo());
    EXPECT_TRUE(core.CanRedo());
    // At the oldest snapshot Undo changes nothing but still refills.
    core.OnEditUndo();
    EXPECT_EQ(core.GetHistory().GetCurrentIndex(), 0);
    core.OnEditRedo();
    core.OnEditRedo();
    EXPECT_EQ(FaxName(1), "Ann 2");
    EXPECT_EQ(m_views.fills, 4);
    // Undo touches neither the flag nor the device.
    EXPECT_TRUE(core.IsDeviceDataModified());
    EXPECT_TRUE(Updates().empty());
}

TEST_F(DocCommands, EmptyHistoryDisablesUndoRedoAndHasNoEntryStates)
{
    // The first field of the stored config is the device use; 0 turns it off, so start-up makes no
    // snapshot.
    ASSERT_TRUE(CUserInfo().SaveConfig({0, 1, 1, 0})); // device use off: no snapshot
    CDocCore& core = Started();
    ASSERT_EQ(core.GetHistory().GetSnapshotCount(), 0);
    EXPECT_FALSE(core.CanUndo());
    EXPECT_FALSE(core.CanRedo());
    // Kind indexes 0 to 7 all give 0 when there is no snapshot.
    for (WORD kindIndex = 0; kindIndex < 8; ++kindIndex)
        EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), kindIndex), 0);
}

TEST_F(DocCommands, EntryStateIsTheChangedMarkOfTheCurrentSnapshot)
{
    CDocCore& core = Started();
    EditFax(1, "Ann 2");
    // Only fax 1 was edited in the current snapshot, so it alone is marked. Fax 7 is unmarked, and
    // id 50 is absent and also gives 0.
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 1);
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 7), 0), 0);
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 50), 0), 0); // not there
    // The kind index chooses the look-up, not the key's kind.
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOEMAIL, 1), 0), 1);
    // The same key with kind index 1 or 7 looks in other kinds, where id 1 is unmarked.
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 1), 0);
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 7), 0);
}

TEST_F(DocCommands, SortIsEnabledByTheShownColumnsAndCheckedOnTheSortColumn)
{
    CDocCore& core = Started();
    // The port column is left out of the order, so its sort item is disabled while type and name
    // stay enabled.
    TestState(core).m_columns.m_arrColumnOrder = {COLKEY_TYPE, COLKEY_MEMBERGROUP, COLKEY_NAME};
    EXPECT_TRUE(core.CanSortBy(SORT_TYPE));
    EXPECT_TRUE(core.CanSortBy(SORT_NAME));
    EXPECT_FALSE(core.CanSortBy(SORT_PORT));
    // Unsorted, nothing is checked; the Type item stands for COLKEY_TYPE.
    EXPECT_FALSE(core.IsSortedBy(SORT_TYPE));
    m_views.sortKey = COLKEY_NAME;
    EXPECT_TRUE(core.IsSortedBy(SORT_NAME));
    EXPECT_FALSE(core.IsSortedBy(SORT_TYPE));

    // Only the enabled command reaches the views. The sorts list holds SORT_NAME once, and the
    // port command is dropped.
    core.OnViewSort(SORT_NAME);
    core.OnViewSort(SORT_PORT); // not shown: not carried out
    EXPECT_EQ(m_views.sorts, (std::vector<unsigned>{SORT_NAME}));
    core.OnEditSearch();
    EXPECT_EQ(m_views.finds, 1);

    // With the views removed, IsSortedBy answers false. Sort and Undo still run without views and
    // send nothing to the old ones, so the count stays at 1.
    core.SetViews(nullptr);
    EXPECT_FALSE(core.IsSortedBy(SORT_NAME));
    core.OnViewSort(SORT_NAME);
    core.OnEditUndo();
    EXPECT_EQ(m_views.sorts.size(), 1u);
}

TEST_F(DocCommands, SettingsDialogsRefreshTheListOnlyAfterOk)
{
    CDocCore& core = Started();
    bool bOk = false;
    int nSettings = 0;
    // The settings callback counts its calls and returns bOk, so one flag drives both the
    // cancelled and the accepted pass.
    TestState(core).m_services.editEnvironmentalSettings = [&](CUserInfo&)
    {
        ++nSettings;
        return bOk;
    };
    core.OnFileEnvironmentalSettings();
    EXPECT_EQ(m_views.fills, 0);

    // The customize callback gets the full set of COLKEY_COUNT columns. It overwrites the order
    // even when it returns false, so the unchanged order checked below shows the document keeps
    // its own order on cancel.
    TestState(core).m_services.customizeView = [&](CColumnOrder& order, const CColumnArray& columns)
    {
        EXPECT_EQ(columns.size(), size_t(COLKEY_COUNT));
        order = {COLKEY_TYPE, COLKEY_MEMBERGROUP, COLKEY_PORT};
        return bOk;
    };
    const CColumnOrder before = core.GetColumns().m_arrColumnOrder;
    core.OnViewCustomizeView();
    EXPECT_EQ(core.GetColumns().m_arrColumnOrder, before);
    EXPECT_EQ(m_views.builds, 0);

    // After OK, the settings refill the list once, and the new column order is adopted with one
    // column rebuild.
    bOk = true;
    core.OnFileEnvironmentalSettings();
    EXPECT_EQ(nSettings, 2);
    EXPECT_EQ(m_views.fills, 1);
    core.OnViewCustomizeView();
    EXPECT_EQ(core.GetColumns().m_arrColumnOrder,
              (CColumnOrder{COLKEY_TYPE, COLKEY_MEMBERGROUP, COLKEY_PORT}));
    EXPECT_EQ(m_views.builds, 1);
}

// ---- save ----

TEST_F(DocCommands, SaveSendsTheEditAndRecordsTheAnswerForTheWholeHistory)
{
    CDocCore& core = Started();
    EditFax(1, "Ann 2");
    ASSERT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 1);

    // A good save shows no box and writes the device once, with both fax entries (1 and 7). It
    // clears entry 1's mark and the modified flag, and refills the list, status text and node
    // images once each.
    core.OnFileSave();

    EXPECT_TRUE(m_boxes.Ids().empty());
    ASSERT_EQ(m_fake.written.size(), 1u);
    EXPECT_EQ(m_fake.written[0].fax.size(), 2u);
    EXPECT_EQ(FaxName(1), "Ann 2");
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 0);
    EXPECT_FALSE(core.IsDeviceDataModified());
    EXPECT_EQ(m_views.fills, 1);
    EXPECT_EQ(m_views.statusTexts, 1);
    EXPECT_EQ(m_views.resets, 1);
    // Undo cannot bring back the device's book from before the save.
    while (core.CanUndo())
        core.OnEditUndo();
    EXPECT_EQ(FaxName(1), "Ann 2");
}

// A PC-fax entry recorded in its own earlier step must still be undoable after the save. Undoing
// to the start removes PC fax 1 while the saved device name "Ann 2" stays.
TEST_F(DocCommands, SaveKeepsPcFaxEditsUndoable)
{
    CDocCore& core = Started();
    {
        CAdrMemberPcFax entry;
        entry.SetId(1);
        entry.SetName("Desk");
        CAdrHistoryRecord record(TestState(core).m_history);
        TestState(core).m_history.RecordPcFaxMember(&entry);
        record.End();
    }
    EditFax(1, "Ann 2");
    core.OnFileSave();
    while (core.CanUndo())
        core.OnEditUndo();
    EXPECT_EQ(Current().m_mapPcFax.Lookup(1), nullptr);
    EXPECT_EQ(FaxName(1), "Ann 2");
}

namespace
{
// One failed write: a trace label, the result UpdateData returns, and the message ids expected
// from it.
struct SaveFailure
{
    const char* name;
    DLNKRESULT result;
    Ids messages;
};
} // namespace

// Each case starts a new document and makes only the next UpdateData fail. The edit, its mark, the
// flag, the online state and the snapshot count must all survive. A cancelled password shows no
// box.
TEST_F(DocCommands, FailedSaveShowsItsMessageAndLosesNothing)
{
    const SaveFailure cases[] = {
        {"scanner busy", DLNK_E_SCANNER_BUSY, {IDS_SCANNER_BUSY}},
        {"machine busy", DLNK_E_MACHINE_BUSY, {IDS_MACHINE_BUSY}},
        {"bad data", DLNK_E_BAD_DATA, {IDS_BAD_DATA}},
        {"failed", DLNK_E_FAILED, {IDS_CANNOT_CONNECT}},
        // These describe a read: after a write they are failures.
        {"no fax section", DLNK_E_NO_FAX_SECTION, {IDS_SAVE_NO_FAX_SECTION}},
        {"no e-mail section", DLNK_E_NO_EMAIL_SECTION, {IDS_SAVE_NO_EMAIL_SECTION}},
        {"no sections", DLNK_E_NO_SECTIONS, {IDS_SAVE_NO_SECTIONS}},
        {"password cancelled", DLNK_E_CANCEL, {}},
    };
    for (const SaveFailure& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDocCore& core = Started();
        EditFax(1, "Ann 2");
        const int snapshots = core.GetHistory().GetSnapshotCount();
        m_fake.results["UpdateData"] = {c.result};

        core.OnFileSave();

        EXPECT_EQ(m_boxes.Ids(), c.messages);
        EXPECT_EQ(core.GetHistory().GetSnapshotCount(), snapshots);
        EXPECT_EQ(FaxName(1), "Ann 2");
        EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 1);
        EXPECT_TRUE(core.IsDeviceDataModified());
        EXPECT_TRUE(core.IsOnline());
        EXPECT_EQ(m_views.fills, 0);
        // Started() reuses m_views, so its counters are reset before the next case checks fills
        // against 0.
        m_views = FakeViews();
    }
}

// Group 5 is recorded with no members. The save must stop with IDS_EMPTY_GROUP before any
// UpdateData call, and leave the group and the flag in place.
TEST_F(DocCommands, SaveRefusesAFaxGroupWithoutMembersBeforeTheDevice)
{
    CDocCore& core = Started();
    {
        CAdrGroupAioFax group;
        group.SetId(5);
        CAdrHistoryRecord record(TestState(core).m_history);
        TestState(core).m_history.RecordAioFaxGroup(&group);
        record.End();
        TestState(core).m_bDeviceDataModified = 1;
    }
    core.OnFileSave();
    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_EMPTY_GROUP}));
    EXPECT_TRUE(Updates().empty());
    EXPECT_TRUE(core.IsDeviceDataModified());
    EXPECT_NE(Current().m_mapAioFaxGroup.Lookup(5), nullptr);
}

TEST_F(DocCommands, DelayedStartKeepsTheFaxEditsAndTheModifiedFlag)
{
    CDocCore& core = Started();
    EditFax(1, "Ann 2");
    // The device kept its fax entry and took a changed e-mail name.
    m_fake.results["UpdateData"] = {DLNK_E_DELAYED_START};
    FakeBook answer = m_fake.device;
    answer.email = {EmailRecord(4, u"Cleo 2")};
    m_fake.answer = answer;

    core.OnFileSave();

    // The delayed-start message comes with a merge. The e-mail name taken from the device goes
    // into the book, while the unsent fax edit keeps its name, its mark and the modified flag.
    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_DELAYED_START}));
    EXPECT_EQ(FaxName(1), "Ann 2");
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 1);
    EXPECT_EQ(Current().m_mapAioEmail.Lookup(4)->GetName(), "Cleo 2");
    // The fax edit has not reached the device yet.
    EXPECT_TRUE(core.IsDeviceDataModified());
}

TEST_F(DocCommands, SaveWithoutKeptDeviceDataReadsThenWritesTheUsersBook)
{
    // Started without the device: nothing was read.
    wxConfigBase::Get(false)->Write("/DebugFlag", 1L);
    CDocCore& core = Started();
    ASSERT_FALSE(TestState(core).m_io.HasDeviceData());
    wxConfigBase::Get(false)->Write("/DebugFlag", 0L);
    EditFax(9, "New");

    core.OnFileSave();

    // The save reads the device first and then writes: exactly two calls, the first starting with
    // ReadData. The written book holds only the user's fax 9, because nothing was read at
    // start-up.
    EXPECT_EQ(m_fake.CallsOf({"ReadData", "UpdateData"}).size(), 2u);
    EXPECT_EQ(m_fake.CallsOf({"ReadData", "UpdateData"})[0].rfind("ReadData", 0), 0u);
    ASSERT_EQ(m_fake.written.size(), 1u);
    ASSERT_EQ(m_fake.written[0].fax.size(), 1u);
    EXPECT_EQ(m_fake.written[0].fax[0].wId, 9);
    EXPECT_EQ(FaxName(9), "New");
    EXPECT_FALSE(core.IsDeviceDataModified());
    EXPECT_TRUE(m_boxes.Ids().empty());
}

TEST_F(DocCommands, SaveWithTheDebugFlagRecordsTheBookWithoutTheDevice)
{
    // With the debug flag and the document offline, the save makes no library call at all. It
    // still clears the mark and the modified flag, and leaves the document online.
    wxConfigBase::Get(false)->Write("/DebugFlag", 1L);
    CDocCore& core = Started();
    TestState(core).m_bOnline = 0;
    EditFax(1, "Ann 2");
    core.OnFileSave();
    EXPECT_TRUE(m_fake.calls.empty());
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 0);
    EXPECT_TRUE(core.IsOnline());
    EXPECT_FALSE(core.IsDeviceDataModified());
}

TEST_F(DocCommands, SaveWithDeviceUseOffDoesNothing)
{
    CDocCore& core = Started();
    EditFax(1, "Ann 2");
    // Device use is turned off after start-up. Both save paths then stop before the device, and
    // only one message is shown in all.
    ASSERT_TRUE(CUserInfo().SaveConfig({0, 1, 1, 0}));
    // The save behind the close and backup questions says why; File > Save
    // adds nothing.
    EXPECT_EQ(core.SaveToDevice(), ADRIO_CANCELLED);
    core.OnFileSave();
    EXPECT_EQ(m_boxes.Ids(), Ids{IDS_SAVE_NO_DEVICE_USE});
    EXPECT_TRUE(m_fake.calls.empty());
    EXPECT_TRUE(core.IsDeviceDataModified());
}

// Device use is one rule on every road: the stored value 1 uses the device,
// any other value leaves it alone.
TEST_F(DocCommands, OnlyDeviceUseOneReachesTheDeviceOnEveryRoad)
{
    // Values 0, 2 and -1 must all behave as "off". For example, with 2 start-up makes no read and
    // no snapshot, File > Save writes nothing and keeps the flag, SaveToDevice returns
    // ADRIO_CANCELLED with its message, and the re-read returns ADRIO_DEVICE_UNUSED.
    for (std::int32_t use : {0, 1, 2, -1})
    {
        SCOPED_TRACE(use);
        const bool bUsed = use == 1;
        ASSERT_TRUE(CUserInfo().SaveConfig({use, 1, 1, 0}));
        m_fake.calls.clear();
        m_core = std::make_unique<CDocCore>(m_fake.Api(), 1033, LocalData(), m_shares, Services());
        EXPECT_TRUE(m_core->RunStartup(CONNECT_NONE, wxString()));
        EXPECT_EQ(!m_fake.CallsOf({"ReadData"}).empty(), bUsed);
        EXPECT_EQ(m_core->GetHistory().GetSnapshotCount(), bUsed ? 1 : 0);

        // The saves and the re-read of a document started with the device.
        ASSERT_TRUE(CUserInfo().SaveConfig({1, 1, 1, 0}));
        CDocCore& core = Started();
        ASSERT_TRUE(CUserInfo().SaveConfig({use, 1, 1, 0}));
        EditFax(1, "Ann 2");
        core.OnFileSave();
        EXPECT_EQ(Updates().size(), bUsed ? 1u : 0u);
        EXPECT_EQ(core.IsDeviceDataModified(), !bUsed);
        EXPECT_EQ(m_boxes.Ids(), Ids{});

        EditFax(1, "Ann 3");
        EXPECT_EQ(core.SaveToDevice(), bUsed ? WORD(ADRIO_OK) : WORD(ADRIO_CANCELLED));
        EXPECT_EQ(Updates().size(), bUsed ? 2u : 0u);
        EXPECT_EQ(m_boxes.Ids(), bUsed ? Ids{} : Ids{IDS_SAVE_NO_DEVICE_USE});

        m_boxes.Clear();
        m_fake.calls.clear();
        // The flag is cleared by hand so the re-read starts from a book with no unsent device
        // changes.
        TestState(core).m_bDeviceDataModified = 0;
        EXPECT_EQ(core.CheckForUpdatedInformation(),
                  bUsed ? WORD(ADRIO_OK) : WORD(ADRIO_DEVICE_UNUSED));
        EXPECT_EQ(!m_fake.CallsOf({"ReadData"}).empty(), bUsed);
        m_boxes.Clear();
    }
}

// ---- close question ----

namespace
{
// One close: the answer to the question, the write result, whether an empty fax group is added,
// the expected return, the boxes shown, and whether the device got the book.
struct CloseCase
{
    const char* name;
    int answer;
    DLNKRESULT write;
    bool bEmptyGroup;
    BOOL bClose;
    Ids messages;
    bool bSaved;
};
} // namespace

TEST_F(DocCommands, CloseQuestionClosesOnlyAfterNoOrASaveThatReachedTheDevice)
{
    // Only No, or Yes with a successful write, lets the window close. Cancel, delayed start, an
    // empty group, a busy scanner or a wrong password all keep it open, and only the plain Yes
    // clears the flag.
    const CloseCase cases[] = {
        {"cancel", wxID_CANCEL, DLNK_OK, false, FALSE, {IDS_SAVE_CHANGES}, false},
        {"no", wxID_NO, DLNK_OK, false, TRUE, {IDS_SAVE_CHANGES}, false},
        {"yes", wxID_YES, DLNK_OK, false, TRUE, {IDS_SAVE_CHANGES}, true},
        {"yes, delayed start",
         wxID_YES,
         DLNK_E_DELAYED_START,
         false,
         FALSE,
         {IDS_SAVE_CHANGES, IDS_DELAYED_START},
         false},
        {"yes, empty group",
         wxID_YES,
         DLNK_OK,
         true,
         FALSE,
         {IDS_SAVE_CHANGES, IDS_EMPTY_GROUP},
         false},
        {"yes, scanner busy",
         wxID_YES,
         DLNK_E_SCANNER_BUSY,
         false,
         FALSE,
         {IDS_SAVE_CHANGES, IDS_SCANNER_BUSY},
         false},
        {"yes, wrong password", wxID_YES, DLNK_E_CANCEL, false, FALSE, {IDS_SAVE_CHANGES}, false},
    };
    for (const CloseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDocCore& core = Started();
        EditFax(1, "Ann 2");
        if (c.bEmptyGroup)
        {
            CAdrGroupAioFax group;
            group.SetId(5);
            CAdrHistoryRecord record(TestState(core).m_history);
            TestState(core).m_history.RecordAioFaxGroup(&group);
            record.End();
        }
        m_fake.results["UpdateData"] = {c.write};
        m_boxes.Answer(c.answer);

        EXPECT_EQ(core.SaveModifiedPrompt(), c.bClose);

        EXPECT_EQ(m_boxes.Ids(), c.messages);
        // The first box is always the save question, with Yes, No and Cancel.
        EXPECT_EQ(m_boxes.Shown()[0].style, wxYES_NO | wxCANCEL | wxICON_INFORMATION);
        EXPECT_EQ(core.IsDeviceDataModified(), !c.bSaved);
        // The edit is in the book whatever happened.
        EXPECT_EQ(FaxName(1), "Ann 2");
        m_views = FakeViews();
    }
}

TEST_F(DocCommands, CloseQuestionsYesWithDeviceUseOffSaysWhyTheWindowStays)
{
    CDocCore& core = Started();
    EditFax(1, "Ann 2");
    ASSERT_TRUE(CUserInfo().SaveConfig({0, 1, 1, 0}));
    m_boxes.Answer(wxID_YES);
    // Answering Yes with device use off keeps the window. The question is followed by the
    // no-device-use message, with no library call.
    EXPECT_FALSE(core.SaveModifiedPrompt());
    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_SAVE_CHANGES, IDS_SAVE_NO_DEVICE_USE}));
    EXPECT_TRUE(m_fake.calls.empty());
    EXPECT_TRUE(core.IsDeviceDataModified());
}

TEST_F(DocCommands, CloseQuestionIsNotAskedWithoutDeviceChanges)
{
    CDocCore& core = Started();
    // Without device changes the close returns TRUE and no question is asked.
    EXPECT_TRUE(core.SaveModifiedPrompt());
    EXPECT_TRUE(m_boxes.Ids().empty());
}

// ---- re-read ----

TEST_F(DocCommands, CheckForUpdatedInformationReplacesTheDevicePartOfTheHistory)
{
    CDocCore& core = Started();
    EditFax(1, "Ann 2");
    // The device now holds fax 1 unedited and a new fax 8 instead of 7, so a re-read can be told
    // apart from the edited book.
    m_fake.device.fax = {FaxRecord(1, u"Ann", u"111"), FaxRecord(8, u"Dan", u"888")};

    // Answered No: nothing happens.
    m_boxes.Answer(wxID_NO);
    // Answering No to the yes/no question returns ADRIO_CANCELLED without reading, and the edit
    // stays.
    EXPECT_EQ(core.CheckForUpdatedInformation(), ADRIO_CANCELLED);
    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_RETRIEVE_AGAIN}));
    EXPECT_EQ(m_boxes.Shown()[0].style, long(wxYES_NO));
    EXPECT_TRUE(m_fake.CallsOf({"ReadData"}).empty());
    EXPECT_EQ(FaxName(1), "Ann 2");

    m_boxes.Clear();
    m_boxes.Answer(wxID_YES);
    // Answering Yes replaces the device part of every snapshot. The book shows Ann and Dan, the
    // flag clears, and undoing all steps cannot bring back "Ann 2".
    EXPECT_EQ(core.CheckForUpdatedInformation(), ADRIO_OK);
    EXPECT_EQ(FaxName(1), "Ann");
    EXPECT_EQ(FaxName(8), "Dan");
    EXPECT_FALSE(core.IsDeviceDataModified());
    EXPECT_GE(m_views.fills, 1);
    // The given-up edit cannot come back through Undo.
    while (core.CanUndo())
        core.OnEditUndo();
    EXPECT_EQ(FaxName(1), "Ann");
}

TEST_F(DocCommands, FailedReReadReportsOnceAndKeepsTheBook)
{
    CDocCore& core = Started();
    EditFax(1, "Ann 2");
    m_fake.results["ReadData"] = {DLNK_E_SCANNER_BUSY};
    m_boxes.Answer(wxID_YES);
    const int snapshots = core.GetHistory().GetSnapshotCount();

    // A busy scanner on the read gives the question and then one busy message. The snapshots, the
    // edit and the flag are kept, save and backup/restore become disabled, and the re-read stays
    // enabled.
    EXPECT_EQ(core.CheckForUpdatedInformation(), ADRIO_SCANNER_BUSY);

    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_RETRIEVE_AGAIN, IDS_SCANNER_BUSY}));
    EXPECT_EQ(core.GetHistory().GetSnapshotCount(), snapshots);
    EXPECT_EQ(FaxName(1), "Ann 2");
    EXPECT_TRUE(core.IsDeviceDataModified());
    EXPECT_FALSE(core.CanSave());
    EXPECT_FALSE(core.CanBackupRestore());
    EXPECT_TRUE(core.CanCheckForUpdatedInformation());
}

// ---- import ----

TEST_F(DocCommands, ImportOfFaxEntriesIsOneUndoableStepUnderTheFaxNode)
{
    CDocCore& core = Started();
    // The file's fax 1 clashes with device ids 1 and 7, so it is stored under the smallest free
    // id, 2. It is marked, selected under the fax node, kept only in the book, and removed by one
    // Undo.
    m_fake.file.fax = {FaxRecord(1, u"Eve", u"999")};
    m_views.node = NODE_SERVER;

    core.OnFileImport();

    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_IMPORT_DONE}));
    EXPECT_EQ(m_boxes.Shown()[0].style, wxOK | wxICON_INFORMATION);
    // Under the smallest free ID (the default ID rule).
    EXPECT_EQ(FaxName(2), "Eve");
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 2), 0), 1);
    EXPECT_TRUE(core.IsDeviceDataModified());
    EXPECT_EQ(m_views.selected, (std::vector<WORD>{NODE_FAX}));
    EXPECT_EQ(m_views.updates, 0);
    EXPECT_TRUE(Updates().empty());

    core.OnEditUndo();
    EXPECT_EQ(FaxName(2), "(none)");
}

TEST_F(DocCommands, ImportUnderTheRootUpdatesTheRowsInPlace)
{
    CDocFileCommands& files = StartedFileCommands();
    // With the root node selected, nothing is selected. The rows are updated in place once, and
    // e-mail 4 plus the imported one make 2.
    m_fake.file.email = {EmailRecord(1, u"Fay")};
    files.OnFileImport();
    EXPECT_TRUE(m_views.selected.empty());
    EXPECT_EQ(m_views.updates, 1);
    EXPECT_EQ(Current().m_mapAioEmail.size(), 2u);
}

// Only what the file brings must pass the entry dialogs' checks: entries the
// device already holds with texts the dialogs refuse stand in no import's way.
TEST_F(DocCommands, ImportChecksOnlyTheEntriesItAdds)
{
    // The device entries with id 9 carry texts the entry dialogs would refuse. The import still
    // succeeds: fax 1, 7, 9 plus one new makes 4, and e-mail 4, 9 plus one new makes 3.
    m_fake.device.fax.push_back(FaxRecord(9, u"Zo\u00eb", u"+1 555"));
    m_fake.device.email.push_back(EmailRecord(9, u"Zo\u00eb", u"a b"));
    CDocFileCommands& files = StartedFileCommands();
    m_fake.file.fax = {FaxRecord(1, u"Eve", u"999")};
    m_fake.file.email = {EmailRecord(1, u"Fay")};

    files.OnFileImport();

    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_IMPORT_DONE}));
    EXPECT_EQ(Current().m_mapAioFax.size(), 4u);
    EXPECT_EQ(Current().m_mapAioEmail.size(), 3u);
}

TEST_F(DocCommands, ImportOfflineAddsNoDeviceEntries)
{
    CDocFileCommands& files = StartedFileCommands();
    // With the document offline, the import adds no device entries. It shows
    // IDS_IMPORT_NOTHING_OFFLINE and records no step or flag.
    m_state->m_bOnline = 0;
    m_fake.file.fax = {FaxRecord(1, u"Eve", u"999")};
    const int snapshots = m_state->m_history.GetSnapshotCount();

    files.OnFileImport();

    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_IMPORT_NOTHING_OFFLINE}));
    EXPECT_EQ(Current().m_mapAioFax.size(), 2u);
    EXPECT_EQ(m_state->m_history.GetSnapshotCount(), snapshots);
    EXPECT_FALSE(m_state->m_bDeviceDataModified);
}

TEST_F(DocCommands, ImportThatAddsNothingSaysSo)
{
    // An empty file; and a file whose entry finds no room, as new entries go
    // above the top ID and the top ID is taken.
    struct Case
    {
        const char* name;
        std::vector<DLNK_FAX> file;
        WORD nIdAssign;
    };
    const Case cases[] = {
        {"empty file", {}, 1},
        {"no room above the top ID", {FaxRecord(1, u"Eve", u"999")}, 2},
    };
    // The entry at MAX_ID is added once, before the loop, so both cases start with the top id
    // taken. The third config field selects the id rule for each case.
    m_fake.device.fax.push_back(FaxRecord(CAdrMemberAioFax::MAX_ID, u"Top", u"1"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CUserInfo().SaveConfig({1, 1, c.nIdAssign, 0}));
        CDocFileCommands& files = StartedFileCommands();
        m_fake.file.fax = c.file;
        const int snapshots = m_state->m_history.GetSnapshotCount();

        files.OnFileImport();

        // Neither an empty file nor an entry with no room adds anything. Both say so and leave the
        // history and the flag unchanged.
        EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_IMPORT_NOTHING}));
        EXPECT_EQ(m_state->m_history.GetSnapshotCount(), snapshots);
        EXPECT_FALSE(m_state->m_bDeviceDataModified);
    }
}

TEST_F(DocCommands, ImportCancelledOrFailedOrRefusedChangesNothing)
{
    struct Case
    {
        const char* name;
        DLNKRESULT result;
        bool bHoldRecord;
        Ids messages;
    };
    const Case cases[] = {
        {"cancelled", DLNK_E_CANCEL, false, {}},
        {"failed", DLNK_E_FAILED, false, {IDS_CANNOT_READ_FILE}},
        // The history refuses the step: the entries are dropped, so the
        // user is told the file was not read.
        {"refused", DLNK_OK, true, {IDS_CANNOT_READ_FILE}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDocFileCommands& files = StartedFileCommands();
        m_fake.file.fax = {FaxRecord(1, u"Eve", u"999")};
        // The Import result is set per case. For the refused case, an open CAdrHistoryRecord held
        // across the import makes the history refuse the import's step. The record is released
        // when the inner block ends, before the checks.
        m_fake.results["Import"] = {c.result};
        const int snapshots = m_state->m_history.GetSnapshotCount();
        {
            std::unique_ptr<CAdrHistoryRecord> hold;
            if (c.bHoldRecord)
                hold = std::make_unique<CAdrHistoryRecord>(m_state->m_history);
            files.OnFileImport();
        }
        EXPECT_EQ(m_boxes.Ids(), c.messages);
        EXPECT_EQ(m_state->m_history.GetSnapshotCount(), snapshots);
        EXPECT_FALSE(m_state->m_bDeviceDataModified);
        m_views = FakeViews();
    }
}

// ---- export, backup, restore ----

TEST_F(DocCommands, ExportAndBackupShowTheirMessageByTheResult)
{
    struct Case
    {
        const char* function;
        DLNKRESULT result;
        Ids messages;
    };
    const Case cases[] = {
        {"Export", DLNK_OK, {IDS_EXPORT_DONE}},
        {"Export", DLNK_E_FAILED, {IDS_CANNOT_WRITE_FILE}},
        {"Backup", DLNK_OK, {IDS_BACKUP_DONE}},
        {"Backup", DLNK_E_FAILED, {IDS_CANNOT_WRITE_FILE}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.result));
        CDocCore& core = Started();
        // The chosen function alone gets the result. The snapshot count stays at 1 because neither
        // export nor backup records a history step.
        m_fake.results[c.function] = {c.result};
        if (std::string(c.function) == "Export")
            core.OnFileExport();
        else
            core.OnFileBackupAddressBook();
        EXPECT_EQ(m_boxes.Ids(), c.messages);
        EXPECT_EQ(core.GetHistory().GetSnapshotCount(), 1);
    }
    // A cancelled choice shows nothing.
    CDocCore& core = Started();
    // With the chooser cancelled, neither backup nor restore shows a box.
    m_chooser->bConfirm = false;
    core.OnFileBackupAddressBook();
    core.OnFileRestoreAddressBook();
    EXPECT_TRUE(m_boxes.Ids().empty());
    // Offline only the PC-fax book is offered.
    TestState(core).m_bOnline = 0;
    core.OnFileExport();
    EXPECT_FALSE(m_export->offered.back());
}

TEST_F(DocCommands, BackupWithUnsavedChangesAsksWhetherToSaveFirst)
{
    for (int answer : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(answer);
        CDocCore& core = Started();
        EditFax(1, "Ann 2");
        // The written list is cleared so that only the save (on Yes) and the backup write are
        // seen.
        m_fake.written.clear();
        m_boxes.Answer(answer);

        core.OnFileBackupAddressBook();

        // Both answers lead to the overwrite question and then the backup message. Only Yes writes
        // the device once and clears the flag.
        EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_BACKUP_OVERWRITE_DEVICE, IDS_BACKUP_DONE}));
        EXPECT_EQ(m_boxes.Shown()[0].style, long(wxYES_NO));
        EXPECT_EQ(Updates().size(), answer == wxID_YES ? 1u : 0u);
        EXPECT_EQ(core.IsDeviceDataModified(), answer == wxID_NO);
        // The backup holds the book as edited either way.
        ASSERT_FALSE(m_fake.written.empty());
        const FakeBook& backup = m_fake.written.back();
        ASSERT_EQ(backup.fax.size(), 2u);
        // Index 3 of "Ann 2" is the space, so the backup's first fax entry carries the edited name
        // whether or not the device was saved.
        EXPECT_EQ(backup.fax[0].szName[3], u' ');
    }
}

TEST_F(DocCommands, RestoreIsOneUndoableStepThatLeavesTheDeviceAlone)
{
    CDocCore& core = Started();
    // The backup holds fax 1 unchanged and a new fax 9, with no e-mail. The restore therefore
    // drops fax 7 and e-mail 4, and marks only fax 9.
    m_fake.file.fax = {FaxRecord(1, u"Ann", u"111"), FaxRecord(9, u"Gus", u"999")};
    m_views.node = NODE_FAX;

    core.OnFileRestoreAddressBook();

    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_RESTORE_DONE}));
    EXPECT_EQ(FaxName(7), "(none)");
    EXPECT_EQ(FaxName(9), "Gus");
    EXPECT_TRUE(Current().m_mapAioEmail.empty());
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 9), 0), 1);
    EXPECT_EQ(core.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 0);
    EXPECT_TRUE(core.IsDeviceDataModified());
    // The restore selects the root node even though the fax node was selected, and writes nothing
    // to the device.
    EXPECT_EQ(m_views.selected, (std::vector<WORD>{NODE_ROOT}));
    EXPECT_TRUE(Updates().empty());

    // One Undo brings back Bob, so the whole restore is one step. Redo puts it back, and the save
    // then sends entries 1 and 9, with 9 second.
    core.OnEditUndo();
    EXPECT_EQ(FaxName(7), "Bob");
    core.OnEditRedo();
    // The next save sends the restored book.
    core.OnFileSave();
    ASSERT_EQ(m_fake.written.size(), 1u);
    EXPECT_EQ(m_fake.written[0].fax.size(), 2u);
    EXPECT_EQ(m_fake.written[0].fax[1].wId, 9);
}

TEST_F(DocCommands, RestoreFailedOrRefusedShowsTheFailure)
{
    for (bool bHold : {false, true})
    {
        SCOPED_TRACE(bHold);
        CDocCore& core = Started();
        m_fake.file.fax = {FaxRecord(9, u"Gus", u"999")};
        // A failing Restore call and a history refused by an open record both end in
        // IDS_CANNOT_READ_FILE. The book keeps Bob and the flag stays clear.
        if (!bHold)
            m_fake.results["Restore"] = {DLNK_E_FAILED};
        {
            std::unique_ptr<CAdrHistoryRecord> hold;
            if (bHold)
                hold = std::make_unique<CAdrHistoryRecord>(TestState(core).m_history);
            core.OnFileRestoreAddressBook();
        }
        EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_CANNOT_READ_FILE}));
        EXPECT_EQ(FaxName(7), "Bob");
        EXPECT_FALSE(core.IsDeviceDataModified());
    }
}
