// Copy and paste with the keyboard, and drags of the list's rows onto group
// rows and tree nodes, with real mouse and key input.
#include "ListInputFixture.h"
#include "res/StringIds.h"
#include "res/gui/VlrBitmaps.h"

#include <wx/menu.h>

namespace
{
constexpr AdrEntryKey Key(WORD kind, WORD id)
{
    return MakeAdrEntryKey(kind, id);
}

class ListDrag : public ListInputFixture
{
protected:
    void SetUp() override
    {
        ListInputFixture::SetUp();
        CAdrData book;
        AddFax(book, 1, "Anna", "111");
        AddFax(book, 2, "Bert", "222");
        AddFax(book, 3, "Cora", "333");
        AddFaxGroup(book, 1, "Team", {});
        AddEmail(book, 1, "Dora", "dora@example.com");
        AddServer(book, 1, "Scans");
        // The server entry is bound to a folder share.
        const CAdrMemberAioServer server(book.m_mapAioServer.Lookup(1));
        CAdrShareData share;
        share.m_wServerId = 1;
        book.SetAioServer(&server, &share);
        AddPcFax(book, 1, "Carl", "777");
        SetBook(book);
        Frame();
        Tree().SelectNode(NODE_ROOT);
    }

    const CAdrGroup* FaxGroup(WORD id) { return Book().m_mapAioFaxGroup.Lookup(id); }

    void ExpectDragOver()
    {
        EXPECT_FALSE(List().IsDragging());
        EXPECT_EQ(List().GetDropMarkRow(), -1);
        EXPECT_EQ(List().GetDragCursorId(), 0);
        EXPECT_FALSE(RowWindow().HasCapture());
    }
};
} // namespace

TEST_F(ListDrag, SpeedDialsDroppedOnAGroupRowBecomeItsMembersInOneStep)
{
    const int group = RowOf(Key(ADRK_AIOFAXGROUP, 1));
    Select({RowOf(Key(ADRK_AIOFAX, 1)), RowOf(Key(ADRK_AIOFAX, 2))});
    const int steps = Doc().GetHistory().GetCurrentIndex();

    ASSERT_TRUE(StartDrag(RowOf(Key(ADRK_AIOFAX, 1)), RowPoint(group)));
    EXPECT_EQ(List().GetDropMarkRow(), group);
    EXPECT_EQ(List().GetDragCursorId(), IDR_CURSOR_DROP);
    // Off the group row the mark goes and the cursor says no.
    MoveTo(RowPoint(RowOf(Key(ADRK_AIOEMAIL, 1))));
    EXPECT_EQ(List().GetDropMarkRow(), -1);
    EXPECT_EQ(List().GetDragCursorId(), IDR_CURSOR_NO_DROP);
    MoveTo(RowPoint(group));
    Release();

    ExpectDragOver();
    ASSERT_NE(FaxGroup(1), nullptr);
    EXPECT_TRUE(FaxGroup(1)->IsMember(1));
    EXPECT_TRUE(FaxGroup(1)->IsMember(2));
    EXPECT_EQ(FaxGroup(1)->GetMemberCount(), 2);
    EXPECT_EQ(Doc().GetHistory().GetCurrentIndex(), steps + 1);
    EXPECT_TRUE(m_boxes.Ids().empty());
}

TEST_F(ListDrag, SelectionsOfMixedKindsDoNotStartADrag)
{
    // A fax speed dial with an e-mail address, or with a PC-fax speed dial
    // (which may be copied together, but not dragged).
    for (AdrEntryKey other : {Key(ADRK_AIOEMAIL, 1), Key(ADRK_PCFAX, 1)})
    {
        SCOPED_TRACE(other);
        Select({RowOf(Key(ADRK_AIOFAX, 1)), RowOf(other)});
        EXPECT_FALSE(StartDrag(RowOf(Key(ADRK_AIOFAX, 1)), NodePoint(Tree().m_hRoot)));
        Release();
        ExpectDragOver();
    }
    EXPECT_EQ(FaxGroup(1)->GetMemberCount(), 0);
    EXPECT_EQ(Book().m_mapAioFax.size(), 3u);
}

TEST_F(ListDrag, RowsDroppedOnATreeNodeArePastedThereUnderNewIds)
{
    const int steps = Doc().GetHistory().GetCurrentIndex();
    Select({RowOf(Key(ADRK_AIOFAX, 1))});
    ASSERT_TRUE(StartDrag(RowOf(Key(ADRK_AIOFAX, 1)), NodePoint(Tree().m_hEmail)));
    EXPECT_EQ(List().GetDragCursorId(), IDR_CURSOR_NO_DROP);
    MoveTo(NodePoint(Tree().m_hFax));
    EXPECT_EQ(List().GetDragCursorId(), IDR_CURSOR_DROP);
    Release();

    ExpectDragOver();
    const auto* pasted = Book().m_mapAioFax.Lookup(4);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetName(), "Anna");
    EXPECT_EQ(pasted->m_strFaxNumber, "111");
    EXPECT_EQ(Doc().GetHistory().GetCurrentIndex(), steps + 1);
    EXPECT_EQ(Tree().GetSelectedNodeType(), NODE_ROOT);
}

