/*
 * Keeps the entry list's column table and display order, and converts the shown layout to and from
 * fixed-size byte records in the settings. FromBytes, reached through Load, parses records with
 * ReadRecord, bounds widths through StoredWidth and rebuilds the order with the type and
 * member/group columns first. ToBytes, behind Save, writes one record per shown column.
 * TakeFromHeader takes the order from the live list header, and the two sort helpers map View >
 * Sort commands to column keys.
 */
#include "app/core/ColumnTable.h"

#include "app/core/UserInfo.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cstdint>

namespace
{
// One string number is skipped between the e-mail and the server titles.

constexpr WORD kDefaultOrder[] = {COLKEY_TYPE, COLKEY_MEMBERGROUP, COLKEY_ID,
                                  COLKEY_NAME, COLKEY_INFO,        COLKEY_UPDATED};

// The key doubles as the table index, so this check guards every m_arrColumns[key] below.
bool IsColumnKey(unsigned key)
{
    return key < COLKEY_COUNT;
}

struct Record
{
    WORD wKey;
    std::int32_t nWidth;
};

// Bytes 0–1 are the key and 4–7 the width, both little-endian; bytes 2–3 are skipped. For example
// 03 00 00 00 96 00 00 00 reads as key 3 (name), width 150.
Record ReadRecord(const unsigned char* p)
{
    std::uint32_t width = 0;
    for (int i = 0; i < 4; ++i)
        width |= static_cast<std::uint32_t>(p[4 + i]) << (8 * i);
    return {static_cast<WORD>(p[0] | (p[1] << 8)), static_cast<std::int32_t>(width)};
}

void WriteRecord(unsigned char* p, WORD key, int width)
{
    const auto w = static_cast<std::uint32_t>(width);
    p[0] = static_cast<unsigned char>(key);
    p[1] = static_cast<unsigned char>(key >> 8);
    p[2] = p[3] = 0;
    for (int i = 0; i < 4; ++i)
        p[4 + i] = static_cast<unsigned char>(w >> (8 * i));
}

// A width of 40000 or -1 is out of range and gives the key's default, such as 150 for the name
// column.
int StoredWidth(const Record& record)
{
    if (record.nWidth < 0 || record.nWidth > CColumnTable::MAX_WIDTH)
        return CColumnTable::GetDefaultWidth(record.wKey);
    return record.nWidth;
}
} // namespace

void CColumnTable::InitColumnData()
{
    m_arrColumns.clear();
    m_arrColumnOrder.clear();
    for (WORD key = 0; key < COLKEY_COUNT; ++key)
        m_arrColumns.push_back({key, GetDefaultWidth(key), GetColumnTitle(key)});
    m_arrColumnOrder.assign(std::begin(kDefaultOrder), std::end(kDefaultOrder));
}

wxString CColumnTable::GetColumnTitle(WORD key)
{
    if (key <= COLKEY_EMAIL)
        return VlrLoadString(IDS_FIRST_TITLE + key);
    // Keys 8 to 12 count from IDS_SERVER_NAME, so the path column (10) is IDS_SERVER_NAME + 2.
    if (key <= COLKEY_PORT)
        return VlrLoadString(IDS_SERVER_NAME + (key - COLKEY_SERVER));
    return wxString();
}

int CColumnTable::GetDefaultWidth(WORD key)
{
    if (key == COLKEY_TYPE || key == COLKEY_MEMBERGROUP)
        return 25;
    if (key == COLKEY_ID)
        return 70;
    return IsColumnKey(key) ? 150 : 0;
}

// A failed read skips FromBytes, so the current layout stays.
bool CColumnTable::Load(const CUserInfo& info)
{
    wxMemoryBuffer bytes;
    return info.LoadColumnData(bytes) && FromBytes(bytes);
}

bool CColumnTable::Save(CUserInfo& info) const
{
    return info.SaveColumnData(ToBytes());
}

wxMemoryBuffer CColumnTable::ToBytes() const
{
    wxMemoryBuffer bytes;
    for (WORD key : m_arrColumnOrder)
    {
        // Keys without a table entry are left out rather than indexed past the table.
        if (!IsColumnKey(key) || key >= m_arrColumns.size())
            continue;
        unsigned char raw[RECORD_BYTES];
        WriteRecord(raw, key, m_arrColumns[key].nWidth);
        bytes.AppendData(raw, sizeof raw);
    }
    return bytes;
}

