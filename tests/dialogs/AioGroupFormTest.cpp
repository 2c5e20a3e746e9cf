// The fax group and e-mail group rules: texts at opening, the member rows,
// the first member choice starting from the stored group, the cut to the
// group's capacity, and the chain of checks and questions behind OK.
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "dialogs/AioGroupForm.h"
#include "res/StringIds.h"
#include "res/gui/DlgIds.h"

#include <gtest/gtest.h>

namespace
{

void StoreFax(CAdrData& book, WORD id, const wxString& name)
{
    CAdrMemberAioFax fax;
    fax.SetId(id);
    fax.SetName(name);
    // The number is fixed, so only the ID and name vary between speed dials.
    fax.m_strFaxNumber = "1";
    book.SetAioFaxMember(&fax);
}

void StoreEmail(CAdrData& book, WORD id, const wxString& name)
{
    CAdrMemberAioEmail email;
    email.SetId(id);
    email.SetName(name);
    email.m_strEmailAddress = "a@b.c";
    book.SetAioEmailMember(&email);
}

template <class Group>
Group MakeGroup(WORD id, const wxString& name, std::initializer_list<WORD> members)
{
    Group group;
    group.SetId(id);
    group.m_strName = name;
    for (WORD member : members)
        group.AddMember(member);
    return group;
}

std::vector<WORD> Ids(const CIdMemberArray& items)
{
    std::vector<WORD> ids;
    for (const auto& item : items)
        ids.push_back(item.id);
    return ids;
}

// Lists the stored member IDs in the container's own iteration order, including IDs with no stored
// record.
std::vector<WORD> Members(const CAdrGroup& group)
{
    return std::vector<WORD>(group.m_mapMembers.begin(), group.m_mapMembers.end());
}

// Speed dials 5, 7, 12 and 40; fax group 2 "Sales" holds 5, 7, 12 and 30
// (30 is not stored).
class AioGroupFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Speed dial 30 is left out on purpose, so the group holds a member the book lacks: it is
        // dropped from the rows but stays in the stored group.
        for (WORD id : {5, 7, 12, 40})
            StoreFax(m_book, id, wxString::Format("Fax %d", id));
        m_stored = MakeGroup<CAdrGroupAioFax>(2, "Sales", {5, 7, 12, 30});
        m_book.SetAioFaxGroup(&m_stored);
    }

    CAdrData m_book;
    CAdrGroupAioFax m_stored;
    MsgRecorder m_msgs;
    int m_nConfirms = 0;
    CIdMemberArray m_confirmed;
    // The returned callback counts its calls, keeps the member list it was shown and gives a fixed
    // answer. A count of 0 proves OK never asked.
    CAioGroupForm::ConfirmFn Confirm(bool bAnswer)
    {
        return [this, bAnswer](const wxString&, const CIdMemberArray& members)
        {
            ++m_nConfirms;
            m_confirmed = members;
            return bAnswer;
        };
    }
};
} // namespace

TEST_F(AioGroupFormTest, OpensOnTheGroupWithItsStoredMembers)
{
    CAdrGroupAioFax group(m_stored);
    CAioGroupForm form(&m_book, &group);
    form.Init();
    EXPECT_EQ(form.m_strId, "2");
    // The fax ID field shows "2" while the caption pads the same ID to "002: Sales".
    EXPECT_EQ(form.m_strDefaultId, "2");
    EXPECT_EQ(form.m_strName, "Sales");
    EXPECT_EQ(Ids(form.GetMembers()), (std::vector<WORD>{5, 7, 12}));
    EXPECT_EQ(form.GetMembers()[1].name, "Fax 7");
    EXPECT_EQ(Ids(form.GetSelectable()), (std::vector<WORD>{5, 7, 12, 40}));
    wxString caption;
    ASSERT_TRUE(form.GetCaption(caption));
    EXPECT_EQ(caption, "Group Dial - 002: Sales");

    CAdrData emailBook;
    StoreEmail(emailBook, 2, "Two");
    StoreEmail(emailBook, 15, "Fifteen");
    StoreFax(emailBook, 3, "A speed dial, not an address");
    CAdrGroupAioEmail email = MakeGroup<CAdrGroupAioEmail>(7, "Team", {2, 3, 15});
    CAioGroupForm emailForm(&emailBook, &email);
    emailForm.Init();
    // E-mail group IDs show as two digits, and the form gives no caption for them.
    EXPECT_EQ(emailForm.m_strId, "07");
    EXPECT_FALSE(emailForm.GetCaption(caption));
    // ID 3 is a speed dial, not an e-mail address, so it is missing from both the rows and the
    // choices.
    EXPECT_EQ(Ids(emailForm.GetMembers()), (std::vector<WORD>{2, 15}));
    EXPECT_EQ(Ids(emailForm.GetSelectable()), (std::vector<WORD>{2, 15}));
}

