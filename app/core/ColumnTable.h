// The entry list's column layout: the table of all 13 columns (key, width,
// title) and the keys of the shown columns in display order, with the bytes
// in which the layout is kept between runs.
#pragma once

#include "data/AdrTypes.h"
#include "res/CmdIds.h"

#include <wx/buffer.h>
#include <wx/string.h>

#include <utility>
#include <vector>

class CUserInfo;

// Column keys; the key is also the column's index in the table.
enum : WORD
{
    COLKEY_TYPE = 0,
    COLKEY_MEMBERGROUP = 1,
    COLKEY_ID = 2,
    COLKEY_NAME = 3,
    COLKEY_INFO = 4,
    COLKEY_UPDATED = 5,
    COLKEY_FAXNUMBER = 6,
    COLKEY_EMAIL = 7,
    COLKEY_SERVER = 8,
    COLKEY_SHARENAME = 9,
    COLKEY_PATH = 10,
    COLKEY_LOGIN = 11,
    COLKEY_PORT = 12,
};
inline constexpr WORD COLKEY_COUNT = 13;

struct _COLUMNDATA
{
    WORD wColumnID = 0;
    int nWidth = 0; // pixels
    wxString strTitle;
};

using CColumnArray = std::vector<_COLUMNDATA>;
using CColumnOrder = std::vector<WORD>;

// Stored layout ("ColumnData"): one 8-byte little-endian record per shown
// column, in display order: key (unsigned 16 bits), 2 bytes of padding
// (written as zero, ignored when read), width (signed 32 bits).
class CColumnTable
{
public:
    static constexpr size_t RECORD_BYTES = 8;
    // Widths outside 0..MAX_WIDTH in a stored layout are damage; such a
    // column keeps its default width.
    static constexpr int MAX_WIDTH = 0x7FFF;

    CColumnTable() { InitColumnData(); }

    // All 13 columns with their default widths and titles, and the default
    // order: type, member/group, ID, name, information, updated on.
    void InitColumnData();

    // String IDS_FIRST_TITLE + key for keys 0 to 7, IDS_COLUMN_MEMBER_GROUP + key for
    // keys 8 to 12;
    // an empty text for any other key.
    static wxString GetColumnTitle(WORD key);
    // 25 for keys 0 and 1, 70 for the ID, 150 for the others; 0 for a key
    // that names no column.
    static int GetDefaultWidth(WORD key);

    // Replaces the order and the shown columns' widths with the stored
    // layout. False, with the layout untouched, when nothing is stored (or
    // without settings). Keys 0 and 1 always come first; records of unknown
    // keys, repeats of a key and a trailing partial record are ignored.
    bool Load(const CUserInfo& info);
    [[nodiscard]] bool Save(CUserInfo& info) const;

    // The stored form of the current layout, and its reading. FromBytes is
    // false for an empty value and then changes nothing.
    wxMemoryBuffer ToBytes() const;
    bool FromBytes(const wxMemoryBuffer& bytes);

    // Takes the list header's columns as shown from left to right, each as
    // {column key, width}; keys that name no column are skipped. Titles stay.
    void TakeFromHeader(const std::vector<std::pair<WORD, int>>& shown);

    bool IsShown(WORD key) const;

    CColumnArray m_arrColumns;     // always 13; index == key
    CColumnOrder m_arrColumnOrder; // shown keys in display order; 0 and 1 first
};

// The column key of a sort command's offset from ID_VIEW_SORT_MEMBERGROUP;
// COLKEY_TYPE for an offset that names no column.
WORD SortCommandToColumnKey(int offset);
// The column key a View > Sort command sorts by; COLKEY_TYPE for the Type
// command and for any command outside the range.
WORD SortCommandToKey(unsigned command);
