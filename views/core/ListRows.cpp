/*
 * Builds the list's rows from the book. RowKind reads a key's member byte, then its group byte, to
 * find the entry kind. The templated Cell supplies the Type, Member/Group, Name and group
 * Information texts and passes every other column to the KindCell overload of the entry's type.
 * RowOf fills every column of a CListRow that way. MakeListRow and GetEntryColumnText first find
 * the entry by key. BuildListRows collects whole kinds for a tree node, placing each kind's block
 * above the rows built before it.
 */
#include "views/core/ListRows.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <type_traits>

namespace
{

// The kind a row key names, from its member bits first, then its group
// bits; 0 for a key of no entry kind.
WORD RowKind(AdrEntryKey key)
{
    // Only a byte with exactly one of these flags matches; a member byte with several flags falls
    // through to the group byte.
    switch (key & 0x00FF0000)
    {
    case 0x00010000:
        return ADRK_AIOFAX;
    case 0x00020000:
        return ADRK_AIOEMAIL;
    case 0x00040000:
        return ADRK_AIOSERVER;
    case 0x00080000:
        return ADRK_PCFAX;
    default:
        break;
    }
    switch (key & 0xFF000000)
    {
    case 0x01000000:
        return ADRK_AIOFAXGROUP;
    case 0x02000000:
        return ADRK_AIOEMAILGROUP;
    case 0x08000000:
        return ADRK_PCFAXGROUP;
    default:
        return 0;
    }
}

// The cells of each kind, one column at a time, so that a sort by one
// column need not build whole rows. Empty for a column the kind leaves blank.
wxString KindCell(const CAdrMemberAioFax& e, WORD column)
{
    switch (column)
    {
    case COLKEY_ID:
        return e.GetIdText();
    // Information and Fax Number show the same text.
    case COLKEY_INFO:
    case COLKEY_FAXNUMBER:
        return e.GetFaxNumber();
    default:
        return wxString();
    }
}

wxString KindCell(const CAdrMemberAioEmail& e, WORD column)
{
    switch (column)
    {
    case COLKEY_ID:
        return e.GetIdText();
    case COLKEY_INFO:
    case COLKEY_EMAIL:
        return e.GetAddress();
    default:
        return wxString();
    }
}

wxString KindCell(const CAdrMemberAioServer& e, WORD column)
{
    switch (column)
    {
    case COLKEY_ID:
        return e.GetIdText();
    case COLKEY_INFO:
    case COLKEY_SERVER:
        return e.GetServerName();
    // An FTP entry keeps the share name it had as SMB, but has no share.
    case COLKEY_SHARENAME:
        return e.m_wType == SERVER_TYPE_SMB ? e.GetShareName() : wxString();
    case COLKEY_PATH:
        return e.GetPath();
    case COLKEY_LOGIN:
        return e.GetLoginName();
    case COLKEY_PORT:
        return e.GetPortText();
    default:
        return wxString();
    }
}

// A PC-fax speed dial leaves the ID cell blank.
wxString KindCell(const CAdrMemberPcFax& e, WORD column)
{
    switch (column)
    {
    case COLKEY_INFO:
    case COLKEY_FAXNUMBER:
        return e.GetFaxNumber();
    case COLKEY_UPDATED:
        return e.GetUpdatedOnText();
    default:
        return wxString();
    }
}

wxString KindCell(const CAdrGroupAioFax& e, WORD column)
{
    return column == COLKEY_ID ? e.GetIdText() : wxString();
}

wxString KindCell(const CAdrGroupAioEmail& e, WORD column)
{
    return column == COLKEY_ID ? e.GetIdText() : wxString();
}

wxString KindCell(const CAdrGroupPcFax& e, WORD column)
{
    // A PC-fax group shows no ID, only its update text.
    return column == COLKEY_UPDATED ? e.GetUpdatedOnText() : wxString();
}

template <class Entry> constexpr bool IsGroup()
{
    // Decided at compile time from the type, so Cell and RowOf can drop group-only steps for
    // members.
    return std::is_base_of_v<CAdrGroup, Entry>;
}

template <class Entry> wxString Cell(const Entry& entry, WORD column)
{
    switch (column)
    {
    case COLKEY_TYPE:
        // The key comes from the type's KIND and the entry's ID, the same key RowOf gives the row.
        return GetListTypeText(MakeAdrEntryKey(Entry::KIND, entry.m_wId));
    case COLKEY_MEMBERGROUP:
        return IsGroup<Entry>() ? GetGroupMarkerText() : wxString();
    case COLKEY_NAME:
        return entry.GetName();
    case COLKEY_INFO:
        // A discarded if constexpr branch is not instantiated, so member types need no
        // GetMemberCountText; groups show their member count, members their kind's Information
        // text.
        if constexpr (IsGroup<Entry>())
            return entry.GetMemberCountText();
        else
            return KindCell(entry, column);
    default:
        return KindCell(entry, column);
    }
}

template <class Entry> CListRow RowOf(const Entry& entry)
{
    CListRow row;
    row.dwKey = MakeAdrEntryKey(Entry::KIND, entry.m_wId);
    row.nImage = GetListTypeImage(row.dwKey);
    // Groups get the marker text here, together with bGroup; members keep that cell empty and
    // bGroup false.
    if constexpr (IsGroup<Entry>())
        SetGroupMarker(row, GetGroupMarkerText());
    // Every column up to COLKEY_COUNT - 1 is filled, shown or not.
    for (WORD column = 0; column < COLKEY_COUNT; ++column)
        if (column != COLKEY_MEMBERGROUP)
            SetColumnText(row, column, Cell(entry, column));
    return row;
}

template <class Entry> wxString CellOf(const CAdrMap<Entry>& map, WORD id, WORD column)
{
    const Entry* p = map.Lookup(id);
    // A missing entry gives an empty cell.
    return p ? Cell(*p, column) : wxString();
}

template <class Entry> bool FindRow(const CAdrMap<Entry>& map, WORD id, CListRow& row)
{
    const Entry* p = map.Lookup(id);
    if (!p)
        return false;
    // row is written only when the entry is found.
    row = MakeListRow(*p);
    return true;
}

// Puts the rows of one kind above the rows already in `rows`: the list
// inserts each kind at the top, ID by ID.
template <class Entry> void AddKindRows(const CAdrMap<Entry>& map, std::vector<CListRow>& rows)
{
    std::vector<CListRow> block;
    // Room for this kind's rows and the moved ones, so neither loop reallocates.
    block.reserve(map.size() + rows.size());
    // Null entries in the map get no row.
    for (const auto& [id, p] : map) // ascending ID
        if (p)
            block.push_back(MakeListRow(*p));
    // Example: rows [G1] and this kind's IDs 2 and 5 give [2, 5, G1].
    for (CListRow& r : rows)
        block.push_back(std::move(r));
    rows = std::move(block);
}
} // namespace

