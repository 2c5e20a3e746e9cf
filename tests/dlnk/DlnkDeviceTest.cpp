// The simulated device through the C interface: status, read, update with
// its difference, password, states and the store it lives in.
#include "DlnkTestUtil.h"

#include <functional>
#include <sys/stat.h>

using namespace dlnktest;

namespace
{
// The empty identifier is the one the simulated device answers to. Another identifier such as
// "USB1" finds no device.
const DLNKWCHAR kNoDevice[] = u"";

// Each call passes the fixture's m_password buffer, so a password set by a prompt carries over
// into later reads and updates.
class DlnkDevice : public DeviceTest
{
protected:
    DLNKRESULT Read(HDLNKDATA h) { return DlnkDevice_ReadData(kNoDevice, h, 8, m_password); }

    // last is the container read before, next is the wanted book, and result receives the book the
    // device holds afterwards.
    DLNKRESULT Update(HDLNKDATA last, HDLNKDATA next, HDLNKDATA result)
    {
        return DlnkDevice_UpdateData(kNoDevice, last, next, result, 40, m_password);
    }

    // A new container holding the readable kinds of h, changed by edit.
    template <class F> Data Edited(HDLNKDATA h, F&& edit)
    {
        std::vector<DLNK_FAX> fax = FaxOf(h);
        std::vector<DLNK_EMAIL> email = EmailOf(h);
        std::vector<DLNK_FAXGROUP> groups = FaxGroupsOf(h);
        std::vector<DLNK_SERVERADDRESS> servers = ServersOf(h);
        edit(fax, email, groups, servers);
        Data n = NewData();
        // Empty lists go in with a count of 0 and a possibly null data(), which the container
        // accepts.
        EXPECT_EQ(DLNK_OK, DLNKData_Add_Fax(n.get(), int(fax.size()), fax.data()));
        EXPECT_EQ(DLNK_OK, DLNKData_Add_EMail(n.get(), int(email.size()), email.data()));
        EXPECT_EQ(DLNK_OK, DLNKData_Add_FaxGroup(n.get(), int(groups.size()), groups.data()));
        EXPECT_EQ(DLNK_OK,
                  DLNKData_Add_ServerAddress(n.get(), int(servers.size()), servers.data()));
        return n;
    }

    void SetPassword(std::u16string_view password)
    {
        // The ASSERT sits in a lambda, so a failure ends only the lambda; SetPassword itself goes
        // on.
        ChangeDevice([&](dlnk::DeviceStore& s)
                     { ASSERT_TRUE(dlnk::SetDevicePassword(s.state, password)); });
    }

    void SetFlags(uint32_t flags)
    {
        ChangeDevice([&](dlnk::DeviceStore& s) { s.state.dwFlags = flags; });
    }
};

using FaxList = std::vector<DLNK_FAX>;
using EmailList = std::vector<DLNK_EMAIL>;
using GroupList = std::vector<DLNK_FAXGROUP>;
using ServerList = std::vector<DLNK_SERVERADDRESS>;

// Returns the first record with the id, or nullptr. Callers dereference the result directly, so
// the id must be present.
template <class R> R* ById(std::vector<R>& v, uint16_t id)
{
    for (R& r : v)
        if (r.wId == id)
            return &r;
    return nullptr;
}

std::vector<uint16_t> Members(const DLNK_FAXGROUP& g)
{
    uint16_t ids[DLNK_FAXGROUP_MEMBERS];
    // The ids are copied into a local array first, so they are read without relying on where
    // awMembers falls inside the record. Only the first wMemberCount are kept.
    std::memcpy(ids, g.awMembers, sizeof ids);
    return std::vector<uint16_t>(ids, ids + g.wMemberCount);
}
} // namespace

