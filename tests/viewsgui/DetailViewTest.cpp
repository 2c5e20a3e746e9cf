// The detail pane on a small book: layout, wrapping, scrolling, selection and
// copying with real input, merged layout requests.
#include "DialogTestSupport.h"
#include "GuiTestUtil.h"
#include "ViewTestBook.h"
#include "res/gui/VlrClipboard.h"
#include "views/VlrDetailView.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

namespace
{
// Keys hold a kind in the high half and an id in the low half: 0x0001000C is kind 0x0001, which
// GetKind reports below, with id 12; the group keys use 0x0100 and ids 2, 3 and 5.
constexpr AdrEntryKey kCarl = 0x0001000C;  // fax speed dial 12
constexpr AdrEntryKey kSales = 0x01000002; // fax group 2

// A word of the laid-out page and where it lies in the page.
struct Word
{
    wxString text;
    wxRect rect;
};

// Walks the cell tree depth first; only leaf word cells with non-blank text are kept, with
// positions in page coordinates, not scrolled ones.
void CollectWords(const wxHtmlCell* pCell, std::vector<Word>& words)
{
    for (; pCell; pCell = pCell->GetNext())
    {
        if (const wxHtmlCell* pChild = pCell->GetFirstChild())
            CollectWords(pChild, words);
        else if (auto* pWord = dynamic_cast<const wxHtmlWordCell*>(pCell))
        {
            wxString text = pWord->ConvertToText(nullptr);
            text.Trim();
            if (!text.empty())
                words.push_back({text, wxRect(pCell->GetAbsPos(),
                                              wxSize(pCell->GetWidth(), pCell->GetHeight()))});
        }
    }
}

// The separator lines of the laid-out page: leaves one pixel high.
void CollectLines(const wxHtmlCell* pCell, std::vector<wxRect>& lines)
{
    // Any leaf that is not a word and is exactly one pixel high counts as a line.
    for (; pCell; pCell = pCell->GetNext())
    {
        if (const wxHtmlCell* pChild = pCell->GetFirstChild())
            CollectLines(pChild, lines);
        else if (!dynamic_cast<const wxHtmlWordCell*>(pCell) && pCell->GetHeight() == 1)
            lines.push_back(wxRect(pCell->GetAbsPos(), wxSize(pCell->GetWidth(), 1)));
    }
}

class DetailView : public ::testing::Test
{
protected:
    // Carl (12) belongs to both groups and Dora (3) only to Office, so Carl's page lists two
    // groups.
    void SetUp() override
    {
        UseSourceResources();
        AddFax(m_book, 12, "Carl", "555");
        AddFax(m_book, 3, "Dora", "556");
        AddFaxGroup(m_book, 2, "Sales", {12});
        AddFaxGroup(m_book, 1, "Office", {3, 12});
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "detail", wxPoint(0, 0), wxSize(100, 100),
                               wxBORDER_NONE);
        m_pView = new CVlrDetailView(m_pFrame);
        // 325 is the client width that the column numbers in the tests are worked out for.
        m_pFrame->SetClientSize(325, 400);
        m_pFrame->Show();
        Settle();
    }
    void TearDown() override
    {
        if (wxTheClipboard->IsOpened())
            wxTheClipboard->Close();
        // Destroying a frame is deferred, so events are pumped to let it finish before the next
        // test.
        m_pFrame->Destroy();
        PumpEvents();
    }

    void Settle()
    {
        // Layout runs later, not at once, so the page must not be read until no relayout is
        // pending.
        PumpUntil([&] { return !m_pView->IsRelayoutPending(); });
    }

    std::vector<Word> Words() const
    {
        std::vector<Word> words;
        CollectWords(m_pView->GetInternalRepresentation(), words);
        return words;
    }
    // A missing word is reported as a failure and gives nullptr, which callers then assert on.
    const Word* Find(const std::vector<Word>& words, const wxString& text) const
    {
        for (const Word& w : words)
            if (w.text == text)
                return &w;
        ADD_FAILURE() << "no word " << text;
        return nullptr;
    }

    std::vector<wxRect> Lines() const
    {
        std::vector<wxRect> lines;
        CollectLines(m_pView->GetInternalRepresentation(), lines);
        return lines;
    }

    CAdrData m_book;
    wxFrame* m_pFrame = nullptr;
    CVlrDetailView* m_pView = nullptr;
};
} // namespace

TEST(DetailColumns, FollowThePaneWidth)
{
    // At width 325 the label width is (325 - 25) * 30 / 100 = 90 and the value starts at 10 + 90 +
    // 5 = 105; the line is 325 - 20 = 305 wide, and the value 305 - 95 = 210.
    const auto c = CVlrDetailView::GetColumns(325);
    EXPECT_EQ(c.nLabelX, 10);
    EXPECT_EQ(c.nLabelWidth, 90);
    EXPECT_EQ(c.nValueX, 105);
    EXPECT_EQ(c.nValueWidth, 210);
    EXPECT_EQ(c.nLineWidth, 305);
    // (26 - 25) * 30 / 100 is 30 / 100, which integer division makes 0.
    EXPECT_EQ(CVlrDetailView::GetColumns(26).nLabelWidth, 0); // rounds toward zero
}

