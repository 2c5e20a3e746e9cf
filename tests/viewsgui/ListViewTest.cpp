// The tree and the entry list on a small book: what each node lists, the
// header sorting with real clicks, the quick filter and the incremental
// refresh.
#include "FrameFixture.h"
#include "tests/support/DocTestState.h"
#include "ViewTestBook.h"

namespace
{
constexpr AdrEntryKey Key(WORD kind, WORD id)
{
    return MakeAdrEntryKey(kind, id);
}

class ListView : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        CAdrData book;
        AddFax(book, 7, "Anna", "0123");
        AddFax(book, 2, "Bert", "555");
        AddFaxGroup(book, 1, "Team", {2, 7});
        AddEmail(book, 3, "Andy", "andy@example.com");
        AddServer(book, 1, "Scans", SERVER_TYPE_SMB, 445);
        AddPcFax(book, 4, "Carl", "777");
        AddPcFaxGroup(book, 9, "Office", {4});
        SetBook(book);
    }

    wxString HeaderTitle(WORD key)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        List().GetColumn(List().FindColumnIndex(key), item);
        return item.GetText();
    }

    int HeaderImage(WORD key)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_IMAGE);
        List().GetColumn(List().FindColumnIndex(key), item);
        return item.GetImage();
    }

    // A real click on the header of the column.
    void ClickHeader(WORD key)
    {
        const int index = List().FindColumnIndex(key);
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += List().GetColumnWidth(i);
        x += List().GetColumnWidth(index) / 2;
        // The header is the list's first child window on top of its rows.
        wxWindow* pHeader = nullptr;
        for (wxWindow* child : List().GetChildren())
            if (child->GetPosition().y <= 0 && child->GetSize().y < 40 && child->IsShown())
                pHeader = child;
        ASSERT_NE(pHeader, nullptr);
        const int before = List().GetSortColumnKey() * 2 + (List().IsSortAscending() ? 1 : 0);
        // Clicks at one spot in quick succession would make a double-click.
        ClickAt(*pHeader, wxPoint(x + (m_nClicks++ % 2) * 6, pHeader->GetSize().y / 2));
        PumpUntil(
            [&] {
                return List().GetSortColumnKey() * 2 + (List().IsSortAscending() ? 1 : 0) != before;
            });
    }

    int m_nClicks = 0;
};
} // namespace

TEST_F(ListView, RootListsEveryKindAndNodesListTheirOwn)
{
    Frame();
    Tree().SelectNode(NODE_ROOT);
    // Sorted by Type at start: fax, e-mail, server, PC fax; ties by key.
    EXPECT_EQ(RowKeys(), (std::vector<AdrEntryKey>{Key(ADRK_AIOFAX, 2), Key(ADRK_AIOFAX, 7),
                                                   Key(ADRK_AIOFAXGROUP, 1), Key(ADRK_AIOEMAIL, 3),
                                                   Key(ADRK_AIOSERVER, 1), Key(ADRK_PCFAX, 4),
                                                   Key(ADRK_PCFAXGROUP, 9)}));
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), "Members: 5, Groups: 2");

    ClickNode(Tree().m_hFax);
    ASSERT_TRUE(PumpUntil([&] { return Tree().GetSelectedNodeType() == NODE_FAX; }));
    EXPECT_EQ(RowKeys(), (std::vector<AdrEntryKey>{Key(ADRK_AIOFAX, 2), Key(ADRK_AIOFAX, 7),
                                                   Key(ADRK_AIOFAXGROUP, 1)}));
    EXPECT_EQ(HeaderTitle(COLKEY_ID), "Speed Dial");
    EXPECT_EQ(HeaderTitle(COLKEY_INFO), "Fax Number");
    EXPECT_EQ(Column(COLKEY_MEMBERGROUP), (std::vector<wxString>{"", "", "   Group"}));
    EXPECT_EQ(Column(COLKEY_INFO), (std::vector<wxString>{"555", "0123", "(2)"}));

    ClickNode(Tree().m_hServer);
    ASSERT_TRUE(PumpUntil([&] { return Tree().GetSelectedNodeType() == NODE_SERVER; }));
    EXPECT_EQ(RowKeys(), (std::vector<AdrEntryKey>{Key(ADRK_AIOSERVER, 1)}));
    EXPECT_EQ(HeaderTitle(COLKEY_ID), "Address ID");
    // Server entries have no groups: the count is left out.
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), "Members: 1");

    ClickNode(Tree().m_hRoot);
    ASSERT_TRUE(PumpUntil([&] { return Tree().GetSelectedNodeType() == NODE_ROOT; }));
    EXPECT_EQ(List().GetItemCount(), 7);
    EXPECT_EQ(HeaderTitle(COLKEY_ID), "ID");
    EXPECT_EQ(HeaderTitle(COLKEY_INFO), "Member/Group Information");
}

