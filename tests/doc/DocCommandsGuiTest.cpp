// The document's commands end to end: sent through the document manager as
// the main window's menus send them, against the device-link library and a
// simulated device whose store lives in the test's temporary folder. The
// device's contents are checked in its store.
#include "DlnkSample.h"
#include "DlnkStore.h"
#include "DlnkText.h"
#include "GuiTestUtil.h"
#include "MsgRecorder.h"
#include "TestFolder.h"
#include "TqDevLnkTest.h"
#include "app/core/ProfileConfig.h"
#include "app/shell/VelloranDoc.h"
#include "app/shell/VelloranView.h"
#include "data/AdrHistoryRecord.h"
#include "dialogs/AioMemberForm.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "tests/support/DocTestState.h"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
using Ids = std::vector<unsigned>;

class PathChooser : public IAdrFileChooser, public IExportChoice
{
public:
    bool ChooseBackupPath(wxString& path) override { return Give(path); }
    bool ChooseRestorePath(wxString& path) override { return Give(path); }
    bool ChooseExport(bool, ExportChoice& choice) override
    {
        choice.nSource = EXPORT_SOURCE_FAX;
        return Give(choice.strPath);
    }
    wxString strPath;

private:
    bool Give(wxString& path)
    {
        path = strPath;
        return true;
    }
};

// Answers the library's prompts: the device password and the import file.
struct Prompts
{
    std::u16string password;
    std::u16string importFile;
    int nAsked = 0;

    static int Answer(void* context, int prompt, DLNKWCHAR* answer, size_t capacity)
    {
        auto* self = static_cast<Prompts*>(context);
        ++self->nAsked;
        const std::u16string& text =
            prompt == DLNK_PROMPT_PASSWORD ? self->password : self->importFile;
        if (text.empty() || text.size() >= capacity)
            return 0;
        std::memcpy(answer, text.c_str(), (text.size() + 1) * sizeof(DLNKWCHAR));
        return 1;
    }
};

class DocCommandsGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "config/Velloran.conf")));
        m_manager = new wxDocManager;
        new wxDocTemplate(m_manager, "Velloran", "*", wxString(), wxString(), "Velloran Document",
                          "Velloran View", wxCLASSINFO(CVelloranDoc), wxCLASSINFO(CVelloranView));
        m_chooser->strPath = wxString::FromUTF8(m_dir / "book.vrb");
        CDocServices services;
        services.fileChooser = m_chooser;
        services.exportChoice = m_chooser;
        m_previous = VlrSetDocServices(services);
        Dlnk_Test_SetPromptHook(&Prompts::Answer, &m_prompts);
    }

    void TearDown() override
    {
        Dlnk_Test_SetPromptHook(nullptr, nullptr);
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        PumpEvents();
        delete m_manager;
        delete wxConfigBase::Set(nullptr);
        VlrSetDocServices(m_previous);
    }

    std::string StorePath() const { return m_dir / "device/device.store"; }

    dlnk::DeviceStore Device() const
    {
        dlnk::DeviceStore store;
        EXPECT_EQ(dlnk::LoadStore(StorePath(), store), dlnk::StoreLoad::Ok);
        return store;
    }
    void SetDevice(const dlnk::DeviceStore& store) const
    {
        ASSERT_TRUE(dlnk::SaveStore(StorePath(), store));
    }
    void SetDeviceFlags(uint32_t flags) const
    {
        dlnk::DeviceStore store = Device();
        store.state.dwFlags = flags;
        SetDevice(store);
    }
    // The name of the device's fax speed dial; empty when it has none.
    std::string DeviceFaxName(uint16_t id) const
    {
        for (const DLNK_FAX& r : Device().book.fax)
            if (r.wId == id)
                return dlnk::ToUtf8(DLNK_FIELD_TEXT(r.szName));
        return std::string();
    }

    // The document started on the sample book, with the start's message
    // forgotten.
    CVelloranDoc& Started()
    {
        dlnk::DeviceStore store;
        store.book = dlnk::SampleBook();
        SetDevice(store);
        {
            MsgRecorder startup;
            m_pDoc = wxDynamicCast(m_manager->CreateDocument(wxString(), wxDOC_NEW), CVelloranDoc);
        }
        EXPECT_NE(m_pDoc, nullptr);
        return *m_pDoc;
    }

    // As the edit road records it.
    void EditFax(WORD id, const wxString& name)
    {
        CAdrMemberAioFax entry;
        ASSERT_EQ(m_pDoc->GetCurrentBook()->GetAioFaxMember(id, &entry), ADR_FOUND);
        entry.SetName(name);
        CAdrHistoryRecord record(TestState(*m_pDoc).m_history);
        ASSERT_TRUE(record.IsOpen());
        TestState(*m_pDoc).m_history.RecordAioFaxMember(&entry);
        ASSERT_EQ(record.End(), 1);
        TestState(*m_pDoc).m_bDeviceDataModified = 1;
    }
    // A new PC-fax group without members, as its dialog records it.
    void AddPcFaxGroup(WORD id, const wxString& name)
    {
        CAdrGroupPcFax group;
        group.SetId(id);
        group.m_strName = name;
        CAdrHistoryRecord record(TestState(*m_pDoc).m_history);
        ASSERT_TRUE(record.IsOpen());
        TestState(*m_pDoc).m_history.RecordPcFaxGroup(&group);
        ASSERT_EQ(record.End(), 1);
    }
    // Records in one step the deletion of the entries of each kind (all of
    // them when no IDs are given), as the Delete road does.
    void Delete(std::initializer_list<WORD> kinds, std::vector<WORD> ids = {})
    {
        CAdrData book;
        TestState(*m_pDoc).m_history.GetCurrent(&book);
        CAdrHistoryRecord record(TestState(*m_pDoc).m_history);
        ASSERT_TRUE(record.IsOpen());
        for (WORD kind : kinds)
            for (WORD id : ids.empty() ? IdsOf(book, kind) : ids)
                TestState(*m_pDoc).m_history.RecordDelete(kind, id);
        ASSERT_EQ(record.End(), 1);
        TestState(*m_pDoc).m_bDeviceDataModified = 1;
    }
    static std::vector<WORD> IdsOf(const CAdrData& book, WORD kind)
    {
        std::vector<WORD> ids;
        auto add = [&ids](const auto& map)
        {
            for (const auto& [id, p] : map)
                ids.push_back(id);
        };
        switch (kind)
        {
        case ADRK_AIOFAX:
            add(book.m_mapAioFax);
            break;
        case ADRK_AIOFAXGROUP:
            add(book.m_mapAioFaxGroup);
            break;
        case ADRK_AIOEMAIL:
            add(book.m_mapAioEmail);
            break;
        case ADRK_AIOSERVER:
            add(book.m_mapAioServer);
            break;
        default:
            break;
        }
        return ids;
    }
    std::vector<int> DeviceFaxGroupIds() const
    {
        std::vector<int> ids;
        for (const DLNK_FAXGROUP& r : Device().book.faxGroups)
            ids.push_back(r.wId);
        return ids;
    }

    wxString FaxName(WORD id) const
    {
        const CAdrMemberAioFax* p = m_pDoc->GetCurrentBook()->m_mapAioFax.Lookup(id);
        return p ? p->GetName() : wxString();
    }

    // The menus' road: the document manager hands the command to the view,
    // which hands it to the document.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        m_manager->ProcessEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_manager->ProcessEvent(event);
    }

    TestFolder m_dir;
    ScopedEnv m_store{"VELLORAN_DEVICE_STORE", (m_dir / "device/device.store").c_str()};
    ScopedEnv m_home{"HOME", m_dir.Path().c_str()};
    ScopedEnv m_configHome{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    ScopedEnv m_dataHome{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    ScopedEnv m_system{"VELLORAN_SYSTEM_CONFIG", (m_dir / "system.conf").c_str()};
    wxDocManager* m_manager = nullptr;
    std::shared_ptr<PathChooser> m_chooser = std::make_shared<PathChooser>();
    CDocServices m_previous;
    Prompts m_prompts;
    CVelloranDoc* m_pDoc = nullptr;
};
} // namespace

