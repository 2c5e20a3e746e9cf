// The main window: menus pruned by the device's sections, the search box's
// keys, pane switching, the tree's double-click, the close road and the
// close request, and the window state kept in the settings.
#include "FrameFixture.h"
#include "tests/support/DocTestState.h"
#include "res/gui/VlrHelp.h"
#include "ViewTestBook.h"
#include "views/TpDlgBar.h"
#include "views/core/WindowPlacement.h"
#include "XWindowName.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace
{
// Every test starts from a book of one fax member (speed dial 1, Anna) and one e-mail entry (2,
// Bea), so the root lists two rows until the quick filter drops one.
class MainFrame : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        CAdrData book;
        AddFax(book, 1, "Anna");
        AddEmail(book, 2, "Bea");
        SetBook(book);
    }

    // Flattens a menu into command ids in order: a separator gives 0, and a submenu gives -1, then
    // its own ids by the same rule, then -2. A nested layout thus compares as one flat vector, and
    // an empty popup shows as -1, -2.
    std::vector<int> CommandsOf(const wxMenu& menu)
    {
        std::vector<int> ids;
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            if (item->IsSubMenu())
            {
                ids.push_back(-1);
                for (int id : CommandsOf(*item->GetSubMenu()))
                    ids.push_back(id);
                ids.push_back(-2);
            }
            else
                ids.push_back(item->IsSeparator() ? 0 : item->GetId());
        }
        return ids;
    }

    // Sends the text as real keystrokes and waits until the box ends with it. The wait is not
    // asserted, so a lost key shows up in the caller's own check of the box.
    void Type(const wxString& text)
    {
        wxUIActionSimulator sim;
        sim.Text(text.utf8_str());
        PumpUntil([&] { return Frame().m_pSearchText->GetValue().EndsWith(text); });
    }

    // One simulated key with its modifiers, synced before returning so the next check sees its
    // effect.
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SyncSimulatedInput();
    }

    // Changes only the search mode in the stored config and saves it back. It is called before
    // Frame() in the tests below: with mode 0 the filter waits for Enter, with mode 1 it runs
    // while typing.
    void SetSearchMode(int mode)
    {
        _CONFIGDATA config;
        ASSERT_TRUE(Doc().GetUserInfo().LoadConfig(&config));
        config.nSearchMode = mode;
        ASSERT_TRUE(TestState(Doc()).m_userInfo.SaveConfig(config));
    }

    void FocusSearchBox()
    {
        // A simulated click does not focus a GTK entry under Xvfb; the keys
        // that follow are real all the same.
        wxTextCtrl* box = Frame().m_pSearchText;
        box->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == box; }));
    }
};

using Ids = std::vector<int>;
// The markers CommandsOf puts around a submenu's ids.
constexpr int SUB = -1, END = -2;
} // namespace

TEST_F(MainFrame, TitleIsTheProgramsName)
{
    const XWindowName name = ReadXWindowName(Frame());
    ASSERT_TRUE(name.bFound);
    EXPECT_EQ(name.wmName, "Velloran");
    EXPECT_EQ(name.netWmName, "Velloran");
}

