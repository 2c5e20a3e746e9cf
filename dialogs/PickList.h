// The rows of one list of the two-list dialogs (member and group picker,
// Customize View) and of the group confirmation, kept apart from the list
// controls so that what a move, a sort or OK does can be decided without a
// window. The dialogs show a CPickList in their list control and read the
// user's selection back before each operation.
#pragma once

#include "data/AdrTypes.h"

#include <wx/string.h>

#include <vector>

// One item the picker and the group confirmation list: an entry or group.
struct _IDMEMBER
{
    WORD id = 0;
    wxString name;
};
using CIdMemberArray = std::vector<_IDMEMBER>;

// The two lists of a two-list dialog: the picker's not yet chosen (left) and
// chosen (right) items, Customize View's hidden and shown columns.
enum EPickSide
{
    PICK_LEFT = 0,
    PICK_RIGHT = 1,
};

struct CPickRow
{
    WORD id = 0;   // the row's item data: entry ID or column key
    wxString name; // the shown name or title
    bool bSelected = false;
};

// Names as the dialogs' lists order them: by the user's locale (the
// environment's collation, as std::locale("") reads it), case-sensitive, with
// full-width and half-width forms of a character compared as equal.
// Negative, 0 or positive.
int VlrCompareNames(const wxString& a, const wxString& b);

class CPickList
{
public:
    // Orders row `a` before (negative) or after (positive) row `b`: by ID
    // when `bById`, else by name.
    using RowCompare = int (*)(const CPickRow& a, const CPickRow& b, bool bById);
    static int CompareRows(const CPickRow& a, const CPickRow& b, bool bById);

    int GetCount() const { return static_cast<int>(m_arrRows.size()); }
    int GetSelectedCount() const;
    int GetFirstSelected() const; // -1 when none
    bool HasSelection() const { return GetFirstSelected() >= 0; }
    void ClearSelection();
    // Selects and focuses row `index` alone.
    void SelectOnly(int index);
    void Clear();
    void Append(WORD id, const wxString& name);

    // Moves the selected rows of `source` to the end of `target` in their
    // order: the target's selection is cleared first, the moved rows end
    // selected there with the last one focused, and the row that holds the
    // source's focus afterwards is selected. Nothing happens when the source
    // has no selection. Returns the number of rows moved.
    static int MoveSelected(CPickList& source, CPickList& target);

    // Takes the first selected row out and puts it back `delta` places
    // further (clamped to the list), selected and focused. Returns its new
    // index, or -1 when nothing is selected.
    int MoveFirstSelected(int delta);

    // A click on header column `column`: another column than the sorted one
    // becomes the sorted column and starts ascending; the rows are sorted,
    // by ID when `bById`, else by name; the next click on the same column
    // sorts the other way. Selection and focus stay with their rows. Returns
    // whether this sort was ascending.
    bool ClickColumn(int column, bool bById);

    std::vector<CPickRow> m_arrRows;
    int m_nFocus = -1;            // focused row, -1 none
    int m_nSortColumn = 0;        // column the last header click sorted
    bool m_bSortAscending = true; // direction of the next click on it
    RowCompare m_pfnCompare = &CompareRows;

private:
    void Sort(bool bById, bool bAscending);
};
