/*
 * Builds the shown and hidden pick lists of Customize View from a column order and a column table,
 * both copied at construction. Fill and Reset rebuild both lists, the moves shift the selected
 * rows, and GetOrder reads the shown list back behind the two leading keys.
 */
#include "dialogs/DisplayItemModel.h"

#include <algorithm>

namespace
{
// GetOrder always puts these keys first, so neither list carries them.
bool IsLeadingKey(WORD key)
{
    return key == COLKEY_TYPE || key == COLKEY_MEMBERGROUP;
}

bool Contains(const CColumnOrder& order, WORD key)
{
    return std::find(order.begin(), order.end(), key) != order.end();
}
} // namespace

CDisplayItemModel::CDisplayItemModel(const CColumnOrder& order, const CColumnArray& columns)
    : m_arrOrder(order), m_arrColumns(columns)
{
}

wxString CDisplayItemModel::TitleOf(WORD key) const
{
    return key < m_arrColumns.size() ? m_arrColumns[key].strTitle : wxString();
}

void CDisplayItemModel::Fill()
{
    m_hidden.Clear();
    m_shown.Clear();
    // The saved order sets the shown order. Keys beyond the table size are skipped.
    for (WORD key : m_arrOrder)
        if (!IsLeadingKey(key) && key < m_arrColumns.size())
            m_shown.Append(key, TitleOf(key));
    // Hidden columns follow table order, not key order.
    for (const _COLUMNDATA& column : m_arrColumns)
        if (!IsLeadingKey(column.wColumnID) && !Contains(m_arrOrder, column.wColumnID))
            m_hidden.Append(column.wColumnID, column.strTitle);
}

void CDisplayItemModel::Reset()
{
    m_hidden.Clear();
    m_shown.Clear();
    for (const _COLUMNDATA& column : m_arrColumns)
    {
        const WORD key = column.wColumnID;
        // Columns outside both key ranges end up in neither list.
        if (key >= COLKEY_ID && key <= COLKEY_UPDATED)
            m_shown.Append(key, column.strTitle);
        else if (key >= COLKEY_FAXNUMBER && key <= COLKEY_PORT)
            m_hidden.Append(key, column.strTitle);
    }
}

bool CDisplayItemModel::CanUp() const
{
    // For example, a single selection at row 0 cannot go up, and two selected rows disable both Up
    // and Down.
    return m_shown.GetSelectedCount() == 1 && m_shown.GetFirstSelected() > 0;
}

bool CDisplayItemModel::CanDown() const
{
    return m_shown.GetSelectedCount() == 1 && m_shown.GetFirstSelected() < m_shown.GetCount() - 1;
}

CColumnOrder CDisplayItemModel::GetOrder() const
{
    CColumnOrder order = {COLKEY_TYPE, COLKEY_MEMBERGROUP};
    for (const CPickRow& row : m_shown.m_arrRows)
        order.push_back(row.id);
    return order;
}
