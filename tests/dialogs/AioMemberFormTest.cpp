// The fax speed-dial and e-mail address rules: the texts shown, the ID box,
// the caption, the groups found at opening, and the chain of checks and
// questions behind OK.
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "dialogs/AioMemberForm.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/DlgIds.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <type_traits>

namespace
{
CAdrMemberAioFax Fax(WORD id, const wxString& name, const wxString& number)
{
    CAdrMemberAioFax fax;
    fax.SetId(id);
    fax.SetName(name);
    fax.m_strFaxNumber = number;
    return fax;
}

CAdrMemberAioEmail Email(WORD id, const wxString& name, const wxString& address)
{
    CAdrMemberAioEmail email;
    email.SetId(id);
    email.SetName(name);
    email.m_strEmailAddress = address;
    return email;
}

// Stores a group of either kind under `id`, named from its ID, with `members` added in the order
// given. For example, id 5 with {1, 7} stores "Group 5" holding 1 and then 7. A member ID need not
// belong to a stored member: ID 1 never does in these books. Any Group type other than
// CAdrGroupAioFax goes to the e-mail setter.
template <class Group> void StoreGroup(CAdrData& book, WORD id, std::initializer_list<WORD> members)
{
    Group group;
    group.SetId(id);
    group.m_strName = wxString::Format("Group %d", id);
    for (WORD member : members)
        group.AddMember(member);
    // The `if constexpr` compiles only the branch for the instantiated type, so each setter only
    // ever sees its own group type.
    if constexpr (std::is_same_v<Group, CAdrGroupAioFax>)
        book.SetAioFaxGroup(&group);
    else
        book.SetAioEmailGroup(&group);
}

// A book with speed dials 3 (Sales, 123) and 7 (Office, 555), fax groups 2
// and 5 holding 7 and group 3 holding 3.
class FaxFormTest : public testing::Test
{
protected:
    // Entry 7 sits in groups 2 and 5 but not in 3, so the same book checks both which groups are
    // found and which are left out. Group 5 also lists ID 1, which has no stored member.
    FaxFormTest()
    {
        CAdrMemberAioFax sales = Fax(3, "Sales", "123");
        CAdrMemberAioFax office = Fax(7, "Office", "555");
        m_book.SetAioFaxMember(&sales);
        m_book.SetAioFaxMember(&office);
        StoreGroup<CAdrGroupAioFax>(m_book, 2, {7});
        StoreGroup<CAdrGroupAioFax>(m_book, 3, {3});
        StoreGroup<CAdrGroupAioFax>(m_book, 5, {1, 7});
    }

    // Wraps GetGroupIds so an expectation can compare the form's group list, in the form's order,
    // in one expression.
    std::vector<WORD> GroupIds(const CAioMemberForm& form)
    {
        std::vector<WORD> ids;
        form.GetGroupIds(ids);
        return ids;
    }

    CAdrData m_book;
    // Read through Shown() and Ids(), fed replies in advance with Answer(), and emptied with
    // Clear() between OnOk calls so each check sees only its own messages.
    MsgRecorder m_msgs;
};
} // namespace

TEST(AioEntryRulesTest, IdValueReadsLeadingDigits)
{
    // Digits are read from the front after an optional space or sign, and reading stops at the
    // first non-digit: "7a" gives 7 and "a7" gives 0. An empty text gives 0, and a value past
    // int's range gives INT_MAX.
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {"007", 7}, {"", 0},    {"7a", 7},
        {"a7", 0},  {" 3", 3},  {"-4", -4}, {"99999999999", INT_MAX},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(EntryIdValue(text), value) << text;
}

TEST(AioEntryRulesTest, RangeRefusesZeroNegativeAndAboveMax)
{
    // Both ends are inclusive: with a maximum of 99, IDs 1 and 99 pass while 0, -1 and 100 fail.
    EXPECT_TRUE(IsEntryIdInRange(1, 99));
    EXPECT_TRUE(IsEntryIdInRange(99, 99));
    EXPECT_FALSE(IsEntryIdInRange(0, 99));
    EXPECT_FALSE(IsEntryIdInRange(100, 99));
    EXPECT_FALSE(IsEntryIdInRange(-1, 99));
}

