// The device-link records byte for byte, and the writers and readers that
// move whole kinds through a container.
#include "data/AdrInputOutput.h"
#include "AdrTestUtil.h"
#include "DlnkFake.h"
#include "DlnkTestRecords.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using IO = CAdrInputOutput;

const wxString kEmoji = wxString::FromUTF8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
} // namespace

TEST(AdrDlnkRecords, FaxAndEmailRecordsHoldIdNameAndNumberAtTheirOffsets)
{
    CAdrMemberAioFax fax = MakeFax(7, "Anna", "0123");
    fax.m_bChanged = 1;
    DLNK_FAX faxRecord;
    std::memset(&faxRecord, 0xAA, sizeof faxRecord); // the converter zeroes what it does not fill
    // Returns 1 on success; the image is 170 bytes, all zero but the id word at 0 and the texts at
    // 2 and 68, so the name field spans 66 bytes, 33 units, and m_bChanged is not carried.
    ASSERT_EQ(IO::ToDlnkFax(&faxRecord, &fax), 1);
    EXPECT_EQ(BytesOf(faxRecord),
              ExpectedBytes(170).Word(0, 7).Text(2, u"Anna").Text(68, u"0123").Get());

    CAdrMemberAioEmail mail = MakeEmail(20, "Bo", "bo@x.org");
    DLNK_EMAIL mailRecord;
    // ToDlnkFax is overloaded for the e-mail record: 198 bytes, with id and name laid out as in
    // the fax record and the address from 68.
    ASSERT_EQ(IO::ToDlnkFax(&mailRecord, &mail), 1);
    EXPECT_EQ(BytesOf(mailRecord),
              ExpectedBytes(198).Word(0, 20).Text(2, u"Bo").Text(68, u"bo@x.org").Get());

    // Back again: equal entries, and what comes from the device is unmarked.
    CAdrMemberAioFax faxBack;
    ASSERT_EQ(IO::FromDlnkFax(&faxRecord, &faxBack), 1);
    EXPECT_TRUE(faxBack.IsEqual(&fax));
    EXPECT_EQ(faxBack.m_bChanged, 0);
    CAdrMemberAioEmail mailBack;
    ASSERT_EQ(IO::FromDlnkFax(&mailRecord, &mailBack), 1);
    EXPECT_TRUE(mailBack.IsEqual(&mail));
}

TEST(AdrDlnkRecords, LongTextsAreCutToTheFieldWithoutSplittingASurrogatePair)
{
    struct Case
    {
        wxString text;
        std::u16string expected;
    };
    const std::u16string x30(30, u'x'), x31(31, u'x'), x32(32, u'x');
    // The 33-unit field keeps its last unit for the NUL, so at most 32 characters are written.
    const Case cases[] = {
        {wxString(40, 'x'), x32},                            // cut to width less one
        {wxString(32, 'x'), x32},                            // exactly fits
        {wxString(31, 'x') + kEmoji, x31},                   // the pair would need units 32 and 33
        {wxString(30, 'x') + kEmoji, x30 + u"\xD83D\xDE00"}, // the pair fits whole
    };
    for (const Case& c : cases)
    {
        // The fax name (offset 2) and a server name field at an odd offset (3).
        CAdrMemberAioFax fax = MakeFax(1, c.text);
        DLNK_FAX faxRecord;
        ASSERT_EQ(IO::ToDlnkFax(&faxRecord, &fax), 1);
        EXPECT_EQ(UnitsAt(faxRecord, 2, 33), c.expected); // a NUL ends it within the field

        CAdrMemberAioServer server = MakeServer(1, c.text);
        DLNK_SERVERADDRESS serverRecord;
        ASSERT_EQ(IO::ToDlnkServerAddress(&serverRecord, &server), 1);
        EXPECT_EQ(UnitsAt(serverRecord, 3, 33), c.expected);
    }
}

