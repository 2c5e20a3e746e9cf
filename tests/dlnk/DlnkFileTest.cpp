// Exchange files: CSV export and import, backup and restore, and what the
// readers make of damaged and foreign files.
#include "DeadProcess.h"
#include "DlnkCrypto.h"
#include "DlnkTestUtil.h"

#include <sys/stat.h>

using namespace dlnktest;

namespace
{
// Each wrapper turns a filesystem path into the UTF-16 string the library takes through U16 and
// fixes the other arguments the tests share, so a test names only a file and a container.
class DlnkFiles : public DeviceTest
{
protected:
    DLNKRESULT Export(const std::filesystem::path& p, uint32_t kind, HDLNKDATA h)
    {
        return Dlnk_Export(U16(p).c_str(), kind, h, 0);
    }
    // maxRows defaults to 512; the row-cap test passes 3 to stop after three rows and 0 to read
    // every row.
    DLNKRESULT Import(const std::filesystem::path& p, HDLNKDATA h, uint32_t maxRows = 512)
    {
        // A null or empty path makes the library ask for the file through the prompt hook, as
        // ImportWithoutAPathAsksForTheFile shows.
        return Dlnk_Import(nullptr, U16(p).c_str(), 14, h, maxRows);
    }
    DLNKRESULT Backup(const std::filesystem::path& p, HDLNKDATA h)
    {
        return Dlnk_PabBackup(U16(p).c_str(), h, 23);
    }
    DLNKRESULT Restore(const std::filesystem::path& p, HDLNKDATA h)
    {
        return Dlnk_PabRestore(U16(p).c_str(), h, 23);
    }

    // A container with the sample book's readable kinds.
    Data SampleData()
    {
        // ReadData reads this test's device store, which does not exist until CreateDevice writes
        // the sample book there.
        CreateDevice();
        Data h = NewData();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void; on failure the container is returned anyway, and the caller's checks
        // then fail.
        EXPECT_EQ(DLNK_OK, DlnkDevice_ReadData(u"", h.get(), 8, m_password));
        return h;
    }

    std::filesystem::path File(const char* name) { return m_dir / name; }
};

// Builds a PC-fax record whose extra texts hold a comma, double quotes and a line feed, so
// exporting it needs CSV quoting and importing it must keep a line break in an extra-text field.
DLNK_MYFAX MyFax(uint16_t id, std::u16string_view name, int64_t updated)
{
    DLNK_MYFAX r = {};
    r.wId = id;
    PUT_TEXT(r.szName, name);
    PUT_TEXT(r.szFaxNumber, u"0123");
    PUT_TEXT(r.szExtra1, u"Dept, \"B\"");
    // The round trip below succeeds with this line feed, while the damaged cases refuse a line
    // feed in a fax number; the difference is in the field, not in the quoting.
    PUT_TEXT(r.szExtra2, u"line one\nline two");
    r.byMode = 3;
    r.tUpdated = updated;
    return r;
}
} // namespace

// Rows end in CRLF, the header comes first, and a field is quoted only when it needs it.
TEST_F(DlnkFiles, CsvExportWritesAHeaderAndQuotesWhereNeeded)
{
    Data h = NewData();
    const DLNK_FAX fax[] = {Fax(1, u"Plain", u"0312"), Fax(7, u"Smith, \"Jo\"", u"55")};
    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(h.get(), 2, fax));
    ASSERT_EQ(DLNK_OK, Export(File("fax.csv"), DLNK_KIND_FAX, h.get()));
    // Worked example: Smith, "Jo" has a comma and quotes, so it is wrapped in quotes and each
    // inner quote is doubled, giving "Smith, ""Jo"""; Plain and 0312 stay bare.
    EXPECT_EQ("ID,Name,Fax Number\r\n1,Plain,0312\r\n7,\"Smith, \"\"Jo\"\"\",55\r\n",
              ReadFile(File("fax.csv")));

    // An empty book still gives a file with its header.
    Data empty = NewData();
    ASSERT_EQ(DLNK_OK, Export(File("mail.csv"), DLNK_KIND_EMAIL, empty.get()));
    EXPECT_EQ("ID,Name,E-mail Address\r\n", ReadFile(File("mail.csv")));

    // A kind outside the known ones is an argument error; a folder that does not exist is a file
    // error.
    EXPECT_EQ(DLNK_E_INVALID_ARG, Export(File("x.csv"), 3, h.get()));
    EXPECT_EQ(DLNK_E_FILE, Export(m_dir / "missing" / "x.csv", DLNK_KIND_FAX, h.get()));
}

