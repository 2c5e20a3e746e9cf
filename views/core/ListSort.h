// Sorting of the entry list by one column: the order of two rows for each
// column and direction, the sort column and direction the list keeps with
// its header arrow.
//
// The list sorts the rows it keeps for its virtual control. CListSorter takes
// everything a comparison needs before the sort starts: the value each row
// is compared by, worked out once per row from the book.
#pragma once

#include "app/core/ColumnTable.h"
#include "data/AdrData.h"
#include "data/AdrEntryKey.h"
#include "data/AdrTypes.h"
#include "views/core/ListRows.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CTextCollator;

// Header images of the list.
enum : int
{
    HEADERIMG_TYPE = 0,        // picture of the Type column
    HEADERIMG_MEMBERGROUP = 1, // picture of the Member/Group column
    HEADERIMG_ASCENDING = 2,
    HEADERIMG_DESCENDING = 3,
};

// The column key kept by header item `index`; -1 outside the header.
int GetColumnKeyAt(const std::vector<WORD>& headerKeys, int index);
// The first header item showing the column; -1 when it is not shown.
int GetColumnIndexOfKey(const std::vector<WORD>& headerKeys, int key);

// 0 fax speed dials and fax groups, 1 e-mail, 2 server, 3 PC fax; 0 for a
// key of no entry kind.
int GetKindOrder(AdrEntryKey key);

// One sort of the rows by one column. Rows that tie on the column keep a
// fixed order, ascending by key, whatever the direction, so that a sort
// gives the same order every time.
class CListSorter
{
public:
    // Works out the compared value of every row in `rowKeys` from `data`,
    // for the columns whose value is not in the key itself. A column key
    // above COLKEY_PORT compares every two rows as equal.
    CListSorter(const CAdrData& data, int columnKey, bool ascending,
                const std::vector<AdrEntryKey>& rowKeys, const CTextCollator& collator);
    CListSorter(const CAdrData& data, int columnKey, bool ascending,
                const std::vector<AdrEntryKey>& rowKeys);

    // The list's comparison of two rows by their keys: negative, 0 or
    // positive as the row of `key1` goes before, with or after the row of
    // `key2`. A key not given to the constructor compares as an entry that
    // is missing from the book.
    int CompareItems(AdrEntryKey key1, AdrEntryKey key2) const;

    // Two texts' collation keys in the direction of the sort: negative, 0 or
    // positive as the first goes before, with or after the second.
    static int CompareTexts(const std::wstring& key1, const std::wstring& key2, bool ascending);

    // Sorts the list's rows in place by CompareItems.
    void Sort(std::vector<CListRow>& rows) const;

private:
    struct Value
    {
        std::int64_t nNumber = 0;
        std::wstring strText; // collation key, for the text columns
    };

    // The comparers of the columns, in the direction of the sort, without
    // the tie-break. Type, Member/Group and ID read the keys alone.
    int CompareByType(AdrEntryKey a, AdrEntryKey b) const;
    int CompareByMemberGroup(AdrEntryKey a, AdrEntryKey b) const;
    int CompareById(AdrEntryKey a, AdrEntryKey b) const;
    int CompareByUpdatedOn(AdrEntryKey a, AdrEntryKey b) const;
    int CompareByPort(AdrEntryKey a, AdrEntryKey b) const;
    int CompareByText(AdrEntryKey a, AdrEntryKey b) const;
    int CompareNumbers(AdrEntryKey a, AdrEntryKey b) const;
    int Directed(int order) const { return m_bAscending ? order : -order; }

    bool IsKeyColumn() const;
    Value ValueOf(const CAdrData& data, AdrEntryKey key, const CTextCollator& collator) const;
    const Value& Find(AdrEntryKey key) const;

    int m_nColumnKey;
    bool m_bAscending;
    std::unordered_map<AdrEntryKey, Value> m_mapValues;
    Value m_empty;
};

// The sort column and direction of the list, and what a header click or a
// sort command does to them and to the header arrows.
class CListSortState
{
public:
    // What the list does for one sort, in this order: take the arrow off one
    // header item, put it on another, then sort (or not).
    struct Step
    {
        int nClearArrowIndex = -1; // header item whose arrow goes; -1: none
        int nArrowIndex = -1;      // header item that shows the arrow; -1: none
        int nArrowImage = HEADERIMG_ASCENDING;
        int nColumnKey = -1; // column to sort by; -1: the rows stay as they are
        bool bAscending = true;
    };

    // A click on header item `index` (or a sort command that found its
    // column there). `headerKeys` holds the column key of each header item.
    // Sorts in the direction kept for the next sort, then turns that
    // direction round, so that the next click on the same column reverses the
    // order; another column starts ascending.
    Step ColumnClick(int index, const std::vector<WORD>& headerKeys);

    // The arrow part of a click on header item `index`: the arrow leaves the
    // old sort column and marks the new one in the direction of the sort
    // that follows; a new column starts ascending. Nothing for a negative
    // index.
    Step SetSortArrow(int index, const std::vector<WORD>& headerKeys);

    // A refill sorts again by the same column in the same direction: it
    // calls this, then ColumnClick(m_nSortColumn, ...).
    void PrepareResort() { m_bSortAscending = !m_bSortAscending; }

    // The key of the sort column, -1 when there is none (or it is no longer
    // a header item).
    int GetSortColumnKey(const std::vector<WORD>& headerKeys) const;

    int m_nSortColumn = -1;       // header index of the sort column; -1 none
    bool m_bSortAscending = true; // direction of the next sort
};
