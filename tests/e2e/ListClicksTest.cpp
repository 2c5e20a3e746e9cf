// The entry list under the user's mouse: which rows a click leaves selected,
// and which pane a right-click and its menu leave active.
#include "ProgramRun.h"

#include "DetailPaneInput.h"
#include "GuiTestUtil.h"
#include "InputSync.h"
#include "res/CmdIds.h"
#include "views/VlrDetailView.h"

#include <wx/aui/auibar.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <set>

namespace
{
constexpr WORD FAX = 0x0001;

// The menus on the screen: each popup is an override-redirect window of
// its own, a child of the root, so its rectangle is in screen coordinates.
// (The toolkit keeps an invisible one off the screen for its grabs.)
std::vector<std::pair<Window, wxRect>> ShownPopups()
{
    std::vector<std::pair<Window, wxRect>> popups;
    Display* display = wxGetX11Display();
    if (!display)
        return popups;
    XSync(display, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return popups;
    const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                        DisplayHeight(display, DefaultScreen(display)));
    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes a{};
        const bool bPopup = XGetWindowAttributes(display, children[i], &a) && a.override_redirect &&
                            a.map_state == IsViewable;
        if (const wxRect rect(a.x, a.y, a.width, a.height); bPopup && screen.Contains(rect))
            popups.emplace_back(children[i], rect);
    }
    if (children)
        XFree(children);
    return popups;
}

// Works a context menu with real input while it is open. The menu runs its
// own loop, in which the test's code does not run until the menu closes,
// but GLib runs this timer there: each tick looks for a popup that was not
// on the screen before and hands it to the next step. A menu that never
// shows ends the steps with Esc rather than leaving the test hanging.
class CMenuDriver : public wxTimer
{
public:
    using Step = std::function<void(const wxRect& popup)>;

    explicit CMenuDriver(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        for (const auto& popup : ShownPopups())
            m_seen.insert(popup.first);
        m_deadline = std::chrono::steady_clock::now() + kGuiWaitLimit;
        Start(10);
    }
    ~CMenuDriver() override { Stop(); }
    bool Done() const { return m_next == m_steps.size(); }

    static void PressEsc(const wxRect&) { wxUIActionSimulator().Char(WXK_ESCAPE); }
    static void ClickLastItem(const wxRect& popup)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(LastItemPoint(popup));
        sim.MouseClick();
    }
    // With simulated input the toolkit opens a submenu from its key only,
    // not from a click on its item nor the pointer resting there: the
    // pointer picks the item, Right opens it.
    static void OpenLastSubmenu(const wxRect& popup)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(LastItemPoint(popup));
        sim.Char(WXK_RIGHT);
    }

protected:
    // Half way across the last item, above the menu's bottom padding.
    static wxPoint LastItemPoint(const wxRect& popup)
    {
        return wxPoint(popup.x + popup.width / 2, popup.GetBottom() - 14);
    }

    void Notify() override
    {
        for (const auto& [window, rect] : ShownPopups())
            if (m_seen.insert(window).second)
            {
                m_deadline = std::chrono::steady_clock::now() + kGuiWaitLimit;
                m_steps[m_next++](rect);
                if (Done())
                    Stop();
                SendSimulatedInput();
                return;
            }
        if (std::chrono::steady_clock::now() > m_deadline)
        {
            Stop();
            wxUIActionSimulator sim;
            sim.Char(WXK_ESCAPE);
            sim.Char(WXK_ESCAPE);
            SendSimulatedInput();
        }
    }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::set<Window> m_seen;
    // When a menu that has not shown by then is given up.
    std::chrono::steady_clock::time_point m_deadline;
};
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

