/*
 * Orders the entry list's rows by one column and keeps the header's sort column and direction
 * between clicks. A CListSorter is built for one sort: its constructor caches, per row key, the
 * number or collation key that column compares by. CompareItems reads that cache, or the key alone
 * for Type, Member/Group and ID, applies the direction and breaks ties by key, and Sort hands it
 * to a stable sort. CListSortState turns each click into a Step that says which header arrows to
 * move and how to sort, and the header helpers map between header positions and column keys.
 */
#include "views/core/ListSort.h"

#include "app/core/ColumnTable.h"
#include "views/core/ListRows.h"
#include "views/core/TextCollator.h"

#include <algorithm>

namespace
{
// These two columns never carry a sort arrow, so SetSortArrow neither puts one on them nor clears
// one from them.
bool IsFixedColumn(int key)
{
    return key == COLKEY_TYPE || key == COLKEY_MEMBERGROUP;
}

// A three-way result built from operator< alone, so it serves ints, bools and wstring collation
// keys alike: Order(false, true) is -1.
template <class T> int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

int GetColumnKeyAt(const std::vector<WORD>& headerKeys, int index)
{
    // Negative or past-the-end indices, such as -1 for no sort column, answer -1 instead of
    // reading out of range.
    if (index < 0 || static_cast<size_t>(index) >= headerKeys.size())
        return -1;
    return headerKeys[static_cast<size_t>(index)];
}

int GetColumnIndexOfKey(const std::vector<WORD>& headerKeys, int key)
{
    if (key < 0)
        return -1;
    auto it = std::find(headerKeys.begin(), headerKeys.end(), key);
    return it == headerKeys.end() ? -1 : static_cast<int>(it - headerKeys.begin());
}

int GetKindOrder(AdrEntryKey key)
{
    switch (GetListTypeImage(key))
    {
    case LISTIMG_EMAIL:
        return 1;
    case LISTIMG_SERVER:
        return 2;
    case LISTIMG_PCFAX:
        return 3;
    default:
        return 0;
    }
}

// ---- CListSorter ----

CListSorter::CListSorter(const CAdrData& data, int columnKey, bool ascending,
                         const std::vector<AdrEntryKey>& rowKeys, const CTextCollator& collator)
    : m_nColumnKey(columnKey), m_bAscending(ascending)
{
    // Out-of-range columns cache nothing, and CompareItems answers 0 for them. Type, Member/Group
    // and ID cache nothing because their comparers read the key itself.
    if (columnKey < 0 || columnKey >= COLKEY_COUNT || IsKeyColumn())
        return;
    m_mapValues.reserve(rowKeys.size());
    for (AdrEntryKey key : rowKeys)
        m_mapValues.try_emplace(key, ValueOf(data, key, collator));
}

CListSorter::CListSorter(const CAdrData& data, int columnKey, bool ascending,
                         const std::vector<AdrEntryKey>& rowKeys)
    : CListSorter(data, columnKey, ascending, rowKeys, CTextCollator::UserDefault())
{
}

bool CListSorter::IsKeyColumn() const
{
    return m_nColumnKey == COLKEY_TYPE || m_nColumnKey == COLKEY_MEMBERGROUP ||
           m_nColumnKey == COLKEY_ID;
}

CListSorter::Value CListSorter::ValueOf(const CAdrData& data, AdrEntryKey key,
                                        const CTextCollator& collator) const
{
    Value v;
    const WORD id = AdrKeyId(key);
    switch (m_nColumnKey)
    {
    // Only PC-fax entries and groups carry an update time. Every other kind, and an entry missing
    // from its map, keeps nNumber 0, which goes before any later time when ascending.
    case COLKEY_UPDATED:
        if (AdrKeyKind(key) == ADRK_PCFAX)
        {
            if (const auto* p = data.m_mapPcFax.Lookup(id))
                v.nNumber = p->m_tUpdatedOn;
        }
        else if (AdrKeyKind(key) == ADRK_PCFAXGROUP)
        {
            if (const auto* p = data.m_mapPcFaxGroup.Lookup(id))
                v.nNumber = p->m_tUpdatedOn;
        }
        break;
    case COLKEY_PORT:
        // Only AIO-server rows have a port; every other row compares as port 0.
        if (AdrKeyKind(key) == ADRK_AIOSERVER)
            if (const auto* p = data.m_mapAioServer.Lookup(id))
                v.nNumber = p->m_wPort;
        break;
    default:
        // What the row shows in the column: a sort by a column puts its
        // cells in order as the user sees them. This holds for Share Name
        // too, on purpose: an FTP entry keeps the share name it had as SMB
        // in a field the row does not show, and sorting by that hidden text
        // put blank cells among the named ones.
        v.strText =
            collator.SortKey(GetEntryColumnText(data, key, static_cast<WORD>(m_nColumnKey)));
        break;
    }
    return v;
}

const CListSorter::Value& CListSorter::Find(AdrEntryKey key) const
{
    auto it = m_mapValues.find(key);
    // Uncached keys get m_empty: number 0 and empty text.
    return it == m_mapValues.end() ? m_empty : it->second;
}

int CListSorter::CompareItems(AdrEntryKey a, AdrEntryKey b) const
{
    int n = 0;
    switch (m_nColumnKey)
    {
    case COLKEY_TYPE:
        n = CompareByType(a, b);
        break;
    case COLKEY_MEMBERGROUP:
        n = CompareByMemberGroup(a, b);
        break;
    case COLKEY_ID:
        n = CompareById(a, b);
        break;
    case COLKEY_UPDATED:
        n = CompareByUpdatedOn(a, b);
        break;
    case COLKEY_PORT:
        n = CompareByPort(a, b);
        break;
    default:
        // An unknown column answers 0 without the key tie-break, leaving the order to the stable
        // sort.
        if (m_nColumnKey < 0 || m_nColumnKey >= COLKEY_COUNT)
            return 0;
        n = CompareByText(a, b);
        break;
    }
    // The tie-break sits outside Directed, so it is always ascending. Two rows with equal names
    // and keys 7 and 3 come out 3 then 7 in either direction.
    return n != 0 ? n : Order(a, b);
}

int CListSorter::CompareByType(AdrEntryKey a, AdrEntryKey b) const
{
    return Directed(Order(GetKindOrder(a), GetKindOrder(b)));
}

int CListSorter::CompareByMemberGroup(AdrEntryKey a, AdrEntryKey b) const
{
    // false orders before true, so ascending puts non-group rows first and groups last.
    return Directed(Order(AdrKeyIsGroup(a), AdrKeyIsGroup(b)));
}

int CListSorter::CompareById(AdrEntryKey a, AdrEntryKey b) const
{
    // PC-fax rows show no ID.
    const auto shownId = [](AdrEntryKey key)
    { return GetListTypeImage(key) == LISTIMG_PCFAX ? WORD(0) : AdrKeyId(key); };
    return Directed(Order(shownId(a), shownId(b)));
}

int CListSorter::CompareByUpdatedOn(AdrEntryKey a, AdrEntryKey b) const
{
    return CompareNumbers(a, b);
}

int CListSorter::CompareByPort(AdrEntryKey a, AdrEntryKey b) const
{
    return CompareNumbers(a, b);
}

int CListSorter::CompareNumbers(AdrEntryKey a, AdrEntryKey b) const
{
    return Directed(Order(Find(a).nNumber, Find(b).nNumber));
}

int CListSorter::CompareByText(AdrEntryKey a, AdrEntryKey b) const
{
    return CompareTexts(Find(a).strText, Find(b).strText, m_bAscending);
}

int CListSorter::CompareTexts(const std::wstring& key1, const std::wstring& key2, bool ascending)
{
    // The inputs are SortKey outputs, so plain wstring < gives the collator's order without
    // calling the locale on each comparison.
    return ascending ? Order(key1, key2) : Order(key2, key1);
}

void CListSorter::Sort(std::vector<CListRow>& rows) const
{
    // Because of the key tie-break only rows sharing one key can tie, and stability keeps those in
    // their incoming order.
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const CListRow& a, const CListRow& b)
                     { return CompareItems(a.dwKey, b.dwKey) < 0; });
}

