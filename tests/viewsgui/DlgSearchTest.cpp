// The search dialog with a fake list: finding, wrapping, one dialog at a
// time, closing by Esc, Close and the window's close.
#include "DialogTestSupport.h"
#include "GuiTestUtil.h"
#include "MsgRecorder.h"
#include "res/StringIds.h"
#include "views/DlgSearch.h"
#include "views/TypeAheadTimer.h"
#include "views/core/WordMatch.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
// The list's side: rows of cells, a selection, the dialog it holds.
class FakeList : public ISearchTarget
{
public:
    bool OnSearchFindNext(const SEARCHREQUEST& request) override
    {
        m_requests.push_back(request);
        // The arguments are the request, the row count, 3 columns per row and the current
        // selection as the place to start from (-1 when nothing is selected). The lambda reads
        // cells with at(), so a row or column out of range throws rather than reading past the
        // vectors.
        const int row = FindSearchRow(request, int(m_rows.size()), 3, m_nSelected,
                                      [this](int r, int c) { return m_rows.at(r).at(c); });
        // On a miss the selection stays as it was, which is what the wrap test checks after
        // answering No.
        if (row < 0)
            return false;
        m_nSelected = row;
        return true;
    }
    void OnSearchDlgClosed() override
    {
        // The close tests count calls here, so a dialog that told its owner twice would show 2
        // instead of 1.
        ++m_nClosed;
        m_pSearchDlg = nullptr;
    }

    // Searching "smith" without match case hits row 0 ("Smith") and then row 2 ("Tom SMITH"). Row
    // 1 is the only one holding "Alder".
    std::vector<std::vector<wxString>> m_rows = {
        {"   Fax", "", "Smith"}, {"   Fax", "", "Alder"}, {"   Fax", "", "Tom SMITH"}};
    // -1 is no selection: the first Next going down lands on row 0.
    int m_nSelected = -1;
    int m_nClosed = 0;
    CDlgSearch* m_pSearchDlg = nullptr;
    std::vector<SEARCHREQUEST> m_requests;
};

class DlgSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSourceResources();
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(600, 400));
        m_pFrame->Show();
        Open();
        // An assertion in SetUp ends the test, so every test body can dereference Dlg() without a
        // check.
        ASSERT_NE(m_list.m_pSearchDlg, nullptr);
    }
    void TearDown() override
    {
        // Tests that close the dialog have already nulled the pointer through OnSearchDlgClosed,
        // so it is not destroyed a second time.
        if (m_list.m_pSearchDlg)
            m_list.m_pSearchDlg->Destroy();
        m_pFrame->Destroy();
        PumpEvents();
    }

    void Open()
    {
        // Passing the current pointer lets Open hand back the dialog already open, as
        // OpeningAgainRaisesTheOpenDialog checks.
        m_list.m_pSearchDlg = CDlgSearch::Open(m_list.m_pSearchDlg, m_pFrame, &m_list);
        PumpEvents();
    }
    CDlgSearch& Dlg() { return *m_list.m_pSearchDlg; }
    // Without a window manager the keyboard goes to the window under the
    // pointer: put it over the dialog's text box.
    void PointAt(wxUIActionSimulator& sim)
    {
        wxWindow* pText = Dlg().GetCtrl(IDC_SEARCH_TEXT);
        const wxPoint at = pText->GetScreenRect().GetPosition() + wxSize(4, 4);
        sim.MouseMove(at);
        // Simulated moves arrive later, so events are pumped until the pointer is really over the
        // box before any key is sent.
        PumpUntil([&] { return wxGetMousePosition() == at; });
        // With no window manager nothing gives the dialog focus, so the text box takes it here.
        pText->SetFocus();
        PumpEvents();
    }
    void Next() { ClickButton(Dlg(), IDC_SEARCH_NEXT); }

    wxFrame* m_pFrame = nullptr;
    FakeList m_list;
};
} // namespace

