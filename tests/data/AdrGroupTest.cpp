/*
 * Unit tests for the three address-book group classes, which share the CAdrGroup interface but
 * differ in ID range, member capacity and member range. The cases check that bad IDs and null
 * sources throw int while leaving the group unchanged, that adding past capacity is silently
 * dropped, and that Copy and IsEqual see only members inside the target's member range. They also
 * cover the symmetric membership difference, the PC-fax update time that is copied but not
 * compared, and the member count text, which depends on the loaded string table.
 */
#include "data/AdrGroup.h"
#include "AdrTestUtil.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <vector>

// Each kind is paired with its highest valid ID and its capacity; one past capacity is added so
// the loop also proves the extra add is ignored.
TEST(AdrGroup, SetIdRangesAndCapacities)
{
    struct Case
    {
        const char* kind;
        CAdrGroup* group;
        WORD maxId;
        WORD capacity;
    };
    CAdrGroupAioFax fax;
    CAdrGroupAioEmail email;
    CAdrGroupPcFax pc;
    for (const Case& c :
         {Case{"fax", &fax, 6, 99}, Case{"email", &email, 10, 10}, Case{"pcfax", &pc, 500, 30}})
    {
        SCOPED_TRACE(c.kind);
        c.group->SetId(c.maxId);
        EXPECT_EQ(c.group->GetId(), c.maxId);
        EXPECT_THROW(c.group->SetId(0), int);
        EXPECT_THROW(c.group->SetId(c.maxId + 1), int);
        EXPECT_EQ(c.group->GetId(), c.maxId);

        EXPECT_EQ(c.group->GetFreeMemberCount(), c.capacity);
        for (WORD m = 1; m <= c.capacity + 1; ++m)
            c.group->AddMember(m);
        EXPECT_EQ(c.group->GetMemberCount(), c.capacity);
        EXPECT_FALSE(c.group->IsMember(c.capacity + 1));
        EXPECT_EQ(c.group->GetFreeMemberCount(), 0);
        EXPECT_EQ(c.group->GetMemberCountText(), wxString::Format("(%d)", c.capacity));
        c.group->RemoveMember(1);
        c.group->RemoveMember(1000); // not a member: ignored
        EXPECT_EQ(c.group->GetFreeMemberCount(), 1);
    }
}

TEST(AdrGroup, MembersComeOutAscending)
{
    auto g = MakeGroup<CAdrGroupAioFax>(1, {40, 3, 17, 1, 33});
    g.AddMember(3); // already a member
    EXPECT_EQ(std::vector<WORD>(g.m_mapMembers.begin(), g.m_mapMembers.end()),
              (std::vector<WORD>{1, 3, 17, 33, 40}));
    CAdrGroupAioFax copy(&g);
    EXPECT_EQ(copy.m_mapMembers, g.m_mapMembers);
}

TEST(AdrGroup, CopyAndCompareLookOnlyAtTheMemberRange)
{
    auto wide = MakeGroup<CAdrGroupPcFax>(2, {1, 20, 25});
    CAdrGroupAioEmail email;
    // The e-mail group's member range keeps 1 and 20 but drops 25, even though its capacity is
    // only 10.
    email.Copy(&wide);
    EXPECT_EQ(email.m_mapMembers, (CAdrMemberSet{1, 20}));

    auto fax = MakeGroup<CAdrGroupAioFax>(1, {5, 99});
    CAdrGroupAioFax other(&fax);
    other.m_mapMembers.insert(150);
    // 150 lies outside the fax member range and is ignored by IsEqual; 98 lies inside it and makes
    // the groups differ.
    EXPECT_TRUE(fax.IsEqual(&other));
    other.m_mapMembers.insert(98);
    EXPECT_FALSE(fax.IsEqual(&other));
    EXPECT_THROW(fax.IsEqual(nullptr), int);

    // A PC-fax group copied onto a fax group outside its ID range is refused.
    auto far = MakeGroup<CAdrGroupPcFax>(7, {1});
    // ID 7 is past the fax maximum of 6, so Copy throws and keeps ID 1, while the constructor
    // instead ends with ID 0 and no members.
    EXPECT_THROW(fax.Copy(&far), int);
    EXPECT_EQ(fax.GetId(), 1);
    CAdrGroupAioFax defaulted(&far);
    EXPECT_EQ(defaulted.GetId(), 0);
    EXPECT_TRUE(defaulted.m_mapMembers.empty());
}