TEST_F(DlnkFiles, CsvRoundTripsEveryKind)
{
    // The last record of each kind fills every text to its full width.
    const std::u16string fullName(32, u'n'), fullNumber(50, u'9');
    Data h = NewData();
    // The emoji takes two UTF-16 units; IDs 3, 9, 4 are out of order, and the memcmp below shows
    // that import keeps file order.
    const DLNK_FAX fax[] = {Fax(3, u"Zo\u00eb \U0001F600", u"1"), Fax(9, u"a,\"b\" c", u"2"),
                            Fax(4, fullName, fullNumber)};
    const DLNK_EMAIL email[] = {Email(2, u"\u4e2d\u6587", u"x@example.com"),
                                Email(5, fullName, std::u16string(64, u'a'))};
    DLNK_MYFAX myFax[] = {MyFax(1, u"Never", 0), MyFax(500, u"Dated", 1714555800),
                          MyFax(12, u"Far", -5), MyFax(2, fullName, 0)};
    // The extras are filled to 64 and 254 units, the most the damaged cases allow: 65 and 255 are
    // refused.
    PUT_TEXT(myFax[3].szFaxNumber, fullNumber);
    PUT_TEXT(myFax[3].szExtra1, std::u16string(64, u'x'));
    PUT_TEXT(myFax[3].szExtra2, std::u16string(254, u'y'));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(h.get(), 3, fax));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_EMail(h.get(), 2, email));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_MyFax(h.get(), 4, myFax));
    ASSERT_EQ(DLNK_OK, Export(File("fax.csv"), DLNK_KIND_FAX, h.get()));
    ASSERT_EQ(DLNK_OK, Export(File("mail.csv"), DLNK_KIND_EMAIL, h.get()));
    ASSERT_EQ(DLNK_OK, Export(File("pc.csv"), DLNK_KIND_MYFAX, h.get()));

    Data in = NewData();
    // Both files go through the same call; the header columns decide which list each file's rows
    // join.
    ASSERT_EQ(DLNK_OK, Import(File("fax.csv"), in.get()));
    ASSERT_EQ(DLNK_OK, Import(File("mail.csv"), in.get()));
    std::vector<DLNK_FAX> gotFax = FaxOf(in.get());
    ASSERT_EQ(3u, gotFax.size());
    // memcmp compares the raw records, so every byte import writes must match what Fax() built,
    // not just the visible text.
    EXPECT_EQ(0, std::memcmp(fax, gotFax.data(), sizeof fax));
    std::vector<DLNK_EMAIL> gotEmail = EmailOf(in.get());
    ASSERT_EQ(2u, gotEmail.size());
    EXPECT_EQ(0, std::memcmp(email, gotEmail.data(), sizeof email));

    // PC-fax records have no getter: a second export must give the same file.
    Data pc = NewData();
    ASSERT_EQ(DLNK_OK, Import(File("pc.csv"), pc.get()));
    // Rows of the PC-fax file go to no fax speed-dial list.
    EXPECT_EQ(0, DLNKData_GetCount_Fax(pc.get()));
    ASSERT_EQ(DLNK_OK, Export(File("pc2.csv"), DLNK_KIND_MYFAX, pc.get()));
    EXPECT_EQ(ReadFile(File("pc.csv")), ReadFile(File("pc2.csv")));
    // tUpdated 1714555800 is written as an ISO 8601 UTC time ending in Z; the bad-date case shows
    // that import checks that such a time is a real calendar day.
    EXPECT_NE(std::string::npos, ReadFile(File("pc.csv")).find(",2024-05-01T09:30:00Z\r\n"));
}

