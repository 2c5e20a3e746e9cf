// Reading and writing the device's book against the recording fake.
#include "AdrIoFixture.h"

namespace
{
using Calls = std::vector<std::string>;

// Builds the device's book that the fake hands out on a read: fax entries 1 and 5, fax group 1
// holding both, e-mail 3 and server 2. FillBook uses fax 2 instead, so FaxIds shows whether a read
// or an answer replaced the book's device kinds: {1, 5} means replaced, {2} means untouched.
FakeBook DeviceBook()
{
    FakeBook b;
    b.fax = {FaxRecord(1, u"one"), FaxRecord(5, u"five")};
    b.faxGroups = {FaxGroupRecord(1, u"group", {1, 5})};
    b.email = {EmailRecord(3, u"three")};
    b.servers = {ServerRecord(2, u"srv")};
    return b;
}
} // namespace

// MapDlnkResult takes a fallback status and a library result. Each listed result gets its own
// status. Success, DLNK_E_FAILED, DLNK_E_NOT_READY and an unlisted code all give back the fallback
// passed in, here ADRIO_WRITE_FAILED.
TEST(AdrInputOutputStatic, LibraryResultsMapToStatuses)
{
    struct Case
    {
        DLNKRESULT result;
        AdrIoResult expected;
    };
    const Case cases[] = {
        {DLNK_E_PASSWORD, ADRIO_PASSWORD_FAILED},
        {DLNK_E_CANCEL, ADRIO_CANCELLED},
        {DLNK_E_SCANNER_BUSY, ADRIO_SCANNER_BUSY},
        {DLNK_E_MACHINE_BUSY, ADRIO_MACHINE_BUSY},
        {DLNK_E_BAD_DATA, ADRIO_BAD_DATA},
        {DLNK_E_DELAYED_START, ADRIO_DELAYED_START},
        {DLNK_E_NO_SECTIONS, ADRIO_NO_SECTIONS},
        {DLNK_E_NO_FAX_SECTION, ADRIO_NO_FAX_SECTION},
        {DLNK_E_NO_EMAIL_SECTION, ADRIO_NO_EMAIL_SECTION},
        {DLNK_OK, ADRIO_WRITE_FAILED}, // no status of its own: the default
        {DLNK_E_FAILED, ADRIO_WRITE_FAILED},
        {DLNK_E_NOT_READY, ADRIO_WRITE_FAILED},
        {0x20000013u, ADRIO_WRITE_FAILED},
    };
    // Streaming the result in hex names the failing code in the test log.
    for (const Case& c : cases)
        EXPECT_EQ(CAdrInputOutput::MapDlnkResult(ADRIO_WRITE_FAILED, c.result), c.expected)
            << std::hex << c.result;
}

// CheckFaxGroupsHaveMembers returns 1 when every fax group holds at least one id within 1..99.
// Group 1 always holds 3, so each case turns on group 6 alone. For example, {0, 7} passes because
// 7 is in range, and {100, 150} fails because both ids exceed 99. An empty group gives 0, and a
// book with no groups gives 1.
TEST(AdrInputOutputStatic, EveryFaxGroupNeedsAMemberInTheFaxRange)
{
    struct Case
    {
        std::vector<WORD> members;
        int expected;
    };
    const Case cases[] = {{{1}, 1}, {{99}, 1}, {{}, 0}, {{0}, 0}, {{100, 150}, 0}, {{0, 7}, 1}};
    for (const Case& c : cases)
    {
        CAdrData data;
        CAdrGroupAioFax fine = MakeGroup<CAdrGroupAioFax>(1, {3});
        CAdrGroupAioFax tested = MakeGroup<CAdrGroupAioFax>(6, {});
        data.SetAioFaxGroup(&fine);
        data.SetAioFaxGroup(&tested);
        // Ids are inserted into m_mapMembers directly, so ids such as 0 and 150 reach the group
        // without going through AddMember.
        for (WORD id : c.members)
            data.m_mapAioFaxGroup.Lookup(6)->m_mapMembers.insert(id);
        EXPECT_EQ(CAdrInputOutput::CheckFaxGroupsHaveMembers(data), c.expected);
    }
    CAdrData none;
    EXPECT_EQ(CAdrInputOutput::CheckFaxGroupsHaveMembers(none), 1);
}

