/*
 * Tests CColumnTable: its 13 default columns with their titles and widths, the 8-byte records that
 * ToBytes writes and FromBytes reads, how TakeFromHeader replaces the display order and widths,
 * and Save and Load through CUserInfo over a CProfileConfig in a temporary folder. Bytes builds
 * stored data by hand, including damaged or partial data, and Widths reads the widths back in key
 * order, so each test can compare plain vectors.
 */
#include "app/core/ColumnTable.h"
#include "app/core/ProfileConfig.h"
#include "TestFolder.h"
#include "app/core/UserInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
struct Rec
{
    // Only the low 16 bits of the key are written, so 0xFFFF survives whole.
    std::uint32_t key; // written as 16 bits
    std::int32_t width;
};

// Each record is the key (low byte, then high byte), two padding bytes, then the width as 32-bit
// little-endian; {3, 210} gives 03 00 AB CD D2 00 00 00. `tail` adds raw bytes after the records,
// to build a partial record.
wxMemoryBuffer Bytes(const std::vector<Rec>& records, const std::string& tail = {})
{
    wxMemoryBuffer bytes;
    for (const Rec& r : records)
    {
        // The unsigned cast keeps the two's-complement bits, so a width of -5 is stored as FB FF
        // FF FF.
        const auto w = static_cast<std::uint32_t>(r.width);
        const unsigned char raw[8] = {static_cast<unsigned char>(r.key),
                                      static_cast<unsigned char>(r.key >> 8),
                                      0xAB,
                                      0xCD, // padding: never looked at
                                      static_cast<unsigned char>(w),
                                      static_cast<unsigned char>(w >> 8),
                                      static_cast<unsigned char>(w >> 16),
                                      static_cast<unsigned char>(w >> 24)};
        bytes.AppendData(raw, sizeof raw);
    }
    bytes.AppendData(tail.data(), tail.size());
    return bytes;
}

std::vector<int> Widths(const CColumnTable& table)
{
    std::vector<int> widths;
    // m_arrColumns is indexed by column key, not by display order.
    for (const _COLUMNDATA& c : table.m_arrColumns)
        widths.push_back(c.nWidth);
    return widths;
}

const std::vector<int> kDefaultWidths = {25,  25,  70,  150, 150, 150, 150,
                                         150, 150, 150, 150, 150, 150};
} // namespace

TEST(ColumnTableTest, DefaultsTitlesAndWidths)
{
    CColumnTable table;
    ASSERT_EQ(table.m_arrColumns.size(), 13u);
    for (WORD k = 0; k < 13; ++k)
        EXPECT_EQ(table.m_arrColumns[k].wColumnID, k);
    EXPECT_EQ(Widths(table), kDefaultWidths);
    // A fresh table shows keys 0 to 5.
    EXPECT_EQ(table.m_arrColumnOrder, (CColumnOrder{0, 1, 2, 3, 4, 5}));

    // One string number lies unused between the e-mail and the server titles.
    const char* titles[] = {"Type",
                            "Member/Group",
                            "ID",
                            "Name",
                            "Member/Group Information",
                            "Updated On",
                            "Fax Number",
                            "E-mail Address",
                            "Server Name / IP Address",
                            "Share Name",
                            "Path",
                            "Login Name",
                            "Port Number"};
    for (WORD k = 0; k < 13; ++k)
    {
        EXPECT_EQ(CColumnTable::GetColumnTitle(k), titles[k]) << k;
        EXPECT_EQ(table.m_arrColumns[k].strTitle, titles[k]) << k;
    }
    // A key with no column gets an empty title instead of failing.
    EXPECT_EQ(CColumnTable::GetColumnTitle(13), "");
    EXPECT_EQ(CColumnTable::GetColumnTitle(0xFFFF), "");

    // Rebuilding the defaults drops whatever the layout had become.
    table.TakeFromHeader({{0, 30}, {1, 30}, {7, 99}});
    // InitColumnData rebuilds the default widths and order, whatever TakeFromHeader set before.
    table.InitColumnData();
    EXPECT_EQ(Widths(table), kDefaultWidths);
    EXPECT_EQ(table.m_arrColumnOrder, (CColumnOrder{0, 1, 2, 3, 4, 5}));
}