TEST(AdrDlnkRecords, GroupRecordsListTheirMembers)
{
    CAdrGroupAioFax fax = MakeGroup<CAdrGroupAioFax>(2, {9, 5}, "Team");
    DLNK_FAXGROUP faxRecord;
    // The count 2 sits at 68, then the members in ascending order, 5 before 9; (268 − 70) / 2
    // gives 99 member slots, unused ones zero.
    ASSERT_EQ(IO::ToDlnkFaxGroup(&fax, &faxRecord), 1);
    EXPECT_EQ(
        BytesOf(faxRecord),
        ExpectedBytes(268).Word(0, 2).Text(2, u"Team").Word(68, 2).Word(70, 5).Word(72, 9).Get());

    // The e-mail group record carries its count ahead of the name.
    CAdrGroupAioEmail mail = MakeGroup<CAdrGroupAioEmail>(10, {3, 1}, "All");
    DLNK_EMAILGROUP mailRecord;
    // Id at 0, count at 2, name from 4, members from 70: (90 − 70) / 2 leaves 10 slots.
    ASSERT_EQ(IO::ToDlnkEmailGroup(&mail, &mailRecord), 1);
    EXPECT_EQ(
        BytesOf(mailRecord),
        ExpectedBytes(90).Word(0, 10).Word(2, 2).Text(4, u"All").Word(70, 1).Word(72, 3).Get());

    CAdrGroupAioFax back;
    ASSERT_EQ(IO::FromDlnkFaxGroup(&faxRecord, &back), 1);
    // Read back, the group equals the one it was written from.
    EXPECT_TRUE(back.IsEqual(&fax));
}

TEST(AdrDlnkRecords, AGroupHoldingMoreMembersThanItsRecordHasSlotsNeverWritesPastIt)
{
    // A copy does not test the capacity: taken from a fax group, an e-mail
    // group holds all of 1 to 20.
    CAdrGroupAioFax big;
    big.SetId(1);
    for (WORD id = 1; id <= 20; ++id)
        big.m_mapMembers.insert(id);
    CAdrGroupAioEmail mail(&big);
    ASSERT_EQ(mail.GetMemberCount(), 20);

#pragma pack(push, 1)
    // Packed so that after lies directly behind the record, where a write past its end would land.
    struct Guarded
    {
        DLNK_EMAILGROUP record;
        uint8_t after[64];
    } guarded;
#pragma pack(pop)
    std::memset(guarded.after, 0x5A, sizeof guarded.after);
    ASSERT_EQ(IO::ToDlnkEmailGroup(&mail, &guarded.record), 1);
    // Every guard byte still 0x5A: nothing was written past the record.
    for (uint8_t b : guarded.after)
        ASSERT_EQ(b, 0x5A);
    ExpectedBytes expected(90);
    // Id 1 at 0 and a count of 10 at 2: the slots written, not the group's 20.
    expected.Word(0, 1).Word(2, 10);
    for (uint16_t i = 0; i < 10; ++i)
        expected.Word(70 + 2 * i, uint16_t(i + 1));
    EXPECT_EQ(BytesOf(guarded.record), expected.Get());

    // A record with a member count past its slots gives no more than the slots.
    DLNK_FAXGROUP record = FaxGroupRecord(1, u"g", {});
    uint16_t ids[DLNK_FAXGROUP_MEMBERS];
    for (uint16_t i = 0; i < DLNK_FAXGROUP_MEMBERS; ++i)
        ids[i] = uint16_t(i + 1);
    std::memcpy(record.awMembers, ids, sizeof ids);
    // A count of 150 against 99 slots gives 99 members, 1 to 99.
    record.wMemberCount = 150;
    CAdrGroupAioFax group;
    ASSERT_EQ(IO::FromDlnkFaxGroup(&record, &group), 1);
    EXPECT_EQ(group.GetMemberCount(), 99);
}