TEST_F(ListView, HeaderClicksSortAndTurnTheArrow)
{
    Frame();
    Tree().SelectNode(NODE_FAX);
    // Type is a fixed column: its own picture, no arrow.
    EXPECT_EQ(HeaderImage(COLKEY_TYPE), CVlrListView::HEADER_IMAGE_BASE + HEADERIMG_TYPE);

    ClickHeader(COLKEY_NAME);
    EXPECT_EQ(List().GetSortColumnKey(), COLKEY_NAME);
    EXPECT_EQ(Column(COLKEY_NAME), (std::vector<wxString>{"Anna", "Bert", "Team"}));
    EXPECT_EQ(HeaderImage(COLKEY_NAME), CVlrListView::HEADER_IMAGE_BASE + HEADERIMG_ASCENDING);

    ClickHeader(COLKEY_NAME);
    EXPECT_EQ(Column(COLKEY_NAME), (std::vector<wxString>{"Team", "Bert", "Anna"}));
    EXPECT_EQ(HeaderImage(COLKEY_NAME), CVlrListView::HEADER_IMAGE_BASE + HEADERIMG_DESCENDING);

    // Another column starts ascending and takes the arrow.
    ClickHeader(COLKEY_ID);
    EXPECT_EQ(Column(COLKEY_ID), (std::vector<wxString>{"001", "002", "007"}));
    EXPECT_EQ(HeaderImage(COLKEY_NAME), -1);

    // A refill sorts again the same way.
    Tree().SelectNode(NODE_ROOT);
    Tree().SelectNode(NODE_FAX);
    EXPECT_EQ(Column(COLKEY_ID), (std::vector<wxString>{"001", "002", "007"}));

    Frame().SortByCommand(ID_VIEW_SORT_TYPE);
    EXPECT_EQ(List().GetSortColumnKey(), COLKEY_TYPE);
    EXPECT_EQ(HeaderImage(COLKEY_ID), -1);
    EXPECT_EQ(HeaderImage(COLKEY_TYPE), CVlrListView::HEADER_IMAGE_BASE + HEADERIMG_TYPE);
}

TEST_F(ListView, SortCommandsSortByTheirColumnWhenItIsShown)
{
    Frame();
    CColumnOrder& order = TestState(Doc()).m_columns.m_arrColumnOrder;
    order.push_back(COLKEY_PATH);
    Frame().BuildColumns();
    Tree().SelectNode(NODE_ROOT);

    Frame().SortByCommand(ID_VIEW_SORT_PATH);
    EXPECT_EQ(List().GetSortColumnKey(), COLKEY_PATH);
    EXPECT_EQ(HeaderImage(COLKEY_PATH), CVlrListView::HEADER_IMAGE_BASE + HEADERIMG_ASCENDING);
    // Only the server entry has a path: it comes last, the rest tie by key.
    EXPECT_EQ(RowKeys(), (std::vector<AdrEntryKey>{
                             Key(ADRK_AIOFAX, 2), Key(ADRK_AIOFAX, 7), Key(ADRK_AIOEMAIL, 3),
                             Key(ADRK_PCFAX, 4), Key(ADRK_AIOFAXGROUP, 1), Key(ADRK_PCFAXGROUP, 9),
                             Key(ADRK_AIOSERVER, 1)}));

    // Port Number is not shown: nothing is sorted, the sort column stays.
    const std::vector<AdrEntryKey> before = RowKeys();
    Frame().SortByCommand(ID_VIEW_SORT_PORT);
    EXPECT_EQ(List().GetSortColumnKey(), COLKEY_PATH);
    EXPECT_EQ(HeaderImage(COLKEY_PATH), CVlrListView::HEADER_IMAGE_BASE + HEADERIMG_ASCENDING);
    EXPECT_EQ(RowKeys(), before);
}

TEST_F(ListView, SortColumnStaysWithItsColumnWhenTheColumnsChange)
{
    Frame();
    Tree().SelectNode(NODE_FAX);
    Frame().SortByCommand(ID_VIEW_SORT_NAME);
    Frame().SortByCommand(ID_VIEW_SORT_NAME); // descending
    // Customize View puts Fax Number before Name.
    CColumnOrder& order = TestState(Doc()).m_columns.m_arrColumnOrder;
    order.insert(order.begin() + 2, COLKEY_FAXNUMBER);
    Frame().BuildColumns();
    EXPECT_EQ(List().GetSortColumnKey(), COLKEY_NAME);
    EXPECT_EQ(Column(COLKEY_NAME), (std::vector<wxString>{"Team", "Bert", "Anna"}));
    EXPECT_EQ(HeaderImage(COLKEY_FAXNUMBER), -1);
    EXPECT_EQ(HeaderImage(COLKEY_NAME), CVlrListView::HEADER_IMAGE_BASE + HEADERIMG_DESCENDING);

    // The sort column hidden: the list is unsorted until the next choice,
    // whatever the columns become.
    order.erase(std::find(order.begin(), order.end(), COLKEY_NAME));
    Frame().BuildColumns();
    EXPECT_EQ(List().GetSortColumnKey(), -1);
    order.insert(order.begin() + 2, COLKEY_NAME);
    Frame().BuildColumns();
    EXPECT_EQ(List().GetSortColumnKey(), -1);
    EXPECT_EQ(HeaderImage(COLKEY_NAME), -1);

    // Type leads every order: sorting by it outlives any change.
    Frame().SortByCommand(ID_VIEW_SORT_TYPE);
    order.erase(order.begin() + 2, order.end());
    Frame().BuildColumns();
    EXPECT_EQ(List().GetSortColumnKey(), COLKEY_TYPE);
}

