// The PC-fax speed-dial and group rules: the groups found at opening, the
// checks, the duplicate question and what OK writes, the first member choice
// and the questions before a changed group is accepted.
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "dialogs/PcFaxForm.h"
#include "res/StringIds.h"
#include "res/gui/DlgIds.h"

#include <gtest/gtest.h>

namespace
{
// The default number "1" is all digits, so entries stored only for their name pass the number
// check.
void StoreFax(CAdrData& book, WORD id, const wxString& name, const wxString& number = "1")
{
    CAdrMemberPcFax fax;
    fax.SetId(id);
    fax.SetName(name);
    fax.m_strFaxNumber = number;
    book.SetPcFaxMember(&fax);
}

void StoreGroup(CAdrData& book, WORD id, const wxString& name, std::initializer_list<WORD> members)
{
    CAdrGroupPcFax group;
    group.SetId(id);
    group.m_strName = name;
    for (WORD member : members)
        group.AddMember(member);
    book.SetPcFaxGroup(&group);
}

std::vector<WORD> Ids(const CIdMemberArray& items)
{
    std::vector<WORD> ids;
    for (const auto& item : items)
        ids.push_back(item.id);
    return ids;
}

// Speed dial 9 "Office" held by groups 40 and 2; group 3 holds someone else.
class PcFaxFormTest : public ::testing::Test
{
protected:
    // The entry is read back from the book so that it matches the stored record, which is how the
    // form finds its groups. The mode is set to 2 so the first test can see OK reset it to 0.
    void SetUp() override
    {
        StoreFax(m_book, 9, "Office", "555");
        StoreFax(m_book, 4, "Home", "777");
        StoreGroup(m_book, 40, "Zeta", {9});
        StoreGroup(m_book, 2, "Alpha", {4, 9});
        StoreGroup(m_book, 3, "Mid", {4});
        m_book.GetPcFaxMember(9, &m_entry);
        m_entry.m_wCommMode = 2;
    }

    CAdrData m_book;
    CAdrMemberPcFax m_entry;
    MsgRecorder m_msgs;
};
} // namespace

TEST_F(PcFaxFormTest, SpeedDialOpensWithItsGroupsAndOkRewritesTheEntry)
{
    CPcFaxMemberForm form(&m_book, &m_entry);
    form.Init();
    // The IDs come out ascending although 40 was stored first; group 3 is left out because it does
    // not hold speed dial 9.
    EXPECT_EQ(form.m_arrGroupIds, (std::vector<WORD>{2, 40}));
    wxString caption;
    ASSERT_TRUE(form.GetCaption(caption));
    EXPECT_EQ(caption, "PC Fax Speed Dial - Office");

    // The time is taken before OK, so the stamp OK writes must be at least this value.
    const std::int64_t before = PcFaxNow();
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_TRUE(m_msgs.Ids().empty());
    EXPECT_EQ(m_entry.m_wCommMode, 0);
    EXPECT_GE(m_entry.m_tUpdatedOn, before);
    std::vector<WORD> ids;
    form.GetGroupIds(ids);
    EXPECT_EQ(ids, (std::vector<WORD>{2, 40}));

    // A renamed entry is not the stored one: no groups are found for it.
    m_entry.SetName("Other");
    CPcFaxMemberForm renamed(&m_book, &m_entry);
    renamed.Init();
    EXPECT_TRUE(renamed.m_arrGroupIds.empty());
}