TEST(AdrDlnkRecords, ServerRecordHoldsEveryFieldAtItsOddOffset)
{
    CAdrMemberAioServer server;
    server.SetId(3);
    server.SetName("Scans");
    server.m_wType = SERVER_TYPE_SMB;
    server.m_strServerName = "srv";
    server.m_wPort = 445;
    server.m_strLoginName = "user";
    server.m_strPassword = "pw";
    server.m_strPath = "in\\a";
    server.m_strShareName = "share";
    DLNK_SERVERADDRESS record;
    ASSERT_EQ(IO::ToDlnkServerAddress(&record, &server), 1);
    // Id word at 0, type byte at 2 (1 for SMB here), then texts at odd offsets; port 445 is
    // 0x01BD, stored low byte first as 0xBD at 199 and 0x01 at 200.
    std::vector<uint8_t> expected = ExpectedBytes(721)
                                        .Word(0, 3)
                                        .Byte(2, 1)
                                        .Text(3, u"Scans")
                                        .Text(69, u"srv")
                                        .Byte(199, 0xBD)
                                        .Byte(200, 0x01)
                                        .Text(201, u"user")
                                        .Text(395, u"pw")
                                        .Text(461, u"in\\a")
                                        .Text(655, u"share")
                                        .Get();
    EXPECT_TRUE(BytesOf(record) == expected); // holds a password: not printed

    CAdrMemberAioServer back;
    ASSERT_EQ(IO::FromDlnkServerAddress(&record, &back), 1);
    EXPECT_TRUE(back.IsEqual(&server));

    // A transfer type other than FTP or SMB is refused both ways.
    server.m_wType = 3;
    EXPECT_EQ(IO::ToDlnkServerAddress(&record, &server), 0);
    DLNK_SERVERADDRESS odd = ServerRecord(1, u"x", 2);
    CAdrMemberAioServer untouched = MakeServer(4, "keep");
    EXPECT_EQ(IO::FromDlnkServerAddress(&odd, &untouched), 0);
    EXPECT_EQ(untouched.GetName(), "keep");
}

TEST(AdrDlnkRecords, PcFaxRecordCarriesModeAndUpdateTime)
{
    CAdrMemberPcFax pc = MakePcFax(500, "Pc", "77");
    pc.m_strExtraText1 = "e1";
    pc.m_strExtraText2 = "e2";
    pc.m_wCommMode = 0x1234;
    DLNK_MYFAX never;
    // 949 bytes with name at 2, number at 68 and extra texts at 170 and 300; of the mode 0x1234
    // only the low byte, 0x34, is stored, at 810.
    ASSERT_EQ(IO::ToDlnkMyFax(&never, &pc), 1);
    ExpectedBytes expected(949);
    expected.Word(0, 500)
        .Text(2, u"Pc")
        .Text(68, u"77")
        .Text(170, u"e1")
        .Text(300, u"e2")
        .Byte(810, 0x34);
    EXPECT_EQ(BytesOf(never), expected.Get()); // never updated: eight zero bytes at 811

    pc.m_tUpdatedOn = 1700000000;
    DLNK_MYFAX updated;
    ASSERT_EQ(IO::ToDlnkMyFax(&updated, &pc), 1);
    // A set update time fills the 64-bit field at 811.
    EXPECT_EQ(BytesOf(updated), expected.Int64(811, 1700000000).Get());
}