TEST_F(ListView, QuickFilterKeepsRowsWithACellStartingWithTheText)
{
    Frame();
    Tree().SelectNode(NODE_ROOT);
    Frame().m_pSearchText->ChangeValue("an");
    Frame().FillList();
    // Anna (name) and Andy (name, address); Type and Member/Group take no part.
    EXPECT_EQ(RowKeys(), (std::vector<AdrEntryKey>{Key(ADRK_AIOFAX, 7), Key(ADRK_AIOEMAIL, 3)}));

    // One prefix, blank included.
    Frame().m_pSearchText->ChangeValue("anna x");
    Frame().FillList();
    EXPECT_EQ(List().GetItemCount(), 0);

    // With only the fixed columns shown nothing can match.
    Frame().m_pSearchText->ChangeValue("a");
    TestState(Doc()).m_columns.m_arrColumnOrder = {COLKEY_TYPE, COLKEY_MEMBERGROUP};
    Frame().BuildColumns();
    EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(ListView, IncrementalRefreshSetsOnlyTheChangedRows)
{
    TestState(Doc()).m_columns.m_arrColumnOrder.push_back(COLKEY_SHARENAME);
    Frame();
    Tree().SelectNode(NODE_ROOT);
    Frame().SortByCommand(ID_VIEW_SORT_NAME);
    const std::vector<AdrEntryKey> before = RowKeys();
    List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    CAdrData oldBook, newBook;
    Doc().GetHistory().GetCurrent(&oldBook);
    Doc().GetHistory().GetCurrent(&newBook);
    AddServer(newBook, 1, "Scans", SERVER_TYPE_FTP, 21); // SMB to FTP
    AddFax(newBook, 50, "Zed");                          // new
    newBook.Remove(ADRK_PCFAX, 4);                       // deleted
    ASSERT_TRUE(Frame().UpdateChangedEntries(&newBook, &oldBook));

    std::vector<AdrEntryKey> expected = before;
    std::erase(expected, Key(ADRK_PCFAX, 4));
    expected.push_back(Key(ADRK_AIOFAX, 50)); // at the end, outside the sort
    EXPECT_EQ(RowKeys(), expected);
    bool bNew = false;
    const int server = List().FindEntryRow(Key(ADRK_AIOSERVER, 1), bNew);
    EXPECT_EQ(List().GetItemText(server, List().FindColumnIndex(COLKEY_SHARENAME)), "");
    // The selection of an untouched row stays.
    EXPECT_EQ(List().GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_FALSE(Frame().UpdateChangedEntries(nullptr, &oldBook));
}

TEST_F(ListView, RowBuildersInsertAtTheRowOrSetTheEntrysOwnRow)
{
    Frame();
    Tree().SelectNode(NODE_FAX);
    const std::vector<AdrEntryKey> before = RowKeys();
    ASSERT_GE(before.size(), 2u);
    CAdrData book;
    AddFax(book, 40, "Nina");
    AddFax(book, 7, "Anne"); // a listed speed dial, renamed

    EXPECT_TRUE(List().SetFaxMemberRow(1, book.m_mapAioFax.Lookup(40), false));
    // With find the row index means nothing: the entry's own row changes.
    EXPECT_TRUE(List().SetFaxMemberRow(0, book.m_mapAioFax.Lookup(7), true));
    EXPECT_FALSE(List().SetFaxGroupRow(0, nullptr, true));

    std::vector<AdrEntryKey> expected = before;
    expected.insert(expected.begin() + 1, Key(ADRK_AIOFAX, 40));
    EXPECT_EQ(RowKeys(), expected);
    bool bNew = true;
    const int row = List().FindEntryRow(Key(ADRK_AIOFAX, 7), bNew);
    EXPECT_EQ(List().GetItemText(row, List().FindColumnIndex(COLKEY_NAME)), "Anne");
}

TEST_F(ListView, DeviceNodesShowTheNoteWhileNothingWasRead)
{
    TestState(Doc()).m_bDeviceDataLoaded = 0;
    Frame();
    Tree().SelectNode(NODE_FAX);
    EXPECT_TRUE(List().IsOverlayShown());
    EXPECT_FALSE(List().IsEnabled());
    Tree().SelectNode(NODE_ROOT);
    EXPECT_FALSE(List().IsOverlayShown());
    EXPECT_TRUE(List().IsEnabled());
}