TEST_F(DlnkFiles, ImportReadsHandMadeFiles)
{
    // Columns in another order and case, an unknown column, a byte-order
    // mark, LF line ends, no ID column, blank lines and a name that fills
    // its field exactly are all accepted.
    std::string longName(32, 'n');
    Data h = NewData();
    // The file starts with the UTF-8 byte-order mark; adjacent literals join first, and then +
    // splices in longName.
    WriteFile(File("in.csv"), "\xEF\xBB\xBF"
                              " NAME ,e-mail address,Notes\n" +
                                  longName +
                                  ",a@example.com,x\n"
                                  "\n"
                                  " , ,\n"
                                  "\"\",\"b@example.com\"\n");
    // Of the four lines after the header, the empty one and the one of only spaces and commas add
    // nothing, so two records remain; the quoted empty name is kept because its address is set.
    ASSERT_EQ(DLNK_OK, Import(File("in.csv"), h.get()));
    std::vector<DLNK_EMAIL> got = EmailOf(h.get());
    ASSERT_EQ(2u, got.size());
    // Without an ID column every record gets wId 0, an ID that Backup refuses (see
    // BackupRefusesRecordsItCouldNotRestore).
    EXPECT_EQ(0, got[0].wId);
    EXPECT_EQ(std::u16string(32, u'n'), TEXT_OF(got[0].szName));
    EXPECT_EQ(u"a@example.com", TEXT_OF(got[0].szAddress));
    EXPECT_EQ(u"", TEXT_OF(got[1].szName));
    EXPECT_EQ(u"b@example.com", TEXT_OF(got[1].szAddress));
}