bool CColumnTable::FromBytes(const wxMemoryBuffer& bytes)
{
    if (bytes.GetDataLen() == 0)
        return false;
    // Only whole records are read; whatever follows the last one is ignored.
    const auto* p = static_cast<const unsigned char*>(bytes.GetData());
    std::vector<Record> records;
    // A 20-byte value gives two records and its last 4 bytes are dropped; a 5-byte value gives
    // none, so the order ends as just the two leading columns.
    for (size_t n = bytes.GetDataLen() / RECORD_BYTES, i = 0; i < n; ++i)
        records.push_back(ReadRecord(p + i * RECORD_BYTES));

    // Rebuilt only when the table is not whole, so columns absent from the stored layout keep
    // their current widths.
    if (m_arrColumns.size() != COLKEY_COUNT)
        InitColumnData();
    m_arrColumnOrder.clear();

    // The type and member/group columns lead wherever they were stored, and
    // are there even when the stored layout lacks them.
    for (WORD key : {COLKEY_TYPE, COLKEY_MEMBERGROUP})
    {
        auto it = std::find_if(records.begin(), records.end(),
                               [key](const Record& r) { return r.wKey == key; });
        m_arrColumns[key].nWidth = it != records.end() ? StoredWidth(*it) : GetDefaultWidth(key);
        m_arrColumnOrder.push_back(key);
    }
    // A key stored twice would show its column twice and make the column
    // ambiguous for everything that finds a column by its key: the first
    // record counts. This also bounds the order, whatever the value's size.
    for (const Record& record : records)
    {
        // IsShown also skips the two leading keys already placed. Records for key 3 with widths
        // 100 then 200 leave one name column, 100 wide.
        if (!IsColumnKey(record.wKey) || IsShown(record.wKey))
            continue;
        m_arrColumnOrder.push_back(record.wKey);
        m_arrColumns[record.wKey].nWidth = StoredWidth(record);
    }
    return true;
}

void CColumnTable::TakeFromHeader(const std::vector<std::pair<WORD, int>>& shown)
{
    if (m_arrColumns.size() != COLKEY_COUNT)
        InitColumnData();
    m_arrColumnOrder.clear();
    for (const auto& [key, width] : shown)
    {
        if (!IsColumnKey(key))
            continue;
        m_arrColumnOrder.push_back(key);
        // Header widths are taken as given, without StoredWidth's range check.
        m_arrColumns[key].nWidth = width;
    }
}

bool CColumnTable::IsShown(WORD key) const
{
    return std::find(m_arrColumnOrder.begin(), m_arrColumnOrder.end(), key) !=
           m_arrColumnOrder.end();
}

WORD SortCommandToColumnKey(int offset)
{
    switch (offset)
    {
    case 0:
        return COLKEY_MEMBERGROUP;
    case 1:
        return COLKEY_ID;
    case 2:
        return COLKEY_NAME;
    case 3:
        return COLKEY_INFO;
    case 7:
        return COLKEY_SHARENAME;
    case 8:
        return COLKEY_UPDATED;
    case 9:
        return COLKEY_FAXNUMBER;
    case 10:
        return COLKEY_EMAIL;
    case 11:
        return COLKEY_SERVER;
    case 12:
        return COLKEY_PATH;
    case 13:
        return COLKEY_LOGIN;
    case 14:
        return COLKEY_PORT;
    default:
        return COLKEY_TYPE;
    }
}

WORD SortCommandToKey(unsigned command)
{
    // Type (and anything below) wraps high: only the commands after it name a column.
    const unsigned offset = command - unsigned(ID_VIEW_SORT_MEMBERGROUP);
    // Offsets 4 to 6 also give COLKEY_TYPE; ID_VIEW_SORT_MEMBERGROUP + 2 sorts by name.
    return offset <= 14 ? SortCommandToColumnKey(static_cast<int>(offset))
                        : static_cast<WORD>(COLKEY_TYPE);
}
