// The search dialog over the entry list and the list's type-ahead, with
// real keys.
#include "ListInputFixture.h"
#include "res/StringIds.h"
#include "res/gui/VlrResources.h"

#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{
// The search dialog's controls.
constexpr int kSearchText = 1009;
constexpr int kSearchUp = 1013;

// Stands for the type-ahead's 2-second timer: the test says when it fires.
class ManualTimer : public ITypeAheadTimer
{
public:
    // Records each requested interval and starts nothing, so the tests can check the 2000 ms
    // interval and make the timer expire by calling the list's OnTypeAheadTimer themselves.
    bool Start(int nMilliseconds) override
    {
        m_starts.push_back(nMilliseconds);
        return true;
    }
    void Stop() override {}
    std::vector<int> m_starts;
};

// Five faxes, two of whose names hold "smith" in different case; the Fax node shows just these
// rows.
class ListSearch : public ListInputFixture
{
protected:
    void SetUp() override
    {
        ListInputFixture::SetUp();
        ASSERT_TRUE(VlrInitResources());
        CAdrData book;
        AddFax(book, 1, "Ann Smith", "111");
        AddFax(book, 2, "Bob", "222");
        AddFax(book, 3, "Tara", "333");
        AddFax(book, 4, "Tom SMITHers", "444");
        AddFax(book, 5, "Zed", "555");
        SetBook(book);
        Frame();
        Tree().SelectNode(NODE_FAX);
    }

    void TearDown() override
    {
        // A dialog that a test left open goes before the fixture's own tear-down.
        if (wxDialog* dlg = List().GetSearchDialog())
            dlg->Destroy();
        ListInputFixture::TearDown();
    }

    std::string SelectedName()
    {
        const std::vector<int> rows = SelectedRows();
        // Anything but one selected row reads as a count, such as "(0 rows)", so a failed
        // expectation shows how many rows were selected.
        return rows.size() == 1
                   ? List().GetItemText(rows[0], List().FindColumnIndex(COLKEY_NAME)).ToStdString()
                   : "(" + std::to_string(rows.size()) + " rows)";
    }

    wxDialog& OpenSearch()
    {
        // Ctrl+F reaches the list only while the list holds the focus.
        FocusList();
        PressKey('F', wxMOD_CONTROL);
        PumpUntil([&] { return List().GetSearchDialog() != nullptr; });
        wxDialog* dlg = List().GetSearchDialog();
        EXPECT_NE(dlg, nullptr);
        FocusDialog(*dlg);
        return *dlg;
    }

    void FocusDialog(wxDialog& dlg)
    {
        // Activates the dialog's window at a point halfway across and 5 pixels below its top edge
        // before the text takes the focus, so that typed keys and Enter go to the dialog.
        FocusTopLevelAt(dlg.GetScreenRect().GetPosition() + wxPoint(dlg.GetSize().x / 2, 5));
        auto* text = wxDynamicCast(dlg.FindWindow(kSearchText), wxTextCtrl);
        text->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == text; }));
    }

    void TypeSearch(wxDialog& dlg, const wxString& text)
    {
        m_sim.Text(text.utf8_str());
        auto* edit = wxDynamicCast(dlg.FindWindow(kSearchText), wxTextCtrl);
        // Waits for the whole string, so Next never runs on part of it; this needs an empty text
        // to begin with.
        PumpUntil([&] { return edit && edit->GetValue() == text; });
    }

    // Enter in the text presses Next.
    void Next() { PressKey(WXK_RETURN); }
};
} // namespace

TEST_F(ListSearch, CtrlFOpensOneDialogAndBringsItBack)
{
    wxDialog& dlg = OpenSearch();
    EXPECT_TRUE(dlg.IsShown());
    FocusList();
    PressKey('F', wxMOD_CONTROL);
    EXPECT_EQ(List().GetSearchDialog(), &dlg);
    int dialogs = 0;
    for (wxWindow* child : List().GetChildren())
        dialogs += wxDynamicCast(child, wxDialog) && !child->IsBeingDeleted() ? 1 : 0;
    EXPECT_EQ(dialogs, 1);

    // Closed as the window's close box would: the list forgets it.
    dlg.Close();
    // The list forgets the dialog as soon as Close returns, with no events pumped in between.
    EXPECT_EQ(List().GetSearchDialog(), nullptr);
    EXPECT_NE(&OpenSearch(), nullptr);
}

TEST_F(ListSearch, NextFindsRowByRowAndOffersToStartAgainAtTheEnd)
{
    wxDialog& dlg = OpenSearch();
    TypeSearch(dlg, "smith");
    Next();
    EXPECT_EQ(SelectedName(), "Ann Smith");
    Next();
    EXPECT_EQ(SelectedName(), "Tom SMITHers");
    // As long as a match lies ahead, no question is asked.
    EXPECT_TRUE(m_boxes.Ids().empty());

    // Past the last match: No keeps the selection, Yes starts at the top.
    m_boxes.Answer(wxID_NO);
    // No match lies past "Tom SMITHers", so the wrap question comes up and No is its answer.
    Next();
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SEARCH_WRAP});
    EXPECT_EQ(SelectedName(), "Tom SMITHers");
    m_boxes.Clear();
    m_boxes.Answer(wxID_YES);
    Next();
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SEARCH_WRAP});
    EXPECT_EQ(SelectedName(), "Ann Smith");
}