wxString GetListTypeText(AdrEntryKey key)
{
    switch (RowKind(key))
    {
    // Members and groups of one kind share the Type text; only the Member/Group cell tells them
    // apart.
    case ADRK_AIOFAX:
    case ADRK_AIOFAXGROUP:
        return VlrLoadString(IDS_BLANKS) + VlrLoadString(IDS_NODE_FAX);
    case ADRK_AIOEMAIL:
    case ADRK_AIOEMAILGROUP:
        return VlrLoadString(IDS_BLANKS) + VlrLoadString(IDS_NODE_EMAIL);
    case ADRK_AIOSERVER:
        return VlrLoadString(IDS_BLANKS) + VlrLoadString(IDS_NODE_SERVER);
    case ADRK_PCFAX:
    case ADRK_PCFAXGROUP:
        // PC-fax rows get the blanks with no kind word.
        return VlrLoadString(IDS_BLANKS);
    default:
        return wxString();
    }
}

wxString GetGroupMarkerText()
{
    return VlrLoadString(IDS_BLANKS) + VlrLoadString(IDS_GROUP);
}

int GetListTypeImage(AdrEntryKey key)
{
    switch (RowKind(key))
    {
    case ADRK_AIOFAX:
    case ADRK_AIOFAXGROUP:
        return LISTIMG_FAX;
    case ADRK_AIOEMAIL:
    case ADRK_AIOEMAILGROUP:
        return LISTIMG_EMAIL;
    case ADRK_AIOSERVER:
        return LISTIMG_SERVER;
    case ADRK_PCFAX:
    case ADRK_PCFAXGROUP:
        return LISTIMG_PCFAX;
    default:
        return -1;
    }
}

