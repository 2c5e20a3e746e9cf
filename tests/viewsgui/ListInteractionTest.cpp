// The entry list with real input: the selection in the detail pane, the
// context menus with the membership popup (mouse and keyboard), the status
// counts, the change highlight and the communication-failure note.
#include "FrameFixture.h"
#include "ViewTestBook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "tests/support/DocTestState.h"
#include "views/VlrDetailView.h"
#include "DetailPaneInput.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <map>

namespace
{
constexpr AdrEntryKey Key(WORD kind, WORD id)
{
    return MakeAdrEntryKey(kind, id);
}

constexpr int SUB = -1, END = -2;
constexpr int M1 = ID_MEMBERSHIP_FIRST, M2 = ID_MEMBERSHIP_FIRST + 1;

// A menu item as a test compares it: the command (0 separator, SUB and END
// around a submenu's items) and whether it shows enabled.
struct Shown
{
    int id;
    bool enabled = true;
    bool operator==(const Shown&) const = default;
};
using Menu = std::vector<Shown>;

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.id << (s.enabled ? "" : "(grey)");
}

Menu ShownItems(const wxMenu& menu)
{
    Menu items;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSubMenu())
        {
            items.push_back({SUB, item->IsEnabled()});
            for (const Shown& s : ShownItems(*item->GetSubMenu()))
                items.push_back(s);
            items.push_back({END});
        }
        else
            items.push_back({item->IsSeparator() ? 0 : item->GetId(), item->IsEnabled()});
    }
    return items;
}

// The menu for selected rows; `groups` are the commands of its membership
// popup (none: no popup).
Menu RowsMenu(bool bEdit, bool bCopy, const std::vector<int>& groups = {})
{
    Menu menu = {{ID_TOOL_EDIT, bEdit}, {0}, {ID_EDIT_SELECT_ALL_CMD},
                 {ID_EDIT_SEARCH},      {0}, {ID_EDIT_COPY_CMD, bCopy},
                 {ID_EDIT_DELETE}};
    if (!groups.empty())
    {
        menu.insert(menu.end(), {{0}, {SUB}});
        for (int id : groups)
            menu.push_back({id});
        menu.push_back({END});
    }
    return menu;
}

