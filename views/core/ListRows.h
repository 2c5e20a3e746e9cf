// What one row of the entry list shows: the texts of its cells by column key,
// the image of its Type cell, whether its Member/Group cell carries the group
// marker, and the key it is known by. Also which rows each tree node lists,
// the two column titles that follow the node, and which rows are drawn as
// changed. The list view only copies these into its control.
#pragma once

#include "data/AdrData.h"
#include "data/AdrEntryKey.h"
#include "data/AdrNodeType.h"
#include "data/AdrTypes.h"
#include "app/core/ColumnTable.h"

#include <wx/string.h>

#include <array>
#include <vector>

// Images of the list's small image list.
enum : int
{
    LISTIMG_FAX = 0,    // fax speed dials and fax groups
    LISTIMG_EMAIL = 1,  // e-mail addresses and e-mail groups
    LISTIMG_SERVER = 2, // server entries
    LISTIMG_PCFAX = 3,  // PC-fax speed dials and PC-fax groups
    LISTIMG_GROUP = 4,  // the group marker in the Member/Group cell
};

struct CListRow
{
    AdrEntryKey dwKey = 0;
    int nImage = -1;     // image of the Type cell
    bool bGroup = false; // the Member/Group cell shows LISTIMG_GROUP
    // Cell texts by column key; the Type and Member/Group cells included.
    // A cell the row kind leaves blank holds an empty text.
    std::array<wxString, COLKEY_COUNT> arrCells;

    const wxString& GetCell(WORD columnKey) const { return arrCells.at(columnKey); }
};

// Sets the cell of the column; a key outside the table sets nothing. The row
// keeps the cells of every column, shown or not, so that a change of the
// shown columns needs no rebuild.
inline void SetColumnText(CListRow& row, WORD columnKey, const wxString& text)
{
    if (columnKey < COLKEY_COUNT)
        row.arrCells[columnKey] = text;
}
// Puts the group marker into the Member/Group cell: the text and its picture.
inline void SetGroupMarker(CListRow& row, const wxString& text)
{
    row.bGroup = true;
    row.arrCells[COLKEY_MEMBERGROUP] = text;
}

// Three blanks and the kind word ("Fax", "E-mail", "Server"); three blanks
// alone for PC-fax rows; empty for a key of no entry kind.
wxString GetListTypeText(AdrEntryKey key);
// Three blanks and "Group".
wxString GetGroupMarkerText();
// The Type image of the key's kind; -1 for a key of no entry kind.
int GetListTypeImage(AdrEntryKey key);

CListRow MakeListRow(const CAdrMemberAioFax& entry);
CListRow MakeListRow(const CAdrMemberAioEmail& entry);
CListRow MakeListRow(const CAdrMemberAioServer& entry);
CListRow MakeListRow(const CAdrMemberPcFax& entry);
CListRow MakeListRow(const CAdrGroupAioFax& entry);
CListRow MakeListRow(const CAdrGroupAioEmail& entry);
CListRow MakeListRow(const CAdrGroupPcFax& entry);
// The row of the entry that `key` names in `data`; false, with `row`
// untouched, when the data holds no such entry.
bool MakeListRow(const CAdrData& data, AdrEntryKey key, CListRow& row);

// The text the row of `key` shows in the column; empty for a missing entry,
// a key of no entry kind or a column outside the table.
wxString GetEntryColumnText(const CAdrData& data, AdrEntryKey key, WORD columnKey);

// The entry kinds a tree node lists, in the order the list adds them: fax
// speed dials, fax groups, e-mail addresses, e-mail groups, server entries,
// PC-fax speed dials, PC-fax groups. The root, NODE_NONE and any unknown
// node list all seven.
std::vector<WORD> GetNodeKinds(WORD nodeType);

// Every row a tree node lists, in the order a refill leaves them before any
// sort: each kind is inserted above the kinds added before it, so the last
// kind comes first; within a kind, ascending ID.
std::vector<CListRow> BuildListRows(const CAdrData& data, WORD nodeType);

// The steps of BuildListRows, one per kind: each puts the rows of the kind's
// entries in `data`, by ascending ID, above the rows already in `rows`.
void AddFaxMemberRows(const CAdrData& data, std::vector<CListRow>& rows);
void AddFaxGroupRows(const CAdrData& data, std::vector<CListRow>& rows);
void AddEmailMemberRows(const CAdrData& data, std::vector<CListRow>& rows);
void AddEmailGroupRows(const CAdrData& data, std::vector<CListRow>& rows);
void AddServerRows(const CAdrData& data, std::vector<CListRow>& rows);
void AddPcFaxMemberRows(const CAdrData& data, std::vector<CListRow>& rows);
void AddPcFaxGroupRows(const CAdrData& data, std::vector<CListRow>& rows);

// String IDs of the titles that the ID and Member/Group Information columns
// carry while a node is selected (the column table keeps its own titles).
struct CNodeColumnTitles
{
    unsigned nIdTitle;
    unsigned nInfoTitle;
};
CNodeColumnTitles GetNodeColumnTitles(WORD nodeType);

// The kind index by which the document reports an entry's change state
// (CDocCore::GetEntryState): 0 fax speed dial, 1 e-mail address, 2 server
// entry, 4 fax group; -1 for the kinds whose rows are never drawn as changed
// (e-mail groups, PC-fax).
int GetRowHighlightIndex(AdrEntryKey key);

// Text background of a row drawn as changed.
constexpr unsigned char CHANGED_ROW_RED = 255;
constexpr unsigned char CHANGED_ROW_GREEN = 255;
constexpr unsigned char CHANGED_ROW_BLUE = 153;