TEST_F(MainFrame, NewMenusFollowTheDevicesSections)
{
    struct Case
    {
        bool fax, email;
        std::vector<wxString> nodes;
        Ids toolNew;
    };
    // Each case sets which device sections exist and gives the visible tree nodes and the New
    // submenu expected. The fax items sit in their own popup, while e-mail and server are plain
    // items; with neither section the submenu is empty.
    const Case cases[] = {
        {true,
         true,
         {"Address Book", "Fax", "E-mail", "Server"},
         {SUB, ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_FAX_GROUP, END, ID_TOOL_NEW_EMAIL,
          ID_TOOL_NEW_SERVER}},
        {false,
         true,
         {"Address Book", "E-mail", "Server"},
         {ID_TOOL_NEW_EMAIL, ID_TOOL_NEW_SERVER}},
        {true,
         false,
         {"Address Book", "Fax"},
         {SUB, ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_FAX_GROUP, END}},
        {false, false, {"Address Book"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fax << c.email);
        TestState(Doc()).m_bFaxSectionAvailable = c.fax;
        TestState(Doc()).m_bEmailSectionAvailable = c.email;
        std::vector<wxString> nodes;
        for (wxTreeItemId item = Tree().GetRootItem(); item.IsOk();
             item = Tree().GetNextVisible(item))
            nodes.push_back(Tree().GetItemText(item));
        EXPECT_EQ(nodes, c.nodes);

        // Menu 3 is the one whose first item holds the New submenu.
        wxMenu* tool = Frame().GetMenuBar()->GetMenu(3);
        EXPECT_EQ(CommandsOf(*tool->FindItemByPosition(0)->GetSubMenu()), c.toolNew);
        // The toolbar's drop-down shows the same.
        std::unique_ptr<wxMenu> dropDown = Frame().CreateNewMenu();
        // The drop-down is built whole and then pruned, so it must end up equal to the menu bar's
        // New submenu for every case.
        Frame().RemoveUnavailableNewItems(dropDown.get());
        EXPECT_EQ(CommandsOf(*dropDown), c.toolNew);
        // The next case's section flags only show in a frame built after they are set.
        DestroyFrame();
    }
}

TEST_F(MainFrame, ContextMenusOfTheTreeNodes)
{
    const Ids pasteTail = {0, ID_EDIT_PASTE_CMD};
    // A missing menu maps to {99}, so "no menu" and "empty menu" compare differently.
    auto menuOf = [&](WORD node, bool editable)
    {
        std::unique_ptr<wxMenu> menu = Frame().BuildTreeContextMenu(node, editable);
        return menu ? CommandsOf(*menu) : Ids{99};
    };
    EXPECT_EQ(menuOf(NODE_ROOT, true),
              (Ids{SUB, SUB, ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_FAX_GROUP, END, ID_TOOL_NEW_EMAIL,
                   ID_TOOL_NEW_SERVER, END, 0, ID_EDIT_PASTE_CMD}));
    EXPECT_EQ(menuOf(NODE_FAX, true),
              (Ids{SUB, ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_FAX_GROUP, END, 0, ID_EDIT_PASTE_CMD}));
    EXPECT_EQ(menuOf(NODE_EMAIL, true), (Ids{ID_TOOL_NEW_EMAIL, 0, ID_EDIT_PASTE_CMD}));
    EXPECT_EQ(menuOf(NODE_SERVER, true), (Ids{ID_TOOL_NEW_SERVER, 0, ID_EDIT_PASTE_CMD}));
    // Not editable: the root's empty New popup only.
    EXPECT_EQ(menuOf(NODE_ROOT, false), (Ids{SUB, END}));
    EXPECT_EQ(menuOf(NODE_FAX, false), (Ids{99}));
    // The list's empty-space menu for E-mail keeps New... only.
    std::unique_ptr<wxMenu> fromList = Frame().BuildContextMenu(NODE_EMAIL, true, true);
    EXPECT_EQ(CommandsOf(*fromList), (Ids{ID_TOOL_NEW_EMAIL}));

    // Without the fax section the root's New has no empty Fax popup.
    DestroyFrame();
    // Set after DestroyFrame so the rebuilt frame reads it when menuOf calls Frame().
    TestState(Doc()).m_bFaxSectionAvailable = 0;
    EXPECT_EQ(menuOf(NODE_ROOT, true),
              (Ids{SUB, ID_TOOL_NEW_EMAIL, ID_TOOL_NEW_SERVER, END, 0, ID_EDIT_PASTE_CMD}));
}

TEST_F(MainFrame, SearchBoxKeysEditTheBoxAndNeverFireCommands)
{
    // These commands are reported enabled, so any key that reached one of them would be logged; an
    // empty log proves the box kept every key.
    m_recorder.m_enabled = {ID_EDIT_DELETE, ID_EDIT_COPY_CMD, ID_EDIT_PASTE_CMD,  ID_EDIT_CUT_CMD,
                            ID_TOOL_EDIT,   ID_EDIT_UNDO_CMD, ID_FILE_SAVE_DEVICE};
    SetSearchMode(0);
    Frame();
    FocusSearchBox();
    wxTextCtrl* box = Frame().m_pSearchText;
    Type("anna");
    EXPECT_EQ(box->GetValue(), "anna");
    // Trace: "anna", Home then Delete gives "nna"; select all and copy, End and paste gives
    // "nnanna"; select all and cut empties the box.
    Key(WXK_HOME);
    Key(WXK_DELETE);
    EXPECT_EQ(box->GetValue(), "nna");
    Key('A', wxMOD_CONTROL); // select all
    Key('C', wxMOD_CONTROL);
    Key(WXK_END);
    Key('V', wxMOD_CONTROL);
    EXPECT_EQ(box->GetValue(), "nnanna");
    Key('A', wxMOD_CONTROL);
    Key('X', wxMOD_CONTROL);
    EXPECT_EQ(box->GetValue(), "");
    // Ctrl+Z and Ctrl+S must act on the box or nowhere, never as Undo or Save to device.
    Key('Z', wxMOD_CONTROL);
    Key('S', wxMOD_CONTROL);
    EXPECT_EQ(m_recorder.m_commands, Ids{});

    // Enter applies the filter.
    Type("bea");
    // Both entries are still listed: typing alone does not filter in mode 0.
    EXPECT_EQ(List().GetItemCount(), 2); // real-time search off: not yet
    Key(WXK_RETURN);
    EXPECT_EQ(RowKeys(), (std::vector<AdrEntryKey>{MakeAdrEntryKey(ADRK_AIOEMAIL, 2)}));
    EXPECT_EQ(m_recorder.m_commands, Ids{});

    // Outside the box the same keys are commands again.
    List().SetFocus();
    // Focus must leave the box first, or Delete would still edit the text.
    PumpUntil([&] { return wxWindow::FindFocus() != box; });
    Key(WXK_DELETE);
    EXPECT_EQ(m_recorder.m_commands, Ids{ID_EDIT_DELETE});
}

TEST_F(MainFrame, RealTimeSearchFiltersWhileTyping)
{
    SetSearchMode(1);
    Frame();
    FocusSearchBox();
    Type("an");
    EXPECT_EQ(RowKeys(), (std::vector<AdrEntryKey>{MakeAdrEntryKey(ADRK_AIOFAX, 1)}));
}

TEST_F(MainFrame, TabSwitchesBetweenTreeAndList)
{
    Frame();
    ClickNode(Tree().m_hRoot);
    // Kind 1 is the tree and kind 2 the list, going by the checks that follow.
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetActivePaneKind() == 1; }));
    Key(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != &Tree(); }));
    EXPECT_EQ(Frame().GetActivePaneKind(), 2);
    EXPECT_TRUE(Frame().IsListViewActive());
    Key(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return Frame().GetActivePaneKind() == 1; }));
}