class ListInteraction : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        CAdrData book;
        AddFax(book, 1, "Anna", "0123");
        AddFax(book, 3, "Bert", "555");
        AddFaxGroup(book, 2, "Sales", {3});
        AddFaxGroup(book, 5, "Support", {});
        AddEmail(book, 4, "Cleo", "cleo@example.com");
        AddEmail(book, 6, "Dora", "dora@example.com");
        AddEmailGroup(book, 1, "Everyone", {});
        AddServer(book, 1, "Scans");
        SetBook(book);
        // The document's commands show enabled unless the list greys them.
        m_recorder.m_enabled = {ID_TOOL_EDIT,   ID_EDIT_SEARCH,    ID_EDIT_COPY_CMD,
                                ID_EDIT_DELETE, ID_EDIT_PASTE_CMD, ID_TOOL_NEW_EMAIL};
        List().Bind(wxEVT_MENU_OPEN, &ListInteraction::OnMenuOpen, this);
    }

    int RowOf(AdrEntryKey key)
    {
        bool bNew = false;
        const int row = List().FindEntryRow(key, bNew);
        EXPECT_FALSE(bNew) << key;
        return row;
    }

    // `x` from the row's left edge.
    wxPoint RowScreenPoint(AdrEntryKey key, int x = 60)
    {
        const int row = RowOf(key);
        List().EnsureVisible(row);
        PumpEvents();
        wxRect rect;
        EXPECT_TRUE(List().GetItemRect(row, rect));
        return List().ClientToScreen(wxPoint(rect.x + x, rect.y + rect.height / 2));
    }

    // Two clicks on one row count as a double-click unless they are `x`
    // pixels apart, beyond the toolkit's double-click distance.
    void Click(AdrEntryKey key, int modifiers = wxMOD_NONE, int x = 60)
    {
        ClickAtScreenHolding(RowScreenPoint(key, x), modifiers);
    }

    // Opens a context menu with real input; `keys`, typed once the menu is
    // up, choose from it or close it. Answers the items as the menu showed.
    Menu OpenMenu(const std::function<void()>& open, std::vector<int> keys)
    {
        m_keys = std::move(keys);
        m_shown.reset();
        open();
        EXPECT_TRUE(PumpUntil([&] { return m_shown.has_value() && m_keys.empty(); }));
        SyncSimulatedInput();
        return m_shown.value_or(Menu{});
    }

    void RightClickAt(const wxPoint& screen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        SyncSimulatedInput();
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        SyncSimulatedInput();
    }

    void PressKey(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        SyncSimulatedInput();
    }

    // The popup runs its own loop: the keys go to the X server from inside
    // it, behind the menu's grab, and a pointer move there and back sends
    // them on.
    void OnMenuOpen(wxMenuEvent& event)
    {
        event.Skip();
        if (m_shown || !event.GetMenu())
            return;
        m_shown = ShownItems(*event.GetMenu());
        if (wxMenuItem* sub =
                event.GetMenu()->FindItemByPosition(event.GetMenu()->GetMenuItemCount() - 1);
            sub && sub->IsSubMenu())
            for (const wxMenuItem* item : sub->GetSubMenu()->GetMenuItems())
                m_groupLabels.push_back(item->GetItemLabelText());
        wxUIActionSimulator sim;
        for (int key : m_keys)
            sim.Char(key);
        m_keys.clear();
        const wxPoint at = wxGetMousePosition();
        sim.MouseMove(at + wxPoint(1, 0));
        sim.MouseMove(at);
        XFlush(wxGetX11Display());
    }

    bool FaxGroupHas(WORD group, WORD member)
    {
        const CAdrGroupAioFax* g = Doc().GetCurrentBook()->m_mapAioFaxGroup.Lookup(group);
        return g && g->IsMember(member);
    }

    template <class F> void Record(F change)
    {
        CAdrHistoryRecord record(TestState(Doc()).m_history);
        change();
        record.End();
    }

    wxString StatusText() { return Frame().GetStatusBar()->GetStatusText(0); }

    // The colour on the screen at the middle of the row's Name cell.
    wxColour RowColour(AdrEntryKey key)
    {
        return ScreenPixel(RowScreenPoint(key) + wxPoint(40, 0));
    }

    // The box, in the list's client coordinates, of the picture drawn at the
    // left of the row's Type cell: the first run of pixel columns that are
    // not all of the row's background colour (its most common one).
    wxRect DrawnPictureBox(int row)
    {
        wxRect cell;
        EXPECT_TRUE(List().GetItemRect(row, cell));
        for (int column = 0; column < List().FindColumnIndex(COLKEY_TYPE); ++column)
            cell.x += List().GetColumnWidth(column);
        // Inside the focus frame, and no further than the picture and its
        // margin can reach.
        cell = wxRect(cell.x + 1, cell.y + 2, 30, cell.height - 4);
        const wxImage shot =
            ScreenImage(wxRect(List().ClientToScreen(cell.GetPosition()), cell.GetSize()));
        std::map<unsigned long, int> counts;
        auto rgb = [&](int x, int y) -> unsigned long
        { return (shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y); };
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                ++counts[rgb(x, y)];
        const unsigned long background =
            std::max_element(counts.begin(), counts.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first;
        wxRect box;
        for (int x = 0; x < shot.GetWidth(); ++x)
        {
            bool bDrawn = false;
            for (int y = 0; y < shot.GetHeight(); ++y)
                if (rgb(x, y) != background)
                {
                    bDrawn = true;
                    const wxRect dot(cell.x + x, cell.y + y, 1, 1);
                    box = box.IsEmpty() ? dot : box.Union(dot);
                }
            if (!bDrawn && !box.IsEmpty())
                break;
        }
        return box;
    }

    std::vector<int> m_keys;
    std::optional<Menu> m_shown;
    std::vector<wxString> m_groupLabels;
};