TEST_F(FaxFormTest, OpensWithEntryTextsAndTheGroupsHoldingIt)
{
    // Name and number both match stored member 7.
    CAdrMemberAioFax entry = Fax(7, "Office", "555");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    // ID 7 shows padded to three digits, and the default text keeps the same value so a cleared
    // box can restore it.
    EXPECT_EQ(form.m_strId, "007");
    EXPECT_EQ(form.m_strDefaultId, "007");
    EXPECT_EQ(form.m_strName, "Office");
    EXPECT_EQ(form.m_strThird, "555");
    // An entry that already has an ID opens with the specify box cleared.
    EXPECT_FALSE(form.m_bSpecifyId);
    EXPECT_EQ(GroupIds(form), (std::vector<WORD>{2, 5}));

    // The groups are handed back as found, whatever the name becomes.
    form.m_strName = "Renamed";
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_EQ(GroupIds(form), (std::vector<WORD>{2, 5}));
}

TEST_F(FaxFormTest, NoGroupsForANewEntryOrOneStoredUnderAnotherName)
{
    CAdrMemberAioFax fresh = Fax(9, "", "");
    CAioMemberForm newForm(&m_book, &fresh);
    newForm.Init();
    EXPECT_TRUE(GroupIds(newForm).empty());

    // ID 7 is stored, but under "Office": the test expects no groups, so an ID whose name differs
    // from the stored one finds nothing.
    CAdrMemberAioFax other = Fax(7, "Not office", "555");
    CAioMemberForm otherForm(&m_book, &other);
    otherForm.Init();
    EXPECT_TRUE(GroupIds(otherForm).empty());
}

TEST_F(FaxFormTest, ClearedBoxPutsTheDefaultIdBack)
{
    CAdrMemberAioFax entry = Fax(9, "", "");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    form.m_bSpecifyId = true;
    form.m_strId = "12";
    // With the box set, the typed "12" is kept. Once the box is cleared, the default made from ID
    // 9 comes back as "009".
    form.ApplySpecifyId();
    EXPECT_EQ(form.m_strId, "12");
    form.m_bSpecifyId = false;
    form.ApplySpecifyId();
    EXPECT_EQ(form.m_strId, "009");

    form.m_strName = "New";
    form.m_strThird = "1";
    ASSERT_TRUE(form.OnOk().bAccepted);
    // Accepting after the box was cleared leaves the entry on its default ID 9.
    EXPECT_EQ(entry.GetId(), 9);
}

TEST_F(FaxFormTest, CaptionFollowsIdAndName)
{
    CAdrMemberAioFax entry = Fax(7, "", "");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    // An empty ID reads as 0 and shows as "000", "12" shows as "012", and an empty name leaves the
    // caption ending after ": ". GetCaption reports success in every case.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"007", "A", "Speed Dial - 007: A"},
        {"007", "AB", "Speed Dial - 007: AB"},
        {"", "AB", "Speed Dial - 000: AB"},
        {"12", "", "Speed Dial - 012: "},
    };
    for (const auto& [id, name, expected] : cases)
    {
        form.m_strId = id;
        form.m_strName = name;
        wxString caption;
        ASSERT_TRUE(form.GetCaption(caption));
        EXPECT_EQ(caption, expected);
    }
}

TEST_F(FaxFormTest, EmptyFieldsGiveOneFillInMessage)
{
    CAdrMemberAioFax entry = Fax(9, "", "");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    // With the ID cleared, the name still empty from Init and a number present, only the first two
    // field titles are listed. They come in field order, each followed by a newline, in a single
    // OK-only box, and nFailCtrl stays 0.
    form.m_strId = "";
    form.m_strThird = "1";
    const CEntryOkResult result = form.OnOk();
    EXPECT_FALSE(result.bAccepted);
    EXPECT_EQ(result.nFailCtrl, 0);
    ASSERT_EQ(m_msgs.Shown().size(), 1u);
    EXPECT_EQ(m_msgs.Shown()[0].stringId, IDS_FILL_IN);
    EXPECT_EQ(m_msgs.Shown()[0].text, "Fill in\n\nSpeed Dial Number\nName\n");
    EXPECT_EQ(m_msgs.Shown()[0].style, wxOK);
}