TEST_F(ListSearch, NoMatchAsksAgainAfterEachYesAndUpStartsAtTheBottom)
{
    wxDialog& dlg = OpenSearch();
    TypeSearch(dlg, "nobody");
    // Each Yes starts again from the top, finds nothing and asks again, so three answers give
    // three questions.
    m_boxes.Answer(wxID_YES);
    m_boxes.Answer(wxID_YES);
    m_boxes.Answer(wxID_NO);
    Next();
    EXPECT_EQ(m_boxes.Ids(),
              (std::vector<unsigned>{IDS_SEARCH_WRAP, IDS_SEARCH_WRAP, IDS_SEARCH_WRAP}));

    m_boxes.Clear();
    // With nothing selected, Up starts at the bottom: row 3 "Tom SMITHers" comes first, then "Ann
    // Smith".
    Select({});
    wxDynamicCast(dlg.FindWindow(kSearchUp), wxRadioButton)->SetValue(true);
    auto* text = wxDynamicCast(dlg.FindWindow(kSearchText), wxTextCtrl);
    // Cleared first, since TypeSearch waits for the text to equal exactly what it types.
    text->Clear();
    TypeSearch(dlg, "smith");
    Next();
    EXPECT_EQ(SelectedName(), "Tom SMITHers");
    Next();
    EXPECT_EQ(SelectedName(), "Ann Smith");
}

TEST_F(ListSearch, TheFoundRowIsTheOnlySelectedOneInTheMiddleOfTheList)
{
    CAdrData book;
    // Eighty rows, enough for the list to scroll.
    for (WORD id = 1; id <= 80; ++id)
        AddFax(book, id, wxString::Format("Name %02d", id));
    SetBook(book);
    Frame().FillList();
    Select({1, 2});
    const int perPage = List().GetCountPerPage();
    ASSERT_GT(perPage, 2);
    List().SelectAndCenterItem(50);
    EXPECT_EQ(SelectedRows(), std::vector<int>{50});
    // The found row sits half a page down: with 20 rows per page the top row is 50 - 10 = 40.
    EXPECT_EQ(List().GetTopItem(), 50 - perPage / 2);
    EXPECT_TRUE(List().GetItemState(50, wxLIST_STATE_FOCUSED));
    // Near the top the list cannot scroll further.
    List().SelectAndCenterItem(1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    // Row 1 cannot be centred, so the top stays at row 0.
    EXPECT_EQ(List().GetTopItem(), 0);
}

TEST_F(ListSearch, TypeAheadSelectsByTheSortColumnAndForgetsAfterItsTimer)
{
    auto timer = std::make_unique<ManualTimer>();
    // Kept to read its starts after the list takes ownership.
    ManualTimer& clock = *timer;
    List().SetTypeAheadTimer(std::move(timer));
    List().SortByCommand(ID_VIEW_SORT_NAME);
    ASSERT_EQ(List().GetSortColumnKey(), COLKEY_NAME);
    FocusList();

    // In name order "Tara" comes before "Tom SMITHers", so "t" alone selects Tara and "to" selects
    // Tom; each key asks for another 2000 ms.
    PressKey('t');
    EXPECT_EQ(SelectedName(), "Tara");
    PressKey('o');
    EXPECT_EQ(SelectedName(), "Tom SMITHers");
    EXPECT_EQ(clock.m_starts, (std::vector<int>{2000, 2000}));
    // Within the two seconds the prefix grows: "tob" matches nothing.
    PressKey('b');
    EXPECT_EQ(SelectedName(), "Tom SMITHers");
    PressKey(WXK_BACK);
    EXPECT_EQ(List().GetTypeAheadPrefix(), "to");

    // Expiry empties the prefix, so "b" starts a new search and finds "Bob".
    List().OnTypeAheadTimer();
    EXPECT_EQ(List().GetTypeAheadPrefix(), "");
    PressKey('b');
    EXPECT_EQ(SelectedName(), "Bob");
}

TEST_F(ListSearch, TypeAheadOnTheTypeColumnNeedsItsLeadingBlanks)
{
    List().SetTypeAheadTimer(std::make_unique<ManualTimer>());
    ASSERT_EQ(List().GetSortColumnKey(), COLKEY_TYPE);
    FocusList();
    // Row 2 is "Tara"; a plain "f" leaves it selected.
    Select({2});
    PressKey('f');
    EXPECT_EQ(SelectedName(), "Tara");
}
