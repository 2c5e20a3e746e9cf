/*
 * Holds a picker list as rows, each with a selection flag, plus a focus index, and moves, reorders
 * and sorts them for the two-list dialogs. Names compare through VlrCompareNames: full-width forms
 * are folded to ASCII, then the user's locale collates them. MoveSelected keeps both lists'
 * selection and focus consistent across a move. Sort carries the focus to the focused row's new
 * index.
 */
#include "dialogs/PickList.h"

#include <algorithm>
#include <locale>
#include <numeric>
#include <stdexcept>
#include <string>

namespace
{
const std::locale& UserLocale()
{
    // Built once, on first use. If the environment names a locale that cannot be constructed, the
    // constructor throws runtime_error and the classic locale is used instead.
    static const std::locale locale = []
    {
        try
        {
            return std::locale("");
        }
        catch (const std::runtime_error&)
        {
            return std::locale::classic(); // the environment names no usable locale
        }
    }();
    return locale;
}

// Full-width ASCII forms and the ideographic space compare as their ASCII
// counterparts.
std::wstring FoldWidth(const wxString& text)
{
    std::wstring folded = text.ToStdWstring();
    for (wchar_t& c : folded)
    {
        if (c >= 0xFF01 && c <= 0xFF5E)
            c = static_cast<wchar_t>(c - 0xFF01 + 0x21);
        else if (c == 0x3000)
            c = L' ';
    }
    return folded;
}
} // namespace

int VlrCompareNames(const wxString& a, const wxString& b)
{
    const std::wstring fa = FoldWidth(a);
    const std::wstring fb = FoldWidth(b);
    const auto& collate = std::use_facet<std::collate<wchar_t>>(UserLocale());
    return collate.compare(fa.data(), fa.data() + fa.size(), fb.data(), fb.data() + fb.size());
}

int CPickList::CompareRows(const CPickRow& a, const CPickRow& b, bool bById)
{
    if (bById)
        return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
    return VlrCompareNames(a.name, b.name);
}

int CPickList::GetSelectedCount() const
{
    return static_cast<int>(std::count_if(m_arrRows.begin(), m_arrRows.end(),
                                          [](const CPickRow& r) { return r.bSelected; }));
}

int CPickList::GetFirstSelected() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrRows[i].bSelected)
            return i;
    return -1;
}

void CPickList::ClearSelection()
{
    for (CPickRow& row : m_arrRows)
        row.bSelected = false;
}

void CPickList::SelectOnly(int index)
{
    ClearSelection();
    if (index < 0 || index >= GetCount())
        return;
    m_arrRows[index].bSelected = true;
    m_nFocus = index;
}

void CPickList::Clear()
{
    m_arrRows.clear();
    m_nFocus = -1;
}

void CPickList::Append(WORD id, const wxString& name)
{
    m_arrRows.push_back({id, name, false});
}

int CPickList::MoveSelected(CPickList& source, CPickList& target)
{
    if (&source == &target || !source.HasSelection())
        return 0;
    // Moved rows arrive still flagged as selected. After the move, the target's selection is
    // exactly the moved rows, in their source order, with focus on the last one.
    target.ClearSelection();
    int moved = 0;
    // Rescans from the start after each erase. For example, with rows A B C D, focus on B, and B
    // and D selected: B goes and focus stays at 1 (now C), then D goes. The source keeps A C, with
    // C focused and selected.
    for (int i = source.GetFirstSelected(); i >= 0; i = source.GetFirstSelected())
    {
        target.m_arrRows.push_back(source.m_arrRows[i]);
        target.m_nFocus = target.GetCount() - 1;
        source.m_arrRows.erase(source.m_arrRows.begin() + i);
        // A list keeps its focus on the row that takes the place of a
        // removed focused row (the one before, at the end of the list).
        if (source.m_nFocus > i)
            --source.m_nFocus;
        else if (source.m_nFocus == i && i >= source.GetCount())
            source.m_nFocus = source.GetCount() - 1;
        ++moved;
    }
    // The focused row ends up selected, so a non-empty source keeps a selection; an emptied list
    // has focus -1 and nothing selected.
    if (source.m_nFocus >= 0 && source.m_nFocus < source.GetCount())
        source.m_arrRows[source.m_nFocus].bSelected = true;
    return moved;
}

int CPickList::MoveFirstSelected(int delta)
{
    const int from = GetFirstSelected();
    if (from < 0)
        return -1;
    CPickRow row = m_arrRows[from];
    m_arrRows.erase(m_arrRows.begin() + from);
    // Indexes here count without the removed row, so clamping to GetCount() allows the end. For
    // example, with five rows and the last one moved by +1, clamp(5, 0, 4) puts it back at index
    // 4.
    const int to = std::clamp(from + delta, 0, GetCount());
    m_arrRows.insert(m_arrRows.begin() + to, row);
    m_nFocus = to;
    return to;
}

bool CPickList::ClickColumn(int column, bool bById)
{
    // A new column starts ascending; each further click on the same column flips the direction.
    if (column != m_nSortColumn)
    {
        m_nSortColumn = column;
        m_bSortAscending = true;
    }
    const bool bAscending = m_bSortAscending;
    Sort(bById, bAscending);
    m_bSortAscending = !bAscending;
    return bAscending;
}

void CPickList::Sort(bool bById, bool bAscending)
{
    std::vector<int> order(m_arrRows.size());
    std::iota(order.begin(), order.end(), 0);
    auto less = [&](int a, int b)
    {
        // Descending order swaps the operands instead of negating the result, so equal rows keep
        // their order in both directions.
        const CPickRow& ra = m_arrRows[bAscending ? a : b];
        const CPickRow& rb = m_arrRows[bAscending ? b : a];
        return m_pfnCompare(ra, rb, bById) < 0;
    };
    std::stable_sort(order.begin(), order.end(), less);

    std::vector<CPickRow> sorted;
    sorted.reserve(order.size());
    int focus = -1;
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
    {
        sorted.push_back(m_arrRows[order[i]]);
        // A focus of -1 matches no index and so stays -1.
        if (order[i] == m_nFocus)
            focus = i;
    }
    m_arrRows = std::move(sorted);
    m_nFocus = focus;
}