TEST_F(DlnkDevice, ReadsTheBookTheDeviceHandsOut)
{
    CreateDevice();
    uint32_t status = DlnkDevice_GetStatus(kNoDevice, 0);
    // The ready state is checked through DLNK_STATUS_CODE, while error states are compared as the
    // whole status value in EachStateAnswersStatusReadAndUpdate.
    EXPECT_EQ(DLNK_STATUS_READY, DLNK_STATUS_CODE(status));

    Data h = NewData();
    ASSERT_EQ(DLNK_OK, Read(h.get()));
    // These names, counts, members, port and share name are the book a default CreateDevice() puts
    // in the store.
    EXPECT_EQ((std::vector<std::string>{"1:Head Office", "2:Sales", "3:Support", "5:Warehouse",
                                        "12:Accounts", "40:Legal Counsel"}),
              FaxNames(h.get()));
    EXPECT_EQ(4, DLNKData_GetCount_EMail(h.get()));
    GroupList groups = FaxGroupsOf(h.get());
    ASSERT_EQ(2u, groups.size());
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 3, 5}), Members(groups[0]));
    ServerList servers = ServersOf(h.get());
    ASSERT_EQ(2u, servers.size());
    EXPECT_EQ(445, int(servers[0].wPort));
    EXPECT_EQ(u"scans", TEXT_OF(servers[0].szShareName));
}

TEST_F(DlnkDevice, NoDeviceWithoutAStoreOrForAnotherIdentifier)
{
    Data h = NewData();
    // No CreateDevice has run yet, so there is no store and neither status nor read finds a
    // device.
    EXPECT_EQ(DLNK_E_NO_DEVICE, DlnkDevice_GetStatus(kNoDevice, 0));
    EXPECT_EQ(DLNK_E_NO_DEVICE, Read(h.get()));

    CreateDevice();
    const DLNKWCHAR other[] = u"USB1";
    EXPECT_NE(DLNK_STATUS_READY, DLNK_STATUS_CODE(DlnkDevice_GetStatus(other, 0)));
    EXPECT_EQ(DLNK_E_NO_DEVICE, DlnkDevice_ReadData(other, h.get(), 8, m_password));
}

TEST_F(DlnkDevice, PasswordIsAskedUntilTheDeviceAcceptsIt)
{
    CreateDevice();
    SetPassword(u"s3cret");
    Data h = NewData();

    // Without the password the read is refused and the container stays empty.
    EXPECT_EQ(DLNK_E_PASSWORD, Read(h.get()));
    EXPECT_EQ(0, DLNKData_GetCount_Fax(h.get()));

    // The prompt hook gives its answers in order: first "wrong", then "s3cret".
    m_prompts.answers = {{true, u"wrong"}, {true, u"s3cret"}};
    ASSERT_EQ(DLNK_OK, DlnkDevice_CertificationPassword(kNoDevice, 31, m_password));
    // The answer is written into the buffer even though it is wrong. Only the next read shows that
    // the device refuses it.
    EXPECT_EQ(u"wrong", TEXT_OF(m_password));
    EXPECT_EQ(DLNK_E_PASSWORD, Read(h.get()));
    ASSERT_EQ(DLNK_OK, DlnkDevice_CertificationPassword(kNoDevice, 31, m_password));
    ASSERT_EQ(DLNK_OK, Read(h.get()));
    EXPECT_EQ(6, DLNKData_GetCount_Fax(h.get()));
    EXPECT_EQ((std::vector<int>{DLNK_PROMPT_PASSWORD, DLNK_PROMPT_PASSWORD}), m_prompts.asked);
    // Asking for 31 characters gives the prompt a capacity of 32, which is 31 plus the NUL.
    EXPECT_EQ((std::vector<size_t>{32, 32}), m_prompts.capacities);

    // The accepted password serves the update too; a wrong one changes nothing.
    Data n = Edited(h.get(), [](FaxList& f, EmailList&, GroupList&, ServerList&)
                    { f.push_back(Fax(7, u"New", u"7")); });
    Data result = NewData();
    PUT_TEXT(m_password, u"wrong");
    EXPECT_EQ(DLNK_E_PASSWORD, Update(h.get(), n.get(), result.get()));
    // The refused update leaves the stored book at its 6 fax entries.
    EXPECT_EQ(6u, LoadDevice().book.fax.size());
    PUT_TEXT(m_password, u"s3cret");
    EXPECT_EQ(DLNK_OK, Update(h.get(), n.get(), result.get()));
    EXPECT_EQ(7, DLNKData_GetCount_Fax(result.get()));
}

TEST_F(DlnkDevice, CancelledPasswordRequestKeepsTheBuffer)
{
    PUT_TEXT(m_password, u"last");
    // A false first member is a cancelled prompt; the buffer must keep "last".
    m_prompts.answers = {{false, {}}};
    EXPECT_EQ(DLNK_E_CANCEL, DlnkDevice_CertificationPassword(kNoDevice, 31, m_password));
    EXPECT_EQ(u"last", TEXT_OF(m_password));

    // The answer is cut to the length asked for.
    m_prompts.answers = {{true, u"0123456789"}};
    // With a length of 4, only "0123" of the ten characters typed is kept.
    ASSERT_EQ(DLNK_OK, DlnkDevice_CertificationPassword(kNoDevice, 4, m_password));
    EXPECT_EQ(u"0123", TEXT_OF(m_password));
}