namespace
{
// Records the page the help window opened at and closes it.
class ExpectHelpWindow : public wxExpectModalBase<wxHtmlHelpDialog, ExpectHelpWindow>
{
public:
    explicit ExpectHelpWindow(wxString* pOpened) : m_pOpened(pOpened) {}

protected:
    // Records the page the help window opened and closes it with Cancel; the test pumps until the
    // string is set.
    int OnInvoked(wxHtmlHelpDialog* pHelp) const override
    {
        *m_pOpened = pHelp->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
        return wxID_CANCEL;
    }

private:
    wxString* m_pOpened;
};
} // namespace

TEST_F(MainFrame, F1OpensTheMainWindowsHelpPage)
{
    // The help file comes from the source tree and is cleared at the end, so later tests find no
    // help path.
    VlrSetHelpFilePath(wxString(VLR_SOURCE_DIR) + "/res/help/velloran.hhp");
    Frame();
    ClickNode(Tree().m_hRoot);
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetActivePaneKind() == 1; }));
    wxString opened;
    // The key and the pump run inside wxTEST_DIALOG, which expects the modal help dialog and hands
    // it to ExpectHelpWindow.
    wxTEST_DIALOG((Key(WXK_F1), PumpUntil([&] { return !opened.empty(); })),
                  ExpectHelpWindow(&opened));
    EXPECT_TRUE(opened.EndsWith("/main_window.html")) << opened;
    VlrSetHelpFilePath(wxString());
}