TEST_F(DlgSearchTest, OpensResetAndTypingEnablesNext)
{
    auto* pMode = Dlg().GetCtrlAs<wxChoice>(IDC_SEARCH_MODE);
    ASSERT_NE(pMode, nullptr);
    ASSERT_EQ(pMode->GetCount(), 5u);
    EXPECT_EQ(pMode->GetString(0), "Any of these words");
    EXPECT_EQ(pMode->GetString(4), "End with these words");
    EXPECT_EQ(pMode->GetSelection(), 0);
    EXPECT_TRUE(Dlg().IsCtrlChecked(IDC_SEARCH_DOWN));
    EXPECT_FALSE(Dlg().IsCtrlChecked(IDC_SEARCH_UP));
    EXPECT_FALSE(Dlg().IsCtrlEnabled(IDC_SEARCH_NEXT));
    EXPECT_EQ(wxWindow::FindFocus(), Dlg().GetCtrl(IDC_SEARCH_TEXT));

    // Real keys into the text box; Enter presses Next.
    wxUIActionSimulator sim;
    PointAt(sim);
    sim.Text("smith");
    ASSERT_TRUE(PumpUntil([&] { return Dlg().GetCtrlText(IDC_SEARCH_TEXT) == "smith"; }));
    EXPECT_TRUE(Dlg().IsCtrlEnabled(IDC_SEARCH_NEXT));
    sim.Char(WXK_RETURN);
    PumpUntil([&] { return !m_list.m_requests.empty(); });
    ASSERT_EQ(m_list.m_requests.size(), 1u);
    const SEARCHREQUEST& r = m_list.m_requests[0];
    EXPECT_EQ(r.strText, "smith");
    EXPECT_EQ(r.nMode, SEARCH_ANY);
    EXPECT_TRUE(r.bDown);
    EXPECT_FALSE(r.bMatchCase);
    EXPECT_FALSE(r.bFromStart);
    EXPECT_EQ(m_list.m_nSelected, 0);
}

TEST_F(DlgSearchTest, PassingTheEndAsksToGoOnFromTheStart)
{
    MsgRecorder msgs;
    TypeText(Dlg(), IDC_SEARCH_TEXT, "smith");
    // Trace: the first Next finds row 0 and the second row 2. The third passes the end, asks
    // IDS_SEARCH_WRAP, gets the queued Yes and restarts with bFromStart set, landing on row 0.
    Next();
    EXPECT_EQ(m_list.m_nSelected, 0);
    Next();
    EXPECT_EQ(m_list.m_nSelected, 2);
    EXPECT_TRUE(msgs.Ids().empty());

    msgs.Answer(wxID_YES);
    Next();
    ASSERT_EQ(msgs.Ids(), std::vector<unsigned>{IDS_SEARCH_WRAP});
    EXPECT_EQ(msgs.Shown()[0].style, wxYES_NO | wxICON_INFORMATION);
    EXPECT_EQ(m_list.m_nSelected, 0);
    EXPECT_TRUE(m_list.m_requests.back().bFromStart);

    // Nothing anywhere: the question comes after every Yes until No.
    msgs.Clear();
    TypeText(Dlg(), IDC_SEARCH_TEXT, "nobody");
    msgs.Answer(wxID_YES);
    msgs.Answer(wxID_YES);
    msgs.Answer(wxID_NO);
    // The queued answers Yes, Yes, No mean three wrap questions, then false.
    EXPECT_FALSE(Dlg().FindNext(false));
    EXPECT_EQ(msgs.Ids().size(), 3u);
    EXPECT_EQ(m_list.m_nSelected, 0); // the selection stays
}

TEST_F(DlgSearchTest, UpAndModeGoIntoTheRequestAndClearResetsThem)
{
    TypeText(Dlg(), IDC_SEARCH_TEXT, "alder");
    Dlg().SetCtrlChecked(IDC_SEARCH_UP, true);
    Dlg().GetCtrlAs<wxChoice>(IDC_SEARCH_MODE)->SetSelection(SEARCH_STARTS);
    Next();
    ASSERT_FALSE(m_list.m_requests.empty());
    EXPECT_FALSE(m_list.m_requests.back().bDown);
    EXPECT_EQ(m_list.m_requests.back().nMode, SEARCH_STARTS);
    // Going up from no selection, the search starts at row 2. "alder" with SEARCH_STARTS first
    // matches row 1.
    EXPECT_EQ(m_list.m_nSelected, 1); // up from no selection: from the last row

    ClickButton(Dlg(), IDC_SEARCH_CLEAR);
    EXPECT_TRUE(Dlg().GetCtrlText(IDC_SEARCH_TEXT).empty());
    EXPECT_TRUE(Dlg().IsCtrlChecked(IDC_SEARCH_DOWN));
    EXPECT_EQ(Dlg().GetCtrlAs<wxChoice>(IDC_SEARCH_MODE)->GetSelection(), 0);
    EXPECT_EQ(Dlg().GetCtrlAs<wxChoice>(IDC_SEARCH_MODE)->GetCount(), 5u);
    EXPECT_FALSE(Dlg().IsCtrlEnabled(IDC_SEARCH_NEXT));
    // With no text nothing is asked, not even the wrap question.
    MsgRecorder msgs(wxID_NO);
    const size_t asked = m_list.m_requests.size();
    // An empty text sends nothing to the list and returns 0.
    EXPECT_EQ(Dlg().SendSearchRequest(false), 0);
    EXPECT_EQ(m_list.m_requests.size(), asked);
}

