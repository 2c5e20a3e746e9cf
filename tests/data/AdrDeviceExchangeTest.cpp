// The exchange end to end: the device-link library over its simulated
// device, kept in a store file of the test's own temporary folder, with the
// library's prompts answered by its test hook.
#include "data/AdrInputOutput.h"
#include "AdrTestUtil.h"
#include "DlnkSample.h"
#include "DlnkStore.h"
#include "TqDevLnkTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// Answers the library's prompts from a script; an empty script cancels.
struct Prompts
{
    // The script, taken from the front one answer per prompt.
    std::deque<std::u16string> answers;
    // Every prompt number the library passed, in order, those that were cancelled included.
    std::vector<int> asked;

    // Returns 1 after copying the next answer with its NUL into the library's buffer, and 0 to
    // cancel when no answer is left or it does not fit.
    static int Hook(void* context, int prompt, DLNKWCHAR* answer, size_t capacity)
    {
        auto* self = static_cast<Prompts*>(context);
        self->asked.push_back(prompt);
        if (self->answers.empty())
            return 0;
        std::u16string text = self->answers.front();
        self->answers.pop_front();
        // capacity counts DLNKWCHAR units, so an answer of n units needs n + 1 with its
        // terminator; one that would need more cancels instead of being cut, and it has already
        // been taken off the script.
        if (text.size() + 1 > capacity)
            return 0;
        std::memcpy(answer, text.c_str(), (text.size() + 1) * sizeof(DLNKWCHAR));
        return 1;
    }
};

// Accepts every file and export choice at once from m_strPath; the backup path goes through
// BackupFilePath first.
class Chooser : public IAdrFileChooser, public IExportChoice
{
public:
    bool ChooseBackupPath(wxString& path) override
    {
        path = BackupFilePath(m_strPath);
        return true;
    }
    bool ChooseRestorePath(wxString& path) override
    {
        path = m_strPath;
        return true;
    }
    // The bool argument is ignored; the source is fax unless a test sets m_nSource.
    bool ChooseExport(bool, ExportChoice& choice) override
    {
        choice.nSource = m_nSource;
        choice.strPath = m_strPath;
        return true;
    }
    wxString m_strPath;
    int m_nSource = EXPORT_SOURCE_FAX;
};

class AdrDevice : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder whose store file holds the sample book; the
    // environment variable points the library at that file, and the hook sends its prompts to
    // m_prompts.
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "vlr-io-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, which is why templ is a writable string that is
        // read back after the call.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        m_store = m_dir / "device" / "device.store";
        setenv(dlnk::kStoreEnvVar, m_store.c_str(), 1);
        Dlnk_Test_SetPromptHook(&Prompts::Hook, &m_prompts);
        dlnk::DeviceStore store;
        store.book = dlnk::SampleBook();
        ASSERT_TRUE(dlnk::SaveStore(m_store.string(), store));
    }

    void TearDown() override
    {
        // The CAdrInputOutput object is released first, before its hook and store are taken away.
        m_io.reset();
        Dlnk_Test_SetPromptHook(nullptr, nullptr);
        unsetenv(dlnk::kStoreEnvVar);
        fs::remove_all(m_dir);
    }

    // Edits the device between library calls: it loads the store, lets change alter it and saves
    // it back. ASSERT only returns from this helper, so the calling test carries on after a
    // failure here.
    template <class F> void ChangeDevice(F&& change)
    {
        dlnk::DeviceStore store;
        ASSERT_EQ(dlnk::LoadStore(m_store.string(), store), dlnk::StoreLoad::Ok);
        change(store);
        ASSERT_TRUE(dlnk::SaveStore(m_store.string(), store));
    }

    // Reads the store file directly, so a test sees what the device holds whatever CAdrInputOutput
    // believes; EXPECT is used because ASSERT cannot be used in a function that returns a value.
    dlnk::Book DeviceBook()
    {
        dlnk::DeviceStore store;
        EXPECT_EQ(dlnk::LoadStore(m_store.string(), store), dlnk::StoreLoad::Ok);
        return store.book;
    }

    // Fax ids in the order the device stores them.
    std::vector<int> DeviceFaxIds()
    {
        std::vector<int> ids;
        for (const DLNK_FAX& r : DeviceBook().fax)
            ids.push_back(r.wId);
        return ids;
    }

    // Ids in the map's iteration order; the tests compare them against ascending lists.
    static std::vector<int> Ids(const CAdrMap<CAdrMemberAioFax>& map)
    {
        std::vector<int> ids;
        for (const auto& [id, p] : map)
            ids.push_back(id);
        return ids;
    }

    fs::path m_dir;
    fs::path m_store;
    Prompts m_prompts;
    // gtest builds a new fixture for each test, so each test starts with a new CAdrInputOutput.
    std::unique_ptr<CAdrInputOutput> m_io = std::make_unique<CAdrInputOutput>();
};
} // namespace