TEST(AdrGroup, CopyFromNullOrOntoItself)
{
    auto g = MakeGroup<CAdrGroupAioFax>(2, {5, 150});
    g.Copy(&g); // nothing happens, not even the cut to the member range
    EXPECT_EQ(g.m_mapMembers, (CAdrMemberSet{5, 150}));
    EXPECT_THROW(g.Copy(nullptr), int);
    EXPECT_EQ(g.GetId(), 2);
    CAdrGroupPcFax fromNull(static_cast<const CAdrGroup*>(nullptr));
    EXPECT_EQ(fromNull.GetId(), 0);
}

TEST(AdrGroup, CopyIgnoresCapacityThenAddIsRefused)
{
    auto big = MakeGroup<CAdrGroupPcFax>(3, {});
    for (WORD m = 1; m <= 15; ++m)
        big.m_mapMembers.insert(m);
    CAdrGroupAioEmail email;
    email.Copy(&big);
    // Copy keeps all 15 members although the e-mail capacity is 10.
    EXPECT_EQ(email.GetMemberCount(), 15);
    email.AddMember(16);
    EXPECT_EQ(email.GetMemberCount(), 15);
    // Over capacity leaves no room, rather than a wrapped-around count.
    EXPECT_EQ(email.GetFreeMemberCount(), 0);
}

TEST(AdrGroup, MembershipDifference)
{
    auto a = MakeGroup<CAdrGroupAioFax>(1, {3, 1, 2});
    auto b = MakeGroup<CAdrGroupAioFax>(2, {4, 2});
    std::vector<WORD> out{77};
    // The difference is symmetric, {1,2,3} against {2,4} giving 1, 3 and 4, and it replaces out
    // rather than appending; with a null second group it returns 0 and leaves out alone.
    CAdrGroup::GetMembershipDifference(&a, &b, out);
    EXPECT_EQ(out, (std::vector<WORD>{1, 3, 4}));

    out = {77};
    EXPECT_EQ(CAdrGroup::GetMembershipDifference(&a, nullptr, out), 0);
    EXPECT_EQ(out, (std::vector<WORD>{77}));
}

TEST(AdrGroup, PcFaxGroupTimeIsCopiedNotCompared)
{
    auto a = MakeGroup<CAdrGroupPcFax>(9, {1, 2});
    a.m_tUpdatedOn = 1700000000;
    a.m_bChanged = 1;
    CAdrGroupPcFax b(&a);
    EXPECT_EQ(b.m_tUpdatedOn, 1700000000);
    EXPECT_EQ(b.m_bChanged, 1);
    b.m_tUpdatedOn = 5;
    EXPECT_TRUE(a.IsEqual(&b));
    CAdrGroupPcFax never;
    EXPECT_EQ(never.GetUpdatedOnText(), "");
}

TEST(AdrGroup, MemberCountTextNeedsItsString)
{
    auto g = MakeGroup<CAdrGroupAioEmail>(1, {1, 2});
    EXPECT_EQ(g.GetMemberCountText(), "(2)");
    // A table lacking the string the text needs gives empty text, while an empty table gives "(2)"
    // again.
    VlrSetStringTable(StringMap{{1, "other"}});
    EXPECT_EQ(g.GetMemberCountText(), "");
    VlrSetStringTable(StringMap{});
    EXPECT_EQ(g.GetMemberCountText(), "(2)");
}