// However its menu closes, a right-click on a row leaves the list the active
// pane, as a click does: the toolbar offers the row commands and the arrow
// keys move in the list, not in the tree that had the focus.
TEST_F(ListClicks, RightClickMakesTheListTheActivePane)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    auto financeHasHeadOffice = [&]
    {
        const auto* g = Doc().GetCurrentBook()->m_mapAioFaxGroup.Lookup(2);
        return g && g->IsMember(1);
    };
    ASSERT_FALSE(financeHasHeadOffice());
    const struct
    {
        const char* how;
        WORD id;
        std::vector<CMenuDriver::Step> steps;
    } cases[] = {
        {"Esc", 3, {CMenuDriver::PressEsc}},
        // Current Membership, then a click on its last group, Finance.
        {"a group by the mouse", 1, {CMenuDriver::OpenLastSubmenu, CMenuDriver::ClickLastItem}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        ClickNode(NODE_FAX);
        ASSERT_TRUE(Until([&] { return Frame().IsTreeViewActive(); }));
        const int row = RowOf(FAX, c.id);
        ASSERT_GE(row, 0);
        ASSERT_LT(row + 1, List().GetItemCount());
        const wxPoint at = RowPoint(row);

        {
            CMenuDriver menu(c.steps);
            wxUIActionSimulator sim;
            sim.MouseMove(at);
            SyncSimulatedInput();
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
            // Returns once the menu has closed.
            SyncSimulatedInput();
            ASSERT_TRUE(Until([&] { return menu.Done() && ShownPopups().empty(); }));
        }

        EXPECT_TRUE(Until([&] { return Frame().IsListViewActive(); }));
        PumpEvents();
        for (int tool : {ID_TOOL_EDIT, ID_EDIT_COPY_CMD, ID_EDIT_DELETE})
            EXPECT_TRUE(Frame().m_pToolBar->GetToolEnabled(tool)) << tool;
        EXPECT_EQ(List().GetSelectedKeys(), std::vector<AdrEntryKey>{List().GetRowKey(row)});

        const AdrEntryKey below = List().GetRowKey(row + 1);
        Key(WXK_DOWN);
        EXPECT_TRUE(
            Until([&] { return List().GetSelectedKeys() == std::vector<AdrEntryKey>{below}; }));
        EXPECT_EQ(Tree().GetSelectedNodeType(), NODE_FAX);
    }
    EXPECT_TRUE(financeHasHeadOffice());
}

// Text is copied from the detail pane as the user selected it: dragged over
// from the pane's top left corner to the end of the fax number, then Ctrl+C.
// The clipboard and the X primary selection get the texts from the first ID
// to the number, each on a line of its own, and nothing more.
TEST_F(ListClicks, TextSelectedInTheDetailPaneIsCopiedWithCtrlC)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    ClickNode(NODE_FAX);
    ASSERT_TRUE(Until([&] { return RowOf(FAX, 1) >= 0; }));
    ClickRowHolding(RowOf(FAX, 1), wxMOD_NONE);
    CVlrDetailView& pane = *Frame().m_pDetailView;
    wxRect number;
    ASSERT_TRUE(Until(
        [&]
        {
            if (pane.IsRelayoutPending() || pane.GetPairs().size() < 6)
                return false;
            number = PaneWordRect(pane, pane.GetPairs()[5]);
            return !number.IsEmpty();
        }))
        << "the fax number as one word";
    wxString expected;
    for (size_t i = 0; i < 6; ++i)
        expected << (i ? "\n" : "") << pane.GetPairs()[i];
    ASSERT_TRUE(VlrPutClipboardText("before"));
    ASSERT_TRUE(VlrPutClipboardText("before", true));

    wxUIActionSimulator sim;
    sim.MouseMove(pane.ClientToScreen(wxPoint(2, 2)));
    SyncSimulatedInput();
    sim.MouseDown();
    SyncSimulatedInput();
    sim.MouseMove(
        pane.ClientToScreen(wxPoint(number.GetRight() + 3, number.y + number.height / 2)));
    SyncSimulatedInput();
    sim.MouseUp();
    SyncSimulatedInput();
    ASSERT_TRUE(Until([&] { return pane.SelectionToText().Contains(pane.GetPairs()[5]); }));
    Key('c', wxMOD_CONTROL);
    EXPECT_TRUE(Until([&] { return VlrGetClipboardText() == expected; })) << VlrGetClipboardText();
    EXPECT_EQ(VlrGetClipboardText(true), expected);
}