TEST_F(AdrDevice, ReadsTheDevicesBook)
{
    CAdrData data;
    // No password is set, so the read asks nothing, as the last check shows.
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    EXPECT_EQ(Ids(data.m_mapAioFax), (std::vector<int>{1, 2, 3, 5, 12, 40}));
    EXPECT_EQ(data.m_mapAioFax.Lookup(40)->GetFaxNumber(), "9#0207-555-0166");
    ASSERT_NE(data.m_mapAioFaxGroup.Lookup(1), nullptr);
    EXPECT_EQ(data.m_mapAioFaxGroup.Lookup(1)->GetMemberCount(), 4);
    EXPECT_EQ(data.m_mapAioEmail.size(), 4u);
    EXPECT_EQ(data.m_mapAioEmail.Lookup(7)->GetAddress(), "helpdesk@example.com");
    EXPECT_TRUE(data.m_mapAioEmailGroup.empty()); // the device keeps its groups to itself
    const CAdrMemberAioServer* server = data.m_mapAioServer.Lookup(1);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->m_wType, SERVER_TYPE_SMB);
    EXPECT_EQ(server->m_wPort, 445);
    EXPECT_EQ(server->GetPath(), "incoming\\scans");
    EXPECT_TRUE(m_prompts.asked.empty());
}

TEST_F(AdrDevice, WritesTheEditedBookAndTakesTheDevicesAnswer)
{
    CAdrData data;
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    CAdrMemberAioFax added = MakeFax(9, "New", "0100");
    data.SetAioFaxMember(&added);
    data.Remove(ADRK_AIOFAX, 40);
    // Fax 40 is taken out of group 2 by hand as well as out of the fax map.
    data.m_mapAioFaxGroup.Lookup(2)->RemoveMember(40);
    data.m_mapAioEmail.Lookup(1)->SetName("Anna B.");
    CAdrSubComm subComm;
    subComm.m_strSubject = "Scan";
    data.SetSubComm(&subComm);

    // After the write the book holds the device's answer: its fax ids match the device's list,
    // with 9 added and 40 gone.
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    EXPECT_EQ(DeviceFaxIds(), (std::vector<int>{1, 2, 3, 5, 9, 12}));
    EXPECT_EQ(Ids(data.m_mapAioFax), (std::vector<int>{1, 2, 3, 5, 9, 12}));
    EXPECT_EQ(data.m_mapAioEmail.Lookup(1)->GetName(), "Anna B.");
    dlnk::Book device = DeviceBook();
    EXPECT_EQ(std::u16string(u"Scan"),
              std::u16string(reinterpret_cast<const char16_t*>(device.subject)));

    // A fresh read sees the same book.
    CAdrData again;
    // The second read is compared with the edited book, not with the first read.
    ASSERT_EQ(m_io->ReadDevice(again), ADRIO_OK);
    EXPECT_TRUE(CAdrData::IsEqualAioFax(&again, &data));
    EXPECT_TRUE(CAdrData::IsEqualAioServer(&again, &data));
}