const wxColour kYellow(255, 255, 153);
} // namespace

TEST_F(ListInteraction, DetailPaneShowsTheOneSelectedEntry)
{
    CVlrDetailView* pane = Frame().m_pDetailView;
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Frame().m_pSplitterRight->GetWindow2(), pane);
    EXPECT_TRUE(pane->GetPairs().empty());

    Click(Key(ADRK_AIOFAX, 1));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetKind() == ADRK_AIOFAX; }));
    ASSERT_GE(pane->GetPairs().size(), 6u);
    EXPECT_EQ(pane->GetPairs()[3], "Anna");
    EXPECT_EQ(pane->GetPairs()[5], "0123");

    // Two rows: nothing; back to one: that one.
    Click(Key(ADRK_AIOFAX, 3), wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPairs().empty(); }));
    EXPECT_EQ(pane->GetKind(), 0);
    Click(Key(ADRK_AIOFAX, 1), wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return !pane->GetPairs().empty(); }));
    EXPECT_EQ(pane->GetPairs()[3], "Bert");

    // None: nothing. A group shows its members.
    Click(Key(ADRK_AIOFAX, 3), wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPairs().empty(); }));
    Click(Key(ADRK_AIOFAXGROUP, 2));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetKind() == ADRK_AIOFAXGROUP; }));
    EXPECT_TRUE(std::any_of(pane->GetPairs().begin(), pane->GetPairs().end(),
                            [](const wxString& text) { return text.Contains("Bert"); }));

    // Select All (Ctrl+A in the list): every row, and an empty pane.
    PressKey('A', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return List().GetSelectedItemCount() == List().GetItemCount(); }));
    EXPECT_TRUE(pane->GetPairs().empty());
    Click(Key(ADRK_AIOFAXGROUP, 2));
    ASSERT_TRUE(PumpUntil([&] { return List().GetSelectedItemCount() == 1; }));

    // The selected row's entry gone from the book (the rows not yet in
    // step): the pane no longer shows it.
    Record([&] { TestState(Doc()).m_history.RecordDelete(ADRK_AIOFAXGROUP, 2); });
    Frame().OnItemChanged();
    EXPECT_TRUE(pane->GetPairs().empty());
}

TEST_F(ListInteraction, PlainClickAfterCtrlClicksLeavesOnlyTheClickedRowSelected)
{
    const AdrEntryKey anna = Key(ADRK_AIOFAX, 1), bert = Key(ADRK_AIOFAX, 3),
                      cleo = Key(ADRK_AIOEMAIL, 4);
    auto selectedAfterPlainClickOn = [&](AdrEntryKey key)
    {
        Click(key, wxMOD_NONE, 100);
        PumpUntil([&] { return List().GetItemState(RowOf(key), wxLIST_STATE_SELECTED) != 0; });
        SyncSimulatedInput();
        return List().GetSelectedKeys();
    };
    // Ctrl+click on a row twice: selected, then no longer; then a plain
    // click on a row that is not selected, or on one that is.
    for (const AdrEntryKey last : {cleo, anna})
    {
        Click(anna);
        Click(bert, wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([&] { return List().GetSelectedItemCount() == 2; }));
        Click(bert, wxMOD_CONTROL, 160);
        ASSERT_TRUE(PumpUntil([&] { return List().GetSelectedItemCount() == 1; }));
        if (last == anna)
        {
            Click(cleo, wxMOD_CONTROL);
            ASSERT_TRUE(PumpUntil([&] { return List().GetSelectedItemCount() == 2; }));
        }
        EXPECT_EQ(selectedAfterPlainClickOn(last), std::vector<AdrEntryKey>{last});
        EXPECT_EQ(Frame().m_pDetailView->GetKind(), AdrKeyKind(last));
        // Far from the clicks above, so the next round starts with no
        // double-click.
        Click(Key(ADRK_AIOSERVER, 1), wxMOD_NONE, 250);
    }
}