TEST(ColumnTableTest, StoredBytesAreEightBytesPerShownColumnInDisplayOrder)
{
    // The user dragged "Name" before "ID" and widened it.
    CColumnTable table;
    // Display order 0, 1, 3, 2, ...: ToBytes writes one record per shown column in that order, so
    // the "Name" record (key 3) is the third one, bytes 16 to 23.
    table.TakeFromHeader({{0, 25}, {1, 25}, {3, 210}, {2, 70}, {4, 150}, {5, 150}});
    wxMemoryBuffer bytes = table.ToBytes();
    ASSERT_EQ(bytes.GetDataLen(), 6u * 8u);
    const auto* p = static_cast<const unsigned char*>(bytes.GetData());
    // Written padding is zero, and 210 fits in the width's low byte.
    const unsigned char nameRecord[8] = {3, 0, 0, 0, 210, 0, 0, 0};
    EXPECT_EQ(std::vector<unsigned char>(p + 16, p + 24),
              std::vector<unsigned char>(nameRecord, nameRecord + 8));
    EXPECT_EQ(p[24], 2); // then the ID column

    CColumnTable back;
    // Reading back needs no titles in the bytes; FromBytes takes them from the defaults.
    ASSERT_TRUE(back.FromBytes(bytes));
    EXPECT_EQ(back.m_arrColumnOrder, (CColumnOrder{0, 1, 3, 2, 4, 5}));
    EXPECT_EQ(back.m_arrColumns[3].nWidth, 210);
    EXPECT_EQ(back.m_arrColumns[3].strTitle, "Name"); // titles are never stored
}

TEST(ColumnTableTest, ReadingAStoredLayout)
{
    struct Case
    {
        const char* what;
        wxMemoryBuffer bytes;
        CColumnOrder order;
        std::vector<std::pair<WORD, int>> widths; // checked columns
    };
    // Each case is read into a fresh table; `widths` lists only the columns whose width the case
    // checks.
    const std::vector<Case> cases = {
        {"without keys 0 and 1 they still lead, 25 wide",
         Bytes({{6, 100}, {3, 90}}),
         {0, 1, 6, 3},
         {{0, 25}, {1, 25}, {6, 100}, {3, 90}}},
        {"keys 0 and 1 in the middle move to the front with their widths",
         Bytes({{3, 90}, {1, 40}, {2, 60}, {0, 33}}),
         {0, 1, 3, 2},
         {{0, 33}, {1, 40}, {3, 90}, {2, 60}}},
        {"unknown keys are ignored",
         Bytes({{13, 80}, {0xFFFF, 80}, {4, 120}}),
         {0, 1, 4},
         {{4, 120}}},
        {"a trailing partial record is ignored",
         Bytes({{2, 71}}, std::string("\x05\x00\x00", 3)),
         {0, 1, 2},
         {{2, 71}, {5, 150}}},
        {"seven bytes or fewer leave only keys 0 and 1",
         Bytes({}, std::string("\x02\x00\x00\x00\x50\x00\x00", 7)),
         {0, 1},
         {{0, 25}, {1, 25}}},
        {"a repeated key counts once, with its first width",
         Bytes({{3, 90}, {3, 10}, {0, 30}, {0, 31}}),
         {0, 1, 3},
         {{0, 30}, {3, 90}}},
        {"damaged widths fall back to the column's default",
         Bytes({{0, -5}, {4, -1}, {5, 0x7FFFFFFF}, {6, 0}, {7, 0x7FFF}}),
         {0, 1, 4, 5, 6, 7},
         {{0, 25}, {4, 150}, {5, 150}, {6, 0}, {7, 0x7FFF}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CColumnTable table;
        ASSERT_TRUE(table.FromBytes(c.bytes));
        EXPECT_EQ(table.m_arrColumnOrder, c.order);
        for (auto [key, width] : c.widths)
            EXPECT_EQ(table.m_arrColumns[key].nWidth, width) << key;
        ASSERT_EQ(table.m_arrColumns.size(), 13u);
    }

    // A value that stands for thousands of columns still yields at most 13.
    std::vector<Rec> many;
    // Keys cycle through 0 to 19: 13 to 19 are unknown and the repeats count once, which leaves
    // the 13 known keys.
    for (int i = 0; i < 5000; ++i)
        many.push_back({static_cast<std::uint32_t>(i % 20), 100});
    CColumnTable table;
    ASSERT_TRUE(table.FromBytes(Bytes(many)));
    EXPECT_EQ(table.m_arrColumnOrder.size(), 13u);
}

TEST(ColumnTableTest, HeaderColumnsReplaceOrderAndWidths)
{
    CColumnTable table;
    table.TakeFromHeader({{0, 20}, {1, 22}, {9, 300}, {13, 50}, {7, 80}});
    EXPECT_EQ(table.m_arrColumnOrder, (CColumnOrder{0, 1, 9, 7}));
    EXPECT_EQ(table.m_arrColumns[9].nWidth, 300);
    EXPECT_EQ(table.m_arrColumns[1].nWidth, 22);
    EXPECT_EQ(table.m_arrColumns[3].nWidth, 150); // hidden: keeps its width
    EXPECT_EQ(table.m_arrColumns[9].strTitle, "Share Name");
    EXPECT_TRUE(table.IsShown(9));
    EXPECT_FALSE(table.IsShown(3));
}

class ColumnTableSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(); }
    // Set returns the config it replaces; deleting it leaves no config behind for the next test.
    void TearDown() override { delete wxConfigBase::Set(nullptr); }
    void Open()
    {
        // A new CProfileConfig on the same file stands in for a restart, so what Save wrote must
        // come back from the file.
        delete wxConfigBase::Set(nullptr);
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "Velloran.conf")));
    }

    TestFolder m_dir;
    CUserInfo m_info;
};