TEST_F(AdrDevice, ThePasswordIsAskedForUntilTheDeviceAcceptsIt)
{
    // The device now needs a password, so the read has to ask for it.
    ChangeDevice([](dlnk::DeviceStore& s)
                 { ASSERT_TRUE(dlnk::SetDevicePassword(s.state, u"Open-7310")); });
    m_prompts.answers = {u"wrong", u"also wrong", u"Open-7310"};
    CAdrData data;
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    // Prompt 1 is asked three times, once for each answer, and the third answer is accepted.
    EXPECT_EQ(m_prompts.asked, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(data.m_mapAioFax.size(), 6u);

    // The accepted password serves the write too.
    CAdrMemberAioFax added = MakeFax(60);
    data.SetAioFaxMember(&added);
    // The write asks nothing more, so the count stays at three.
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    EXPECT_EQ(m_prompts.asked.size(), 3u);
    EXPECT_EQ(DeviceFaxIds().back(), 60);

    // Given up: cancelled, and nothing read.
    CAdrInputOutput other;
    CAdrData none;
    EXPECT_EQ(other.ReadDevice(none), ADRIO_CANCELLED);
    EXPECT_TRUE(none.m_mapAioFax.empty());
}

TEST_F(AdrDevice, DeviceStatesGiveTheirStatuses)
{
    struct Case
    {
        uint32_t flags;
        AdrIoResult expected;
    };
    // Each flag alone gives its own status; both section flags together give ADRIO_NO_SECTIONS,
    // not either single-section status.
    const Case cases[] = {
        {dlnk::DEVICE_NOT_READY, ADRIO_NOT_READY},
        {dlnk::DEVICE_SCANNER_BUSY, ADRIO_SCANNER_BUSY},
        {dlnk::DEVICE_MACHINE_BUSY, ADRIO_MACHINE_BUSY},
        {dlnk::DEVICE_BAD_DATA, ADRIO_BAD_DATA},
        {dlnk::DEVICE_NO_FAX_SECTION | dlnk::DEVICE_NO_EMAIL_SECTION, ADRIO_NO_SECTIONS},
        {dlnk::DEVICE_NO_FAX_SECTION, ADRIO_NO_FAX_SECTION},
        {dlnk::DEVICE_NO_EMAIL_SECTION, ADRIO_NO_EMAIL_SECTION},
    };
    for (const Case& c : cases)
    {
        // Only dwFlags changes between cases; the sample book stays as it is.
        ChangeDevice([&](dlnk::DeviceStore& s) { s.state.dwFlags = c.flags; });
        // A new CAdrInputOutput for each case, so nothing from the previous read carries over.
        CAdrInputOutput io;
        CAdrData data;
        EXPECT_EQ(io.ReadDevice(data), c.expected) << c.flags;
        // Without the fax section the read still fills the e-mail part: four entries.
        if (c.expected == ADRIO_NO_FAX_SECTION)
        {
            EXPECT_TRUE(data.m_mapAioFax.empty());
            EXPECT_EQ(data.m_mapAioEmail.size(), 4u);
        }
    }
    // With the store file gone the library finds no device and reports not ready.
    fs::remove(m_store);
    CAdrInputOutput io;
    CAdrData data;
    EXPECT_EQ(io.ReadDevice(data), ADRIO_NOT_READY); // no device at all
}

// The fax section goes between the read and the write: the write fails,
// with the password asked during it or not, and neither the book nor the
// device book it is sent against changes, so the same edits are saved once
// the section is back.
TEST_F(AdrDevice, AWriteToADeviceThatLostItsFaxSectionFailsAndKeepsTheBook)
{
    for (bool password : {false, true})
    {
        SCOPED_TRACE(password ? "password asked during the write" : "no password");
        // m_io and m_prompts are rebuilt, so the second pass starts with no accepted password and
        // no prompts recorded.
        m_io = std::make_unique<CAdrInputOutput>();
        m_prompts = Prompts();
        ChangeDevice(
            [](dlnk::DeviceStore& s)
            {
                // The store goes back to the sample book with default state, undoing the flags and
                // password of the pass before.
                s = dlnk::DeviceStore();
                s.book = dlnk::SampleBook();
            });
        CAdrData data;
        ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
        data.Remove(ADRK_AIOFAX, 40);
        data.m_mapAioFaxGroup.Lookup(2)->RemoveMember(40);
        data.m_mapAioEmail.Lookup(1)->SetName("Anna B.");
        ChangeDevice(
            [&](dlnk::DeviceStore& s)
            {
                s.state.dwFlags = dlnk::DEVICE_NO_FAX_SECTION;
                if (password)
                {
                    ASSERT_TRUE(dlnk::SetDevicePassword(s.state, u"Open-7310"));
                }
            });
        // One answer, which only the password pass uses.
        m_prompts.answers = {u"Open-7310"};

        EXPECT_EQ(m_io->WriteDevice(data), ADRIO_NO_FAX_SECTION);
        EXPECT_EQ(m_prompts.asked.size(), password ? 1u : 0u);
        // The book in memory keeps fax 40 removed, while the device's list still holds 40.
        EXPECT_EQ(Ids(data.m_mapAioFax), (std::vector<int>{1, 2, 3, 5, 12}));
        EXPECT_EQ(data.m_mapAioEmail.Lookup(1)->GetName(), "Anna B.");
        EXPECT_EQ(DeviceFaxIds(), (std::vector<int>{1, 2, 3, 5, 12, 40}));
        EXPECT_EQ(std::u16string(u"Anna Berg"),
                  std::u16string(reinterpret_cast<const char16_t*>(DeviceBook().email[0].szName)));

        ChangeDevice([](dlnk::DeviceStore& s) { s.state.dwFlags = 0; });
        // Once the section is back, the same book is written and fax 40 leaves the device.
        EXPECT_EQ(m_io->WriteDevice(data), ADRIO_OK);
        EXPECT_EQ(DeviceFaxIds(), (std::vector<int>{1, 2, 3, 5, 12}));
    }
}

// A device read without its fax section is written without it.
TEST_F(AdrDevice, ADeviceWithoutTheFaxSectionTakesTheRestOfTheBook)
{
    ChangeDevice([](dlnk::DeviceStore& s) { s.state.dwFlags = dlnk::DEVICE_NO_FAX_SECTION; });
    CAdrData data;
    // The read reports the missing section but fills the e-mail entries, which the write below
    // sends.
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_NO_FAX_SECTION);
    data.m_mapAioEmail.Lookup(1)->SetName("Anna B.");
    EXPECT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    EXPECT_EQ(std::u16string(u"Anna B."),
              std::u16string(reinterpret_cast<const char16_t*>(DeviceBook().email[0].szName)));
    EXPECT_TRUE(data.m_mapAioFax.empty());
    EXPECT_EQ(data.m_mapAioEmail.Lookup(1)->GetName(), "Anna B.");
}