TEST_F(PcFaxFormTest, SpeedDialChecksFieldsAndAsksAboutDuplicates)
{
    struct Case
    {
        const char* name;
        const char* number;
        unsigned message;
        int failCtrl;
    };
    // An empty name or number reports IDS_FILL_IN with no control to focus; a tab in the name or a
    // letter in the number reports IDS_INVALID_CHARS and points at the field's edit control.
    for (const Case& c : {Case{"", "1", IDS_FILL_IN, 0}, Case{"A", "", IDS_FILL_IN, 0},
                          Case{"A\tB", "1", IDS_INVALID_CHARS, IDC_NAME_EDIT},
                          Case{"A", "12a", IDS_INVALID_CHARS, IDC_FAX_EDIT}})
    {
        m_msgs.Clear();
        CPcFaxMemberForm form(&m_book, &m_entry);
        form.Init();
        form.m_strName = c.name;
        form.m_strFaxNumber = c.number;
        const CEntryOkResult result = form.OnOk();
        EXPECT_FALSE(result.bAccepted) << c.name << "/" << c.number;
        EXPECT_EQ(result.nFailCtrl, c.failCtrl) << c.name << "/" << c.number;
        ASSERT_EQ(m_msgs.Ids().size(), 1u);
        EXPECT_EQ(m_msgs.Ids().front(), c.message) << c.name << "/" << c.number;
    }
    // A refused OK leaves the caller's entry untouched.
    EXPECT_EQ(m_entry.GetName(), "Office");

    // Same name and number as speed dial 4: asked once; No keeps the entry.
    m_msgs.Clear();
    // Speed dials 4 and 7 both match "Home"/"777", yet each OK asks only once. Yes writes the new
    // name but keeps the entry's own ID 9.
    StoreFax(m_book, 7, "Home", "777");
    CPcFaxMemberForm form(&m_book, &m_entry);
    form.Init();
    form.m_strName = "Home";
    form.m_strFaxNumber = "777";
    m_msgs.Answer(wxID_NO);
    EXPECT_FALSE(form.OnOk().bAccepted);
    EXPECT_EQ(m_entry.GetName(), "Office");
    m_msgs.Answer(wxID_YES);
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_EQ(m_msgs.Ids(), (std::vector<unsigned>{IDS_SAME_FAX, IDS_SAME_FAX}));
    EXPECT_EQ(m_entry.GetName(), "Home");
    EXPECT_EQ(m_entry.GetId(), 9);

    // Same name with another number is no duplicate.
    m_msgs.Clear();
    form.m_strFaxNumber = "778";
    EXPECT_TRUE(form.OnOk().bAccepted);
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(PcFaxFormTest, GroupOkAsksOnlyForAChangedGroup)
{
    CAdrGroupPcFax group;
    m_book.GetPcFaxGroup(2, &group);
    CPcFaxGroupForm form(&m_book, &group);
    form.Init();
    int confirms = 0;
    CIdMemberArray shown;
    // Builds a confirm callback that counts its calls, keeps the members it was shown and returns
    // the given answer. The answer is captured by value because the outer parameter is gone by the
    // time OK calls the callback.
    auto confirm = [&](bool bAnswer)
    {
        return [&, bAnswer](const wxString&, const CIdMemberArray& members)
        {
            ++confirms;
            shown = members;
            return bAnswer;
        };
    };

    // Nothing changed, so OK accepts without asking, but still stamps the update time.
    EXPECT_TRUE(form.OnOk(confirm(false)).bAccepted);
    EXPECT_EQ(confirms, 0);
    EXPECT_GT(group.m_tUpdatedOn, 0);

    form.m_strName = "";
    EXPECT_FALSE(form.OnOk(confirm(true)).bAccepted);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_FILL_IN});

    form.m_strName = "Renamed";
    // The rename is shown with the group's stored members 4 and 9; the answer decides whether OK
    // accepts.
    EXPECT_FALSE(form.OnOk(confirm(false)).bAccepted);
    EXPECT_EQ(Ids(shown), (std::vector<WORD>{4, 9}));
    EXPECT_TRUE(form.OnOk(confirm(true)).bAccepted);
    EXPECT_EQ(group.GetName(), "Renamed");

    m_msgs.Clear();
    form.SetMembers({});
    m_msgs.Answer(wxID_CANCEL);
    EXPECT_FALSE(form.OnOk(confirm(true)).bAccepted);
    EXPECT_TRUE(form.OnOk(confirm(false)).bAccepted);
    EXPECT_EQ(m_msgs.Ids(), (std::vector<unsigned>{IDS_NO_MEMBERS, IDS_NO_MEMBERS}));
    // The count is still 2 from the rename, so neither OK with an empty membership reached the
    // confirm callback.
    EXPECT_EQ(confirms, 2);
}

TEST_F(PcFaxFormTest, GroupChoiceReloadsOnceAndKeepsThirty)
{
    CAdrGroupPcFax group;
    m_book.GetPcFaxGroup(2, &group);
    group.RemoveMember(9);
    CPcFaxGroupForm form(&m_book, &group);
    // Member 9 was removed only from the local copy; preparing reloads the group from the book, so
    // 9 is back.
    form.PrepareMembership();
    EXPECT_EQ(Ids(form.GetMembers()), (std::vector<WORD>{4, 9}));

    CIdMemberArray many;
    for (WORD id = 1; id <= 35; ++id)
        many.push_back({id, "x"});
    // Of 35 chosen IDs only the first 30 are kept (1..30).
    form.SetMembers(many);
    EXPECT_EQ(group.GetMemberCount(), 30);
    EXPECT_TRUE(group.IsMember(30));
    EXPECT_FALSE(group.IsMember(31));
    // A second prepare does not reload from the book again, so the 30 members survive instead of
    // reverting to 4 and 9.
    form.PrepareMembership();
    EXPECT_EQ(group.GetMemberCount(), 30);
}