TEST_F(DlnkFiles, ImportHonoursTheLimitsAndTheRowCap)
{
    WriteFile(File("fax.csv"), "ID,Name,Fax Number\r\n1,a,1\r\n2,b,2\r\n3,c,3\r\n4,d,4\r\n");
    struct Case
    {
        int faxLimit; // -1: none set
        int emailLimit;
        uint32_t maxRows;
        std::vector<std::string> expected;
    };
    // A fax limit of 2 keeps the first two rows and still returns OK, and a limit of 0 keeps none;
    // the e-mail limit has no effect on a fax file; maxRows 3 stops after three rows, and 0 sets
    // no cap.
    const Case cases[] = {
        {-1, -1, 512, {"1:a", "2:b", "3:c", "4:d"}},
        {2, 0, 512, {"1:a", "2:b"}},
        {0, 9, 512, {}},
        {-1, -1, 3, {"1:a", "2:b", "3:c"}},
        {-1, -1, 0, {"1:a", "2:b", "3:c", "4:d"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.faxLimit);
        Data h = NewData();
        // Only the fax limit is left unset for -1; the e-mail limit is passed as it stands, even
        // -1.
        if (c.faxLimit >= 0)
            DLNKData_SetLimit_Fax(h.get(), c.faxLimit);
        DLNKData_SetLimit_EMail(h.get(), c.emailLimit);
        // A PC-fax limit of 0 shows that another kind's limit does not hold back fax rows.
        DLNKData_SetLimit_MyFax(h.get(), 0);
        ASSERT_EQ(DLNK_OK, Import(File("fax.csv"), h.get(), c.maxRows));
        EXPECT_EQ(c.expected, FaxNames(h.get()));
    }
}

TEST_F(DlnkFiles, ImportWithoutAPathAsksForTheFile)
{
    WriteFile(File("fax.csv"), "ID,Name,Fax Number\r\n1,a,1\r\n");
    Data h = NewData();
    // The first prompt is answered with the file's path; the second answer has ok false, so Hook
    // returns 0 and the import is cancelled.
    m_prompts.answers = {{true, U16(File("fax.csv"))}, {false, {}}};
    ASSERT_EQ(DLNK_OK, Dlnk_Import(nullptr, u"", 14, h.get(), 512));
    EXPECT_EQ(1, DLNKData_GetCount_Fax(h.get()));
    // A null path prompts just as an empty one does; cancelling returns DLNK_E_CANCEL and leaves
    // the one imported record in place.
    EXPECT_EQ(DLNK_E_CANCEL, Dlnk_Import(nullptr, nullptr, 14, h.get(), 512));
    EXPECT_EQ(1, DLNKData_GetCount_Fax(h.get()));
    // Each import asks exactly once, with the same prompt.
    EXPECT_EQ((std::vector<int>{DLNK_PROMPT_IMPORT_FILE, DLNK_PROMPT_IMPORT_FILE}),
              m_prompts.asked);
}

TEST_F(DlnkFiles, DamagedOrForeignCsvIsBadDataAndAddsNothing)
{
    // The explicit length 24 keeps the embedded NUL: 17 bytes of header plus 7 for a, NUL, b,
    // comma, 1 and CRLF. Likewise, 31 n's plus an emoji of two UTF-16 units make 33 units, one
    // over the 32 the hand-made test accepts, and ID 70000 does not fit the 16-bit wId.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"foreign header", "Date,Amount\r\n2024-01-01,5\r\n"},
        {"fax and e-mail columns", "Name,Fax Number,E-mail Address\r\n"},
        {"no name column", "ID,Fax Number\r\n1,5\r\n"},
        {"same column twice", "Name,Name,Fax Number\r\n"},
        {"unterminated quote", "Name,Fax Number\r\n\"a,1\r\n"},
        {"text after a closing quote", "Name,Fax Number\r\n\"a\"b,1\r\n"},
        {"quote inside a field", "Name,Fax Number\r\na\"b,1\r\n"},
        {"invalid UTF-8", "Name,Fax Number\r\n\xC3\x28,1\r\n"},
        {"overlong UTF-8", "Name,Fax Number\r\n\xC0\xAF,1\r\n"},
        {"NUL in a field", std::string("Name,Fax Number\r\na\0b,1\r\n", 24)},
        {"ID not a number", "ID,Name,Fax Number\r\nx,a,1\r\n"},
        {"ID too large", "ID,Name,Fax Number\r\n70000,a,1\r\n"},
        {"bad mode", "Name,Fax Number,Communication Mode\r\na,1,300\r\n"},
        {"bad date", "Name,Fax Number,Updated On\r\na,1,2024-02-30T00:00:00Z\r\n"},
        {"binary", std::string("\x00\xFF\x10\x80", 4)},
        {"row wider than any of ours", "Name,Fax Number\r\na,1" + std::string(300, ',') + "\r\n"},
        // Names and numbers are one line of printable text; a quoted field
        // may hold any character, so control characters are turned away
        // after the good rows before them have been read.
        {"line break in a quoted name", "Name,Fax Number\r\nok,1\r\n\"a\r\nb\",1\r\n"},
        {"line feed in a number", "Name,Fax Number\r\na,\"1\n2\"\r\n"},
        {"tab in an address", "Name,E-mail Address\r\na,a@b.c\t\r\n"},
        {"DEL in a name", "Name,E-mail Address\r\na\x7F,a@b.c\r\n"},
        {"C1 control in a name", "Name,Fax Number\r\na\xC2\x85,1\r\n"},
        {"escape in a PC-fax name", "Name,Fax Number,Extra Text 1\r\n\x1B[1m,1,x\r\n"},
        // Nor invisible characters that break the line or reorder the text.
        {"line separator in a name", "Name,Fax Number\r\na\u2028b,1\r\n"},
        {"paragraph separator in a number", "Name,Fax Number\r\na,1\u20292\r\n"},
        {"right-to-left override in a name", "Name,Fax Number\r\n\u202Egnp.exe,1\r\n"},
        {"left-to-right embedding in a name", "Name,Fax Number\r\n\u202Aa,1\r\n"},
        {"isolate in an address", "Name,E-mail Address\r\na,\u2066a@b.c\u2069\r\n"},
        {"isolate in a PC-fax name", "Name,Fax Number,Extra Text 1\r\n\u2068a,1,x\r\n"},
        // A text that does not fit its field is not cut to fit.
        {"name one over its limit", "Name,Fax Number\r\n" + std::string(33, 'n') + ",1\r\n"},
        {"name of a megabyte",
         "Name,E-mail Address\r\nok,a@b.c\r\n" + std::string(1 << 20, 'n') + ",a@b.c\r\n"},
        {"two-unit character past a name's limit",
         "Name,Fax Number\r\n" + std::string(31, 'n') + "\xF0\x9F\x98\x80,1\r\n"},
        {"fax number over its limit", "Name,Fax Number\r\na," + std::string(51, '1') + "\r\n"},
        {"address over its limit", "Name,E-mail Address\r\na," + std::string(65, 'a') + "\r\n"},
        {"extra text 1 over its limit",
         "Name,Fax Number,Extra Text 1\r\na,1," + std::string(65, 'x') + "\r\n"},
        {"extra text 2 over its limit",
         "Name,Fax Number,Extra Text 2\r\na,1," + std::string(255, 'x') + "\r\n"},
    };
    for (const auto& [name, content] : cases)
    {
        SCOPED_TRACE(name);
        WriteFile(File("bad.csv"), content);
        Data h = NewData();
        // Several cases have good rows before the bad one, yet both counts stay 0, so a failing
        // import adds no rows at all.
        EXPECT_EQ(DLNK_E_BAD_DATA, Import(File("bad.csv"), h.get()));
        EXPECT_EQ(0, DLNKData_GetCount_Fax(h.get()));
        EXPECT_EQ(0, DLNKData_GetCount_EMail(h.get()));
    }
    Data h = NewData();
    // A missing file and a folder both give DLNK_E_FILE, not DLNK_E_BAD_DATA.
    EXPECT_EQ(DLNK_E_FILE, Import(File("missing.csv"), h.get()));
    EXPECT_EQ(DLNK_E_FILE, Import(m_dir, h.get()));
}