CListRow MakeListRow(const CAdrMemberAioFax& entry)
{
    return RowOf(entry);
}

CListRow MakeListRow(const CAdrMemberAioEmail& entry)
{
    return RowOf(entry);
}

CListRow MakeListRow(const CAdrMemberAioServer& entry)
{
    return RowOf(entry);
}

CListRow MakeListRow(const CAdrMemberPcFax& entry)
{
    return RowOf(entry);
}

CListRow MakeListRow(const CAdrGroupAioFax& entry)
{
    return RowOf(entry);
}

CListRow MakeListRow(const CAdrGroupAioEmail& entry)
{
    return RowOf(entry);
}

CListRow MakeListRow(const CAdrGroupPcFax& entry)
{
    return RowOf(entry);
}

bool MakeListRow(const CAdrData& data, AdrEntryKey key, CListRow& row)
{
    const WORD id = AdrKeyId(key);
    // The kind picks the one map searched for the ID; a key of no kind finds nothing.
    switch (RowKind(key))
    {
    case ADRK_AIOFAX:
        return FindRow(data.m_mapAioFax, id, row);
    case ADRK_AIOEMAIL:
        return FindRow(data.m_mapAioEmail, id, row);
    case ADRK_AIOSERVER:
        return FindRow(data.m_mapAioServer, id, row);
    case ADRK_PCFAX:
        return FindRow(data.m_mapPcFax, id, row);
    case ADRK_AIOFAXGROUP:
        return FindRow(data.m_mapAioFaxGroup, id, row);
    case ADRK_AIOEMAILGROUP:
        return FindRow(data.m_mapAioEmailGroup, id, row);
    case ADRK_PCFAXGROUP:
        return FindRow(data.m_mapPcFaxGroup, id, row);
    default:
        return false;
    }
}

wxString GetEntryColumnText(const CAdrData& data, AdrEntryKey key, WORD columnKey)
{
    // An out-of-range column returns before the kind is read or any map is searched.
    if (columnKey >= COLKEY_COUNT)
        return wxString();
    const WORD id = AdrKeyId(key);
    switch (RowKind(key))
    {
    case ADRK_AIOFAX:
        return CellOf(data.m_mapAioFax, id, columnKey);
    case ADRK_AIOEMAIL:
        return CellOf(data.m_mapAioEmail, id, columnKey);
    case ADRK_AIOSERVER:
        return CellOf(data.m_mapAioServer, id, columnKey);
    case ADRK_PCFAX:
        return CellOf(data.m_mapPcFax, id, columnKey);
    case ADRK_AIOFAXGROUP:
        return CellOf(data.m_mapAioFaxGroup, id, columnKey);
    case ADRK_AIOEMAILGROUP:
        return CellOf(data.m_mapAioEmailGroup, id, columnKey);
    case ADRK_PCFAXGROUP:
        return CellOf(data.m_mapPcFaxGroup, id, columnKey);
    default:
        return wxString();
    }
}

