// What the member and group picker decides, without its window: which items
// stand in which list, whether a move fits the capacity, and what OK hands
// back.
#pragma once

#include "dialogs/PickList.h"
#include "res/StringIds.h"

class CAdrData;

// What the picker chooses.
enum : WORD
{
    EDITMEMBER_KIND_MEMBERS = 0, // the members of a group
    EDITMEMBER_KIND_GROUPS = 1,  // the groups an entry belongs to
};

// The book whose groups the group-choosing capacity test counts.
enum : WORD
{
    EDITMEMBER_BOOK_AIOFAX = 0,
    EDITMEMBER_BOOK_AIOEMAIL = 1,
    EDITMEMBER_BOOK_PCFAX = 3,
};

// Filled by the calling dialog on its own stack; the picker copies it.
struct _EDITMEMBERPARAM
{
    const CIdMemberArray* pSelectable = nullptr; // every item that may be chosen, in ID order
    const CIdMemberArray* pChosen = nullptr;     // chosen so far (a subset of pSelectable)
    WORD wKind = EDITMEMBER_KIND_MEMBERS;
    int nDialogIcon = 0; // picture ID of the dialog's icon; 0 for none
    wxString strTitle;   // caption; the template's when empty
    int nItemIcon = 0;   // picture ID shown on every row; 0 for none
    int bNoIdColumn = 0; // 1: the lists show the name column only
    WORD wBookType = EDITMEMBER_BOOK_AIOFAX;
    // Members: the most the group may hold. Groups: the most members any
    // chosen group may hold.
    int nMaxCount = 0;
};

class CEditMemberModel
{
public:
    // `pBook` (may be null: no group is then full) is read for the
    // group-choosing capacity test; caller-owned, as is everything `param`
    // points to.
    CEditMemberModel(const _EDITMEMBERPARAM& param, const CAdrData* pBook);

    // Left: every selectable item that is not chosen; right: the chosen
    // ones, in their order; both then sorted as by a click on column 0, and
    // the left list's first row selected and focused.
    void Fill();

    bool HasIdColumn() const { return m_param.bNoIdColumn == 0; }
    bool IsChoosingGroups() const { return m_param.wKind == EDITMEMBER_KIND_GROUPS; }
    const _EDITMEMBERPARAM& GetParam() const { return m_param; }

    CPickList& List(EPickSide side) { return side == PICK_LEFT ? m_left : m_right; }
    const CPickList& List(EPickSide side) const { return side == PICK_LEFT ? m_left : m_right; }

    // 0 when `count` rows selected in the left list fit the capacity, else
    // the message that refuses them (IDS_GROUP_FULL for one row, IDS_MAX_DATA_EXCEEDED for
    // several).
    unsigned CheckCapacity(int count) const;

    // Moves the selected rows of list `from` to the other list. A move into
    // the right list that does not fit shows its message (OK only) and moves
    // nothing. Returns the number of rows moved.
    int MoveSelection(EPickSide from);

    // A header click on `column` of list `side`; returns whether it sorted
    // ascending.
    bool ClickColumn(EPickSide side, int column);

    // What OK hands back: the right list from top to bottom.
    CIdMemberArray GetChosen() const;

private:
    bool WasChosenAtOpening(WORD id) const;
    bool IsGroupFull(WORD id) const;

    _EDITMEMBERPARAM m_param;
    const CAdrData* m_pBook;
    CPickList m_left;
    CPickList m_right;
};