TEST_F(ListInteraction, RightClickMenuAddsTheMemberToTheChosenGroupAsOneStep)
{
    const int snapshots = Doc().GetHistory().GetSnapshotCount();
    // From the tree: the right-click makes the list the active pane, as a
    // left click would, so the row commands and keys act on the list after.
    Tree().SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Frame().IsTreeViewActive(); }));
    // End, Right, Down, Return: the popup's second group.
    const Menu shown = OpenMenu([&] { RightClickAt(RowScreenPoint(Key(ADRK_AIOFAX, 1))); },
                                {WXK_END, WXK_RIGHT, WXK_DOWN, WXK_RETURN});
    EXPECT_TRUE(Frame().IsListViewActive());
    EXPECT_EQ(shown, RowsMenu(true, true, {M1, M2}));
    EXPECT_EQ(m_groupLabels, (std::vector<wxString>{"Sales", "Support"}));
    EXPECT_EQ(List().GetSelectedKeys(), std::vector<AdrEntryKey>{Key(ADRK_AIOFAX, 1)});

    ASSERT_TRUE(PumpUntil([&] { return FaxGroupHas(5, 1); }));
    EXPECT_FALSE(FaxGroupHas(2, 1));
    EXPECT_EQ(Doc().GetHistory().GetSnapshotCount(), snapshots + 1);
    TestState(Doc()).m_history.Undo();
    EXPECT_FALSE(FaxGroupHas(5, 1));
}

TEST_F(ListInteraction, KeyboardMenuBesideTheSelectionAddsEverySelectedAddress)
{
    Click(Key(ADRK_AIOEMAIL, 4));
    Click(Key(ADRK_AIOEMAIL, 6), wxMOD_CONTROL);
    ASSERT_EQ(List().GetSelectedItemCount(), 2);

    // The Menu key opens it at the picture of the last selected row; Esc
    // closes it and nothing runs.
    const wxRect picture = DrawnPictureBox(RowOf(Key(ADRK_AIOEMAIL, 6)));
    ASSERT_FALSE(picture.IsEmpty());
    const Menu shown = OpenMenu([&] { PressKey(WXK_MENU); }, {WXK_ESCAPE});
    EXPECT_EQ(shown, RowsMenu(false, true, {M1}));
    EXPECT_EQ(m_groupLabels, std::vector<wxString>{"Everyone"});
    EXPECT_TRUE(m_recorder.m_commands.empty());
    EXPECT_TRUE(picture.Contains(List().GetMenuPoint()))
        << List().GetMenuPoint().x << "," << List().GetMenuPoint().y << " outside " << picture.x
        << "," << picture.y << " " << picture.width << "x" << picture.height;

    // Shift+F10, the popup's only group: both addresses join it.
    OpenMenu([&] { PressKey(WXK_F10, wxMOD_SHIFT); }, {WXK_END, WXK_RIGHT, WXK_RETURN});
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const auto* g = Doc().GetCurrentBook()->m_mapAioEmailGroup.Lookup(1);
            return g && g->IsMember(4) && g->IsMember(6);
        }));
}