TEST_F(ListDrag, ARefusedNodeOrAReleaseElsewhereDropsNothing)
{
    const int steps = Doc().GetHistory().GetCurrentIndex();
    const int server = RowOf(Key(ADRK_AIOSERVER, 1));
    Select({server});
    ASSERT_TRUE(StartDrag(server, NodePoint(Tree().m_hFax)));
    EXPECT_EQ(List().GetDragCursorId(), IDR_CURSOR_NO_DROP);
    Release();
    ExpectDragOver();

    // Past a node that would take the row, then over the status bar.
    ASSERT_TRUE(StartDrag(server, NodePoint(Tree().m_hRoot)));
    EXPECT_EQ(List().GetDragCursorId(), IDR_CURSOR_DROP);
    wxWindow* status = Frame().GetStatusBar();
    ASSERT_NE(status, nullptr);
    MoveTo(status->GetScreenRect().GetPosition() + wxPoint(20, status->GetSize().y / 2));
    EXPECT_EQ(List().GetDragCursorId(), IDR_CURSOR_NO_DROP);
    Release();
    ExpectDragOver();
    EXPECT_EQ(Doc().GetHistory().GetCurrentIndex(), steps);
}

TEST_F(ListDrag, EscEndsTheDragWithoutADrop)
{
    const int fax = RowOf(Key(ADRK_AIOFAX, 1));
    Select({fax});
    RowWindow().SetFocus();
    ASSERT_TRUE(StartDrag(fax, RowPoint(RowOf(Key(ADRK_AIOFAXGROUP, 1)))));
    ASSERT_NE(List().GetDropMarkRow(), -1);
    PressKey(WXK_ESCAPE);
    ExpectDragOver();
    Release();
    EXPECT_EQ(FaxGroup(1)->GetMemberCount(), 0);
}

TEST_F(ListDrag, ALostCaptureEndsTheDragWithoutADrop)
{
    const int fax = RowOf(Key(ADRK_AIOFAX, 1));
    Select({fax});
    ASSERT_TRUE(StartDrag(fax, RowPoint(RowOf(Key(ADRK_AIOFAXGROUP, 1)))));
    ASSERT_NE(List().GetDropMarkRow(), -1);

    // A popup menu takes the pointer; while it is open the drag is over.
    bool bDraggingUnderMenu = true;
    wxMenu menu;
    menu.Append(wxID_ANY, "Other");
    Frame().CallAfter(
        [&]
        {
            PumpUntil([&] { return !List().IsDragging(); });
            bDraggingUnderMenu = List().IsDragging();
            wxUIActionSimulator().Char(WXK_ESCAPE);
            SyncSimulatedInput();
        });
    List().PopupMenu(&menu);
    EXPECT_FALSE(bDraggingUnderMenu);
    ExpectDragOver();
    Release();
    EXPECT_EQ(FaxGroup(1)->GetMemberCount(), 0);
}

TEST_F(ListDrag, RestingOnTheLastVisibleRowScrollsTheList)
{
    CAdrData book;
    for (WORD id = 1; id <= 60; ++id)
        AddFax(book, id, wxString::Format("Name %02d", id));
    AddFaxGroup(book, 1, "Team", {});
    SetBook(book);
    Tree().SelectNode(NODE_FAX);
    PumpEvents();
    Select({0});
    ASSERT_TRUE(StartDrag(0, RowPoint(2)));
    const int last = TopRow() + List().GetCountPerPage() - 1;
    ASSERT_LT(last, List().GetItemCount() - 2);
    MoveTo(RowPoint(last));
    // The timer scrolls one row each 50 ms while the pointer rests there.
    EXPECT_TRUE(PumpUntil([&] { return TopRow() >= 2; }));
    PressKey(WXK_ESCAPE);
    Release();
    ExpectDragOver();
}