TEST_F(AioGroupFormTest, FirstChoiceStartsFromTheStoredGroupLaterOnesFromTheLastChoice)
{
    // The caller's copy differs from the book: the first choice ignores it.
    CAdrGroupAioFax group = MakeGroup<CAdrGroupAioFax>(2, "Sales", {40});
    CAioGroupForm form(&m_book, &group);
    form.Init();
    form.PrepareMembership();
    // The first preparation reloads from the book, so the rows are the stored 5, 7, 12 and not the
    // caller's {40}; m_dwReloaded counts that one reload.
    EXPECT_EQ(form.m_dwReloaded, 1u);
    EXPECT_EQ(Ids(form.GetMembers()), (std::vector<WORD>{5, 7, 12}));

    form.SetMembers({{40, "Fax 40"}});
    // A second preparation keeps the last choice, {40}, instead of reloading.
    form.PrepareMembership();
    EXPECT_EQ(Members(group), (std::vector<WORD>{40}));

    // A new group is not stored: it starts empty and stays as it is.
    CAdrGroupAioFax fresh = MakeGroup<CAdrGroupAioFax>(4, "", {});
    CAioGroupForm freshForm(&m_book, &fresh);
    freshForm.PrepareMembership();
    EXPECT_EQ(freshForm.m_dwReloaded, 1u);
    EXPECT_TRUE(freshForm.GetMembers().empty());
}

TEST_F(AioGroupFormTest, FirstChoiceReloadsTheGroupTheDialogWasOpenedWith)
{
    // Fax group 5 is stored too; OK wrote 5 into group 2, then the user
    // cancelled the "ID is taken" question and chose members.
    const CAdrGroupAioFax other = MakeGroup<CAdrGroupAioFax>(5, "Other", {40});
    m_book.SetAioFaxGroup(&other);
    CAdrGroupAioFax group = m_stored;
    CAioGroupForm form(&m_book, &group);
    form.Init();
    form.m_bSpecifyId = true;
    form.m_strId = "5";
    m_msgs.Answer(wxID_CANCEL);
    // OK has already written ID 5 into the group before the cancelled question, so its ID reads 5
    // afterwards.
    EXPECT_FALSE(form.OnOk(Confirm(true)).bAccepted);
    ASSERT_EQ(group.GetId(), 5);

    // The reload still uses the group the dialog was opened with, ID 2 with 5, 7, 12 and 30, not
    // stored group 5's {40}.
    form.PrepareMembership();
    EXPECT_EQ(Members(group), (std::vector<WORD>{5, 7, 12, 30}));
}

TEST_F(AioGroupFormTest, ChoiceIsCutToTheGroupCapacity)
{
    struct Case
    {
        bool bFax;
        size_t offered;
        size_t kept;
    };
    // A fax group keeps at most 99 members and an e-mail group 10, e.g. 120 offered are cut to 99
    // and 11 to 10. Since the offered IDs run 1, 2, …, the last kept ID equals the count.
    for (const Case& c : {Case{true, 120, 99}, Case{true, 99, 99}, Case{false, 11, 10}})
    {
        CIdMemberArray chosen;
        for (size_t i = 0; i < c.offered; ++i)
            chosen.push_back({static_cast<WORD>(i + 1), "x"});
        CAdrGroupAioFax fax;
        CAdrGroupAioEmail email;
        CAioGroupForm form = c.bFax ? CAioGroupForm(&m_book, &fax) : CAioGroupForm(&m_book, &email);
        form.SetMembers(chosen);
        const CAdrGroup& group = c.bFax ? static_cast<CAdrGroup&>(fax) : email;
        EXPECT_EQ(group.GetMemberCount(), c.kept) << c.offered;
        EXPECT_EQ(Members(group).back(), c.kept) << "the first items are kept";
    }
}