// ---- CListSortState ----

CListSortState::Step CListSortState::ColumnClick(int index, const std::vector<WORD>& headerKeys)
{
    // SetSortArrow must run first: it resets m_bSortAscending to true when the column changes, and
    // the step reads the direction after that reset.
    Step step = SetSortArrow(index, headerKeys);
    step.nColumnKey = GetColumnKeyAt(headerKeys, index);
    step.bAscending = m_bSortAscending;
    // Example: a first click on item 3 sorts ascending and leaves false. A second click on 3 sorts
    // descending and leaves true. A click on item 5 then starts ascending again.
    m_bSortAscending = !m_bSortAscending;
    return step;
}

CListSortState::Step CListSortState::SetSortArrow(int index, const std::vector<WORD>& headerKeys)
{
    Step step;
    if (index < 0)
        return step;
    // Leaving another column takes its arrow off, unless that item is fixed or no longer in the
    // header.
    if (m_nSortColumn != -1 && m_nSortColumn != index)
    {
        const int oldKey = GetColumnKeyAt(headerKeys, m_nSortColumn);
        if (oldKey >= 0 && !IsFixedColumn(oldKey))
            step.nClearArrowIndex = m_nSortColumn;
        m_bSortAscending = true;
    }
    const int key = GetColumnKeyAt(headerKeys, index);
    // An index past the header gives key -1: no arrow is shown, yet m_nSortColumn still takes the
    // index and the step sorts by nothing.
    if (key >= 0 && !IsFixedColumn(key))
    {
        step.nArrowIndex = index;
        step.nArrowImage = m_bSortAscending ? HEADERIMG_ASCENDING : HEADERIMG_DESCENDING;
    }
    m_nSortColumn = index;
    return step;
}

int CListSortState::GetSortColumnKey(const std::vector<WORD>& headerKeys) const
{
    // The header index is kept, not the key, so after columns change this names whatever column
    // now stands at that index.
    return GetColumnKeyAt(headerKeys, m_nSortColumn);
}