TEST_F(ListInteraction, MenusForMixedSelectionsAndForEmptySpace)
{
    auto menuFor = [&](const std::vector<AdrEntryKey>& keys)
    {
        List().SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        for (AdrEntryKey key : keys)
            List().SetItemState(RowOf(key), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        std::unique_ptr<wxMenu> menu = List().BuildListContextMenu();
        return menu ? ShownItems(*menu) : Menu{{99}};
    };
    const Menu mixed = RowsMenu(false, false);
    EXPECT_EQ(menuFor({Key(ADRK_AIOFAX, 1), Key(ADRK_AIOFAXGROUP, 2)}), mixed);
    EXPECT_EQ(menuFor({Key(ADRK_AIOFAX, 1), Key(ADRK_AIOEMAIL, 4)}), mixed);
    EXPECT_EQ(menuFor({Key(ADRK_AIOSERVER, 1)}), RowsMenu(true, true));

    // Empty space: the selected node's New part, Paste grey with nothing
    // copied; Select All and Search grey without rows.
    const Menu tail = {
        {0}, {ID_EDIT_SELECT_ALL_CMD}, {ID_EDIT_SEARCH}, {0}, {ID_EDIT_PASTE_CMD, false}};
    auto withTail = [&](Menu head)
    {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    EXPECT_EQ(menuFor({}), withTail({{SUB},
                                     {SUB},
                                     {ID_TOOL_NEW_FAX_MEMBER},
                                     {ID_TOOL_NEW_FAX_GROUP},
                                     {END},
                                     {ID_TOOL_NEW_EMAIL},
                                     {ID_TOOL_NEW_SERVER},
                                     {END}}));
    Tree().SelectNode(NODE_EMAIL);
    EXPECT_EQ(menuFor({}), withTail({{ID_TOOL_NEW_EMAIL}}));
    // Offered once something that fits is copied, with the list active (as
    // the right-click that opens the menu leaves it).
    CAdrData::Copy(&TestState(Doc()).m_clipboard.m_chosen, Doc().GetCurrentBook(), ADRK_AIOEMAIL);
    List().SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Frame().IsListViewActive(); }));
    EXPECT_EQ(menuFor({}).back(), Shown{ID_EDIT_PASTE_CMD});

    Frame().m_pSearchText->ChangeValue("nobody");
    Frame().FillList();
    ASSERT_EQ(List().GetItemCount(), 0);
    const Menu empty = menuFor({});
    EXPECT_EQ(empty[2], (Shown{ID_EDIT_SELECT_ALL_CMD, false}));
    EXPECT_EQ(empty[3], (Shown{ID_EDIT_SEARCH, false}));

    Frame().m_pSearchText->ChangeValue("");
    // Not editable: the root's menu starts with its separator; Fax has none.
    TestState(Doc()).m_bOnline = 0;
    Tree().SelectNode(NODE_ROOT);
    EXPECT_EQ(menuFor({}).front(), Shown{0});
    Tree().SelectNode(NODE_FAX);
    EXPECT_EQ(menuFor({}), Menu{{99}});

    // A real right-click below the rows of an editable node opens it. The
    // click goes halfway down the space below the last row: the bottom edge
    // is the horizontal scrollbar's, as the columns are wider than the list.
    TestState(Doc()).m_bOnline = 1;
    Tree().SelectNode(NODE_SERVER);
    wxRect lastRow;
    ASSERT_TRUE(List().GetItemRect(List().GetItemCount() - 1, lastRow));
    const wxSize client = List().GetClientSize();
    const wxPoint below =
        List().ClientToScreen(wxPoint(client.x / 2, (lastRow.GetBottom() + client.y) / 2));
    const Menu shown = OpenMenu([&] { RightClickAt(below); }, {WXK_ESCAPE});
    EXPECT_EQ(shown, withTail({{ID_TOOL_NEW_SERVER}}));
}

TEST_F(ListInteraction, StatusCountsFollowTheNodeAndTheBook)
{
    Frame();
    EXPECT_EQ(StatusText(), "Members: 5, Groups: 3");
    Tree().SelectNode(NODE_SERVER);
    EXPECT_EQ(StatusText(), "Members: 1");
    Tree().SelectNode(NODE_FAX);
    EXPECT_EQ(StatusText(), "Members: 2, Groups: 2");

    CAdrData before, after;
    Doc().GetHistory().GetCurrent(&before);
    Doc().GetHistory().GetCurrent(&after);
    AddFax(after, 9, "Nina");
    SetBook(after);
    Frame().UpdateChangedEntries(&after, &before);
    EXPECT_EQ(StatusText(), "Members: 3, Groups: 2");
}