// Building the object calls Initialize once with the language id it is given. The inner block
// destroys the object before the second check, which shows that destruction adds no call because
// no container was ever created.
TEST_F(AdrIoTest, BuildingInitialisesTheLibraryOnceWithTheLanguage)
{
    CDlnkFake fake;
    {
        CAdrInputOutput io(1041, fake.Api());
        EXPECT_EQ(fake.calls, Calls{"Initialize 1041"});
    }
    EXPECT_EQ(fake.calls, Calls{"Initialize 1041"}); // nothing kept, nothing to delete
}

// A successful read replaces the book's fax, fax-group, e-mail and server entries with the
// device's and empties its share records. It leaves e-mail groups, subject and PC-fax entries as
// the book had them.
TEST_F(AdrIoTest, ReadReplacesTheDeviceKindsAndKeepsTheBooksOwnParts)
{
    m_fake.device = DeviceBook();
    CAdrData data;
    FillBook(data);
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    // Handles are numbered in the order the fake creates containers, so h1 is the first. pw=empty
    // means no password has been supplied yet.
    EXPECT_EQ(MainCalls(), (Calls{"GetStatus 0", "Create h1", "ReadData h1 8 pw=empty"}));
    EXPECT_TRUE(m_io->HasDeviceData());

    EXPECT_EQ(FaxIds(data), (std::vector<int>{1, 5}));
    ASSERT_NE(data.m_mapAioFaxGroup.Lookup(1), nullptr);
    EXPECT_EQ(data.m_mapAioFaxGroup.Lookup(1)->GetMemberCount(), 2);
    EXPECT_EQ(data.m_mapAioEmail.size(), 1u);
    EXPECT_NE(data.m_mapAioEmail.Lookup(3), nullptr);
    EXPECT_EQ(data.m_mapAioServer.size(), 1u);
    EXPECT_NE(data.m_mapAioServer.Lookup(2), nullptr);
    EXPECT_TRUE(data.m_mapShareData.empty()); // the device knows no share records
    // The library hands back no e-mail groups, subject or body: the book keeps its own.
    EXPECT_NE(data.m_mapAioEmailGroup.Lookup(1), nullptr);
    EXPECT_EQ(data.m_subComm.GetSubject(), "subject");
    EXPECT_EQ(data.m_mapPcFax.size(), 1u);

    // A second read keeps the new container and lets the old one go.
    m_fake.calls.clear();
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    // h1 is deleted only after h2 has been read into, so a successful read never passes through a
    // moment without kept device data.
    EXPECT_EQ(MainCalls(),
              (Calls{"GetStatus 0", "Create h2", "ReadData h2 8 pw=empty", "Delete h1"}));
    // Stray counts live containers other than the kept one, so zero means h1 did not leak.
    EXPECT_EQ(Stray(), 0);
}