TEST(AdrDlnkRecords, RecordsOutsideTheirKindsRangeAreRefused)
{
    // Each record lies just past its kind's ids: fax 0 and 100, e-mail 21, fax group 7, server 6;
    // each reader returns 0 without touching its target.
    DLNK_FAX fax0 = FaxRecord(0, u"x"), fax100 = FaxRecord(100, u"x");
    DLNK_EMAIL mail21 = EmailRecord(21, u"x");
    DLNK_FAXGROUP group7 = FaxGroupRecord(7, u"x", {1});
    DLNK_SERVERADDRESS server6 = ServerRecord(6, u"x");
    CAdrMemberAioFax fax = MakeFax(1, "keep");
    CAdrMemberAioEmail mail;
    CAdrGroupAioFax group;
    CAdrMemberAioServer server;
    EXPECT_EQ(IO::FromDlnkFax(&fax0, &fax), 0);
    EXPECT_EQ(IO::FromDlnkFax(&fax100, &fax), 0);
    // FromDlnkFax is overloaded for the e-mail record.
    EXPECT_EQ(IO::FromDlnkFax(&mail21, &mail), 0);
    EXPECT_EQ(IO::FromDlnkFaxGroup(&group7, &group), 0);
    EXPECT_EQ(IO::FromDlnkServerAddress(&server6, &server), 0);
    EXPECT_EQ(fax.GetName(), "keep");

    CAdrMemberAioFax noId;
    DLNK_FAX record;
    // An entry without an id is refused on the way out as well.
    EXPECT_EQ(IO::ToDlnkFax(&record, &noId), 0);
}

TEST(AdrDlnkRecords, ATextWithoutItsNulIsReadToTheFieldsEndOnly)
{
    DLNK_FAX record = FaxRecord(1, u"", u"555");
    std::u16string full(33, u'A');
    // All 66 bytes of the name field are filled with no NUL: the reader takes 33 units and stops
    // at the field's end, so the number after it is read on its own.
    std::memcpy(record.szName, full.data(), 66);
    CAdrMemberAioFax fax;
    ASSERT_EQ(IO::FromDlnkFax(&record, &fax), 1);
    EXPECT_EQ(fax.GetName(), wxString(33, 'A'));
    EXPECT_EQ(fax.GetFaxNumber(), "555");
}

// ---- writers and readers ----

namespace
{
// CAdrInputOutput is built on the API table of a CDlnkFake, which records each call and keeps its
// containers; TearDown checks that the containers were all released.
class AdrDlnkKinds : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // m_io is released first, so anything it holds is counted before the checks.
        m_io.reset();
        EXPECT_EQ(m_fake.Live(), 0);
        EXPECT_EQ(m_fake.BadDeletes(), 0);
    }
    HDLNKDATA NewContainer() { return m_fake.Api().DLNKData_Create(); }
    void Free(HDLNKDATA h) { m_fake.Api().DLNKData_Delete(h); }

    CDlnkFake m_fake;
    std::unique_ptr<CAdrInputOutput> m_io = std::make_unique<CAdrInputOutput>(1033, m_fake.Api());
    CAdrData m_data;
};

std::vector<int> IdsOf(const CAdrMap<CAdrMemberAioFax>& map)
{
    std::vector<int> ids;
    for (const auto& [id, p] : map)
        ids.push_back(id);
    return ids;
}
} // namespace

TEST_F(AdrDlnkKinds, WritersSendOneArrayInAscendingIdOrderAndNothingForAnEmptyKind)
{
    HDLNKDATA h = NewContainer();
    // An empty fax map makes no Add_ call at all.
    EXPECT_EQ(m_io->WriteAioFaxRecords(h, m_data), ADRIO_OK);
    EXPECT_TRUE(m_fake.CallsOf({"Add_"}).empty());

    for (WORD id : {3, 1, 7})
    {
        CAdrMemberAioFax fax = MakeFax(id);
        m_data.SetAioFaxMember(&fax);
    }
    EXPECT_EQ(m_io->WriteAioFaxRecords(h, m_data), ADRIO_OK);
    // All three go out in one Add_Fax call on container h1 with a count of 3, sorted 1, 3, 7
    // though set as 3, 1, 7.
    EXPECT_EQ(m_fake.CallsOf({"Add_"}), std::vector<std::string>{"Add_Fax h1 3"});
    const FakeBook* book = m_fake.Container(1);
    ASSERT_EQ(book->fax.size(), 3u);
    EXPECT_EQ(book->fax[0].wId, 1);
    EXPECT_EQ(book->fax[1].wId, 3);
    EXPECT_EQ(book->fax[2].wId, 7);

    // Subject and body go out every time, empty or not, cut to their fields.
    CAdrSubComm subComm;
    subComm.m_strSubject = wxString(60, 's');
    m_data.SetSubComm(&subComm);
    EXPECT_EQ(m_io->WriteSubComm(h, m_data), ADRIO_OK);
    // 60 characters cut to a 50-unit subject; below, a 210-character body is cut to 200.
    EXPECT_EQ(book->subject, std::u16string(50, u's'));
    EXPECT_TRUE(book->hasBody);
    EXPECT_EQ(book->body, u"");
    subComm.m_strSubject.clear();
    subComm.m_strBody = wxString(210, 'b');
    m_data.SetSubComm(&subComm);
    EXPECT_EQ(m_io->WriteSubComm(h, m_data), ADRIO_OK);
    EXPECT_EQ(book->subject, u"");
    EXPECT_EQ(book->body, std::u16string(200, u'b'));
    Free(h);
}

