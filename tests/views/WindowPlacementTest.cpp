// The window state's stored values: byte layouts, the fallbacks for missing
// or damaged values, and where a stored placement puts the window.
#include "app/core/ProfileConfig.h"
#include "TestFolder.h"
#include "views/core/WindowPlacement.h"

#include <gtest/gtest.h>

namespace
{
class WindowState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config = std::make_unique<CProfileConfig>(wxString::FromUTF8(m_dir / "Velloran.conf"));
    }

    void WriteBytes(const wxString& name, std::vector<unsigned char> bytes)
    {
        wxMemoryBuffer buffer;
        buffer.AppendData(bytes.data(), bytes.size());
        ASSERT_TRUE(m_config->Write(name, buffer));
    }

    TestFolder m_dir;
    std::unique_ptr<CProfileConfig> m_config;
};
} // namespace

TEST_F(WindowState, PlacementHasTheFixedByteLayout)
{
    CWindowPlacement placement;
    placement.showCmd = CWindowPlacement::SHOW_MAXIMIZED;
    placement.rcNormal = {-8, 20, 300, 0x01020304};
    const wxMemoryBuffer bytes = PackPlacement(placement);
    ASSERT_EQ(bytes.GetDataLen(), 44u);
    const auto* p = static_cast<const unsigned char*>(bytes.GetData());
    EXPECT_EQ(p[0], 44);    // length
    EXPECT_EQ(p[8], 3);     // showCmd
    EXPECT_EQ(p[12], 0xFF); // ptMinPosition.x = -1
    EXPECT_EQ(p[28], 0xF8); // rcNormalPosition.left = -8, little-endian
    EXPECT_EQ(p[31], 0xFF);
    EXPECT_EQ(p[40], 0x04); // bottom
    EXPECT_EQ(p[43], 0x01);

    ASSERT_TRUE(SaveWindowPosition(m_config.get(), placement, {180, 400}, {500, 150}));
    CWindowPlacement read;
    CPaneSize tree, list;
    ASSERT_TRUE(LoadWindowPosition(m_config.get(), &read, &tree, &list));
    EXPECT_EQ(read.showCmd, 3);
    EXPECT_EQ(read.rcNormal.left, -8);
    EXPECT_EQ(read.rcNormal.bottom, 0x01020304);
    EXPECT_EQ(tree.cx, 180);
    EXPECT_EQ(list.cy, 150);
}

TEST_F(WindowState, AnyMissingOrMisSizedValueDropsAllThree)
{
    const CWindowPlacement placement;
    for (const char* broken : {"/WindowPosition", "/WindowPosition_Pane1", "/WindowPosition_Pane2"})
    {
        SCOPED_TRACE(broken);
        ASSERT_TRUE(SaveWindowPosition(m_config.get(), placement, {1, 2}, {3, 4}));
        CWindowPlacement read;
        CPaneSize tree = DEFAULT_TREE_PANE, list = DEFAULT_LIST_PANE;
        WriteBytes(broken, {1, 2, 3, 4});
        EXPECT_FALSE(LoadWindowPosition(m_config.get(), &read, &tree, &list));
        EXPECT_EQ(tree.cx, 250); // untouched: the caller keeps its defaults
        m_config->DeleteEntry(broken);
        EXPECT_FALSE(LoadWindowPosition(m_config.get(), &read, &tree, &list));
    }
}

TEST_F(WindowState, BarSettingsFallBacks)
{
    CBarSettings settings;
    settings.bToolBarVisible = false;
    settings.bStatusBarVisible = false;
    // Missing: nothing is taken, not even a saved layout.
    ASSERT_TRUE(m_config->Write("/ToolBarState", "layout"));
    EXPECT_FALSE(LoadBarSettings(m_config.get(), settings));
    EXPECT_FALSE(settings.bToolBarVisible);

    // Four bytes: both marks set, the layout is used.
    WriteBytes("/ToolBarVisible", {0, 0, 0, 0});
    EXPECT_TRUE(LoadBarSettings(m_config.get(), settings));
    EXPECT_TRUE(settings.bToolBarVisible && settings.bSearchBarVisible);
    // A layout stored without the status bar's part: as it was, status bar shown.
    EXPECT_EQ(settings.strBarState, "layout");
    EXPECT_TRUE(settings.bStatusBarVisible);

    for (bool bStatusBar : {false, true})
    {
        settings = {true, false, "layout2|name=toolbar;state=1|", bStatusBar};
        ASSERT_TRUE(SaveBarSettings(m_config.get(), settings));
        CBarSettings read;
        read.bStatusBarVisible = !bStatusBar;
        EXPECT_TRUE(LoadBarSettings(m_config.get(), read));
        EXPECT_TRUE(read.bToolBarVisible);
        EXPECT_FALSE(read.bSearchBarVisible);
        EXPECT_EQ(read.strBarState, settings.strBarState);
        EXPECT_EQ(read.bStatusBarVisible, bStatusBar);
    }
}

TEST(WindowPlacement, StoredRectangleOnTodaysScreens)
{
    const std::vector<CPlaceRect> screens = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
    struct Case
    {
        CPlaceRect rect;
        EPlacement expected;
    };
    const Case cases[] = {
        {{100, 100, 900, 700}, EPlacement::AtRect},
        {{2000, 500, 2400, 800}, EPlacement::AtRect},       // the second screen
        {{-795, -595, 5, 5}, EPlacement::AtRect},           // a few pixels on screen
        {{2561, 0, 3000, 400}, EPlacement::CentreWithSize}, // wholly off
        {{-900, 100, -100, 400}, EPlacement::CentreWithSize},
        {{900, 100, 100, 400}, EPlacement::Centre}, // inverted
    };
    for (const Case& c : cases)
    {
        CWindowPlacement placement;
        placement.rcNormal = c.rect;
        EXPECT_EQ(ChoosePlacement(placement, screens), c.expected) << c.rect.left;
    }
}

// A rectangle left smaller than the window's least size grows at its corner;
// the pane's chosen size or share comes back as the splitter grows again.
TEST(WindowPlacement, LeastSizeAndKeptPanes)
{
    const CPlaceRect grown = AtLeast({40, 30, 256, 55}, 760, 250);
    EXPECT_EQ(grown.left, 40);
    EXPECT_EQ(grown.top, 30);
    EXPECT_EQ(grown.Width(), 760);
    EXPECT_EQ(grown.Height(), 250);
    const CPlaceRect large{40, 30, 1040, 830};
    EXPECT_EQ(AtLeast(large, 760, 250).Width(), 1000);
    EXPECT_TRUE(AtLeast({900, 100, 100, 400}, 760, 250).IsInverted());

    struct Case
    {
        std::int32_t chosen, chosenOf, size, expected;
    };
    const Case cases[] = {
        {200, 0, 90, 200},     // a size kept: the panes' minimums clamp it after
        {200, 500, 200, 80},   // a share: shrunk
        {200, 500, 1000, 400}, // and grown past where it was chosen
        {200, 500, 500, 200},
        {200, 500, 0, 200},   // no size yet
        {600, 500, 400, 600}, // more than it was chosen in: no share, kept
        {200, 0x7FFFFFFF, 0x7FFFFFFF, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptSashPosition(c.chosen, c.chosenOf, c.size), c.expected)
            << c.chosen << "/" << c.chosenOf << " at " << c.size;
}