TEST_F(MainFrame, TreeDoubleClickStartsTheNodesNewCommand)
{
    m_recorder.m_enabled = {ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_FAX_GROUP, ID_TOOL_NEW_EMAIL};
    Frame();
    // A double-click on Fax starts New Fax Member only, never New Fax Group, as the expected log
    // below shows.
    ClickNode(Tree().m_hFax, true);
    ASSERT_TRUE(PumpUntil([&] { return !m_recorder.m_commands.empty(); }));
    ClickNode(Tree().m_hEmail, true);
    ASSERT_TRUE(PumpUntil([&] { return m_recorder.m_commands.size() == 2; }));
    // The root starts nothing and never collapses.
    ClickNode(Tree().m_hRoot, true);
    // Left on an expanded node would normally collapse it; the root must stay open.
    Key(WXK_LEFT);
    EXPECT_TRUE(Tree().IsExpanded(Tree().m_hRoot));
    EXPECT_EQ(m_recorder.m_commands, (Ids{ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_EMAIL}));

    // Offline nothing is started.
    TestState(Doc()).m_bOnline = 0;
    ClickNode(Tree().m_hFax, true);
    EXPECT_EQ(m_recorder.m_commands.size(), 2u);
}

TEST_F(MainFrame, SplitterDoubleClickFitsTheTreeColumn)
{
    Frame();
    const int sash = Frame().m_pSplitter->GetSashPosition();
    // A double-click just right of the sash fits the tree column to its content width, but never
    // less than 10 pixels.
    ClickAt(*Frame().m_pSplitter, wxPoint(sash + 2, 100), true);
    const int want = std::max(Tree().GetContentWidth(), 10);
    EXPECT_TRUE(PumpUntil([&] { return Frame().m_pSplitter->GetSashPosition() == want; }));
    EXPECT_LT(want, 250);
}

TEST_F(MainFrame, CloseRequestIsRefusedWhileChangesAreUnsavedOrADialogRuns)
{
    Frame();
    TestState(Doc()).m_bDeviceDataModified = 1;
    EXPECT_FALSE(Frame().OnCloseRequest());
    PumpEvents();
    // Unsaved changes refuse the close without showing any message box.
    EXPECT_TRUE(m_boxes.Shown().empty()); // no question either
    TestState(Doc()).m_bDeviceDataModified = 0;

    bool answered = true;
    {
        // CallAfter runs once the modal loop is running, so OnCloseRequest sees a modal dialog
        // open and must refuse; the dialog then ends itself.
        wxDialog dialog(&Frame(), wxID_ANY, "modal");
        dialog.CallAfter(
            [&]
            {
                answered = Frame().OnCloseRequest();
                dialog.EndModal(wxID_CANCEL);
            });
        dialog.ShowModal();
    }
    EXPECT_FALSE(answered);
    EXPECT_FALSE(Frame().IsBeingDeleted());

    // Destruction is caught by event, since the close happens later from the event loop.
    bool destroyed = false;
    Frame().Bind(wxEVT_DESTROY,
                 [&](wxWindowDestroyEvent& e)
                 {
                     destroyed |= e.GetEventObject() == m_frame;
                     e.Skip();
                 });
    EXPECT_TRUE(Frame().OnCloseRequest());
    ASSERT_TRUE(PumpUntil([&] { return destroyed; }));
    // The frame is gone; clearing the pointer keeps the fixture from destroying it again.
    m_frame = nullptr;
    // Closing the frame also detaches its view from the document.
    EXPECT_EQ(Doc().GetViews(), nullptr);
}

TEST_F(MainFrame, ClosingWithUnsavedChangesStaysOpenAndWritesNothing)
{
    Frame();
    TestState(Doc()).m_bDeviceDataModified = 1;
    // A refused close must not save the window position either.
    EXPECT_FALSE(Frame().Close());
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/WindowPosition"));
    TestState(Doc()).m_bDeviceDataModified = 0;
}