TEST_F(DetailView, LabelsAndValuesInTheirColumns)
{
    ASSERT_EQ(m_pView->GetClientSize().x, 325);
    m_pView->ShowEntry(m_book, kCarl);
    Settle();
    EXPECT_EQ(m_pView->GetKind(), 0x0001);
    const auto words = Words();
    const Word* pId = Find(words, "ID");
    const Word* pNumber = Find(words, "555");
    const Word* pLabel = Find(words, "Fax");
    const Word* pOffice = Find(words, "Office");
    ASSERT_TRUE(pId && pNumber && pLabel && pOffice);
    EXPECT_EQ(pId->rect.x, 10);
    EXPECT_EQ(pId->rect.y, 10);
    EXPECT_EQ(pNumber->rect.x, 105);
    EXPECT_EQ(pLabel->rect.x, 10);
    EXPECT_EQ(pNumber->rect.y, pLabel->rect.y);
    // The line and its space lie between the second and the third row.
    const Word* pName = Find(words, "Carl");
    ASSERT_TRUE(pName);
    // The line lies 5 pixels below the name row (see the next test); the 11 pixels cover that
    // one-pixel line and the space under it.
    EXPECT_EQ(pLabel->rect.y, pName->rect.GetBottom() + 1 + 5 + 11);
    EXPECT_GT(pOffice->rect.y, pNumber->rect.y);
}

TEST_F(DetailView, SeparatorSpansThePaneBelowTheSecondRowOnly)
{
    m_pView->ShowEntry(m_book, kCarl);
    Settle();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, 10);
    EXPECT_EQ(lines[0].width, 305);
    const auto words = Words();
    const Word* pName = Find(words, "Carl");
    ASSERT_TRUE(pName);
    EXPECT_EQ(lines[0].y, pName->rect.GetBottom() + 1 + 5);

    // A group without members has two rows: nothing of the speed dial stays
    // behind, and no line is drawn below the last row.
    AddFaxGroup(m_book, 3, "Empty", {});
    // Group 3, keyed as kSales is, showing on the same pane right after Carl.
    m_pView->ShowEntry(m_book, 0x01000003);
    Settle();
    EXPECT_TRUE(Lines().empty());
    // The text check shows that nothing of Carl's page is left.
    const wxString shown = m_pView->ToText();
    EXPECT_NE(shown.Find("Empty"), wxNOT_FOUND);
    for (const char* gone : {"Carl", "Fax", "Office", "Sales"})
        EXPECT_EQ(shown.Find(gone), wxNOT_FOUND) << gone;
}

TEST_F(DetailView, LongValueWrapsInItsColumnAndPushesTheNextRowDown)
{
    wxArrayString pairs;
    // Pairs alternate label and value; the third value is twelve words long, too wide for a
    // 210-pixel column.
    for (const char* s : {"ID : ", "1", "Name : ", "N", "Note : "})
        pairs.Add(s);
    wxString longText;
    for (int i = 0; i < 12; ++i)
        longText += wxString::Format("word%02d ", i);
    pairs.Add(longText);
    pairs.Add("Next : ");
    pairs.Add("after");
    m_pView->SetDetail(1, pairs);
    Settle();
    const auto words = Words();
    const Word* pFirst = Find(words, "word00");
    const Word* pLast = Find(words, "word11");
    const Word* pNext = Find(words, "Next");
    ASSERT_TRUE(pFirst && pLast && pNext);
    EXPECT_GT(pLast->rect.y, pFirst->rect.y) << "the value did not wrap";
    int right = 0;
    for (const Word& w : words)
        if (w.text.StartsWith("word"))
        {
            EXPECT_GE(w.rect.x, 105) << w.text;
            right = std::max(right, w.rect.GetRight() + 1);
        }
    // 315 is the value column's right edge: 105 + 210.
    EXPECT_LE(right, 315);
    EXPECT_GE(pNext->rect.y, pLast->rect.GetBottom() + 1 + 5);
}

TEST_F(DetailView, EntryTextsShowAsTyped)
{
    wxArrayString pairs;
    // An odd count leaves the last label without a value; markup, '&', quotes and doubled spaces
    // must come out literally.
    for (const char* s : {"ID : ", "1", "Name : ", " <b>A & B</b>  \"x\"", "Fax Number : "})
        pairs.Add(s); // a dangling label must not make the pane read past it
    m_pView->SetDetail(1, pairs);
    Settle();
    wxString shown = m_pView->ToText();
    shown.Replace(wxString(wxUniChar(0xA0)), " "); // kept blanks show as no-break spaces
    EXPECT_NE(shown.Find(" <b>A & B</b>  \"x\""), wxNOT_FOUND) << shown;
    EXPECT_NE(shown.Find("Fax Number"), wxNOT_FOUND) << shown;
}

