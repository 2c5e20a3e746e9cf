// Import, export, backup and restore against the recording fake.
#include "AdrIoFixture.h"

namespace
{
using Calls = std::vector<std::string>;

// Stands in for the export dialog: records each bDeviceBooks flag it is offered, then either
// declines when bAnswer is false or fills choice with answer, which defaults to the fax book at
// /tmp/book.csv.
class FakeExportChoice : public IExportChoice
{
public:
    bool ChooseExport(bool bDeviceBooks, ExportChoice& choice) override
    {
        offered.push_back(bDeviceBooks);
        if (!bAnswer)
            return false;
        choice = answer;
        return true;
    }
    bool bAnswer = true;
    ExportChoice answer{EXPORT_SOURCE_FAX, "/tmp/book.csv"};
    std::vector<bool> offered;
};

// Stands in for the backup and restore file dialogs: logs which one was asked for in asked, then
// declines or hands back strPath, so one chooser can be reused across calls and its log checked
// afterwards.
class FakeFileChooser : public IAdrFileChooser
{
public:
    bool ChooseBackupPath(wxString& path) override { return Answer("backup", path); }
    bool ChooseRestorePath(wxString& path) override { return Answer("restore", path); }
    bool Answer(const char* what, wxString& path)
    {
        asked.push_back(what);
        if (!bAnswer)
            return false;
        path = strPath;
        return true;
    }
    bool bAnswer = true;
    wxString strPath = "/tmp/book.vrb";
    std::vector<std::string> asked;
};
} // namespace