// Each case gets its own fake and object, so the GetStatus queue starts fresh. A status that is
// not ready ends the read before any container exists and leaves FillBook's fax entry 2 in the
// book.
TEST_F(AdrIoTest, ReadGoesOnOnlyWhenTheDeviceReportsReady)
{
    struct Case
    {
        uint32_t status;
        AdrIoResult expected;
    };
    const Case cases[] = {
        {0x21000000u, ADRIO_OK},
        {0x21ABCDEFu, ADRIO_OK}, // the lower bits do not matter
        {DLNK_E_NOT_READY, ADRIO_NOT_READY},
        {DLNK_E_NO_DEVICE, ADRIO_NOT_READY},
        {0x22000000u, ADRIO_NOT_READY},
        {DLNK_E_SCANNER_BUSY, ADRIO_SCANNER_BUSY}, // a status of the table maps through it
        {DLNK_E_MACHINE_BUSY, ADRIO_MACHINE_BUSY},
    };
    for (const Case& c : cases)
    {
        CDlnkFake fake;
        // results holds a queue of return values per call name; here GetStatus answers with
        // c.status.
        fake.results["GetStatus"] = {c.status};
        {
            CAdrInputOutput io(1033, fake.Api());
            CAdrData data;
            FillBook(data);
            EXPECT_EQ(io.ReadDevice(data), c.expected) << std::hex << c.status;
            if (c.expected != ADRIO_OK)
            {
                EXPECT_EQ(fake.Created(), 0);
                EXPECT_EQ(FaxIds(data), std::vector<int>{2});
            }
        }
        // Live counts containers created and not yet deleted; once the object is gone none may
        // remain, whatever the read returned.
        EXPECT_EQ(fake.Live(), 0);
    }
}

TEST_F(AdrIoTest, ThePasswordIsAskedForUntilTheDeviceTakesItAndThenServesTheWholeRun)
{
    // Two rejected passwords, then an accepted one.
    m_fake.results["ReadData"] = {DLNK_E_PASSWORD, DLNK_E_PASSWORD, DLNK_E_PASSWORD, DLNK_OK};
    m_fake.device = DeviceBook();
    CAdrData data;
    ASSERT_EQ(m_io->ReadDevice(data), ADRIO_OK);
    // Trace: the read without a password is rejected, and each rejection is followed by one
    // Password request and a retry with pw=set. Three rejections give three requests and four
    // reads.
    EXPECT_EQ(m_fake.CallsOf({"ReadData", "Password"}),
              (Calls{"ReadData h1 8 pw=empty", "Password 31", "ReadData h1 8 pw=set", "Password 31",
                     "ReadData h1 8 pw=set", "Password 31", "ReadData h1 8 pw=set"}));
    EXPECT_EQ(FaxIds(data), (std::vector<int>{1, 5}));

    // The write takes the accepted password without asking again, from the
    // same buffer.
    m_fake.calls.clear();
    // The write reuses the password the read had accepted, so there is no Password call and
    // UpdateData already carries pw=set.
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    EXPECT_TRUE(m_fake.CallsOf({"Password"}).empty());
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}), Calls{"UpdateData h1 h2 h3 40 pw=set"});
    // passwordBuffers records the pointer passed on each call. All of them equal to the first
    // shows that one buffer serves the whole run.
    for (const DLNKWCHAR* buffer : m_fake.passwordBuffers)
        EXPECT_EQ(buffer, m_fake.passwordBuffers.front());
}

// A cancelled Password request yields ADRIO_CANCELLED and any other failed request
// ADRIO_PASSWORD_FAILED. Either way the read stops, the book keeps fax 2 and no device data is
// kept.
TEST_F(AdrIoTest, AFailedPasswordRequestEndsTheReadAndTheWrite)
{
    struct Case
    {
        DLNKRESULT request;
        AdrIoResult expected;
    };
    for (const Case& c :
         {Case{DLNK_E_CANCEL, ADRIO_CANCELLED}, Case{DLNK_E_FAILED, ADRIO_PASSWORD_FAILED}})
    {
        // The fixture's fake and object persist across both iterations, so each iteration sets the
        // queues it needs afresh.
        m_fake.results["ReadData"] = {DLNK_E_PASSWORD};
        m_fake.results["Password"] = {c.request};
        CAdrData data;
        FillBook(data);
        EXPECT_EQ(m_io->ReadDevice(data), c.expected);
        EXPECT_EQ(FaxIds(data), std::vector<int>{2});
        EXPECT_FALSE(m_io->HasDeviceData());
        EXPECT_EQ(Stray(), 0);
    }

    // On the write side, the first Password request succeeds and the second is cancelled, so
    // UpdateData runs twice before giving up. The two containers it made, h4 and h5, are deleted,
    // h5 first, and h3 from ReadOnce stays kept.
    ReadOnce();
    m_fake.results["UpdateData"] = {DLNK_E_PASSWORD, DLNK_E_PASSWORD};
    m_fake.results["Password"] = {DLNK_OK, DLNK_E_CANCEL};
    CAdrData data;
    FillBook(data);
    EXPECT_EQ(m_io->WriteDevice(data), ADRIO_CANCELLED);
    EXPECT_EQ(m_fake.CallsOf({"UpdateData", "Password", "Delete"}),
              (Calls{"UpdateData h3 h4 h5 40 pw=empty", "Password 31",
                     "UpdateData h3 h4 h5 40 pw=set", "Password 31", "Delete h5", "Delete h4"}));
    EXPECT_EQ(FaxIds(data), std::vector<int>{2});
}