TEST_F(ListInteraction, ChangedDeviceEntriesAreDrawnYellowExceptEmailGroups)
{
    CAdrData book;
    Doc().GetHistory().GetCurrent(&book);
    AddPcFax(book, 40, "Pia");
    AddPcFaxGroup(book, 9, "Office", {40});
    book.m_mapAioFax.Lookup(3)->m_bChanged = 1;
    book.m_mapAioEmail.Lookup(4)->m_bChanged = 1;
    book.m_mapAioServer.Lookup(1)->m_bChanged = 1;
    book.m_mapAioFaxGroup.Lookup(5)->m_bChanged = 1;
    book.m_mapAioEmailGroup.Lookup(1)->m_bChanged = 1;
    book.m_mapPcFax.Lookup(40)->m_bChanged = 1;
    book.m_mapPcFaxGroup.Lookup(9)->m_bChanged = 1;
    SetBook(book);
    Frame().FillList();
    SyncSimulatedInput();
    const AdrEntryKey drawn[] = {Key(ADRK_AIOFAX, 3), Key(ADRK_AIOEMAIL, 4), Key(ADRK_AIOSERVER, 1),
                                 Key(ADRK_AIOFAXGROUP, 5)};
    // Marked too, but never drawn as changed; and one unmarked row.
    const AdrEntryKey plain[] = {Key(ADRK_AIOEMAILGROUP, 1), Key(ADRK_PCFAX, 40),
                                 Key(ADRK_PCFAXGROUP, 9), Key(ADRK_AIOFAX, 1)};
    for (AdrEntryKey key : drawn)
        EXPECT_TRUE(PumpUntil([&] { return RowColour(key) == kYellow; })) << key;
    for (AdrEntryKey key : plain)
        EXPECT_EQ(List().OnGetItemAttr(RowOf(key)), nullptr) << key;

    // The marks cleared (as after a save): plain rows again.
    CAdrData saved;
    Doc().GetHistory().GetCurrent(&saved);
    Record([&]
           { TestState(Doc()).m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &saved); });
    ASSERT_EQ(Doc().GetEntryState(Key(ADRK_AIOFAXGROUP, 5), 4), 0);
    Frame().UpdateChangedEntries(Doc().GetCurrentBook(), &book);
    for (AdrEntryKey key : drawn)
        EXPECT_EQ(List().OnGetItemAttr(RowOf(key)), nullptr) << key;
}

TEST_F(ListInteraction, NoteCoversTheListWhileNothingWasReadAndTakesNoClicks)
{
    TestState(Doc()).m_bDeviceDataLoaded = 0;
    Tree().SelectNode(NODE_FAX);
    ASSERT_TRUE(List().IsOverlayShown());
    wxWindow* note = nullptr;
    for (wxWindow* child : List().GetChildren())
        if (wxDynamicCast(child, wxPanel))
            note = child;
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsShown());
    EXPECT_EQ(note->GetLabel(), VlrLoadString(IDS_COMMUNICATION_FAILURE));
    // Its text in the normal text colour, not the disabled list's grey:
    // the darkest pixel drawn in the note's top left corner.
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    auto darkest = [&]
    {
        const wxImage shot = ScreenImage(wxRect(note->GetScreenPosition(), wxSize(200, 24)));
        int least = 3 * 255;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                least =
                    std::min(least, shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y));
        return least;
    };
    EXPECT_TRUE(
        PumpUntil([&] { return darkest() <= text.Red() + text.Green() + text.Blue() + 30; }))
        << darkest();

    // Rows listed under the note take no click, and no menu opens.
    ASSERT_GT(List().GetItemCount(), 0);
    Click(Key(ADRK_AIOFAX, 1));
    RightClickAt(RowScreenPoint(Key(ADRK_AIOFAX, 1)));
    EXPECT_EQ(List().GetSelectedItemCount(), 0);
    EXPECT_FALSE(m_shown.has_value());

    // The note follows the list's size, below its header.
    Frame().SetSize(Frame().GetSize() + wxSize(120, 80));
    ASSERT_TRUE(PumpUntil([&] { return note->GetSize().x == List().GetClientSize().x - 4; }));
    EXPECT_GT(note->GetPosition().y, 10);
    EXPECT_EQ(note->GetPosition().x, 4);

    TestState(Doc()).m_bDeviceDataLoaded = 1;
    Frame().FillList();
    EXPECT_FALSE(note->IsShown());
    EXPECT_TRUE(List().IsEnabled());
}