TEST_F(DlnkFiles, BackupRestoresTheDeviceKindsAndIsOwnerOnly)
{
    Data h = SampleData();
    ASSERT_EQ(DLNK_OK, Backup(File("book.vrb"), h.get()));
    struct stat st;
    ASSERT_EQ(0, stat(File("book.vrb").c_str(), &st));
    // The mask 0777 keeps only the permission bits; 0600 is read and write for the owner alone.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    // Restore replaces what the container held of those kinds.
    Data back = NewData();
    const DLNK_FAX stale = Fax(77, u"Stale", u"7");
    // This stale record must be gone after Restore, which shows that restore replaces the list
    // rather than appending to it.
    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(back.get(), 1, &stale));
    ASSERT_EQ(DLNK_OK, Restore(File("book.vrb"), back.get()));
    EXPECT_EQ(FaxNames(h.get()), FaxNames(back.get()));
    std::vector<DLNK_FAXGROUP> g1 = FaxGroupsOf(h.get()), g2 = FaxGroupsOf(back.get());
    ASSERT_EQ(g1.size(), g2.size());
    // The sizes are asserted equal first, so memcmp reads no further than either vector holds.
    EXPECT_EQ(0, std::memcmp(g1.data(), g2.data(), g1.size() * sizeof g1[0]));
    std::vector<DLNK_EMAIL> e1 = EmailOf(h.get()), e2 = EmailOf(back.get());
    ASSERT_EQ(e1.size(), e2.size());
    EXPECT_EQ(0, std::memcmp(e1.data(), e2.data(), e1.size() * sizeof e1[0]));
    std::vector<DLNK_SERVERADDRESS> s1 = ServersOf(h.get()), s2 = ServersOf(back.get());
    ASSERT_EQ(s1.size(), s2.size());
    EXPECT_EQ(0, std::memcmp(s1.data(), s2.data(), s1.size() * sizeof s1[0]));

    // An empty book backs up and restores as empty.
    Data empty = NewData();
    ASSERT_EQ(DLNK_OK, Backup(File("empty.vrb"), empty.get()));
    // back still holds the sample book here; restoring the empty backup must clear it.
    ASSERT_EQ(DLNK_OK, Restore(File("empty.vrb"), back.get()));
    EXPECT_EQ(0, DLNKData_GetCount_Fax(back.get()));
    EXPECT_EQ(0, DLNKData_GetCount_ServerAddress(back.get()));
}

TEST_F(DlnkFiles, BackupRefusesRecordsItCouldNotRestore)
{
    Data h = NewData();
    const DLNK_FAX bad = Fax(0, u"No ID", u"1");
    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(h.get(), 1, &bad));
    // Import without an ID column gives wId 0, so a book read from such a CSV cannot be backed up
    // until its records have IDs.
    EXPECT_EQ(DLNK_E_BAD_DATA, Backup(File("bad.vrb"), h.get()));
    // The refusal leaves no partial file behind.
    EXPECT_FALSE(std::filesystem::exists(File("bad.vrb")));
}