// After a successful read, each read failure keeps h1 as device data and leaves the book as
// FillBook made it. DLNK_E_FAILED maps to ADRIO_READ_FAILED here rather than to a write status.
TEST_F(AdrIoTest, AFailedReadLeavesTheBookAndTheKeptDeviceData)
{
    ReadOnce(); // h1 kept
    struct Case
    {
        DLNKRESULT result;
        AdrIoResult expected;
    };
    const Case cases[] = {{DLNK_E_BAD_DATA, ADRIO_BAD_DATA},
                          {DLNK_E_FAILED, ADRIO_READ_FAILED},
                          {DLNK_E_NO_SECTIONS, ADRIO_NO_SECTIONS},
                          {DLNK_E_SCANNER_BUSY, ADRIO_SCANNER_BUSY}};
    for (const Case& c : cases)
    {
        m_fake.results["ReadData"] = {c.result};
        CAdrData data;
        FillBook(data);
        EXPECT_EQ(m_io->ReadDevice(data), c.expected);
        EXPECT_EQ(FaxIds(data), std::vector<int>{2});
        EXPECT_TRUE(m_io->HasDeviceData());
        EXPECT_EQ(Stray(), 0);
    }
    // Both sections are still reported available as the first read set them, even though
    // DLNK_E_NO_SECTIONS came back in between.
    EXPECT_TRUE(m_io->IsFaxSectionAvailable());
    EXPECT_TRUE(m_io->IsEmailSectionAvailable());
    // The kept data is still the first read's: a write goes against it.
    CAdrData data;
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    // The first fourteen characters hold the first handle passed to UpdateData; h1 shows the write
    // went against the first read's container.
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}).back().substr(0, 14), "UpdateData h1 ");
}

// A read that reports one section absent still keeps its container and converts the section
// present. It returns the section code rather than ADRIO_OK, marks that section unavailable and
// empties its kinds in the book, although the fake handed records for it out.
TEST_F(AdrIoTest, AMissingSectionIsSkippedByEveryLaterConversion)
{
    struct Case
    {
        DLNKRESULT result;
        AdrIoResult expected;
        bool faxRead;
    };
    for (const Case& c : {Case{DLNK_E_NO_FAX_SECTION, ADRIO_NO_FAX_SECTION, false},
                          Case{DLNK_E_NO_EMAIL_SECTION, ADRIO_NO_EMAIL_SECTION, true}})
    {
        CDlnkFake fake;
        fake.device = DeviceBook(); // handed out whole, to see what is taken
        fake.results["ReadData"] = {c.result};
        {
            CAdrInputOutput io(1033, fake.Api());
            CAdrData data;
            FillBook(data);
            EXPECT_EQ(io.ReadDevice(data), c.expected);
            // faxRead is true in the e-mail case, so every pair of checks flips: the fax side is
            // available and filled while e-mail and servers are empty, and the reverse holds in
            // the fax case.
            EXPECT_EQ(io.IsFaxSectionAvailable(), c.faxRead ? 1 : 0);
            EXPECT_EQ(io.IsEmailSectionAvailable(), c.faxRead ? 0 : 1);
            EXPECT_EQ(data.m_mapAioFax.empty(), !c.faxRead);
            EXPECT_EQ(data.m_mapAioFaxGroup.empty(), !c.faxRead);
            EXPECT_EQ(data.m_mapAioEmail.empty(), c.faxRead);
            EXPECT_EQ(data.m_mapAioServer.empty(), c.faxRead);
            EXPECT_TRUE(io.HasDeviceData());

            // A later read that finds both sections, and a write's answer,
            // still skip the missing one.
            EXPECT_EQ(io.ReadDevice(data), ADRIO_OK);
            EXPECT_EQ(data.m_mapAioFax.empty(), !c.faxRead);
            EXPECT_EQ(data.m_mapAioEmail.empty(), c.faxRead);
            CAdrData edited;
            FillBook(edited);
            fake.answer = DeviceBook();
            EXPECT_EQ(io.WriteDevice(edited), ADRIO_OK);
            EXPECT_EQ(edited.m_mapAioFax.empty(), !c.faxRead);
            EXPECT_EQ(edited.m_mapAioServer.empty(), c.faxRead);
        }
        EXPECT_EQ(fake.Live(), 0);
    }
}