// FillBook leaves fax 2 and e-mail 1 taken, so lowest-free placement puts fax A on 1, skips 2 and
// puts B on 3, and puts e-mail C on 2; the file's own IDs are not kept, which is why e-mail 3
// stays empty. The limits 5, 6 and 7 reach the fake as SetLimit calls in MyFax, Fax, EMail order.
TEST_F(AdrIoTest, ImportAddsFaxAndEmailEntriesUnderNewIds)
{
    m_fake.file.fax = {FaxRecord(1, u"A"), FaxRecord(1, u"B")};
    m_fake.file.email = {EmailRecord(3, u"C")};
    CAdrData data;
    FillBook(data); // fax 2, e-mail 1
    int kind = -1;
    ASSERT_EQ(m_io->Import(data, ADR_ID_LOWEST_FREE, 5, 6, 7, kind), ADRIO_OK);
    EXPECT_EQ(MainCalls(), (Calls{"Create h1", "SetLimit_MyFax h1 5", "SetLimit_Fax h1 6",
                                  "SetLimit_EMail h1 7", "Import h1 14 512 path=", "Delete h1"}));
    EXPECT_EQ(kind, ADRIO_IMPORTED_EMAIL); // e-mail wins when both came
    EXPECT_EQ(FaxIds(data), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(data.m_mapAioFax.Lookup(1)->GetName(), "A");
    EXPECT_EQ(data.m_mapAioFax.Lookup(3)->GetName(), "B");
    EXPECT_EQ(data.m_mapAioEmail.Lookup(2)->GetName(), "C");
    EXPECT_EQ(data.m_mapAioEmail.Lookup(3), nullptr);
}

TEST_F(AdrIoTest, ImportOfEmailOnlyReportsEmailAndLeavesTheFaxBook)
{
    m_fake.file.email = {EmailRecord(1, u"C")};
    CAdrData data;
    FillBook(data);
    int kind = 0;
    // Above-top placement puts the e-mail entry on 2, one past the book's highest e-mail ID of 1,
    // whatever ID it had in the file.
    ASSERT_EQ(m_io->Import(data, ADR_ID_ABOVE_TOP, 0, 0, 20, kind), ADRIO_OK);
    EXPECT_EQ(kind, ADRIO_IMPORTED_EMAIL);
    EXPECT_EQ(FaxIds(data), std::vector<int>{2});
    EXPECT_EQ(data.m_mapAioEmail.Lookup(2)->GetName(), "C");

    // Nothing of either kind: the kind is left as it was.
    m_fake.file = FakeBook();
    kind = -1;
    ASSERT_EQ(m_io->Import(data, ADR_ID_ABOVE_TOP, 0, 0, 20, kind), ADRIO_OK);
    EXPECT_EQ(kind, -1);
}

TEST_F(AdrIoTest, AFailedImportLeavesTheKindAndReportsWhy)
{
    struct Case
    {
        DLNKRESULT result;
        AdrIoResult expected;
    };
    // Each failing Import result must map to its AdrIoResult, leave kind and the fax book
    // untouched, and leave the fake reporting zero from Live().
    for (const Case& c :
         {Case{DLNK_E_CANCEL, ADRIO_CANCELLED}, Case{DLNK_E_FILE, ADRIO_IMPORT_FAILED},
          Case{DLNK_E_BAD_DATA, ADRIO_IMPORT_FAILED}})
    {
        m_fake.file.fax = {FaxRecord(1, u"A")};
        m_fake.results["Import"] = {c.result};
        CAdrData data;
        FillBook(data);
        int kind = -1;
        EXPECT_EQ(m_io->Import(data, ADR_ID_LOWEST_FREE, 1, 1, 1, kind), c.expected);
        EXPECT_EQ(kind, -1);
        EXPECT_EQ(FaxIds(data), std::vector<int>{2});
        EXPECT_EQ(m_fake.Live(), 0);
    }

    // No free ID: what was stored before stays, and the kind is not set.
    m_fake.file.fax = {FaxRecord(1, u"A"), FaxRecord(1, u"B"), FaxRecord(1, u"C")};
    CAdrData full;
    // IDs 1 to 97 are taken, so with a fax limit of 3 record A lands on 98 and B on 99 before C
    // finds no slot; the import reports no free ID but keeps the two entries already placed.
    for (WORD id = 1; id <= 97; ++id)
    {
        CAdrMemberAioFax fax = MakeFax(id);
        full.SetAioFaxMember(&fax);
    }
    int kind = -1;
    EXPECT_EQ(m_io->Import(full, ADR_ID_LOWEST_FREE, 0, 3, 0, kind), ADRIO_NO_FREE_ID);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(full.m_mapAioFax.Lookup(99)->GetName(), "B");
}

// The path holds a non-ASCII letter and a character outside the basic plane; the fake must receive
// exactly one path, with that character as a two-unit surrogate pair, so a byte-wise or narrowing
// conversion would fail the comparison.
TEST_F(AdrIoTest, ImportFileHandsTheWholePathOverAsUtf16)
{
    const wxString path = wxString::FromUTF8("/tmp/B\xC3\xBC"
                                             "cher/\xF0\x9F\x98\x80.csv");
    CAdrData data;
    int kind = 0;
    ASSERT_EQ(m_io->ImportFile(data, ADR_ID_LOWEST_FREE, 0, 0, 0, kind, path), ADRIO_OK);
    ASSERT_EQ(m_fake.paths.size(), 1u);
    EXPECT_EQ(m_fake.paths[0], u"/tmp/B\u00FCcher/\xD83D\xDE00.csv");
}

TEST_F(AdrIoTest, ExportWritesTheChosenBookOfItsKind)
{
    CAdrData data;
    FillBook(data);
    struct Case
    {
        int source;
        const char* expected;
    };
    const Case cases[] = {{EXPORT_SOURCE_PCFAX, "Add_MyFax"},
                          {EXPORT_SOURCE_FAX, "Add_Fax"},
                          {EXPORT_SOURCE_EMAIL, "Add_EMail"}};
    // Runs parallel to cases: entry i is the kind the Export call must carry for source i.
    const uint32_t kinds[] = {DLNK_KIND_MYFAX, DLNK_KIND_FAX, DLNK_KIND_EMAIL};
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        m_fake.calls.clear();
        FakeExportChoice choice;
        choice.answer.nSource = cases[i].source;
        // With bDeviceBooks TRUE each run must go Create, one Add call for the chosen book,
        // Export, Delete; rfind at position 0 is a starts-with test on the recorded call text.
        ASSERT_EQ(m_io->Export(data, TRUE, choice), ADRIO_OK);
        std::vector<std::string> calls = MainCalls();
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[1].rfind(std::string(cases[i].expected) + " ", 0), 0u) << calls[1];
        EXPECT_EQ(calls[2].rfind("Export ", 0), 0u);
        EXPECT_NE(calls[2].find(" " + std::to_string(kinds[i]) + " 0 path=/tmp/book.csv"),
                  std::string::npos)
            << calls[2];
        EXPECT_EQ(choice.offered, std::vector<bool>{true});
    }
    // written holds one record per export in run order, so each run must have written just the one
    // entry FillBook put in that book.
    EXPECT_EQ(m_fake.written[0].myFax.size(), 1u);
    EXPECT_EQ(m_fake.written[1].fax.size(), 1u);
    EXPECT_EQ(m_fake.written[2].email.size(), 1u);
}