TEST_F(AioGroupFormTest, IdOutOfRangeIsRefused)
{
    struct Case
    {
        bool bFax;
        const char* id;
    };
    for (const Case& c :
         {Case{true, "0"}, Case{true, "7"}, Case{true, "9"}, Case{false, "0"}, Case{false, "11"}})
    {
        m_msgs.Clear();
        CAdrGroupAioFax fax = MakeGroup<CAdrGroupAioFax>(1, "G", {});
        CAdrGroupAioEmail email = MakeGroup<CAdrGroupAioEmail>(1, "G", {});
        CAioGroupForm form = c.bFax ? CAioGroupForm(&m_book, &fax) : CAioGroupForm(&m_book, &email);
        form.Init();
        form.m_strId = c.id;
        const CEntryOkResult result = form.OnOk(Confirm(true));
        EXPECT_FALSE(result.bAccepted) << c.id;
        EXPECT_EQ(result.nFailCtrl, IDC_ID_EDIT);
        EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_RANGE}) << c.id;
    }
}

TEST_F(AioGroupFormTest, OkChecksFieldsNameAndAsksWhatIsNeeded)
{
    CAdrGroupAioFax group(m_stored);
    CAioGroupForm form(&m_book, &group);
    form.Init();

    // Unchanged: closes at once.
    EXPECT_TRUE(form.OnOk(Confirm(false)).bAccepted);
    EXPECT_EQ(m_nConfirms, 0);
    EXPECT_TRUE(m_msgs.Ids().empty());

    form.m_strName = "";
    EXPECT_FALSE(form.OnOk(Confirm(true)).bAccepted);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_FILL_IN});

    m_msgs.Clear();
    form.m_strName = wxString::FromUTF8("Caf\xC3\xA9");
    // A non-ASCII name is refused on the name field.
    const CEntryOkResult bad = form.OnOk(Confirm(true));
    EXPECT_FALSE(bad.bAccepted);
    EXPECT_EQ(bad.nFailCtrl, IDC_GROUP_NAME_EDIT);

    // A renamed group is confirmed with its stored members; Cancel stays.
    m_msgs.Clear();
    form.m_strName = "Sales 2";
    EXPECT_FALSE(form.OnOk(Confirm(false)).bAccepted);
    // The confirmation shows the stored members that exist in the book, so 30 is absent.
    EXPECT_EQ(Ids(m_confirmed), (std::vector<WORD>{5, 7, 12}));
    EXPECT_TRUE(form.OnOk(Confirm(true)).bAccepted);
    EXPECT_EQ(group.GetName(), "Sales 2");
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(AioGroupFormTest, ChangedGroupWithoutMembersAsksBeforeSaving)
{
    CAdrData book; // no speed dial stored
    CAdrGroupAioFax group = MakeGroup<CAdrGroupAioFax>(3, "", {});
    CAioGroupForm form(&book, &group);
    form.Init();
    form.m_strName = "New";
    m_msgs.Answer(wxID_CANCEL);
    // With no member, OK asks IDS_NO_MEMBERS first; the cancelled answer keeps the dialog open.
    EXPECT_FALSE(form.OnOk(Confirm(true)).bAccepted);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_NO_MEMBERS});
    // This OK saves even though Confirm(false) would refuse: the member question comes before any
    // confirmation, and m_nConfirms staying 0 shows the callback is never reached.
    EXPECT_TRUE(form.OnOk(Confirm(false)).bAccepted);
    EXPECT_EQ(m_nConfirms, 0);
    EXPECT_EQ(group.GetName(), "New");
}

TEST_F(AioGroupFormTest, TakingTheIdOfAStoredGroupAsks)
{
    CAdrGroupAioFax other = MakeGroup<CAdrGroupAioFax>(5, "Other", {7});
    m_book.SetAioFaxGroup(&other);
    CAdrGroupAioFax group(m_stored);
    CAioGroupForm form(&m_book, &group);
    form.Init();
    form.m_bSpecifyId = true;
    form.m_strId = "5";
    m_msgs.Answer(wxID_CANCEL);
    EXPECT_FALSE(form.OnOk(Confirm(true)).bAccepted);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_ID_TAKEN});
    m_msgs.Clear();
    // The question is asked again on every OK; once it is not cancelled, the group takes ID 5.
    EXPECT_TRUE(form.OnOk(Confirm(true)).bAccepted);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_ID_TAKEN});
    EXPECT_EQ(group.GetId(), 5);

    // Its own ID never asks.
    CAdrGroupAioFax same(m_stored);
    CAioGroupForm sameForm(&m_book, &same);
    sameForm.Init();
    m_msgs.Clear();
    EXPECT_TRUE(sameForm.OnOk(Confirm(true)).bAccepted);
    EXPECT_TRUE(m_msgs.Ids().empty());
}