TEST_F(AdrIoTest, AReadWhoseConversionFailsKeepsNoDeviceData)
{
    // A record the library counts but cannot hand out: kept data holding it
    // while the book lacks it would make the next save delete it.
    m_fake.device = DeviceBook();
    // Marks fax record 0 as one the fake counts but refuses to hand out, so conversion fails and
    // neither the book nor kept data takes the read.
    m_fake.unreadable["Fax"] = {0};
    CAdrData data;
    EXPECT_EQ(m_io->ReadDevice(data), ADRIO_CONVERT_FAILED);
    EXPECT_FALSE(m_io->HasDeviceData());
    EXPECT_EQ(m_fake.Live(), 0);

    m_fake.unreadable.clear();
    // The second case instead gives a server record whose third argument the conversion rejects,
    // with the same outcome.
    m_fake.device.servers = {ServerRecord(1, u"bad", 4)};
    EXPECT_EQ(m_io->ReadDevice(data), ADRIO_CONVERT_FAILED);
    EXPECT_FALSE(m_io->HasDeviceData());
}

// A write creates a container and adds every device kind of the book to it. It then creates a
// second container for the answer and calls UpdateData with kept, sent and answer. Afterwards it
// deletes the old kept data and the sent container, so h3 becomes the kept data.
TEST_F(AdrIoTest, WriteSendsTheWholeBookAgainstTheKeptDataAndTakesTheAnswer)
{
    ReadOnce(); // h1
    CAdrData data;
    FillBook(data);
    data.m_mapAioFax.Lookup(2)->m_bChanged = 1;
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    // Share records and PC-fax entries get no Add_ call; the subject and body are sent alongside
    // the entries.
    EXPECT_EQ(MainCalls(), (Calls{"Create h2", "Add_Fax h2 1", "Add_FaxGroup h2 1",
                                  "Add_EMail h2 1", "Add_EMailGroup h2 1", "Add_ServerAddress h2 1",
                                  "Add_EMailSubject h2 1", "Add_EMailBody h2 1", "Create h3",
                                  "UpdateData h1 h2 h3 40 pw=empty", "Delete h1", "Delete h2"}));
    ASSERT_EQ(m_fake.written.size(), 1u);
    EXPECT_EQ(m_fake.written[0].subject, u"subject");
    EXPECT_EQ(m_fake.written[0].emailGroups.size(), 1u);

    // The answer (here: what was sent, as a device hands it back) replaces
    // the device kinds; it carries no e-mail groups and no share records.
    EXPECT_EQ(FaxIds(data), std::vector<int>{2});
    EXPECT_EQ(data.m_mapAioFax.Lookup(2)->m_bChanged, 0);
    EXPECT_TRUE(data.m_mapAioEmailGroup.empty());
    EXPECT_TRUE(data.m_mapShareData.empty());
    EXPECT_EQ(data.m_mapPcFax.size(), 1u);
    EXPECT_EQ(data.m_subComm.GetSubject(), "subject");

    // The answer is the kept data of the next write.
    m_fake.calls.clear();
    // This write goes against h3 and creates h4 and h5, showing that the answer became the kept
    // data.
    ASSERT_EQ(m_io->WriteDevice(data), ADRIO_OK);
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}), Calls{"UpdateData h3 h4 h5 40 pw=empty"});
}

