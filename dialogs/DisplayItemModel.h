// What Customize View decides, without its window: the hidden and the shown
// columns, the moves between and within them, Reset, the enabled buttons and
// the order OK hands back. Columns 0 and 1 lead every order and stand in
// neither list.
#pragma once

#include "app/core/ColumnTable.h"
#include "dialogs/PickList.h"

class CDisplayItemModel
{
public:
    // Copies the column table; the order is read by Fill only.
    CDisplayItemModel(const CColumnOrder& order, const CColumnArray& columns);

    // Shown: the order's keys but 0 and 1; hidden: every other column in
    // key order. Nothing is selected.
    void Fill();
    // Shown: keys 2 to 5; hidden: keys 6 to 12. Nothing is selected.
    void Reset();

    void Add() { CPickList::MoveSelected(m_hidden, m_shown); }
    void Delete() { CPickList::MoveSelected(m_shown, m_hidden); }
    void Up() { m_shown.MoveFirstSelected(-1); }
    void Down() { m_shown.MoveFirstSelected(+1); }

    bool CanAdd() const { return m_hidden.HasSelection(); }
    bool CanDelete() const { return m_shown.HasSelection(); }
    // Only a single selected column moves, and only where there is room.
    bool CanUp() const;
    bool CanDown() const;

    // 0, 1, then the shown keys from top to bottom.
    CColumnOrder GetOrder() const;

    CPickList m_hidden;
    CPickList m_shown;

private:
    wxString TitleOf(WORD key) const;

    CColumnOrder m_arrOrder;
    CColumnArray m_arrColumns;
};