TEST_F(AdrDevice, FaxEntriesHeldForADelayedStartKeepTheirContents)
{
    CAdrData data;
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    // After the read the device marks fax 1 as held.
    ChangeDevice([](dlnk::DeviceStore& s) { s.state.heldFax = {1}; });
    data.m_mapAioFax.Lookup(1)->SetName("Renamed");
    CAdrMemberAioFax added = MakeFax(8, "Eight");
    data.SetAioFaxMember(&added);
    // The write reports ADRIO_DELAYED_START: held fax 1 comes back with the device's name, undoing
    // the rename, while new fax 8 keeps its own.
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_DELAYED_START);
    EXPECT_EQ(data.m_mapAioFax.Lookup(1)->GetName(), "Head Office");
    EXPECT_EQ(data.m_mapAioFax.Lookup(8)->GetName(), "Eight");
}

TEST_F(AdrDevice, AnOverfullEmailGroupReachesTheDeviceWithinItsRecord)
{
    CAdrData data;
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    // A fax group holding 1 to 20, so the e-mail group copied from it holds more members than its
    // record has slots.
    CAdrGroupAioFax big;
    big.SetId(1);
    big.m_strName = "Everyone";
    for (WORD id = 1; id <= 20; ++id)
        big.m_mapMembers.insert(id);
    CAdrGroupAioEmail everyone(&big); // copied without the capacity test: 20 members
    data.SetAioEmailGroup(&everyone);
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);

    dlnk::Book device = DeviceBook();
    ASSERT_EQ(device.emailGroups.size(), 1u);
    // The first ten were sent; the device keeps those it has addresses for.
    uint16_t members[DLNK_EMAILGROUP_MEMBERS];
    std::memcpy(members, device.emailGroups[0].awMembers, sizeof members);
    // Of the ten sent, only 1, 2, 3 and 7 are e-mail ids the device holds.
    EXPECT_EQ(std::vector<uint16_t>(members, members + device.emailGroups[0].wMemberCount),
              (std::vector<uint16_t>{1, 2, 3, 7}));
}