TEST_F(DlnkDevice, EachStateAnswersStatusReadAndUpdate)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        // For status 0 the test compares only the status code against ready; any other value is
        // compared as the whole status.
        uint32_t status; // 0: ready
        DLNKRESULT read, update;
        // These are the counts a read hands back even when it fails. A missing section still lets
        // the other section through, as with 0 fax and 4 e-mail.
        int faxRead, emailRead;
    };
    using namespace dlnk;
    const Case cases[] = {
        {"ready", 0, 0, DLNK_OK, DLNK_OK, 6, 4},
        {"not ready", DEVICE_NOT_READY, DLNK_E_NOT_READY, DLNK_E_NOT_READY, DLNK_E_NOT_READY, 0, 0},
        {"scanner busy", DEVICE_SCANNER_BUSY, DLNK_E_SCANNER_BUSY, DLNK_E_SCANNER_BUSY,
         DLNK_E_SCANNER_BUSY, 0, 0},
        {"machine busy", DEVICE_MACHINE_BUSY, DLNK_E_MACHINE_BUSY, DLNK_E_MACHINE_BUSY,
         DLNK_E_MACHINE_BUSY, 0, 0},
        {"bad data", DEVICE_BAD_DATA, 0, DLNK_E_BAD_DATA, DLNK_E_BAD_DATA, 0, 0},
        // The update brings entries for the missing section: refused whole.
        {"no fax section", DEVICE_NO_FAX_SECTION, 0, DLNK_E_NO_FAX_SECTION, DLNK_E_NO_FAX_SECTION,
         0, 4},
        {"no e-mail section", DEVICE_NO_EMAIL_SECTION, 0, DLNK_E_NO_EMAIL_SECTION,
         DLNK_E_NO_EMAIL_SECTION, 6, 0},
        {"no sections", DEVICE_NO_FAX_SECTION | DEVICE_NO_EMAIL_SECTION, 0, DLNK_E_NO_SECTIONS,
         DLNK_E_NO_SECTIONS, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The store is made again for each case, so flags and edits from one case do not reach the
        // next.
        CreateDevice();
        Data last = NewData();
        // The read comes before SetFlags, so last holds both sections and next renames an entry in
        // each. The update therefore brings entries for any section the flags then hide.
        ASSERT_EQ(DLNK_OK, Read(last.get()));
        SetFlags(c.flags);

        uint32_t status = DlnkDevice_GetStatus(kNoDevice, 0);
        if (c.status == 0)
            EXPECT_EQ(DLNK_STATUS_READY, DLNK_STATUS_CODE(status));
        else
            EXPECT_EQ(c.status, status);

        Data h = NewData();
        EXPECT_EQ(c.read, Read(h.get()));
        EXPECT_EQ(c.faxRead, DLNKData_GetCount_Fax(h.get()));
        EXPECT_EQ(c.emailRead, DLNKData_GetCount_EMail(h.get()));

        // Rename fax 1 and e-mail 1; only a section the device has takes it.
        Data next = Edited(last.get(),
                           [](FaxList& f, EmailList& e, GroupList&, ServerList&)
                           {
                               PUT_TEXT(f[0].szName, u"Renamed");
                               PUT_TEXT(e[0].szName, u"Renamed");
                           });
        Data result = NewData();
        EXPECT_EQ(c.update, Update(last.get(), next.get(), result.get()));
        dlnk::DeviceStore after = LoadDevice();
        // A section takes the rename only when the whole update succeeds and the device has that
        // section. In this table only "ready" succeeds.
        bool faxTaken = c.update == DLNK_OK && !(c.flags & DEVICE_NO_FAX_SECTION);
        bool emailTaken = c.update == DLNK_OK && !(c.flags & DEVICE_NO_EMAIL_SECTION);
        // "Head Office" and "Anna Berg" are the first fax and e-mail names of the default book.
        EXPECT_EQ(faxTaken ? u"Renamed" : u"Head Office", TEXT_OF(after.book.fax.at(0).szName));
        EXPECT_EQ(emailTaken ? u"Renamed" : u"Anna Berg", TEXT_OF(after.book.email.at(0).szName));
        if (c.update == DLNK_OK)
        {
            EXPECT_EQ(c.faxRead, DLNKData_GetCount_Fax(result.get()));
            EXPECT_EQ(c.emailRead, DLNKData_GetCount_EMail(result.get()));
        }
    }
}