TEST_F(MainFrame, WindowStateIsKeptBetweenRuns)
{
    // First start: centred, default panes, both bar marks.
    Frame();
    EXPECT_EQ(Tree().GetSize().x, DEFAULT_TREE_PANE.cx);
    EXPECT_TRUE(Frame().m_bToolBarVisible && Frame().m_bSearchBarVisible);
    Frame().SetSize(40, 30, 900, 600);
    Frame().m_pSplitter->SetSashPosition(180);
    Frame().m_pSplitterRight->SetSashPosition(150);
    // Hidden through the menu commands, as a user would, so the visibility flags are stored on
    // close.
    for (int id : {ID_VIEW_TOOLBAR_SEARCH, ID_VIEW_STATUS_BAR_CMD})
    {
        wxCommandEvent hide(wxEVT_MENU, id);
        Frame().ProcessWindowEvent(hide);
    }
    PumpEvents();
    // The status bar's room went to the panes: the list took its share.
    const int listHeight = List().GetSize().y;
    // Hiding the status bar frees room that the list pane takes a share of.
    EXPECT_GE(listHeight, 150);
    ASSERT_TRUE(Frame().Close());
    m_frame = nullptr;
    PumpEvents();

    CWindowPlacement placement;
    CPaneSize tree, list;
    // Reads back what closing wrote: the frame's normal rectangle and both pane sizes.
    ASSERT_TRUE(LoadWindowPosition(wxConfigBase::Get(), &placement, &tree, &list));
    EXPECT_EQ(placement.rcNormal.Width(), 900);
    EXPECT_EQ(tree.cx, 180);
    EXPECT_EQ(list.cy, listHeight);

    // A new frame restores the size, the pane sizes and the hidden bars.
    Frame();
    EXPECT_EQ(Tree().GetSize().x, 180);
    EXPECT_EQ(List().GetSize().y, listHeight);
    EXPECT_EQ(Frame().GetSize(), wxSize(900, 600));
    EXPECT_FALSE(Frame().m_bSearchBarVisible);
    EXPECT_FALSE(Frame().m_pSearchBar->IsShown());
    EXPECT_FALSE(Frame().GetStatusBar()->IsShown());
    DestroyFrame();

    // A placement wholly off the screens: centred with its size (that of
    // the client area, which a window manager's frame does not change).
    placement.rcNormal = {20000, 20000, 20900, 20600};
    ASSERT_TRUE(SaveWindowPosition(wxConfigBase::Get(), placement, tree, list));
    Frame();
    EXPECT_EQ(Frame().GetClientSize(), wxSize(900, 600));
    EXPECT_LT(Frame().GetPosition().x, 5000);
}

// Closed at its smallest, the window comes back with panes a user can use
// once it is enlarged: the list shows rows, the tree its nodes.
TEST_F(MainFrame, PanesComeBackUsableAfterAnExitAtTheSmallestSize)
{
    // Shrunk as a user drags the frame's corner: step by step, down to the
    // least size a window manager holds it to.
    for (int height = 500; height > 0; height -= 50)
    {
        // Width runs 200 pixels above the height, and neither drops below the frame's minimum, so
        // the last steps settle at the least size allowed.
        const wxSize size(std::max(200 + height, Frame().GetMinSize().x),
                          std::max(height, Frame().GetMinSize().y));
        ASSERT_TRUE(ResizeXWindow(Frame(), size.x, size.y));
        ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize() == size; }));
        PumpEvents();
    }
    ASSERT_TRUE(Frame().Close());
    m_frame = nullptr;
    PumpEvents();

    Frame();
    ASSERT_TRUE(ResizeXWindow(Frame(), 900, 700));
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize() == wxSize(900, 700); }));
    // After growing again, the panes must be back above their minimum sizes, with at least two
    // rows showing.
    EXPECT_GE(List().GetSize().y, MIN_LIST_PANE_HEIGHT);
    EXPECT_GE(List().GetCountPerPage(), 2);
    EXPECT_GE(Tree().GetSize().x, MIN_TREE_PANE_WIDTH);
}

TEST_F(MainFrame, WithoutAStoredLayoutTheListKeepsItsShareAsTheWindowGrows)
{
    // The list's height as a fraction of the right splitter's height.
    const auto shareOfList = [&]
    { return double(List().GetSize().y) / Frame().m_pSplitterRight->GetSize().y; };
    ASSERT_TRUE(ResizeXWindow(Frame(), 900, 600));
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize() == wxSize(900, 600); }));
    PumpEvents();
    const double share = shareOfList();
    ASSERT_TRUE(ResizeXWindow(Frame(), 900, 950));
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize() == wxSize(900, 950); }));
    PumpEvents();
    // Growing from 600 to 950 pixels high must keep that fraction within 0.02, not hand all the
    // new room to one pane.
    EXPECT_NEAR(shareOfList(), share, 0.02);
}