std::vector<WORD> GetNodeKinds(WORD nodeType)
{
    switch (nodeType)
    {
    case NODE_FAX:
        return {ADRK_AIOFAX, ADRK_AIOFAXGROUP};
    case NODE_EMAIL:
        return {ADRK_AIOEMAIL, ADRK_AIOEMAILGROUP};
    case NODE_SERVER:
        return {ADRK_AIOSERVER};
    case NODE_PCFAX:
        return {ADRK_PCFAX, ADRK_PCFAXGROUP};
    case NODE_DEVICE:
        // The device node lists the fax, e-mail and server kinds but neither PC-fax kind.
        return {ADRK_AIOFAX, ADRK_AIOFAXGROUP, ADRK_AIOEMAIL, ADRK_AIOEMAILGROUP, ADRK_AIOSERVER};
    default:
        return {ADRK_AIOFAX,    ADRK_AIOFAXGROUP, ADRK_AIOEMAIL,  ADRK_AIOEMAILGROUP,
                ADRK_AIOSERVER, ADRK_PCFAX,       ADRK_PCFAXGROUP};
    }
}

std::vector<CListRow> BuildListRows(const CAdrData& data, WORD nodeType)
{
    std::vector<CListRow> rows;
    // Each Add step puts its rows on top, so for NODE_FAX the fax members go in first and the fax
    // groups end up above them.
    for (WORD kind : GetNodeKinds(nodeType))
    {
        switch (kind)
        {
        case ADRK_AIOFAX:
            AddFaxMemberRows(data, rows);
            break;
        case ADRK_AIOFAXGROUP:
            AddFaxGroupRows(data, rows);
            break;
        case ADRK_AIOEMAIL:
            AddEmailMemberRows(data, rows);
            break;
        case ADRK_AIOEMAILGROUP:
            AddEmailGroupRows(data, rows);
            break;
        case ADRK_AIOSERVER:
            AddServerRows(data, rows);
            break;
        case ADRK_PCFAX:
            AddPcFaxMemberRows(data, rows);
            break;
        case ADRK_PCFAXGROUP:
            AddPcFaxGroupRows(data, rows);
            break;
        default:
            break;
        }
    }
    return rows;
}

void AddFaxMemberRows(const CAdrData& data, std::vector<CListRow>& rows)
{
    AddKindRows(data.m_mapAioFax, rows);
}

void AddFaxGroupRows(const CAdrData& data, std::vector<CListRow>& rows)
{
    AddKindRows(data.m_mapAioFaxGroup, rows);
}

void AddEmailMemberRows(const CAdrData& data, std::vector<CListRow>& rows)
{
    AddKindRows(data.m_mapAioEmail, rows);
}

void AddEmailGroupRows(const CAdrData& data, std::vector<CListRow>& rows)
{
    AddKindRows(data.m_mapAioEmailGroup, rows);
}

void AddServerRows(const CAdrData& data, std::vector<CListRow>& rows)
{
    AddKindRows(data.m_mapAioServer, rows);
}

void AddPcFaxMemberRows(const CAdrData& data, std::vector<CListRow>& rows)
{
    AddKindRows(data.m_mapPcFax, rows);
}

void AddPcFaxGroupRows(const CAdrData& data, std::vector<CListRow>& rows)
{
    AddKindRows(data.m_mapPcFaxGroup, rows);
}

CNodeColumnTitles GetNodeColumnTitles(WORD nodeType)
{
    switch (nodeType)
    {
    case NODE_FAX:
        return {IDS_TITLE_SPEED_DIAL, IDS_FAX_NUMBER};
    case NODE_EMAIL:
        return {IDS_ADDRESS_ID, IDS_EMAIL_ADDRESS};
    case NODE_SERVER:
        return {IDS_ADDRESS_ID, IDS_SERVER_NAME};
    case NODE_PCFAX:
        return {IDS_COLUMN_ID, IDS_FAX_NUMBER};
    default:
        // The root, the device node and any other type take the generic ID and Information titles.
        return {IDS_COLUMN_ID, IDS_TITLE_INFO};
    }
}

int GetRowHighlightIndex(AdrEntryKey key)
{
    // Goes through RowKind, so a key with a member byte gets its member index; index 3 is never
    // returned.
    switch (RowKind(key))
    {
    case ADRK_AIOFAX:
        return 0;
    case ADRK_AIOEMAIL:
        return 1;
    case ADRK_AIOSERVER:
        return 2;
    case ADRK_AIOFAXGROUP:
        return 4;
    default:
        return -1;
    }
}