TEST_F(DocCommandsGui, CommandsAreEnabledByTheirRules)
{
    CVelloranDoc& doc = Started();
    const int always[] = {ID_FILE_CHECK_UPDATED, ID_FILE_ENVIRONMENTAL_SETTINGS,
                          ID_FILE_IMPORT_1,      ID_FILE_IMPORT_3,
                          ID_FILE_EXPORT,        ID_EDIT_SEARCH,
                          ID_VIEW_CUSTOMIZE,     ID_VIEW_SORT_RANGE_FIRST};
    const int online[] = {ID_FILE_SAVE_DEVICE, ID_FILE_BACKUP, ID_FILE_RESTORE, ID_TOOL_NEW_BUTTON};
    for (int id : always)
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : online)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_CONNECTED_COMMAND));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO_CMD));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO_CMD));

    // A failed re-read takes the document offline.
    SetDeviceFlags(dlnk::DEVICE_SCANNER_BUSY);
    MsgRecorder boxes;
    Command(ID_FILE_CHECK_UPDATED);
    EXPECT_EQ(boxes.Ids(), (Ids{IDS_SCANNER_BUSY}));
    EXPECT_FALSE(doc.IsOnline());
    for (int id : online)
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : always)
        EXPECT_TRUE(Enabled(id)) << id;
    // A disabled command sent all the same is not carried out.
    EditFax(1, "Edited");
    boxes.Clear();
    Command(ID_FILE_SAVE_DEVICE);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(DeviceFaxName(1), "Head Office");

    // Offline by choice, there is nothing to re-read.
    TestState(doc).m_connect.nType = CONNECT_OFFLINE;
    EXPECT_FALSE(Enabled(ID_FILE_CHECK_UPDATED));
    EXPECT_FALSE(Enabled(ID_CONNECTED_COMMAND));
}

TEST_F(DocCommandsGui, SavedEditIsOnTheDeviceAndUndoCannotBringBackTheOldBook)
{
    CVelloranDoc& doc = Started();
    EditFax(1, "Main Office");
    ASSERT_TRUE(Enabled(ID_EDIT_UNDO_CMD));
    MsgRecorder boxes;

    Command(ID_FILE_SAVE_DEVICE);

    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(DeviceFaxName(1), "Main Office");
    EXPECT_FALSE(doc.IsDeviceDataModified());
    EXPECT_EQ(doc.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 0);
    while (Enabled(ID_EDIT_UNDO_CMD))
        Command(ID_EDIT_UNDO_CMD);
    EXPECT_EQ(FaxName(1), "Main Office");
}

TEST_F(DocCommandsGui, EveryDeviceFaultGivesItsMessageAndLosesNothing)
{
    struct Case
    {
        uint32_t flags;
        unsigned message;
    };
    const Case cases[] = {
        {dlnk::DEVICE_SCANNER_BUSY, IDS_SCANNER_BUSY},
        {dlnk::DEVICE_MACHINE_BUSY, IDS_MACHINE_BUSY},
        {dlnk::DEVICE_BAD_DATA, IDS_BAD_DATA},
        {dlnk::DEVICE_NOT_READY, IDS_CANNOT_CONNECT},
        // The device answers, so the cable is not to blame.
        {dlnk::DEVICE_NO_FAX_SECTION | dlnk::DEVICE_NO_EMAIL_SECTION, IDS_SAVE_NO_SECTIONS},
    };
    CVelloranDoc& doc = Started();
    EditFax(1, "Main Office");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        SetDeviceFlags(c.flags);
        MsgRecorder boxes;
        Command(ID_FILE_SAVE_DEVICE);
        EXPECT_EQ(boxes.Ids(), (Ids{c.message}));
        EXPECT_EQ(FaxName(1), "Main Office");
        EXPECT_TRUE(doc.IsDeviceDataModified());
        EXPECT_EQ(DeviceFaxName(1), "Head Office");
    }
    // Once the device is free again the same edit is saved.
    SetDeviceFlags(0);
    MsgRecorder boxes;
    Command(ID_FILE_SAVE_DEVICE);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(DeviceFaxName(1), "Main Office");
}

