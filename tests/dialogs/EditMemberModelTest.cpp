// The picker's decisions: which items stand where, the capacity tests with
// their messages, and what OK hands back.
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "dialogs/EditMemberModel.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

namespace
{
CIdMemberArray Items(std::initializer_list<WORD> ids)
{
    CIdMemberArray items;
    for (WORD id : ids)
        items.push_back({id, wxString::Format("Entry %02d", id)});
    return items;
}

std::vector<WORD> Ids(const CPickList& list)
{
    std::vector<WORD> ids;
    for (const CPickRow& row : list.m_arrRows)
        ids.push_back(row.id);
    return ids;
}

void SelectAll(CPickList& list, std::initializer_list<WORD> ids)
{
    for (CPickRow& row : list.m_arrRows)
        row.bSelected = std::find(ids.begin(), ids.end(), row.id) != ids.end();
}

template <class Group> void StoreGroup(CAdrData& book, WORD id, int members)
{
    Group group;
    group.SetId(id);
    group.m_strName = wxString::Format("Group %d", id);
    for (int m = 1; m <= members; ++m)
        group.AddMember(static_cast<WORD>(m));
    if constexpr (std::is_same_v<Group, CAdrGroupAioFax>)
        book.SetAioFaxGroup(&group);
    else if constexpr (std::is_same_v<Group, CAdrGroupAioEmail>)
        book.SetAioEmailGroup(&group);
    else
        book.SetPcFaxGroup(&group);
}
} // namespace

TEST(EditMemberModelTest, ChosenItemsStandRightOnlyAndListsOpenSorted)
{
    const CIdMemberArray selectable = Items({1, 2, 3, 4, 10, 12});
    const CIdMemberArray chosen = Items({12, 3});
    _EDITMEMBERPARAM param;
    param.pSelectable = &selectable;
    param.pChosen = &chosen;
    param.nMaxCount = 99;
    CEditMemberModel model(param, nullptr);
    model.Fill();

    EXPECT_EQ(Ids(model.List(PICK_LEFT)), (std::vector<WORD>{1, 2, 4, 10}));
    EXPECT_EQ(Ids(model.List(PICK_RIGHT)), (std::vector<WORD>{3, 12}));
    EXPECT_TRUE(model.List(PICK_LEFT).m_arrRows[0].bSelected);
    EXPECT_EQ(model.List(PICK_LEFT).m_nFocus, 0);
    EXPECT_FALSE(model.List(PICK_RIGHT).HasSelection());
    // The opening sort was ascending: the next click on column 0 sorts down.
    EXPECT_FALSE(model.List(PICK_LEFT).m_bSortAscending);

    // Without an ID column the lists open sorted by name.
    const CIdMemberArray named = {{1, "Zoe"}, {2, "Adam"}, {3, "Mia"}};
    param.pSelectable = &named;
    param.pChosen = nullptr;
    param.bNoIdColumn = 1;
    CEditMemberModel byName(param, nullptr);
    byName.Fill();
    EXPECT_EQ(Ids(byName.List(PICK_LEFT)), (std::vector<WORD>{2, 3, 1}));

    // Nothing to choose: an empty left list with nothing selected.
    const CIdMemberArray none;
    param.pSelectable = &none;
    CEditMemberModel empty(param, nullptr);
    empty.Fill();
    EXPECT_EQ(empty.List(PICK_LEFT).GetCount(), 0);
    EXPECT_FALSE(empty.List(PICK_LEFT).HasSelection());
}