// Both refusals come before any library call. Without kept data the write returns
// ADRIO_WRITE_FAILED. A fax group with no members returns ADRIO_EMPTY_GROUP and leaves both groups
// in the book.
TEST_F(AdrIoTest, WriteRefusesAnEmptyFaxGroupOrAMissingReadBeforeAnythingIsSent)
{
    CAdrData data;
    FillBook(data);
    EXPECT_EQ(m_io->WriteDevice(data), ADRIO_WRITE_FAILED); // nothing read yet
    EXPECT_TRUE(MainCalls().empty());

    ReadOnce();
    CAdrGroupAioFax empty = MakeGroup<CAdrGroupAioFax>(4, {});
    data.SetAioFaxGroup(&empty);
    EXPECT_EQ(m_io->WriteDevice(data), ADRIO_EMPTY_GROUP);
    EXPECT_TRUE(MainCalls().empty());
    EXPECT_EQ(data.m_mapAioFaxGroup.size(), 2u);
}

// Each refused update returns its mapped status, keeps the book's e-mail groups and share records,
// and deletes the containers it made. A section code is returned unchanged because the book holds
// entries for that section.
TEST_F(AdrIoTest, AWriteTheDeviceRefusesLeavesTheBookAndTheKeptData)
{
    ReadOnce();
    struct Case
    {
        DLNKRESULT result;
        AdrIoResult expected;
    };
    const Case cases[] = {{DLNK_E_MACHINE_BUSY, ADRIO_MACHINE_BUSY},
                          {DLNK_E_SCANNER_BUSY, ADRIO_SCANNER_BUSY},
                          {DLNK_E_BAD_DATA, ADRIO_BAD_DATA},
                          {DLNK_E_FAILED, ADRIO_WRITE_FAILED},
                          {DLNK_E_NOT_READY, ADRIO_WRITE_FAILED},
                          // The book holds entries for the section the device lacks.
                          {DLNK_E_NO_FAX_SECTION, ADRIO_NO_FAX_SECTION},
                          {DLNK_E_NO_EMAIL_SECTION, ADRIO_NO_EMAIL_SECTION}};
    for (const Case& c : cases)
    {
        m_fake.results["UpdateData"] = {c.result};
        CAdrData data;
        FillBook(data);
        EXPECT_EQ(m_io->WriteDevice(data), c.expected);
        EXPECT_EQ(data.m_mapAioEmailGroup.size(), 1u);
        EXPECT_EQ(data.m_mapShareData.size(), 1u);
        EXPECT_EQ(Stray(), 0);
    }
    // After every refusal the last update still names h1, so no refusal replaced the kept data.
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}).back().substr(0, 14), "UpdateData h1 ");
}