TEST_F(DocCommandsGui, SaveAsksForTheDevicePasswordAndACancelSavesNothing)
{
    CVelloranDoc& doc = Started();
    dlnk::DeviceStore store = Device();
    ASSERT_TRUE(dlnk::SetDevicePassword(store.state, u"s3cret"));
    SetDevice(store);
    EditFax(1, "Main Office");
    MsgRecorder boxes;

    Command(ID_FILE_SAVE_DEVICE); // no answer: the request is cancelled
    EXPECT_EQ(m_prompts.nAsked, 1);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_TRUE(doc.IsDeviceDataModified());
    EXPECT_EQ(DeviceFaxName(1), "Head Office");

    m_prompts.password = u"s3cret";
    Command(ID_FILE_SAVE_DEVICE);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(DeviceFaxName(1), "Main Office");
    EXPECT_FALSE(doc.IsDeviceDataModified());
}

TEST_F(DocCommandsGui, DelayedStartSavesAllButTheHeldFaxEntries)
{
    CVelloranDoc& doc = Started();
    dlnk::DeviceStore store = Device();
    store.state.heldFax = {1};
    SetDevice(store);
    EditFax(1, "Main Office");
    EditFax(2, "Sales Team");
    MsgRecorder boxes;

    Command(ID_FILE_SAVE_DEVICE);

    EXPECT_EQ(boxes.Ids(), (Ids{IDS_DELAYED_START}));
    EXPECT_EQ(DeviceFaxName(1), "Head Office");
    // The held entry's edit stays in the editor, marked, still to be saved.
    EXPECT_EQ(FaxName(1), "Main Office");
    EXPECT_EQ(doc.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAX, 1), 0), 1);
    EXPECT_TRUE(doc.IsDeviceDataModified());
}

// The fax section goes after the start-up read, with unsaved fax edits: the
// Save command and the close question's save, with a password asked during
// the write or without one, say so and keep every edit; undo then steps back
// through the user's own edits only.
TEST_F(DocCommandsGui, SaveToADeviceThatLostItsFaxSectionKeepsTheEdits)
{
    CVelloranDoc& doc = Started();
    AddPcFaxGroup(1, wxString());
    Delete({ADRK_AIOFAX}, {40});
    struct Case
    {
        bool closing;
        std::u16string password; // empty: none; else asked during the write
        Ids messages;
    };
    const Case cases[] = {
        {false, u"", {IDS_SAVE_NO_FAX_SECTION}},
        {false, u"s3cret", {IDS_SAVE_NO_FAX_SECTION}},
        {true, u"", {IDS_SAVE_CHANGES, IDS_SAVE_NO_FAX_SECTION}},
        {true, u"other", {IDS_SAVE_CHANGES, IDS_SAVE_NO_FAX_SECTION}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "closing " << c.closing << ", password " << !c.password.empty());
        dlnk::DeviceStore store = Device();
        store.state.dwFlags = dlnk::DEVICE_NO_FAX_SECTION;
        dlnk::ClearDevicePassword(store.state);
        if (!c.password.empty())
        {
            ASSERT_TRUE(dlnk::SetDevicePassword(store.state, c.password));
        }
        SetDevice(store);
        m_prompts.password = c.password;
        m_prompts.nAsked = 0;
        MsgRecorder boxes(wxID_YES);

        if (c.closing)
            EXPECT_FALSE(doc.SaveModifiedPrompt());
        else
            Command(ID_FILE_SAVE_DEVICE);

        EXPECT_EQ(boxes.Ids(), c.messages);
        EXPECT_EQ(m_prompts.nAsked, c.password.empty() ? 0 : 1);
        EXPECT_TRUE(doc.IsDeviceDataModified());
        EXPECT_EQ(FaxName(40), "");
        EXPECT_EQ(FaxName(1), "Head Office");
        EXPECT_EQ(doc.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAXGROUP, 2), 4), 1);
        EXPECT_EQ(DeviceFaxName(40), "Legal Counsel");
    }

    Command(ID_EDIT_UNDO_CMD);
    EXPECT_EQ(FaxName(40), "Legal Counsel");
    EXPECT_EQ(doc.GetCurrentBook()->m_mapPcFaxGroup.size(), 1u);
}