TEST_F(ColumnTableSettingsTest, NothingStoredLeavesTheLayoutAndALayoutSurvivesARestart)
{
    CColumnTable table;
    table.TakeFromHeader({{0, 25}, {1, 25}, {8, 111}});
    // With nothing stored, Load answers false and leaves the table as it was.
    EXPECT_FALSE(table.Load(m_info));
    EXPECT_EQ(table.m_arrColumnOrder, (CColumnOrder{0, 1, 8}));
    EXPECT_EQ(table.m_arrColumns[8].nWidth, 111);

    // An empty value counts as nothing stored.
    ASSERT_TRUE(m_info.SaveColumnData(wxMemoryBuffer()));
    EXPECT_FALSE(table.Load(m_info));
    EXPECT_EQ(table.m_arrColumnOrder, (CColumnOrder{0, 1, 8}));

    ASSERT_TRUE(table.Save(m_info));
    Open();
    CColumnTable next;
    ASSERT_TRUE(next.Load(m_info));
    EXPECT_EQ(next.m_arrColumnOrder, (CColumnOrder{0, 1, 8}));
    EXPECT_EQ(next.m_arrColumns[8].nWidth, 111);
    // Only shown columns are stored, so key 2 starts at its default width, 70.
    EXPECT_EQ(next.m_arrColumns[2].nWidth, 70); // hidden columns start at their default
}

TEST_F(ColumnTableSettingsTest, WithoutSettingsNothingIsReadOrWritten)
{
    // Without any wxConfigBase installed, Save and Load both fail and the table keeps its default
    // order.
    delete wxConfigBase::Set(nullptr);
    CColumnTable table;
    EXPECT_FALSE(table.Save(m_info));
    EXPECT_FALSE(table.Load(m_info));
    EXPECT_EQ(table.m_arrColumnOrder, (CColumnOrder{0, 1, 2, 3, 4, 5}));
}