TEST_F(AdrDlnkKinds, WritersFailWithoutCallingTheLibraryForARefusedEntry)
{
    HDLNKDATA h = NewContainer();
    CAdrMemberAioServer ok = MakeServer(1);
    m_data.SetAioServer(&ok, nullptr);
    // A type the record cannot carry, stored past the data set's checks.
    m_data.m_mapAioServer.Lookup(1)->m_wType = 9;
    // The conversion fails before any Add_ call, so one bad entry sends nothing.
    EXPECT_EQ(m_io->WriteAioServerRecords(h, m_data), ADRIO_CONVERT_FAILED);
    EXPECT_TRUE(m_fake.CallsOf({"Add_"}).empty());

    // The library refusing the records fails the writer too.
    CAdrMemberAioEmail mail = MakeEmail(1);
    m_data.SetAioEmailMember(&mail);
    // The fake answers Add_EMail with DLNK_E_INVALID_ARG, and the writer reports it as a
    // conversion failure.
    m_fake.results["Add_EMail"] = {DLNK_E_INVALID_ARG};
    EXPECT_EQ(m_io->WriteAioEmailRecords(h, m_data), ADRIO_CONVERT_FAILED);
    m_fake.results["Add_EMailBody"] = {DLNK_E_FAILED};
    EXPECT_EQ(m_io->WriteSubComm(h, m_data), ADRIO_CONVERT_FAILED);
    Free(h);
}

TEST_F(AdrDlnkKinds, ReadersReplaceByIdAndStopAtTheFirstRecordTheyCannotTake)
{
    HDLNKDATA h = NewContainer();
    FakeBook* book = m_fake.Container(1);
    book->fax = {FaxRecord(4, u"new four"), FaxRecord(9, u"nine")};
    CAdrMemberAioFax old = MakeFax(4, "old four");
    old.m_bChanged = 1;
    m_data.SetAioFaxMember(&old);
    // FALSE reads the device's book with the records' own ids: fax 4 is replaced and unmarked, and
    // 9 is added.
    EXPECT_EQ(m_io->ReadAioFaxRecords(m_data, h, FALSE, 0), ADRIO_OK);
    EXPECT_EQ(IdsOf(m_data.m_mapAioFax), (std::vector<int>{4, 9}));
    EXPECT_EQ(m_data.m_mapAioFax.Lookup(4)->GetName(), "new four");
    EXPECT_EQ(m_data.m_mapAioFax.Lookup(4)->m_bChanged, 0);

    // The count is asked before every index.
    EXPECT_EQ(m_fake.CallsOf({"GetCount_Fax"}).size(), 3u);

    book->servers = {ServerRecord(1, u"one"), ServerRecord(2, u"bad", 7),
                     ServerRecord(3, u"three")};
    // The record of type 7 at index 1 stops the read: server 1 is kept and 3 is never reached.
    EXPECT_EQ(m_io->ReadAioServerRecords(m_data, h), ADRIO_CONVERT_FAILED);
    EXPECT_NE(m_data.m_mapAioServer.Lookup(1), nullptr); // stored before the failure
    EXPECT_EQ(m_data.m_mapAioServer.Lookup(3), nullptr);
    EXPECT_TRUE(m_data.m_mapShareData.empty());
    Free(h);
}