// A book read without a section brings nothing for it: the update goes on
// for the rest and says which section is missing, as the read does. Held fax
// entries are reported before a missing e-mail section.
TEST_F(DlnkDevice, AnUpdateWithNothingForAMissingSectionGoesOnWithoutIt)
{
    using namespace dlnk;
    CreateDevice();
    SetFlags(DEVICE_NO_FAX_SECTION);
    Data last = NewData();
    // The read lacks the fax section, so last, and next built from it, hold no fax entries. The
    // update has nothing to apply there.
    ASSERT_EQ(DLNK_E_NO_FAX_SECTION, Read(last.get()));
    Data next = Edited(last.get(), [](FaxList&, EmailList& e, GroupList&, ServerList&)
                       { PUT_TEXT(e[0].szName, u"Renamed"); });
    Data result = NewData();
    EXPECT_EQ(DLNK_E_NO_FAX_SECTION, Update(last.get(), next.get(), result.get()));
    DeviceStore after = LoadDevice();
    EXPECT_EQ(u"Renamed", TEXT_OF(after.book.email.at(0).szName));
    // The hidden fax section keeps its 6 entries on the device; the update did not delete them.
    EXPECT_EQ(6u, after.book.fax.size());
    EXPECT_EQ(0, DLNKData_GetCount_Fax(result.get()));
    // The result, like the read, carries no fax entries but all 4 e-mail entries.
    EXPECT_EQ(4, DLNKData_GetCount_EMail(result.get()));

    ChangeDevice(
        [](DeviceStore& s)
        {
            s.state.dwFlags = DEVICE_NO_EMAIL_SECTION;
            // Fax 1 is held, and the e-mail section now reads as missing.
            s.state.heldFax = {1};
        });
    ASSERT_EQ(DLNK_E_NO_EMAIL_SECTION, Read(last.get()));
    next = Edited(last.get(),
                  [](FaxList& f, EmailList&, GroupList&, ServerList&)
                  {
                      PUT_TEXT(ById(f, 1)->szName, u"Renamed");
                      PUT_TEXT(ById(f, 2)->szName, u"Renamed");
                  });
    // Renaming the held fax 1 makes the update report DLNK_E_DELAYED_START rather than the missing
    // e-mail section. Fax 1 keeps its name while fax 2 takes the rename.
    EXPECT_EQ(DLNK_E_DELAYED_START, Update(last.get(), next.get(), result.get()));
    after = LoadDevice();
    EXPECT_EQ(u"Head Office", TEXT_OF(after.book.fax.at(0).szName));
    EXPECT_EQ(u"Renamed", TEXT_OF(after.book.fax.at(1).szName));
}