TEST(EditMemberModelTest, MembersBeyondTheGroupsCapacityAreRefused)
{
    const CIdMemberArray selectable = Items({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    const CIdMemberArray chosen = Items({1, 2, 3, 4, 5, 6, 7, 8});
    _EDITMEMBERPARAM param;
    param.pSelectable = &selectable;
    param.pChosen = &chosen;
    param.wKind = EDITMEMBER_KIND_MEMBERS;
    param.nMaxCount = 10;
    CEditMemberModel model(param, nullptr);
    model.Fill();
    MsgRecorder boxes;

    // Eight shown plus three is one too many: refused with the message for
    // several rows, and nothing moves.
    SelectAll(model.List(PICK_LEFT), {9, 10, 11});
    EXPECT_EQ(model.MoveSelection(PICK_LEFT), 0);
    ASSERT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED}));
    EXPECT_EQ(boxes.Shown()[0].style, wxOK);
    EXPECT_EQ(model.List(PICK_RIGHT).GetCount(), 8);
    EXPECT_EQ(model.List(PICK_LEFT).GetSelectedCount(), 3);

    // Two fit exactly.
    SelectAll(model.List(PICK_LEFT), {9, 10});
    EXPECT_EQ(model.MoveSelection(PICK_LEFT), 2);
    EXPECT_EQ(model.List(PICK_RIGHT).GetCount(), 10);

    // Full: a single row is refused with the message for one row.
    boxes.Clear();
    SelectAll(model.List(PICK_LEFT), {13});
    EXPECT_EQ(model.MoveSelection(PICK_LEFT), 0);
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_GROUP_FULL}));

    // Moving back to the left list is never tested.
    boxes.Clear();
    SelectAll(model.List(PICK_RIGHT), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(model.MoveSelection(PICK_RIGHT), 10);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(EditMemberModelTest, AFullGroupRefusesTheWholeMoveOfGroups)
{
    struct Case
    {
        WORD bookType;
        int maxCount;
    };
    for (const Case& c : {Case{EDITMEMBER_BOOK_AIOFAX, 3}, Case{EDITMEMBER_BOOK_AIOEMAIL, 3},
                          Case{EDITMEMBER_BOOK_PCFAX, 3}})
    {
        SCOPED_TRACE(c.bookType);
        CAdrData book;
        // Group 1 has room, group 2 is full; group 5 is not in the book.
        if (c.bookType == EDITMEMBER_BOOK_AIOFAX)
        {
            StoreGroup<CAdrGroupAioFax>(book, 1, 2);
            StoreGroup<CAdrGroupAioFax>(book, 2, 3);
        }
        else if (c.bookType == EDITMEMBER_BOOK_AIOEMAIL)
        {
            StoreGroup<CAdrGroupAioEmail>(book, 1, 2);
            StoreGroup<CAdrGroupAioEmail>(book, 2, 3);
        }
        else
        {
            StoreGroup<CAdrGroupPcFax>(book, 1, 2);
            StoreGroup<CAdrGroupPcFax>(book, 2, 3);
        }
        const CIdMemberArray groups = Items({1, 2, 5});
        _EDITMEMBERPARAM param;
        param.pSelectable = &groups;
        param.wKind = EDITMEMBER_KIND_GROUPS;
        param.wBookType = c.bookType;
        param.nMaxCount = c.maxCount;
        CEditMemberModel model(param, &book);
        model.Fill();
        MsgRecorder boxes;

        SelectAll(model.List(PICK_LEFT), {1, 2});
        EXPECT_EQ(model.MoveSelection(PICK_LEFT), 0);
        EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED}));

        SelectAll(model.List(PICK_LEFT), {2});
        EXPECT_EQ(model.MoveSelection(PICK_LEFT), 0);
        EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED, IDS_GROUP_FULL}));

        // Room left, or a group the book does not hold: both pass.
        SelectAll(model.List(PICK_LEFT), {1, 5});
        EXPECT_EQ(model.MoveSelection(PICK_LEFT), 2);
        EXPECT_EQ(Ids(model.List(PICK_RIGHT)), (std::vector<WORD>{1, 5}));
    }

    // The device e-mail book is never asked for fax groups: another book
    // type, or no book, tests nothing.
    const CIdMemberArray groups = Items({2});
    _EDITMEMBERPARAM param;
    param.pSelectable = &groups;
    param.wKind = EDITMEMBER_KIND_GROUPS;
    param.wBookType = 2;
    param.nMaxCount = 0;
    CAdrData book;
    StoreGroup<CAdrGroupAioFax>(book, 2, 3);
    for (const CAdrData* pBook :
         {static_cast<const CAdrData*>(&book), static_cast<const CAdrData*>(nullptr)})
    {
        CEditMemberModel model(param, pBook);
        model.Fill();
        EXPECT_EQ(model.MoveSelection(PICK_LEFT), 1);
    }
}

TEST(EditMemberModelTest, GroupsChosenAtOpeningNeedNoNewRoom)
{
    // The entry already belongs to full group 2: taking it out and back in
    // again, alone or with full group 3, adds no member to group 2.
    CAdrData book;
    StoreGroup<CAdrGroupPcFax>(book, 2, 3);
    StoreGroup<CAdrGroupPcFax>(book, 3, 3);
    const CIdMemberArray groups = Items({1, 2, 3});
    const CIdMemberArray chosen = Items({2});
    _EDITMEMBERPARAM param;
    param.pSelectable = &groups;
    param.pChosen = &chosen;
    param.wKind = EDITMEMBER_KIND_GROUPS;
    param.wBookType = EDITMEMBER_BOOK_PCFAX;
    param.nMaxCount = 3;
    CEditMemberModel model(param, &book);
    model.Fill();
    MsgRecorder boxes;

    SelectAll(model.List(PICK_RIGHT), {2});
    ASSERT_EQ(model.MoveSelection(PICK_RIGHT), 1);
    SelectAll(model.List(PICK_LEFT), {2});
    EXPECT_EQ(model.MoveSelection(PICK_LEFT), 1);
    EXPECT_TRUE(boxes.Ids().empty());

    SelectAll(model.List(PICK_RIGHT), {2});
    ASSERT_EQ(model.MoveSelection(PICK_RIGHT), 1);
    SelectAll(model.List(PICK_LEFT), {2, 3});
    EXPECT_EQ(model.MoveSelection(PICK_LEFT), 0);
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED}));
}

TEST(EditMemberModelTest, OkHandsBackTheRightListAsShown)
{
    const CIdMemberArray selectable = {{1, "Carl"}, {2, "Anna"}, {3, "Bert"}, {4, "Dora"}};
    const CIdMemberArray chosen = {{4, "Dora"}, {1, "Carl"}};
    _EDITMEMBERPARAM param;
    param.pSelectable = &selectable;
    param.pChosen = &chosen;
    param.nMaxCount = 30;
    CEditMemberModel model(param, nullptr);
    model.Fill();
    EXPECT_EQ(Ids(model.List(PICK_RIGHT)), (std::vector<WORD>{1, 4}));

    // Added rows go to the end, unsorted; a header click then reorders.
    SelectAll(model.List(PICK_LEFT), {3});
    ASSERT_EQ(model.MoveSelection(PICK_LEFT), 1);
    CIdMemberArray result = model.GetChosen();
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[2].id, 3);
    EXPECT_EQ(result[2].name, "Bert");

    model.ClickColumn(PICK_RIGHT, 1); // by name
    result = model.GetChosen();
    EXPECT_EQ((std::vector<WORD>{result[0].id, result[1].id, result[2].id}),
              (std::vector<WORD>{3, 1, 4}));
}