TEST_F(FaxFormTest, FailedCheckNamesItsMessageAndField)
{
    struct Case
    {
        const char* id;
        wxString name;
        const char* number;
        unsigned msg;
        int ctrl;
    };
    // Each case fails exactly one check. IDs 0 and 100 lie outside 1..99, a name built from UTF-8
    // bytes is refused, and so is a number holding a letter or a space. The ctrl column is the
    // edit the result names.
    const Case cases[] = {
        {"0", "A", "1", IDS_RANGE, IDC_ID_EDIT},
        {"100", "A", "1", IDS_RANGE, IDC_ID_EDIT},
        {"9", wxString::FromUTF8("Caf\xC3\xA9"), "1", IDS_INVALID_CHARS, IDC_NAME_EDIT},
        {"9", "A", "12a", IDS_INVALID_CHARS, IDC_FAX_EDIT},
        {"9", "A", "1 2", IDS_INVALID_CHARS, IDC_FAX_EDIT},
    };
    for (const Case& c : cases)
    {
        CAdrMemberAioFax entry = Fax(9, "", "");
        CAioMemberForm form(&m_book, &entry);
        form.Init();
        // With the box set, the typed ID is checked rather than the default.
        form.m_bSpecifyId = true;
        form.m_strId = c.id;
        form.m_strName = c.name;
        form.m_strThird = c.number;
        // Cleared before each OnOk so Ids() holds only this case's message.
        m_msgs.Clear();
        const CEntryOkResult result = form.OnOk();
        EXPECT_FALSE(result.bAccepted) << c.id << " " << c.number;
        EXPECT_EQ(result.nFailCtrl, c.ctrl) << c.id << " " << c.number;
        EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{c.msg}) << c.id << " " << c.number;
        // The name starts empty, so an empty name afterwards shows that a refused OnOk writes
        // nothing to the entry.
        EXPECT_EQ(entry.GetName(), "") << "nothing written on a failed check";
    }
}

TEST_F(FaxFormTest, RangeMessageNamesOneToNinetyNine)
{
    CAdrMemberAioFax entry = Fax(9, "", "");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    form.m_strId = "100";
    form.m_strName = "A";
    // The test expects exactly one message, so this number's symbols pass the character check and
    // the range message is the only one shown.
    form.m_strThird = "*#:=-0";
    form.OnOk();
    ASSERT_EQ(m_msgs.Shown().size(), 1u);
    EXPECT_NE(m_msgs.Shown()[0].text.Find("from 1 to 99"), wxNOT_FOUND);
}