TEST_F(AdrIoTest, ExportOfAnEmptyBookStillWritesTheFileAndFailuresAreReported)
{
    CAdrData empty;
    FakeExportChoice offline;
    offline.answer.nSource = EXPORT_SOURCE_PCFAX;
    // With nothing in the book no Add call is made, yet Export still runs against the created
    // handle.
    ASSERT_EQ(m_io->Export(empty, FALSE, offline), ADRIO_OK);
    EXPECT_EQ(offline.offered, std::vector<bool>{false}); // offline: only the PC-fax book
    EXPECT_EQ(MainCalls(), (Calls{"Create h1", "Export h1 1 0 path=/tmp/book.csv", "Delete h1"}));

    FakeExportChoice cancelled;
    cancelled.bAnswer = false;
    EXPECT_EQ(m_io->Export(empty, TRUE, cancelled), ADRIO_CANCELLED);

    FakeExportChoice unknown;
    unknown.answer.nSource = 3;
    // A source outside the three known values is an export failure; like the cancel, it never
    // reaches Export, which is why only two Export calls are counted at the end: the offline run
    // and the failing one.
    EXPECT_EQ(m_io->Export(empty, TRUE, unknown), ADRIO_EXPORT_FAILED);

    m_fake.results["Export"] = {DLNK_E_FILE};
    FakeExportChoice fine;
    EXPECT_EQ(m_io->Export(empty, TRUE, fine), ADRIO_EXPORT_FAILED);
    EXPECT_EQ(m_fake.CallsOf({"Export"}).size(), 2u);
}

TEST_F(AdrIoTest, BackupWritesTheFourDeviceKindsToTheChosenFile)
{
    CAdrData data;
    FillBook(data);
    FakeFileChooser chooser;
    // Only the backup dialog is asked, and the fake sees one Add call for each device kind
    // FillBook filled before the Backup call and the handle's deletion.
    ASSERT_EQ(m_io->Backup(data, chooser), ADRIO_OK);
    EXPECT_EQ(chooser.asked, std::vector<std::string>{"backup"});
    // No e-mail groups, no subject and body, no PC-fax entries.
    EXPECT_EQ(MainCalls(),
              (Calls{"Create h1", "Add_Fax h1 1", "Add_FaxGroup h1 1", "Add_EMail h1 1",
                     "Add_ServerAddress h1 1", "Backup h1 23 path=/tmp/book.vrb", "Delete h1"}));

    struct Case
    {
        DLNKRESULT result;
        AdrIoResult expected;
    };
    for (const Case& c :
         {Case{DLNK_E_CANCEL, ADRIO_CANCELLED}, Case{DLNK_E_FILE, ADRIO_WRITE_FAILED},
          Case{DLNK_E_BAD_DATA, ADRIO_WRITE_FAILED}})
    {
        m_fake.results["Backup"] = {c.result};
        EXPECT_EQ(m_io->Backup(data, chooser), c.expected);
        EXPECT_EQ(m_fake.Live(), 0);
    }

    // A cancelled file choice creates nothing; a refused entry ends it
    // before the file is written.
    m_fake.calls.clear();
    chooser.bAnswer = false;
    EXPECT_EQ(m_io->Backup(data, chooser), ADRIO_CANCELLED);
    EXPECT_TRUE(m_fake.calls.empty());
    chooser.bAnswer = true;
    // Server 1 is given type 5, which conversion refuses, so Backup reports a conversion failure
    // and the fake never records a Backup call.
    data.m_mapAioServer.Lookup(1)->m_wType = 5;
    EXPECT_EQ(m_io->Backup(data, chooser), ADRIO_CONVERT_FAILED);
    EXPECT_TRUE(m_fake.CallsOf({"Backup"}).empty());
}

TEST_F(AdrIoTest, RestoreReplacesTheDeviceKindsAndLeavesTheKeptDeviceData)
{
    ReadOnce(); // h1 kept
    m_fake.file.fax = {FaxRecord(8, u"eight")};
    m_fake.file.email = {EmailRecord(4, u"four")};
    m_fake.file.servers = {ServerRecord(5, u"five")};
    CAdrData data;
    FillBook(data);
    FakeFileChooser chooser;
    // Restore opens its own handle h2 and deletes it again; the file's fax, e-mail and server
    // records replace those sections, fax and e-mail groups and share data are emptied, while the
    // PC-fax book and the subject stay as FillBook left them.
    ASSERT_EQ(m_io->Restore(data, chooser), ADRIO_OK);
    EXPECT_EQ(chooser.asked, std::vector<std::string>{"restore"});
    EXPECT_EQ(MainCalls(), (Calls{"Create h2", "Restore h2 23 path=/tmp/book.vrb", "Delete h2"}));
    EXPECT_EQ(FaxIds(data), std::vector<int>{8});
    EXPECT_TRUE(data.m_mapAioFaxGroup.empty());
    EXPECT_TRUE(data.m_mapAioEmailGroup.empty());
    EXPECT_NE(data.m_mapAioEmail.Lookup(4), nullptr);
    EXPECT_NE(data.m_mapAioServer.Lookup(5), nullptr);
    EXPECT_EQ(data.m_mapAioServer.size(), 1u);
    EXPECT_TRUE(data.m_mapShareData.empty());
    EXPECT_EQ(data.m_mapPcFax.size(), 1u);
    EXPECT_EQ(data.m_subComm.GetSubject(), "subject");

    // The next write goes against what the device handed out last.
    m_fake.calls.clear();
    // The handle deleted by Restore is not reused; UpdateData still names h1, kept from ReadOnce.
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}), Calls{"UpdateData h1 h3 h4 40 pw=empty"});
}