// The user deletes every entry of a section that the device then loses: the
// device cannot delete them, so the save fails and says so, as one that adds
// entries there; the deletions stay in the book, unsaved and undoable.
TEST_F(DocCommandsGui, SaveThatDeletesEveryEntryOfALostSectionFails)
{
    struct Case
    {
        uint32_t flag;
        std::initializer_list<WORD> kinds;
        unsigned message;
    };
    const Case cases[] = {
        {dlnk::DEVICE_NO_FAX_SECTION, {ADRK_AIOFAX, ADRK_AIOFAXGROUP}, IDS_SAVE_NO_FAX_SECTION},
        {dlnk::DEVICE_NO_EMAIL_SECTION, {ADRK_AIOEMAIL, ADRK_AIOSERVER}, IDS_SAVE_NO_EMAIL_SECTION},
    };
    CVelloranDoc& doc = Started();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // The whole book back from the device, both sections there.
        SetDeviceFlags(0);
        {
            MsgRecorder question(wxID_YES);
            Command(ID_FILE_CHECK_UPDATED);
        }
        ASSERT_EQ(FaxName(1), "Head Office");
        Delete(c.kinds);
        SetDeviceFlags(c.flag);
        const dlnk::DeviceStore before = Device();
        MsgRecorder boxes;

        Command(ID_FILE_SAVE_DEVICE);

        EXPECT_EQ(boxes.Ids(), (Ids{c.message}));
        EXPECT_TRUE(doc.IsDeviceDataModified());
        EXPECT_TRUE(Enabled(ID_EDIT_UNDO_CMD));
        for (WORD kind : c.kinds)
            EXPECT_TRUE(IdsOf(*doc.GetCurrentBook(), kind).empty()) << kind;
        const dlnk::DeviceStore after = Device();
        EXPECT_EQ(after.book.fax.size(), before.book.fax.size());
        EXPECT_EQ(after.book.faxGroups.size(), before.book.faxGroups.size());
        EXPECT_EQ(after.book.email.size(), before.book.email.size());
        EXPECT_EQ(after.book.servers.size(), before.book.servers.size());
    }
}

// A save deletes fax group 1 on the device after a PC-fax edit; undo back to
// that edit does not bring the group back, and the next save does not write
// it to the device again.
TEST_F(DocCommandsGui, UndoPastASaveDoesNotBringBackWhatTheSaveDeleted)
{
    CVelloranDoc& doc = Started();
    AddPcFaxGroup(1, "PC Two");
    Delete({ADRK_AIOFAXGROUP}, {1});
    MsgRecorder boxes;
    Command(ID_FILE_SAVE_DEVICE);
    ASSERT_TRUE(boxes.Ids().empty());
    ASSERT_EQ(DeviceFaxGroupIds(), std::vector<int>{2});

    ASSERT_TRUE(Enabled(ID_EDIT_UNDO_CMD));
    Command(ID_EDIT_UNDO_CMD);
    EXPECT_TRUE(doc.GetCurrentBook()->m_mapPcFaxGroup.empty());
    EXPECT_EQ(doc.GetCurrentBook()->m_mapAioFaxGroup.Lookup(1), nullptr);
    EXPECT_EQ(doc.GetEntryState(MakeAdrEntryKey(ADRK_AIOFAXGROUP, 2), 0), 0);

    EditFax(2, "Sales East");
    Command(ID_FILE_SAVE_DEVICE);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(DeviceFaxName(2), "Sales East");
    EXPECT_EQ(DeviceFaxGroupIds(), std::vector<int>{2});
}

// Nothing read yet: the save reads first and finds the fax section gone; the
// new fax entry has nowhere to go on the device and stays in the book.
TEST_F(DocCommandsGui, SaveThatReadsFirstKeepsFaxEntriesTheDeviceCannotTake)
{
    wxConfigBase::Get()->Write("/DebugFlag", 1L);
    CVelloranDoc& doc = Started();
    ASSERT_FALSE(TestState(doc).m_io.HasDeviceData());
    wxConfigBase::Get()->Write("/DebugFlag", 0L);
    {
        CAdrMemberAioFax entry;
        entry.SetId(9);
        entry.SetName("New");
        CAdrHistoryRecord record(TestState(doc).m_history);
        TestState(doc).m_history.RecordAioFaxMember(&entry);
        ASSERT_EQ(record.End(), 1);
        TestState(doc).m_bDeviceDataModified = 1;
    }
    SetDeviceFlags(dlnk::DEVICE_NO_FAX_SECTION);
    MsgRecorder boxes;

    Command(ID_FILE_SAVE_DEVICE);

    EXPECT_EQ(boxes.Ids(), (Ids{IDS_SAVE_NO_FAX_SECTION}));
    EXPECT_EQ(FaxName(9), "New");
    EXPECT_TRUE(doc.IsDeviceDataModified());
    EXPECT_EQ(DeviceFaxName(9), "");
}