TEST_F(AdrDlnkKinds, ARecordTheLibraryCannotHandOutFailsAReadOfTheDevicesBookButIsSkippedByAnImport)
{
    HDLNKDATA h = NewContainer();
    m_fake.Container(1)->fax = {FaxRecord(1, u"a"), FaxRecord(2, u"b"), FaxRecord(3, u"c")};
    // The fake cannot hand out index 1, the second record.
    m_fake.unreadable["Fax"] = {1};

    // Without entry 2 the book would send the device a deletion of it.
    EXPECT_EQ(m_io->ReadAioFaxRecords(m_data, h, FALSE, 0), ADRIO_CONVERT_FAILED);

    CAdrData imported;
    // An import skips that record and goes on: "a" and "c" take the lowest free ids 1 and 2.
    EXPECT_EQ(m_io->ReadAioFaxRecords(imported, h, TRUE, ADR_ID_LOWEST_FREE), ADRIO_OK);
    EXPECT_EQ(IdsOf(imported.m_mapAioFax), (std::vector<int>{1, 2}));
    EXPECT_EQ(imported.m_mapAioFax.Lookup(2)->GetName(), "c");
    Free(h);
}

TEST_F(AdrDlnkKinds, NewIdsComeFromTheFreeIdsUntilNoneIsLeft)
{
    HDLNKDATA h = NewContainer();
    // All three records carry id 1; an import does not use the records' ids.
    m_fake.Container(1)->fax = {FaxRecord(1, u"a"), FaxRecord(1, u"b"), FaxRecord(1, u"c")};
    for (WORD id = 1; id <= 97; ++id)
    {
        CAdrMemberAioFax fax = MakeFax(id);
        m_data.SetAioFaxMember(&fax);
    }
    // Held 1 to 97 leave 98 and 99: "a" and "b" take them, "c" finds none, and the read stops with
    // ADRIO_NO_FREE_ID, keeping both.
    EXPECT_EQ(m_io->ReadAioFaxRecords(m_data, h, TRUE, ADR_ID_LOWEST_FREE), ADRIO_NO_FREE_ID);
    EXPECT_EQ(m_data.m_mapAioFax.size(), 99u);
    EXPECT_EQ(m_data.m_mapAioFax.Lookup(98)->GetName(), "a");
    EXPECT_EQ(m_data.m_mapAioFax.Lookup(99)->GetName(), "b");

    // Above the top: held 1 and 50 give 51 and 52, whatever is free below.
    CAdrData sparse;
    CAdrMemberAioEmail one = MakeEmail(1), fifteen = MakeEmail(15);
    sparse.SetAioEmailMember(&one);
    sparse.SetAioEmailMember(&fifteen);
    m_fake.Container(1)->email = {EmailRecord(3, u"x"), EmailRecord(3, u"y")};
    // With 1 and 15 held, "x" and "y" take 16 and 17; the free ids 2 to 14 and the records' id 3
    // go unused.
    EXPECT_EQ(m_io->ReadAioEmailRecords(sparse, h, TRUE, ADR_ID_ABOVE_TOP), ADRIO_OK);
    EXPECT_EQ(sparse.m_mapAioEmail.Lookup(16)->GetName(), "x");
    EXPECT_EQ(sparse.m_mapAioEmail.Lookup(17)->GetName(), "y");
    EXPECT_EQ(sparse.m_mapAioEmail.Lookup(3), nullptr);
    Free(h);
}