TEST_F(FaxFormTest, SameNameAndNumberElsewhereAsksFirst)
{
    CAdrMemberAioFax entry = Fax(9, "", "");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    // Name and number both equal stored member 3's.
    form.m_strName = "Sales";
    form.m_strThird = "123";

    // Answering No refuses without naming a field, the question is a yes/no box, and the entry
    // stays unwritten.
    m_msgs.Answer(wxID_NO);
    CEntryOkResult result = form.OnOk();
    EXPECT_FALSE(result.bAccepted);
    EXPECT_EQ(result.nFailCtrl, 0);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_SAME_FAX});
    EXPECT_EQ(m_msgs.Shown()[0].style, wxYES_NO);
    EXPECT_EQ(entry.GetName(), "");

    m_msgs.Clear();
    // Answering Yes to the same question accepts and writes name and number to the entry.
    m_msgs.Answer(wxID_YES);
    result = form.OnOk();
    EXPECT_TRUE(result.bAccepted);
    EXPECT_EQ(entry.GetName(), "Sales");
    EXPECT_EQ(entry.GetFaxNumber(), "123");

    // Letter case counts, and the entry being edited never matches itself.
    m_msgs.Clear();
    // "sales" differs from "Sales" only in letter case, yet no question is asked.
    form.m_strName = "sales";
    EXPECT_TRUE(form.OnOk().bAccepted);
    CAdrMemberAioFax self = Fax(3, "Sales", "123");
    // Entry 3 opened on its own stored values raises no duplicate question.
    CAioMemberForm selfForm(&m_book, &self);
    selfForm.Init();
    EXPECT_TRUE(selfForm.OnOk().bAccepted);
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(FaxFormTest, MovingToATakenIdAsksToOverwrite)
{
    // Entry 7 is moved to ID 3, which stored member Sales holds.
    CAdrMemberAioFax entry = Fax(7, "Office", "555");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    form.m_bSpecifyId = true;
    form.m_strId = "3";

    // Cancel on the OK/Cancel question refuses without naming a field. The following OK accepts
    // and the entry takes ID 3.
    m_msgs.Answer(wxID_CANCEL);
    CEntryOkResult result = form.OnOk();
    EXPECT_FALSE(result.bAccepted);
    EXPECT_EQ(result.nFailCtrl, 0);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_ID_TAKEN});
    EXPECT_EQ(m_msgs.Shown()[0].style, wxOK | wxCANCEL);

    m_msgs.Clear();
    m_msgs.Answer(wxID_OK);
    result = form.OnOk();
    EXPECT_TRUE(result.bAccepted);
    EXPECT_EQ(entry.GetId(), 3);

    // Its own ID and a free one ask nothing.
    m_msgs.Clear();
    // m_bSpecifyId stays set from above, so only the typed ID changes between the two calls.
    form.m_strId = "7";
    EXPECT_TRUE(form.OnOk().bAccepted);
    form.m_strId = "8";
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(FaxFormTest, DuplicateYesGoesOnToTheTakenIdQuestion)
{
    CAdrMemberAioFax entry = Fax(7, "Office", "555");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    form.m_strId = "3";
    form.m_strName = "Sales";
    form.m_strThird = "123";
    // Answers are used in the order queued: Yes for IDS_SAME_FAX, then OK for IDS_ID_TAKEN. The
    // recorded order shows the duplicate check runs before the taken-ID check.
    m_msgs.Answer(wxID_YES);
    m_msgs.Answer(wxID_OK);
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_EQ(m_msgs.Ids(), (std::vector<unsigned>{IDS_SAME_FAX, IDS_ID_TAKEN}));
}

TEST_F(FaxFormTest, PickerChoiceReplacesTheGroupList)
{
    CAdrMemberAioFax entry = Fax(7, "Office", "555");
    CAioMemberForm form(&m_book, &entry);
    form.Init();
    // All three stored fax groups are offered, each with the name StoreGroup gave it, starting
    // with group 2.
    const CIdMemberArray stored = form.GetStoredGroups();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].id, 2);
    EXPECT_EQ(stored[0].name, "Group 2");

    // The chosen list replaces the found one in the order given, including ID 1, which has no
    // stored group.
    form.SetChosenGroups({{3, "Group 3"}, {1, "Gone"}});
    EXPECT_EQ(GroupIds(form), (std::vector<WORD>{3, 1}));
    // A chosen ID whose group is not stored is not offered to the picker.
    const CIdMemberArray chosen = form.GetChosenGroups();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].id, 3);
}