TEST_F(DlgSearchTest, OpeningAgainRaisesTheOpenDialog)
{
    CDlgSearch* pFirst = m_list.m_pSearchDlg;
    TypeText(Dlg(), IDC_SEARCH_TEXT, "kept");
    Open();
    EXPECT_EQ(m_list.m_pSearchDlg, pFirst);
    EXPECT_TRUE(pFirst->IsShown());
    EXPECT_EQ(pFirst->GetCtrlText(IDC_SEARCH_TEXT), "kept");
    int dialogs = 0;
    for (wxWindow* pWnd : wxTopLevelWindows)
        dialogs += dynamic_cast<CDlgSearch*>(pWnd) != nullptr;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(DlgSearchTest, EscTellsTheOwnerOnceAndCloses)
{
    wxUIActionSimulator sim;
    PointAt(sim);
    sim.Char(WXK_ESCAPE);
    // The wait may time out; the EXPECT below still reports the failure.
    PumpUntil([&] { return m_list.m_pSearchDlg == nullptr; });
    EXPECT_EQ(m_list.m_pSearchDlg, nullptr);
    EXPECT_EQ(m_list.m_nClosed, 1);
    // A new one opens after it.
    Open();
    EXPECT_NE(m_list.m_pSearchDlg, nullptr);
}

TEST_F(DlgSearchTest, CloseButtonAndWindowCloseTellTheOwnerOnce)
{
    ClickButton(Dlg(), IDC_CANCEL);
    EXPECT_EQ(m_list.m_pSearchDlg, nullptr);
    EXPECT_EQ(m_list.m_nClosed, 1);

    Open();
    ASSERT_NE(m_list.m_pSearchDlg, nullptr);
    m_list.m_pSearchDlg->Close();
    PumpEvents();
    EXPECT_EQ(m_list.m_pSearchDlg, nullptr);
    EXPECT_EQ(m_list.m_nClosed, 2);
}

// Over a main window near the screen's lower right corner the dialog still
// opens whole on the screen, its buttons included.
TEST_F(DlgSearchTest, OpensOnTheScreenNearItsCorner)
{
    Dlg().Destroy();
    // Clearing the pointer makes Open build a new dialog, placed against the frame after it moves.
    m_list.m_pSearchDlg = nullptr;
    PumpEvents();
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // The frame is 200 by 120 and sits flush in the client area's lower right corner.
    const wxRect main(screen.GetRight() - 200, screen.GetBottom() - 120, 200, 120);
    m_pFrame->SetSize(main);
    // Waits until the frame has really moved before the dialog is placed against it.
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->GetScreenRect() == main; }));
    Open();
    ASSERT_NE(m_list.m_pSearchDlg, nullptr);
    EXPECT_TRUE(screen.Contains(Dlg().GetScreenRect()))
        << Dlg().GetScreenRect().x << "," << Dlg().GetScreenRect().y;
}

TEST_F(DlgSearchTest, HelpOpensTheSearchPage)
{
    // wxTEST_DIALOG runs the click and expects the help page to be opened for search.html.
    wxTEST_DIALOG(ClickButton(Dlg(), IDC_HELP), ExpectHelpPage("search.html"));
}

// The list's timer must really run, or every prefix would last one key.
TEST(TypeAheadTimer, RunsSoThePrefixGrows)
{
    int fired = 0;
    CTypeAheadTimer timer([&] { ++fired; });
    CTypeAhead ahead(timer);
    ahead.OnChar('t');
    // The second key extends the first one's prefix instead of starting over.
    EXPECT_EQ(ahead.OnChar('a'), "ta");
    EXPECT_EQ(ahead.GetPrefix(), "ta");
    timer.Stop();
    // The timer is stopped before it can fire, so the callback count is still 0.
    EXPECT_EQ(fired, 0);
}