TEST_F(AdrDevice, ExportedEntriesComeBackByImportUnderNewIds)
{
    CAdrData data;
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    Chooser chooser;
    chooser.m_strPath = (m_dir / "fax.csv").string();
    // Export writes the book's fax entries to the path the chooser gives.
    ASSERT_EQ(m_io->Export(data, TRUE, chooser), ADRIO_OK);
    ASSERT_TRUE(fs::exists(m_dir / "fax.csv"));

    // Through the library's own file request, limited to two entries.
    m_prompts.answers = {(m_dir / "fax.csv").u16string()};
    int kind = 0;
    // ADR_ID_LOWEST_FREE with a limit of two: ids 1, 2, 3, 5, 12 and 40 are held, so the two rows
    // take the gaps 4 and 6.
    ASSERT_EQ(m_io->Import(data, ADR_ID_LOWEST_FREE, 0, 2, 0, kind), ADRIO_OK);
    EXPECT_EQ(m_prompts.asked, std::vector<int>{2});
    EXPECT_EQ(kind, ADRIO_IMPORTED_FAX);
    EXPECT_EQ(Ids(data.m_mapAioFax), (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 40}));
    EXPECT_EQ(data.m_mapAioFax.Lookup(4)->GetName(), "Head Office");
    EXPECT_EQ(data.m_mapAioFax.Lookup(6)->GetName(), "Sales");

    // A path given outright is read without asking.
    kind = 0;
    // ADR_ID_ABOVE_TOP numbers the rows up from 41, as 40 is the highest id held; six rows make 14
    // entries, the last at 46.
    ASSERT_EQ(m_io->ImportFile(data, ADR_ID_ABOVE_TOP, 0, 99, 0, kind,
                               wxString((m_dir / "fax.csv").string())),
              ADRIO_OK);
    EXPECT_EQ(m_prompts.asked.size(), 1u);
    EXPECT_EQ(data.m_mapAioFax.size(), 14u);
    EXPECT_NE(data.m_mapAioFax.Lookup(46), nullptr);

    m_prompts.answers.clear();
    // No answer is left, so the file request is cancelled and Import reports ADRIO_CANCELLED.
    EXPECT_EQ(m_io->Import(data, ADR_ID_LOWEST_FREE, 0, 2, 0, kind), ADRIO_CANCELLED);
}

TEST_F(AdrDevice, ABackupRestoresIntoTheEditorAndTheNextWriteSendsIt)
{
    CAdrData data;
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    Chooser chooser;
    chooser.m_strPath = (m_dir / "book").string();
    ASSERT_EQ(m_io->Backup(data, chooser), ADRIO_OK);
    struct stat st = {};
    ASSERT_EQ(stat((m_dir / "book.vrb").c_str(), &st), 0); // the extension was added
    EXPECT_EQ(st.st_mode & 0777, 0600u);                   // it holds login passwords

    // Someone deletes fax 40 on the device; the backup brings it back.
    ChangeDevice(
        [](dlnk::DeviceStore& s)
        {
            // The last fax record, 40, is dropped, and group index 1 is left with member 12 only.
            s.book.fax.pop_back();
            // Only the first slot gets 12; the initializer zeroes the rest, and wMemberCount of 1
            // bounds the group.
            uint16_t members[DLNK_FAXGROUP_MEMBERS] = {12};
            std::memcpy(s.book.faxGroups[1].awMembers, members, sizeof members);
            s.book.faxGroups[1].wMemberCount = 1;
        });
    CAdrData current;
    ASSERT_EQ(m_io->ReadDevice(current), ADRIO_OK);
    ASSERT_EQ(current.m_mapAioFax.Lookup(40), nullptr);

    chooser.m_strPath = (m_dir / "book.vrb").string();
    // Restore loads the backup into current only; it now equals the book read before the deletion.
    ASSERT_EQ(m_io->Restore(current, chooser), ADRIO_OK);
    EXPECT_TRUE(CAdrData::IsEqualAioFax(&current, &data));
    EXPECT_TRUE(CAdrData::IsEqualAioServer(&current, &data));
    EXPECT_EQ(DeviceFaxIds().back(), 12); // nothing reaches the device before a write

    // The write sends the restored book, which puts fax 40 back on the device.
    ASSERT_EQ(m_io->WriteDevice(current), ADRIO_OK);
    EXPECT_EQ(DeviceFaxIds().back(), 40);
}