TEST_F(AdrIoTest, AFailedRestoreLeavesTheBook)
{
    struct Case
    {
        DLNKRESULT result;
        AdrIoResult expected;
    };
    FakeFileChooser chooser;
    // Each failing Restore result maps to its AdrIoResult, and afterwards the book still holds fax
    // entry 2 and its e-mail group.
    for (const Case& c :
         {Case{DLNK_E_CANCEL, ADRIO_CANCELLED}, Case{DLNK_E_BAD_DATA, ADRIO_READ_FAILED},
          Case{DLNK_E_FILE, ADRIO_READ_FAILED}})
    {
        m_fake.results["Restore"] = {c.result};
        CAdrData data;
        FillBook(data);
        EXPECT_EQ(m_io->Restore(data, chooser), c.expected);
        EXPECT_EQ(FaxIds(data), std::vector<int>{2});
        EXPECT_EQ(data.m_mapAioEmailGroup.size(), 1u);
        EXPECT_EQ(m_fake.Live(), 0);
    }
    m_fake.calls.clear();
    chooser.bAnswer = false;
    CAdrData data;
    EXPECT_EQ(m_io->Restore(data, chooser), ADRIO_CANCELLED);
    EXPECT_TRUE(m_fake.calls.empty());

    // A record that cannot be converted: 3, with what came before it.
    chooser.bAnswer = true;
    // data is the empty book from the declined run, so FaxIds of {1} shows exactly what was stored
    // before the record with ID 0 failed.
    m_fake.file.fax = {FaxRecord(1, u"one"), FaxRecord(0, u"no id")};
    EXPECT_EQ(m_io->Restore(data, chooser), ADRIO_CONVERT_FAILED);
    EXPECT_EQ(FaxIds(data), std::vector<int>{1});
}

TEST_F(AdrIoTest, RestoreAfterAReadWithoutTheFaxSectionBringsBackOnlyTheOtherSection)
{
    // The device read reports no fax section; the Restore that follows still clears fax entries
    // and fax groups but takes none of the file's fax records, while the e-mail section is
    // restored.
    m_fake.results["ReadData"] = {DLNK_E_NO_FAX_SECTION};
    CAdrData read;
    ASSERT_EQ(m_io->ReadDevice(read), ADRIO_NO_FAX_SECTION);

    m_fake.file.fax = {FaxRecord(8, u"eight")};
    m_fake.file.faxGroups = {FaxGroupRecord(1, u"g", {8})};
    m_fake.file.email = {EmailRecord(4, u"four")};
    CAdrData data;
    FillBook(data);
    FakeFileChooser chooser;
    ASSERT_EQ(m_io->Restore(data, chooser), ADRIO_OK);
    EXPECT_TRUE(data.m_mapAioFax.empty()); // cleared all the same
    EXPECT_TRUE(data.m_mapAioFaxGroup.empty());
    EXPECT_NE(data.m_mapAioEmail.Lookup(4), nullptr);
}

// An extension is added only when the last path component has none: a trailing dot counts as none,
// a dot in a directory name is ignored, and an existing extension such as .txt or .bak is kept.
TEST(AdrBackupFilePath, ANameWithoutExtensionGetsTheBackupExtension)
{
    EXPECT_EQ(BackupFileExtension(), "vrb");
    struct Case
    {
        const char* chosen;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/u/book", "/home/u/book.vrb"},     {"/home/u/book.vrb", "/home/u/book.vrb"},
        {"/home/u/book.txt", "/home/u/book.txt"}, {"/home/u/book.", "/home/u/book.vrb"},
        {"/home/u.d/book", "/home/u.d/book.vrb"}, {"/home/u/my.book.bak", "/home/u/my.book.bak"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupFilePath(c.chosen), c.expected) << c.chosen;
}