// A book read while the device had the section, with every entry of it
// deleted: the update would have to delete them in the section the device
// now lacks, so it is refused whole, as one that brings entries there.
TEST_F(DlnkDevice, AnUpdateThatDeletesEntriesOfAMissingSectionIsRefusedWhole)
{
    using namespace dlnk;
    struct Case
    {
        const char* name;
        uint32_t flag;
        DLNKRESULT expected;
    };
    for (const Case& c : {Case{"fax", DEVICE_NO_FAX_SECTION, DLNK_E_NO_FAX_SECTION},
                          Case{"e-mail", DEVICE_NO_EMAIL_SECTION, DLNK_E_NO_EMAIL_SECTION}})
    {
        SCOPED_TRACE(c.name);
        CreateDevice();
        Data last = NewData();
        ASSERT_EQ(DLNK_OK, Read(last.get()));
        const bool fax = c.flag == DEVICE_NO_FAX_SECTION;
        // For the fax case both the fax entries and the fax groups are emptied; for the e-mail
        // case, the e-mail entries and the servers. The other section gets a rename, so the update
        // would change something.
        Data next = Edited(last.get(),
                           [fax](FaxList& f, EmailList& e, GroupList& g, ServerList& s)
                           {
                               if (fax)
                               {
                                   f.clear();
                                   g.clear();
                                   PUT_TEXT(e[0].szName, u"Renamed");
                               }
                               else
                               {
                                   e.clear();
                                   s.clear();
                                   PUT_TEXT(f[0].szName, u"Renamed");
                               }
                           });
        // The flag is set only after last was read with both sections, so next deletes entries in
        // a section the device now lacks.
        SetFlags(c.flag);
        // The snapshot is taken after SetFlags, so any difference would come from the update
        // alone.
        const DeviceStore before = LoadDevice();
        Data result = NewData();
        EXPECT_EQ(c.expected, Update(last.get(), next.get(), result.get()));
        const DeviceStore after = LoadDevice();
        EXPECT_EQ(before.book.fax.size(), after.book.fax.size());
        EXPECT_EQ(before.book.faxGroups.size(), after.book.faxGroups.size());
        EXPECT_EQ(before.book.email.size(), after.book.email.size());
        EXPECT_EQ(before.book.servers.size(), after.book.servers.size());
        EXPECT_EQ(u"Head Office", TEXT_OF(after.book.fax.at(0).szName));
        EXPECT_EQ(u"Anna Berg", TEXT_OF(after.book.email.at(0).szName));
        // A refused update leaves the result container without fax or e-mail entries.
        EXPECT_EQ(0, DLNKData_GetCount_Fax(result.get()) + DLNKData_GetCount_EMail(result.get()));
    }
}

TEST_F(DlnkDevice, UpdateAppliesOnlyTheDifferenceOverChangesMadeInBetween)
{
    CreateDevice();
    Data mine = NewData();
    ASSERT_EQ(DLNK_OK, Read(mine.get()));

    // Another PC renames fax 2, adds fax 50 and deletes e-mail 7 meanwhile.
    Data theirs = NewData();
    // A second reader gets the same book, standing for another PC.
    ASSERT_EQ(DLNK_OK, Read(theirs.get()));
    Data theirsNext = Edited(theirs.get(),
                             [](FaxList& f, EmailList& e, GroupList&, ServerList&)
                             {
                                 PUT_TEXT(ById(f, 2)->szName, u"Sales East");
                                 f.push_back(Fax(50, u"Branch", u"50"));
                                 e.pop_back();
                             });
    Data ignored = NewData();
    ASSERT_EQ(DLNK_OK, Update(theirs.get(), theirsNext.get(), ignored.get()));

    // This PC renames fax 1, deletes fax 3 (a member of group 1), adds 60.
    Data next = Edited(mine.get(),
                       [](FaxList& f, EmailList&, GroupList&, ServerList&)
                       {
                           PUT_TEXT(ById(f, 1)->szName, u"HQ");
                           // Read order is 1, 2, 3, 5, 12, 40, so index 2 is fax 3.
                           f.erase(f.begin() + 2);
                           f.push_back(Fax(60, u"Depot", u"60"));
                       });
    Data result = NewData();
    ASSERT_EQ(DLNK_OK, Update(mine.get(), next.get(), result.get()));

    // Both edits are merged. Fax 1 takes this PC's name, fax 2 keeps the other PC's rename, fax 3
    // is gone, and both 50 and 60 are added.
    EXPECT_EQ((std::vector<std::string>{"1:HQ", "2:Sales East", "5:Warehouse", "12:Accounts",
                                        "40:Legal Counsel", "50:Branch", "60:Depot"}),
              FaxNames(result.get()));
    // The e-mail entry the other PC deleted stays deleted, leaving 3 of the 4.
    EXPECT_EQ(3, DLNKData_GetCount_EMail(result.get()));
    // Deleting fax 3 also removes it from group 1, which goes from 1, 2, 3, 5 to 1, 2, 5.
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 5}), Members(FaxGroupsOf(result.get()).at(0)));

    // The answer is what the device now hands out.
    Data again = NewData();
    ASSERT_EQ(DLNK_OK, Read(again.get()));
    // The result matches a fresh read, so it reflects the stored state and not only this PC's
    // edit.
    EXPECT_EQ(FaxNames(result.get()), FaxNames(again.get()));
}