TEST(EmailFormTest, ChecksAndGroupsOfAnAddress)
{
    CAdrData book;
    // Member 5 is in groups 1 and 4, while group 6 holds only ID 2.
    CAdrMemberAioEmail stored = Email(5, "Sales", "sales@example.com");
    book.SetAioEmailMember(&stored);
    StoreGroup<CAdrGroupAioEmail>(book, 1, {5});
    StoreGroup<CAdrGroupAioEmail>(book, 4, {2, 5});
    StoreGroup<CAdrGroupAioEmail>(book, 6, {2});
    MsgRecorder msgs;

    CAdrMemberAioEmail entry = Email(5, "Sales", "sales@example.com");
    CAioMemberForm form(&book, &entry);
    form.Init();
    // E-mail IDs are padded to three digits like fax IDs.
    EXPECT_EQ(form.m_strId, "005");
    wxString caption;
    ASSERT_TRUE(form.GetCaption(caption));
    EXPECT_EQ(caption, "E-mail Address - 005: Sales");
    EXPECT_TRUE(form.OnOk().bAccepted);
    std::vector<WORD> ids;
    form.GetGroupIds(ids);
    EXPECT_EQ(ids, (std::vector<WORD>{1, 4}));
    EXPECT_TRUE(msgs.Ids().empty()) << "its own ID asks nothing";

    struct Case
    {
        const char* id;
        const char* address;
        unsigned msg;
        int ctrl;
    };
    // "21" fails the e-mail range check, while the fax range reaches 99. An address with a space
    // is refused at the e-mail field.
    const Case failures[] = {
        {"21", "a@b.c", IDS_RANGE, IDC_ID_EDIT},
        {"9", "a b@c.d", IDS_INVALID_CHARS, IDC_EMAIL_EDIT},
    };
    for (const Case& c : failures)
    {
        CAdrMemberAioEmail fresh = Email(9, "", "");
        CAioMemberForm freshForm(&book, &fresh);
        freshForm.Init();
        freshForm.m_strId = c.id;
        freshForm.m_strName = "X";
        freshForm.m_strThird = c.address;
        msgs.Clear();
        const CEntryOkResult result = freshForm.OnOk();
        EXPECT_FALSE(result.bAccepted) << c.address;
        EXPECT_EQ(result.nFailCtrl, c.ctrl) << c.address;
        EXPECT_EQ(msgs.Ids(), std::vector<unsigned>{c.msg}) << c.address;
    }

    CAdrMemberAioEmail fresh = Email(9, "", "");
    CAioMemberForm freshForm(&book, &fresh);
    freshForm.Init();
    // A new entry is offered every stored group but starts with none of its own.
    EXPECT_TRUE(freshForm.GetStoredGroups().size() == 3u);
    std::vector<WORD> none;
    freshForm.GetGroupIds(none);
    EXPECT_TRUE(none.empty());
    freshForm.m_strName = "Sales";
    // An address differing from the stored one only in letter case raises no question. The exact
    // address then asks IDS_SAME_EMAIL, and No refuses.
    freshForm.m_strThird = "SALES@example.com";
    msgs.Clear();
    EXPECT_TRUE(freshForm.OnOk().bAccepted);
    freshForm.m_strThird = "sales@example.com";
    msgs.Answer(wxID_NO);
    EXPECT_FALSE(freshForm.OnOk().bAccepted);
    EXPECT_EQ(msgs.Ids(), std::vector<unsigned>{IDS_SAME_EMAIL});

    msgs.Clear();
    // With all three fields empty, the fill-in message lists ID, name and address in field order.
    freshForm.m_strId = "";
    freshForm.m_strName = "";
    freshForm.m_strThird = "";
    freshForm.OnOk();
    ASSERT_EQ(msgs.Shown().size(), 1u);
    EXPECT_EQ(msgs.Shown()[0].text, "Fill in\n\nAddress ID\nName\nE-mail Address\n");
}

TEST(EntryCaptionTest, BundleFormatsAreFilledByHand)
{
    // A language bundle may bring any placeholders: only the ID's and the
    // name's are filled, once each, and the rest shows as it stands.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Speed Dial - %03d: %s", "Sales", "Speed Dial - 007: Sales"},
        {"%s (%d)", "Sales", "Sales (7)"},
        {"%s:%4d", "Sales", "Sales:   7"},
        {"%s %s %n %x %ls %03d", "Sales", "Sales %s %n %x %ls 007"},
        {"100%% %d: %s", "50%d %s", "100% 7: 50%d %s"},
        {"%", "Sales", "%"},
    };
    // Placeholders may come in any order with any width. "%%" becomes "%", a name holding "%d %s"
    // goes in as plain text, and a lone "%" stays as it is.
    for (const auto& [format, name, expected] : cases)
    {
        SCOPED_TRACE(format);
        // The table is replaced by one format for the caption ID, then emptied at the end so the
        // last format does not outlive this test.
        VlrSetStringTable({{IDS_SPEED_DIAL_CAPTION, format}});
        wxString caption;
        ASSERT_TRUE(FormatEntryCaption(IDS_SPEED_DIAL_CAPTION, "7", name, caption));
        EXPECT_EQ(caption, expected);
    }
    VlrSetStringTable({});
}