TEST_F(ListDrag, CopyAndPasteWithTheKeyboard)
{
    MakeListTall();
    FocusList();
    const int fax = RowOf(Key(ADRK_AIOFAX, 2));
    ClickAtScreen(RowPoint(fax));
    ASSERT_TRUE(PumpUntil([&] { return SelectedRows() == std::vector<int>{fax}; }));
    PressKey('C', wxMOD_CONTROL);
    Tree().SelectNode(NODE_FAX);
    FocusList();
    PressKey('V', wxMOD_CONTROL);
    const auto* pasted = Book().m_mapAioFax.Lookup(4);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetName(), "Bert");
    // The clipboard stays: a second paste makes another copy.
    PressKey('V', wxMOD_CONTROL);
    ASSERT_NE(Book().m_mapAioFax.Lookup(5), nullptr);
    EXPECT_EQ(Book().m_mapAioFax.Lookup(5)->GetName(), "Bert");
    // A copied server entry leaves its share binding behind.
    Tree().SelectNode(NODE_ROOT);
    FocusList();
    ASSERT_EQ(Book().m_mapShareData.size(), 1u);
    const int server = RowOf(Key(ADRK_AIOSERVER, 1));
    ClickAtScreen(RowPoint(server));
    ASSERT_TRUE(PumpUntil([&] { return SelectedRows() == std::vector<int>{server}; }));
    PressKey('C', wxMOD_CONTROL);
    EXPECT_EQ(Doc().GetClipboard().m_chosen.m_mapAioServer.size(), 1u);
    EXPECT_EQ(Doc().GetClipboard().m_chosen.m_mapShareData.size(), 0u);
}

TEST_F(ListDrag, APasteOrDropBeyondTheRoomLeftSaysSoAndAddsNothing)
{
    CAdrData book;
    for (WORD id = 1; id <= 12; ++id)
        AddEmail(book, id, wxString::Format("Mail %02d", id));
    AddEmailGroup(book, 1, "Ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    SetBook(book);
    Tree().SelectNode(NODE_EMAIL);
    MakeListTall();
    const int group = RowOf(Key(ADRK_AIOEMAILGROUP, 1));
    const int steps = Doc().GetHistory().GetCurrentIndex();

    // One member more than the group's room: IDS_GROUP_FULL; two: IDS_MAX_DATA_EXCEEDED.
    for (auto [rows, message] :
         {std::pair<std::vector<int>, unsigned>{{RowOf(Key(ADRK_AIOEMAIL, 11))}, IDS_GROUP_FULL},
          {{RowOf(Key(ADRK_AIOEMAIL, 11)), RowOf(Key(ADRK_AIOEMAIL, 12))}, IDS_MAX_DATA_EXCEEDED}})
    {
        m_boxes.Clear();
        Select(rows);
        ASSERT_TRUE(StartDrag(rows.front(), RowPoint(group)));
        Release();
        EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{message});
    }
    EXPECT_EQ(Book().m_mapAioEmailGroup.Lookup(1)->GetMemberCount(), 10);

    // Eight more e-mail addresses fit in the section's 20; nine do not.
    m_boxes.Clear();
    FocusList();
    Select(
        {RowOf(Key(ADRK_AIOEMAIL, 1)), RowOf(Key(ADRK_AIOEMAIL, 2)), RowOf(Key(ADRK_AIOEMAIL, 3)),
         RowOf(Key(ADRK_AIOEMAIL, 4)), RowOf(Key(ADRK_AIOEMAIL, 5)), RowOf(Key(ADRK_AIOEMAIL, 6)),
         RowOf(Key(ADRK_AIOEMAIL, 7)), RowOf(Key(ADRK_AIOEMAIL, 8)), RowOf(Key(ADRK_AIOEMAIL, 9))});
    PressKey('C', wxMOD_CONTROL);
    PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED});
    EXPECT_EQ(Book().m_mapAioEmail.size(), 12u);
    EXPECT_EQ(Doc().GetHistory().GetCurrentIndex(), steps);
}

// In the Fax node, a speed dial dropped onto a group row is drawn as changed
// at once, as a member added by the group's dialog is: the group takes the
// selection, and the speed dial shows the changed rows' colour.
TEST_F(ListDrag, ASpeedDialDroppedOnAGroupRowIsDrawnAsChangedAtOnce)
{
    const wxColour kYellow(255, 255, 153);
    Tree().SelectNode(NODE_FAX);
    ASSERT_TRUE(PumpUntil([&] { return RowOf(Key(ADRK_AIOFAX, 3)) >= 0; }));
    const int member = RowOf(Key(ADRK_AIOFAX, 3));
    ClickAtScreen(RowPoint(member));
    ASSERT_TRUE(PumpUntil([&] { return SelectedRows() == std::vector<int>{member}; }));
    ASSERT_TRUE(StartDrag(member, RowPoint(RowOf(Key(ADRK_AIOFAXGROUP, 1)))));
    Release();
    ASSERT_TRUE(FaxGroup(1) && FaxGroup(1)->IsMember(3));

    EXPECT_EQ(SelectedRows(), std::vector<int>{RowOf(Key(ADRK_AIOFAXGROUP, 1))});
    const wxPoint cell = RowPoint(RowOf(Key(ADRK_AIOFAX, 3))) + wxPoint(60, 0);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(cell) == kYellow; }))
        << "shows " << ScreenPixel(cell).GetAsString(wxC2S_HTML_SYNTAX);
}