// The book holds nothing for the section the device lacks. That counts as
// done only when the device's book it was sent against held nothing there
// either; otherwise the update had entries to delete in that section, and
// the device did not delete them.
TEST_F(AdrIoTest, AWriteWithNothingForAMissingSectionIsDoneOnlyWhenNothingWasThere)
{
    struct Case
    {
        const char* name;
        DLNKRESULT result;
        // Whether the read that precedes the write found entries in the section the update reports
        // absent.
        bool bReadHadSection;
        AdrIoResult expected;
    };
    const Case cases[] = {
        {"fax deleted", DLNK_E_NO_FAX_SECTION, true, ADRIO_NO_FAX_SECTION},
        {"fax never read", DLNK_E_NO_FAX_SECTION, false, ADRIO_OK},
        {"e-mail deleted", DLNK_E_NO_EMAIL_SECTION, true, ADRIO_NO_EMAIL_SECTION},
        {"e-mail never read", DLNK_E_NO_EMAIL_SECTION, false, ADRIO_OK},
    };
    // A new CAdrInputOutput per case makes availability and kept data come from this case's read
    // alone.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool fax = c.result == DLNK_E_NO_FAX_SECTION;
        m_fake.device = DeviceBook();
        if (!c.bReadHadSection && fax)
        {
            m_fake.device.fax.clear();
            m_fake.device.faxGroups.clear();
        }
        if (!c.bReadHadSection && !fax)
        {
            m_fake.device.email.clear();
            m_fake.device.servers.clear();
        }
        m_io = std::make_unique<CAdrInputOutput>(1033, m_fake.Api());
        ReadOnce();
        CAdrData data;
        FillBook(data);
        // Removes every kind of the section reported absent so nothing is sent for it. Removing
        // servers also empties the share records, as the check on m_mapShareData below shows.
        for (WORD kind : fax ? std::vector<WORD>{ADRK_AIOFAX, ADRK_AIOFAXGROUP}
                             : std::vector<WORD>{ADRK_AIOEMAIL, ADRK_AIOEMAILGROUP, ADRK_AIOSERVER})
            data.RemoveAll(kind);
        m_fake.results["UpdateData"] = {c.result};

        EXPECT_EQ(m_io->WriteDevice(data), c.expected);
        if (c.expected != ADRIO_OK)
        {
            // The book stays as the user left it.
            EXPECT_EQ(data.m_mapAioFax.empty(), fax);
            EXPECT_EQ(data.m_mapAioEmail.empty(), !fax);
            EXPECT_EQ(data.m_mapShareData.empty(), !fax);
        }
        EXPECT_EQ(Stray(), 0);
    }
}

// DLNK_E_DELAYED_START reaches the caller as ADRIO_DELAYED_START, yet the answer is taken as on
// success: the book's fax entries become 1 and 5.
TEST_F(AdrIoTest, ADelayedStartCountsAsDoneAndTheAnswerIsTaken)
{
    ReadOnce();
    m_fake.results["UpdateData"] = {DLNK_E_DELAYED_START};
    m_fake.answer = DeviceBook();
    CAdrData data;
    FillBook(data);
    EXPECT_EQ(m_io->WriteDevice(data), ADRIO_DELAYED_START);
    EXPECT_EQ(FaxIds(data), (std::vector<int>{1, 5}));
    EXPECT_EQ(Stray(), 0);
}

TEST_F(AdrIoTest, AnAnswerThatCannotBeConvertedIsKeptButNeverPassesAsTheSavedBook)
{
    ReadOnce(); // h1
    m_fake.answer = DeviceBook();
    // The extra server record makes the answer fail conversion. The write still keeps h3, as the
    // later UpdateData naming h3 shows.
    m_fake.answer->servers.push_back(ServerRecord(3, u"bad", 9));
    CAdrData data;
    FillBook(data);
    // The device holds the answer, so it is what the next update goes
    // against; but the book is partial, so the write must not count as done:
    // recorded as saved, its next save would delete what it lacks.
    EXPECT_EQ(m_io->WriteDevice(data), ADRIO_CONVERT_FAILED);
    EXPECT_EQ(Stray(), 0);
    // With no answer set, the fake hands back what was sent, so this write converts cleanly.
    m_fake.answer.reset();
    m_fake.calls.clear();
    CAdrData again;
    FillBook(again);
    ASSERT_EQ(m_io->WriteDevice(again), ADRIO_OK);
    EXPECT_EQ(m_fake.CallsOf({"UpdateData"}), Calls{"UpdateData h3 h4 h5 40 pw=empty"});
}