TEST_F(DocCommandsGui, ClosingWithUnsavedChangesSavesOnYesAndStaysOpenAfterAFailure)
{
    CVelloranDoc& doc = Started();
    EditFax(1, "Main Office");
    SetDeviceFlags(dlnk::DEVICE_SCANNER_BUSY);
    MsgRecorder boxes;
    boxes.Answer(wxID_YES);
    EXPECT_FALSE(doc.SaveModifiedPrompt());
    EXPECT_EQ(boxes.Ids(), (Ids{IDS_SAVE_CHANGES, IDS_SCANNER_BUSY}));

    SetDeviceFlags(0);
    boxes.Answer(wxID_YES);
    EXPECT_TRUE(doc.SaveModifiedPrompt());
    EXPECT_EQ(DeviceFaxName(1), "Main Office");
    // Nothing left to ask.
    boxes.Clear();
    EXPECT_TRUE(doc.SaveModifiedPrompt());
    EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(DocCommandsGui, CheckForUpdatedInformationTakesTheDevicesBook)
{
    CVelloranDoc& doc = Started();
    EditFax(1, "Main Office");
    dlnk::DeviceStore store = Device();
    store.book.fax.erase(store.book.fax.begin() + 1); // speed dial 2 goes at the device
    SetDevice(store);
    MsgRecorder boxes(wxID_YES);

    Command(ID_FILE_CHECK_UPDATED);

    EXPECT_EQ(boxes.Ids(), (Ids{IDS_RETRIEVE_AGAIN}));
    EXPECT_EQ(FaxName(1), "Head Office");
    EXPECT_EQ(FaxName(2), "");
    EXPECT_FALSE(doc.IsDeviceDataModified());
}

TEST_F(DocCommandsGui, RestoreIsOneUndoableStepThatReachesTheDeviceWithTheNextSave)
{
    CVelloranDoc& doc = Started();
    MsgRecorder boxes;
    Command(ID_FILE_BACKUP);
    EXPECT_EQ(boxes.Ids(), (Ids{IDS_BACKUP_DONE}));

    // The device changes after the backup.
    EditFax(1, "Main Office");
    Command(ID_FILE_SAVE_DEVICE);
    ASSERT_EQ(DeviceFaxName(1), "Main Office");
    const int snapshots = doc.GetHistory().GetSnapshotCount();

    boxes.Clear();
    Command(ID_FILE_RESTORE);
    EXPECT_EQ(boxes.Ids(), (Ids{IDS_RESTORE_DONE}));
    EXPECT_EQ(doc.GetHistory().GetSnapshotCount(), snapshots + 1);
    EXPECT_EQ(FaxName(1), "Head Office");
    EXPECT_TRUE(doc.IsDeviceDataModified());
    EXPECT_EQ(DeviceFaxName(1), "Main Office");

    Command(ID_EDIT_UNDO_CMD);
    EXPECT_EQ(FaxName(1), "Main Office");
    Command(ID_EDIT_REDO_CMD);
    Command(ID_FILE_SAVE_DEVICE);
    EXPECT_EQ(DeviceFaxName(1), "Head Office");
}

TEST_F(DocCommandsGui, ExportedFaxBookImportsUnderNewIds)
{
    CVelloranDoc& doc = Started();
    m_chooser->strPath = wxString::FromUTF8(m_dir / "fax.csv");
    MsgRecorder boxes;
    Command(ID_FILE_EXPORT);
    ASSERT_EQ(boxes.Ids(), (Ids{IDS_EXPORT_DONE}));
    const size_t before = doc.GetCurrentBook()->m_mapAioFax.size();

    boxes.Clear();
    m_prompts.importFile = std::filesystem::path(m_dir / "fax.csv").u16string();
    Command(ID_FILE_IMPORT_2);

    EXPECT_EQ(boxes.Ids(), (Ids{IDS_IMPORT_DONE}));
    EXPECT_EQ(doc.GetCurrentBook()->m_mapAioFax.size(), 2 * before);
    EXPECT_TRUE(doc.IsDeviceDataModified());
    // Nothing goes to the device before a save.
    EXPECT_EQ(Device().book.fax.size(), before);
    Command(ID_FILE_SAVE_DEVICE);
    EXPECT_EQ(Device().book.fax.size(), 2 * before);
}

// Import takes a name, fax number or e-mail address exactly when the entry
// dialogs take it: an entry it added passes the dialog's OK as it is. A file
// with an entry the dialogs refuse is refused whole: no entry is added or
// lost, and nothing is recorded.
TEST_F(DocCommandsGui, ImportTakesWhatTheEntryDialogsTake)
{
    CVelloranDoc& doc = Started();
    // The boxes an import of `text` shows, and the first line of each.
    std::vector<wxString> lines;
    auto import = [&](const std::string& text)
    {
        const std::filesystem::path path = m_dir / "import.csv";
        {
            std::ofstream csv(path, std::ios::binary | std::ios::trunc);
            csv << text;
        }
        MsgRecorder boxes;
        m_prompts.importFile = path.u16string();
        Command(ID_FILE_IMPORT_2);
        lines.clear();
        for (const VlrMessage& box : boxes.Shown())
            lines.push_back(box.text.BeforeFirst('\n'));
        return boxes.Ids();
    };
    // Every entry of the book as "kind name|number or address", sorted.
    auto entries = [&]
    {
        std::vector<std::string> all;
        for (const auto& [id, entry] : doc.GetCurrentBook()->m_mapAioFax)
            all.push_back("fax " + (entry->GetName() + "|" + entry->GetFaxNumber()).utf8_string());
        for (const auto& [id, entry] : doc.GetCurrentBook()->m_mapAioEmail)
            all.push_back("e-mail " + (entry->GetName() + "|" + entry->GetAddress()).utf8_string());
        std::sort(all.begin(), all.end());
        return all;
    };

    // Each file begins with an entry the dialogs take.
    const std::string fax = "Name,Fax Number\r\nAnna,1\r\n";
    const std::string email = "Name,E-mail Address\r\nAnna,anna@example.com\r\n";
    // Each refused with its dialog's message; an empty text, which the
    // dialog asks to fill in, as a file that cannot be read.
    const char* const kName = "Invalid characters in Name.";
    const char* const kNumber = "Invalid characters in Fax Number.";
    const char* const kAddress = "Invalid characters in E-mail Address.";
    const char* const kUnreadable = "Cannot read the file.";
    const struct
    {
        const char* name;
        std::string text;
        const char* shown;
    } refused[] = {
        {"accented letters in a name", fax + "Jos\u00e9 Pe\u00f1a,2\r\n", kName},
        {"emoji in an e-mail name", email + "Hi \U0001F600,hi@example.com\r\n", kName},
        {"no-break space in a name", fax + "a\u00a0b,2\r\n", kName},
        {"no name", fax + ",2\r\n", kUnreadable},
        {"spaces in a fax number", fax + "Ben,030 1234\r\n", kNumber},
        {"a plus in a fax number", fax + "Ben,+49301234\r\n", kNumber},
        {"brackets in a fax number", fax + "Ben,(030)1234\r\n", kNumber},
        {"emoji in a fax number", fax + "Ben,1\U0001F600\r\n", kNumber},
        {"no fax number", fax + "Ben,\r\n", kUnreadable},
        {"two at signs in an address", email + "Ben,ben@@example.com\r\n", kAddress},
        {"two dots in a row in an address", email + "Ben,ben..b@example.com\r\n", kAddress},
        {"a space in an address", email + "Ben,ben b@example.com\r\n", kAddress},
        {"an accented letter in an address", email + "Ben,jos\u00e9@example.com\r\n", kAddress},
        {"an underscore in an address's domain", email + "Ben,ben@ex_ample.com\r\n", kAddress},
        {"no address", email + "Ben,\r\n", kUnreadable},
    };
    const std::vector<std::string> before = entries();
    const int snapshots = doc.GetHistory().GetSnapshotCount();
    for (const auto& [name, text, shown] : refused)
    {
        SCOPED_TRACE(name);
        import(text);
        EXPECT_EQ(lines, std::vector<wxString>{shown});
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(doc.GetHistory().GetSnapshotCount(), snapshots);
        EXPECT_FALSE(doc.IsDeviceDataModified());
    }

    // Punctuation, the longest name, every sign besides digits that a fax
    // number takes, and an address without a domain.
    const std::string longest(32, 'n');
    EXPECT_EQ(import("Name,Fax Number\r\nAnn O'Neil,0049-30-1234\r\n"
                     "\"Dr. Q \"\"R&D\"\", ~!\",*#:=-0123456789\r\n" +
                     longest + ",1\r\n"),
              (Ids{IDS_IMPORT_DONE}));
    EXPECT_EQ(import("Name,E-mail Address\r\n"
                     "Ann O'Neil,ann.o'neil+scans@mail.example-host.org\r\nHelpdesk,helpdesk\r\n"),
              (Ids{IDS_IMPORT_DONE}));
    const std::vector<std::string> after = entries();
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    std::vector<std::string> expected = {
        "fax Ann O'Neil|0049-30-1234", "fax Dr. Q \"R&D\", ~!|*#:=-0123456789",
        "fax " + longest + "|1",       "e-mail Ann O'Neil|ann.o'neil+scans@mail.example-host.org",
        "e-mail Helpdesk|helpdesk",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(added, expected);

    MsgRecorder boxes;
    auto passOk = [&](const auto& kind)
    {
        for (const auto& [id, entry] : kind)
        {
            std::remove_cvref_t<decltype(*entry)> opened(entry.get());
            CAioMemberForm form(doc.GetCurrentBook(), &opened);
            form.Init();
            EXPECT_TRUE(form.OnOk().bAccepted) << id;
        }
    };
    passOk(doc.GetCurrentBook()->m_mapAioFax);
    passOk(doc.GetCurrentBook()->m_mapAioEmail);
    EXPECT_TRUE(boxes.Ids().empty());
}

// The sample book has 93 free speed-dial IDs, 59 above its top one (040):
// a file with more rows than fit says how many came in and that the rest did
// not fit; one that fits exactly is a plain completed import.
TEST_F(DocCommandsGui, AnImportThatOnlyPartlyFitsSaysHowManyCameIn)
{
    CVelloranDoc& doc = Started();
    const struct
    {
        std::int32_t nIdAssign;
        int rows;
        int added;
        bool bPartial;
    } cases[] = {
        {1, 120, 93, true}, {1, 94, 93, true},  {1, 93, 93, false},
        {0, 120, 59, true}, {0, 59, 59, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ID rule " << c.nIdAssign << ", " << c.rows << " rows");
        ASSERT_TRUE(TestState(doc).m_userInfo.SaveConfig(_CONFIGDATA{1, 1, c.nIdAssign, 0}));
        const std::filesystem::path path = m_dir / "many.csv";
        {
            std::ofstream csv(path, std::ios::binary | std::ios::trunc);
            csv << "Name,Fax Number\r\n";
            for (int i = 1; i <= c.rows; ++i)
                csv << "Imported " << i << "," << 5550000 + i << "\r\n";
        }
        const size_t before = doc.GetCurrentBook()->m_mapAioFax.size();
        MsgRecorder boxes;
        m_prompts.importFile = path.u16string();
        Command(ID_FILE_IMPORT_2);

        EXPECT_EQ(doc.GetCurrentBook()->m_mapAioFax.size(), before + c.added);
        ASSERT_EQ(boxes.Ids(), (Ids{c.bPartial ? IDS_IMPORT_PARTIAL : IDS_IMPORT_DONE}));
        if (c.bPartial)
        {
            EXPECT_TRUE(boxes.Shown()[0].text.StartsWith(
                wxString::Format("The address book had room for only %d entries", c.added)));
        }
        // The rows that came in are the file's first ones.
        EXPECT_EQ(FaxName(c.nIdAssign == 1 ? 4 : 41), "Imported 1");
        EXPECT_TRUE(doc.IsDeviceDataModified());
        Command(ID_EDIT_UNDO_CMD);
        EXPECT_EQ(doc.GetCurrentBook()->m_mapAioFax.size(), before);
    }
}