TEST_F(DlnkDevice, UpdateStoresWhatIsNeverHandedBack)
{
    CreateDevice({});
    Data last = NewData();
    ASSERT_EQ(DLNK_OK, Read(last.get()));

    Data next = NewData();
    DLNK_EMAILGROUP group = {};
    group.wId = 4;
    group.wMemberCount = 1;
    PUT_TEXT(group.szName, u"Ops");
    DLNK_EMAIL email = Email(2, u"Op", u"op@example.com");
    uint16_t member = 2;
    // memcpy writes member id 2, which is the e-mail added below, without relying on how awMembers
    // is aligned.
    std::memcpy(group.awMembers, &member, 2);
    // The body stays all zeros, yet the device records it as present with empty text: presence is
    // tracked apart from content.
    DLNKWCHAR subject[DLNK_SUBJECT_LEN] = {}, body[DLNK_BODY_LEN] = {};
    PUT_TEXT(subject, u"Hello");
    ASSERT_EQ(DLNK_OK, DLNKData_Add_EMail(next.get(), 1, &email));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_EMailGroup(next.get(), 1, &group));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_EMailSubject(next.get(), 1, subject));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_EMailBody(next.get(), 1, body));
    Data result = NewData();
    ASSERT_EQ(DLNK_OK, Update(last.get(), next.get(), result.get()));

    // These kinds never come back from a read, so the store is loaded directly to check them.
    dlnk::DeviceStore device = LoadDevice();
    ASSERT_EQ(1u, device.book.emailGroups.size());
    EXPECT_EQ(u"Ops", TEXT_OF(device.book.emailGroups[0].szName));
    EXPECT_EQ(1, device.book.emailGroups[0].wMemberCount);
    EXPECT_TRUE(device.book.hasSubject);
    EXPECT_EQ(u"Hello", TEXT_OF(device.book.subject));
    EXPECT_TRUE(device.book.hasBody);
    EXPECT_EQ(u"", TEXT_OF(device.book.body));
}

TEST_F(DlnkDevice, DelayedStartKeepsTheHeldFaxEntries)
{
    CreateDevice();
    ChangeDevice(
        [](dlnk::DeviceStore& s)
        {
            s.state.heldFax = {1};
            // Fax 1 and fax group 1 are held.
            s.state.heldFaxGroups = {1};
        });
    Data last = NewData();
    ASSERT_EQ(DLNK_OK, Read(last.get()));

    // A change that leaves the held entries alone is a plain success.
    Data quiet = Edited(last.get(), [](FaxList& f, EmailList&, GroupList&, ServerList&)
                        { PUT_TEXT(ById(f, 5)->szName, u"Store"); });
    Data result = NewData();
    // Fax 5 is not held, so this update succeeds with DLNK_OK.
    ASSERT_EQ(DLNK_OK, Update(last.get(), quiet.get(), result.get()));

    // next is built from result, the device's state after the first update, so the comparison base
    // matches the store.
    Data next = Edited(result.get(),
                       [](FaxList& f, EmailList&, GroupList& g, ServerList&)
                       {
                           PUT_TEXT(ById(f, 1)->szFaxNumber, u"999");
                           PUT_TEXT(ById(f, 2)->szFaxNumber, u"222");
                           PUT_TEXT(ById(g, 1)->szName, u"Everyone");
                       });
    Data answer = NewData();
    // Even when DLNK_E_DELAYED_START comes back, answer is filled. The held fax 1 and group 1 keep
    // their stored values, and fax 2 and fax 5 show the applied changes.
    EXPECT_EQ(DLNK_E_DELAYED_START, Update(result.get(), next.get(), answer.get()));
    FaxList fax = FaxOf(answer.get());
    GroupList groups = FaxGroupsOf(answer.get());
    EXPECT_EQ(u"0312-555-0101", TEXT_OF(ById(fax, 1)->szFaxNumber));
    EXPECT_EQ(u"222", TEXT_OF(ById(fax, 2)->szFaxNumber));
    EXPECT_EQ(u"Store", TEXT_OF(ById(fax, 5)->szName));
    EXPECT_EQ(u"All Offices", TEXT_OF(ById(groups, 1)->szName));
}