TEST_F(DetailView, EntryGoneFromTheBookClearsThePane)
{
    m_pView->ShowEntry(m_book, kCarl);
    Settle();
    ASSERT_FALSE(m_pView->GetPairs().empty());
    // An empty book stands in for one reread without the entry.
    const CAdrData reread; // the entry was deleted at the device
    m_pView->ShowEntry(reread, kCarl);
    Settle();
    EXPECT_TRUE(m_pView->GetPairs().empty());
    EXPECT_EQ(m_pView->GetKind(), 0);
    EXPECT_TRUE(m_pView->ToText().Trim().empty()) << m_pView->ToText();
    EXPECT_TRUE(Words().empty());
}

TEST_F(DetailView, RequestsBeforeTheLayoutMergeIntoOne)
{
    // Three requests come before Settle (the entry, a resize and a system colour change), and
    // exactly one layout must result.
    const int before = m_pView->GetLayoutCount();
    m_pView->ShowEntry(m_book, kSales);
    m_pFrame->SetClientSize(300, 380); // a resize
    wxSysColourChangedEvent changed;   // the system's look changed: fonts anew
    m_pView->GetEventHandler()->ProcessEvent(changed);
    Settle();
    EXPECT_EQ(m_pView->GetLayoutCount(), before + 1);
    EXPECT_NE(m_pView->ToText().Find("Sales"), wxNOT_FOUND);
    // The merged layout took the new width.
    const auto words = Words();
    const Word* pLabel = Find(words, "Members:");
    const Word* pValue = Find(words, "Sales");
    ASSERT_TRUE(pLabel && pValue);
    EXPECT_EQ(pLabel->rect.x, 10);
    // At width 300 this is 10 + 275 * 30 / 100 + 5 = 10 + 82 + 5 = 97.
    EXPECT_EQ(pValue->rect.x, 10 + (300 - 25) * 30 / 100 + 5);
}

TEST_F(DetailView, TallEntryScrolls)
{
    // Forty members, ids 20 to 59, make the group's page taller than the 400-pixel pane.
    for (WORD id = 20; id < 60; ++id)
        AddFax(m_book, id, wxString::Format("Member %d", id));
    CAdrGroupAioFax big;
    big.SetId(5);
    big.m_strName = "Everyone";
    for (WORD id = 20; id < 60; ++id)
        big.AddMember(id);
    m_book.SetAioFaxGroup(&big);
    m_pView->ShowEntry(m_book, 0x01000005);
    Settle();
    EXPECT_GT(m_pView->GetVirtualSize().y, m_pView->GetClientSize().y);
    // Scroll and GetViewStart both count in scroll units, so the same 5 comes back.
    m_pView->Scroll(0, 5);
    int x = 0, y = 0;
    m_pView->GetViewStart(&x, &y);
    EXPECT_EQ(y, 5);
}

// Real mouse and keys: a double-click selects a word, Ctrl+C copies it.
TEST_F(DetailView, WordSelectedWithTheMouseIsCopiedWithCtrlC)
{
    m_pView->ShowEntry(m_book, kCarl);
    Settle();
    const auto words = Words();
    const Word* pName = Find(words, "Carl");
    ASSERT_TRUE(pName);
    // Putting other text on the clipboard first keeps an older "Carl" from passing the check.
    ASSERT_TRUE(VlrPutClipboardText("before"));
    m_pFrame->Raise();
    m_pView->SetFocus();
    wxUIActionSimulator sim;
    // Page coordinates are used as client coordinates, which holds while the pane is at the top;
    // the 3-pixel offset lands inside the word.
    const wxPoint at = m_pView->ClientToScreen(pName->rect.GetPosition() + wxSize(3, 3));
    sim.MouseMove(at);
    // The click waits until the pointer has really arrived.
    PumpUntil([&] { return wxGetMousePosition() == at; });
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return !m_pView->SelectionToText().empty(); }));
    ASSERT_EQ(m_pView->SelectionToText(), "Carl");
    // Ctrl+C is sent as a real key press, so the pane's own key handling does the copy.
    sim.Char('c', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return VlrGetClipboardText() == "Carl"; }))
        << VlrGetClipboardText();
}

// A picture of the pane for the record; the test only checks that it saved.
TEST_F(DetailView, Screenshot)
{
    m_pView->ShowEntry(m_book, kCarl);
    Settle();
    // Drawn from the pane's own laid-out page: GTK 3 cannot read windows
    // back from the screen.
    const wxSize size(m_pView->GetClientSize().x, 200);
    // Only the top 200 pixels are drawn: Draw is given the view range 0 to size.y.
    wxBitmap shot(size);
    {
        wxMemoryDC mem(shot);
        mem.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
        mem.Clear();
        wxHtmlRenderingInfo info;
        wxDefaultHtmlRenderingStyle style;
        info.SetStyle(&style);
        m_pView->GetInternalRepresentation()->Draw(mem, 0, 0, 0, size.y, info);
    }
    // The PNG handler is added only when it is not yet registered.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // With VLR_DETAIL_SHOT set, the picture is kept at that path; otherwise it goes to a temporary
    // file that is removed afterwards.
    const char* out = getenv("VLR_DETAIL_SHOT");
    const wxString path = out ? wxString(out) : wxFileName::CreateTempFileName("detail");
    EXPECT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG));
    if (!out)
        wxRemoveFile(path);
}