// A number or an address is copied from the pane as the user selected it,
// with real mouse and keys: Ctrl+C, and the pane's own menu. The entries'
// Copy is not sent meanwhile.
TEST_F(ListInteraction, DetailPaneTextIsCopiedWithCtrlCAndItsMenu)
{
    // The entries' Copy answers as the document does.
    m_recorder.m_enabled.erase(ID_EDIT_COPY_CMD);
    m_recorder.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(Doc().CanCopy()); },
        ID_EDIT_COPY_CMD);
    bool bEntriesCopied = false;
    m_recorder.Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { bEntriesCopied = Doc().CanCopy(); }, ID_EDIT_COPY_CMD);
    CVlrDetailView& pane = *Frame().m_pDetailView;
    pane.Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) { OnMenuOpen(event); });
    Click(Key(ADRK_AIOFAX, 1));
    wxRect number;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            number = PaneWordRect(pane, "0123");
            return !pane.IsRelayoutPending() && !number.IsEmpty();
        }));
    ASSERT_TRUE(VlrPutClipboardText("before"));
    ASSERT_TRUE(VlrPutClipboardText("before", true));

    // A double-click selects the number; Ctrl+C copies it, and only it.
    ClickAtScreen(pane.ClientToScreen(number.GetPosition() + wxPoint(3, number.height / 2)), true);
    ASSERT_TRUE(PumpUntil([&] { return pane.GetSelectedText() == "0123"; }))
        << pane.GetSelectedText();
    EXPECT_EQ(wxWindow::FindFocus(), &pane);
    PressKey('C', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return VlrGetClipboardText() == "0123"; }))
        << VlrGetClipboardText();
    EXPECT_EQ(VlrGetClipboardText(true), "0123");

    // The pane's menu: Copy and Select All.
    ASSERT_TRUE(VlrPutClipboardText("before"));
    const wxPoint inPane =
        pane.ClientToScreen(number.GetPosition() + wxPoint(3, number.height / 2));
    Menu shown = OpenMenu([&] { RightClickAt(inPane); }, {WXK_END, WXK_RETURN});
    EXPECT_EQ(shown, (Menu{{ID_EDIT_COPY_CMD}, {ID_EDIT_SELECT_ALL_CMD}}));
    wxString all;
    for (size_t i = 0; i < pane.GetPairs().size(); ++i)
        all << (i ? "\n" : "") << pane.GetPairs()[i];
    ASSERT_TRUE(PumpUntil([&] { return pane.GetSelectedText() == all; }))
        << pane.GetSelectedText() << "\n--\n"
        << all;
    PressKey(WXK_INSERT, wxMOD_CONTROL); // Edit > Copy's other key
    EXPECT_TRUE(PumpUntil([&] { return VlrGetClipboardText() == all; })) << VlrGetClipboardText();
    ASSERT_TRUE(VlrPutClipboardText("before"));
    shown = OpenMenu([&] { RightClickAt(inPane); }, {WXK_HOME, WXK_RETURN});
    EXPECT_EQ(shown, (Menu{{ID_EDIT_COPY_CMD}, {ID_EDIT_SELECT_ALL_CMD}}));
    EXPECT_TRUE(PumpUntil([&] { return VlrGetClipboardText() == all; })) << VlrGetClipboardText();

    // Edit > Copy serves the pane while it is active.
    wxUpdateUIEvent update(ID_EDIT_COPY_CMD);
    update.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    EXPECT_FALSE(bEntriesCopied);
}
