// The entry list under the user's mouse: which rows a click leaves selected.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "InputSync.h"
#include "views/VlrDetailView.h"

#include <wx/uiaction.h>


namespace
{
constexpr WORD FAX = 0x0001;
} // namespace

class ListClicks : public ProgramRun
{
protected:
    wxPoint RowPoint(int row, int x = 30)
    {
        List().EnsureVisible(row);
        PumpEvents();
        wxRect rect;
        EXPECT_TRUE(List().GetItemRect(row, rect));
        return List().ClientToScreen(wxPoint(rect.x + x, rect.y + rect.height / 2));
    }

    // `x` apart from the last click's, so that two clicks on one row are no
    // double-click.
    void ClickRowHolding(int row, int modifiers, int x = 30)
    {
        ClickAtScreenHolding(RowPoint(row, x), modifiers);
    }

    // The row's colour at its left edge, where neither picture nor text is
    // drawn: the selection's colour when the user sees it selected.
    wxColour RowBackground(int row) { return ScreenPixel(RowPoint(row, 1)); }
};

TEST_F(ListClicks, PlainClickAfterCtrlClicksSelectsOnlyTheClickedRow)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    ClickNode(NODE_FAX);
    const int support = RowOf(FAX, 3), warehouse = RowOf(FAX, 5), legal = RowOf(FAX, 40),
              head = RowOf(FAX, 1);
    ClickRow(support);
    ClickRowHolding(warehouse, wxMOD_CONTROL);
    ASSERT_TRUE(Until([&] { return List().GetSelectedItemCount() == 2; }));
    ClickRowHolding(warehouse, wxMOD_CONTROL, 90);
    ASSERT_TRUE(Until([&] { return List().GetSelectedItemCount() == 1; }));
    ClickRowHolding(legal, wxMOD_NONE);
    ASSERT_TRUE(Until([&] { return List().GetItemState(legal, wxLIST_STATE_SELECTED) != 0; }));
    PumpEvents();

    EXPECT_EQ(List().GetSelectedKeys(), std::vector<AdrEntryKey>{MakeAdrEntryKey(ADRK_AIOFAX, 40)});
    EXPECT_EQ(RowBackground(support), RowBackground(head));
    EXPECT_NE(RowBackground(legal), RowBackground(head));
    const wxArrayString& pairs = Frame().m_pDetailView->GetPairs();
    ASSERT_GE(pairs.size(), 4u);
    EXPECT_EQ(pairs[3], "Legal Counsel");

    // Delete takes the clicked row and nothing else.
    m_boxes->Answer(wxID_OK);
    Key(WXK_DELETE);
    ASSERT_TRUE(Until([&] { return RowOf(FAX, 40) < 0; }));
    EXPECT_GE(RowOf(FAX, 3), 0);
}