TEST_F(DlnkFiles, DamagedTruncatedAndForeignBackupsAreBadData)
{
    Data h = SampleData();
    ASSERT_EQ(DLNK_OK, Backup(File("book.vrb"), h.get()));
    const std::string good = ReadFile(File("book.vrb"));

    // Every restore targets a container holding "9:Keep", and afterwards it must hold exactly
    // that, so a failing restore leaves the container untouched.
    auto expectBad = [&](const std::string& bytes)
    {
        WriteFile(File("bad.vrb"), bytes);
        Data r = NewData();
        const DLNK_FAX keep = Fax(9, u"Keep", u"9");
        DLNKData_Add_Fax(r.get(), 1, &keep);
        EXPECT_EQ(DLNK_E_BAD_DATA, Restore(File("bad.vrb"), r.get()));
        EXPECT_EQ((std::vector<std::string>{"9:Keep"}), FaxNames(r.get()));
    };
    // Every prefix length from 0 (an empty file) to 63 is tried, then every 97th; the complete
    // file is never tried.
    for (std::size_t n = 0; n < good.size(); n += (n < 64 ? 1 : 97))
    {
        SCOPED_TRACE(n);
        expectBad(good.substr(0, n));
    }
    for (std::size_t i = 0; i < good.size(); i += 13)
    {
        SCOPED_TRACE(i);
        std::string flipped = good;
        // Flipping the lowest bit of every 13th byte must be caught wherever it lands.
        flipped[i] = char(flipped[i] ^ 0x01);
        expectBad(flipped);
    }
    expectBad(good + "x");
    expectBad(ReadFile(m_store)); // a device store is not a backup
    expectBad("ID,Name,Fax Number\r\n");

    // A file whose checksum is right but whose records are not: a fax ID
    // out of range, then a record count that does not match the section.
    auto resealed = [](std::string bytes)
    {
        dlnk::Digest d = dlnk::Sha256(bytes.data(), bytes.size() - 32);
        std::memcpy(bytes.data() + bytes.size() - 32, d.data(), 32);
        return bytes;
    };
    // The test takes offset 28 as the first record's ID and the four bytes before it as the record
    // count; badCount bumps only the byte at 24 by one.
    const std::size_t firstRecord = 16 + 8 + 4;
    std::string badId = good;
    badId[firstRecord] = char(100);
    expectBad(resealed(badId));
    std::string badCount = good;
    badCount[firstRecord - 4] = char(badCount[firstRecord - 4] + 1);
    expectBad(resealed(badCount));

    Data r = NewData();
    EXPECT_EQ(DLNK_E_FILE, Restore(File("missing.vrb"), r.get()));
}

TEST_F(DlnkFiles, AFifoIsRefusedWithoutWaitingForAWriter)
{
    // Opening a FIFO for reading blocks until someone writes: each reader
    // must turn it down at once instead.
    ASSERT_EQ(0, mkfifo(File("pipe").c_str(), 0600));
    Data h = NewData();
    EXPECT_EQ(DLNK_E_FILE, Import(File("pipe"), h.get()));
    EXPECT_EQ(DLNK_E_FILE, Restore(File("pipe"), h.get()));
    // The store's folder does not exist yet; mkfifo needs it.
    std::filesystem::create_directories(m_store.parent_path());
    ASSERT_EQ(0, mkfifo(m_store.c_str(), 0600));
    dlnk::DeviceStore store;
    // Loading the store must fail at once instead of blocking on the FIFO.
    EXPECT_EQ(dlnk::StoreLoad::Failed, dlnk::LoadStore(m_store.string(), store));
}

TEST_F(DlnkFiles, BackupsAndStoreWritesLeaveFilesOfEveryNameAlone)
{
    // The names below embed this id, so they look like the temporaries of a writer whose process
    // is gone.
    const pid_t child = EndedProcessId();
    ASSERT_GT(child, 0);
    const std::string dead = std::to_string(child);
    Data h = SampleData();
    // Backs up to an unrelated name only to get the bytes every planted file will hold.
    ASSERT_EQ(DLNK_OK, Backup(File("copy"), h.get()));
    const std::string backup = ReadFile(File("copy"));

    // Files a user named like the temporaries of killed writers, in every
    // form they ever had, holding a backup: a backup or a store write of
    // another name in the same folder takes none of them.
    const std::string names[] = {
        "Book.tmp-2024-05",
        "x.tmp-123-4",
        "book.vrb.tmp-" + dead + "-0",
        "noext.tmp-" + dead + "-4",
        "week.bak.tmp-" + dead + "-0",
        ".other.vrb.vlrtmp-abc",
        ".book.vrb.vlrtmp-1",
        ".book.vrb.vlrnew-1f2e",
    };
    // Backups write into the test folder, and store writes into the store's folder.
    for (const std::filesystem::path& folder : {m_dir, m_store.parent_path()})
    {
        SCOPED_TRACE(folder);
        for (const std::string& n : names)
            WriteFile(folder / n, backup);
        if (folder == m_dir)
        {
            // Writing to one of the planted names must give the same bytes as the earlier backup
            // of the same container, so the check below holds for it as well.
            ASSERT_EQ(DLNK_OK, Backup(File("Book.tmp-2024-05"), h.get()));
            ASSERT_EQ(DLNK_OK, Backup(File("other.vrb"), h.get()));
        }
        else
            ChangeDevice([](dlnk::DeviceStore&) {});
        for (const std::string& n : names)
            EXPECT_EQ(ReadFile(folder / n), backup) << n;
    }
}