TEST_F(DlnkDevice, InvalidRecordsAreRefusedWithoutChangingTheDevice)
{
    CreateDevice();
    Data last = NewData();
    ASSERT_EQ(DLNK_OK, Read(last.get()));
    // Each edit breaks the book in one way: a new fax with id 100, a second fax with the existing
    // id 2, a group member count of 100, or a server type of 7.
    const std::vector<std::function<void(FaxList&, GroupList&, ServerList&)>> edits = {
        [](FaxList& f, GroupList&, ServerList&) { f.push_back(Fax(100, u"x", u"1")); },
        [](FaxList& f, GroupList&, ServerList&) { f.push_back(Fax(2, u"twice", u"1")); },
        [](FaxList&, GroupList& g, ServerList&) { g[0].wMemberCount = 100; },
        [](FaxList&, GroupList&, ServerList& s) { s[0].byType = 7; },
    };
    // The raw store bytes are kept, so each refusal can be shown to happen before anything is
    // written.
    std::string before = ReadFile(m_store);
    for (std::size_t i = 0; i < edits.size(); ++i)
    {
        SCOPED_TRACE(i);
        Data next = Edited(last.get(), [&](FaxList& f, EmailList&, GroupList& g, ServerList& s)
                           { edits[i](f, g, s); });
        Data result = NewData();
        EXPECT_EQ(DLNK_E_BAD_DATA, Update(last.get(), next.get(), result.get()));
        EXPECT_EQ(0, DLNKData_GetCount_Fax(result.get()));
        EXPECT_EQ(before, ReadFile(m_store));
    }
}

TEST_F(DlnkDevice, StoreIsOwnerOnlyAndADamagedOneIsBadData)
{
    CreateDevice();
    Data last = NewData(), result = NewData();
    ASSERT_EQ(DLNK_OK, Read(last.get()));
    // Passing last as both last and next asks for an update with no changes.
    ASSERT_EQ(DLNK_OK, Update(last.get(), last.get(), result.get()));
    struct stat st;
    ASSERT_EQ(0, stat(m_store.c_str(), &st));
    // Masking with 0777 drops the file-type bits, leaving only the permission bits to compare.
    EXPECT_EQ(0600u, st.st_mode & 0777);
    ASSERT_EQ(0, stat(m_store.parent_path().c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    // No temporary file is left beside it (its lock file aside).
    for (const auto& entry : std::filesystem::directory_iterator(m_store.parent_path()))
        EXPECT_TRUE(entry.path() == m_store || entry.path().extension() == ".lock") << entry.path();

    std::string bytes = ReadFile(m_store);
    // The store is damaged three ways: cut in half, replaced with junk, or with the byte at offset
    // 100 overwritten. The last one assumes a store longer than 100 bytes.
    for (std::string damaged : {bytes.substr(0, bytes.size() / 2), std::string("junk"),
                                bytes.substr(0, 100) + 'x' + bytes.substr(101)})
    {
        WriteFile(m_store, damaged);
        // A damaged store gives DLNK_E_BAD_DATA from status, read and update alike.
        EXPECT_EQ(DLNK_E_BAD_DATA, DlnkDevice_GetStatus(kNoDevice, 0));
        Data h = NewData();
        EXPECT_EQ(DLNK_E_BAD_DATA, Read(h.get()));
        EXPECT_EQ(DLNK_E_BAD_DATA, Update(last.get(), last.get(), h.get()));
    }
}

// Root with another user's environment reads that user's device but makes
// nothing in their folders: no lock file, no new store, no folder.
TEST_F(DlnkDevice, NothingIsMadeInAnotherUsersFolder)
{
    // Only root can chown the folder to another user.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder away";
    // Any uid other than root's will do.
    constexpr uid_t kOther = 4242;
    CreateDevice();
    ASSERT_EQ(0, chown(m_store.parent_path().c_str(), kOther, kOther));
    ASSERT_EQ(0, chown(m_store.c_str(), kOther, kOther));
    const std::string bytes = ReadFile(m_store);

    Data last = NewData(), result = NewData();
    ASSERT_EQ(DLNK_OK, Read(last.get()));
    // The update is refused, the store bytes stay the same and the folder still holds one entry.
    // So no lock file, temporary file or new store was made.
    EXPECT_NE(DLNK_OK, Update(last.get(), last.get(), result.get()));
    EXPECT_EQ(ReadFile(m_store), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_store.parent_path()), {}), 1);

    // A device not made yet, in a folder of theirs that has no store folder.
    const std::filesystem::path elsewhere = m_store.parent_path() / "velloran" / "device.store";
    // SaveStore reports failure for a path whose folder is missing under the other user's folder,
    // and creates no folder there.
    EXPECT_FALSE(dlnk::SaveStore(elsewhere.string(), dlnk::DeviceStore()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_store.parent_path()), {}), 1);
}
