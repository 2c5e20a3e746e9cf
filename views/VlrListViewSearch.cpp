// The entry list's side of the search dialog and its type-ahead: both end in
// one row selected and scrolled to the middle of the list.
#include "views/VlrListView.h"

#include "views/DlgSearch.h"
#include "views/TypeAheadTimer.h"

namespace
{
class CListSearchTarget : public ISearchTarget
{
public:
    explicit CListSearchTarget(CVlrListView& list) : m_list(list) {}
    bool OnSearchFindNext(const SEARCHREQUEST& request) override
    {
        return m_list.OnSearchFindNext(request);
    }
    void OnSearchDlgClosed() override { m_list.OnSearchDlgClosed(); }

private:
    CVlrListView& m_list;
};
} // namespace

void CVlrListView::OnEditFind()
{
    if (!m_pSearchTarget)
        m_pSearchTarget = std::make_shared<CListSearchTarget>(*this);
    m_pSearchDlg = CDlgSearch::Open(m_pSearchDlg, this, m_pSearchTarget.get());
}

bool CVlrListView::OnSearchFindNext(const SEARCHREQUEST& request)
{
    const int firstSelected =
        static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    const int row =
        FindSearchRow(request, GetItemCount(), GetColumnCount(), firstSelected,
                      [this](int nRow, int nColumn) { return OnGetItemText(nRow, nColumn); });
    if (row < 0)
        return false;
    SelectAndCenterItem(row);
    return true;
}

wxDialog* CVlrListView::GetSearchDialog() const
{
    return m_pSearchDlg;
}

void CVlrListView::OnSearchDlgClosed()
{
    m_pSearchDlg = nullptr;
}

void CVlrListView::SelectAndCenterItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    for (long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected >= 0;
         selected = GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (selected != row)
            SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The row goes to the middle of the page, as far as the list's ends allow.
    ScrollToTopRow(row - GetCountPerPage() / 2);
}

int CVlrListView::GetTopRow() const
{
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    return y;
}

void CVlrListView::ScrollToTopRow(int top)
{
    Scroll(-1, std::max(top, 0));
    // The generic list forgets its idea of the rows shown only on a scroll
    // event, which a plain Scroll() does not send: one that leaves the
    // position as it is tells it.
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_THUMBRELEASE, y, wxVERTICAL);
    scroll.SetEventObject(this);
    GetEventHandler()->ProcessEvent(scroll);
}

int CVlrListView::GetSortColumnIndex() const
{
    return m_nSortKey < 0 ? -1 : FindColumnIndex(static_cast<WORD>(m_nSortKey));
}

void CVlrListView::SetTypeAheadTimer(std::unique_ptr<ITypeAheadTimer> pTimer)
{
    if (!pTimer)
        pTimer = std::make_unique<CTypeAheadTimer>([this] { OnTypeAheadTimer(); });
    m_pTypeAhead.reset();
    m_pTypeAheadTimer = std::move(pTimer);
    m_pTypeAhead = std::make_unique<CTypeAhead>(*m_pTypeAheadTimer);
}

void CVlrListView::OnTypeAheadTimer()
{
    m_pTypeAhead->OnTimer();
}

void CVlrListView::OnRowKeyDown(wxKeyEvent& event)
{
    // While the rows hold the mouse capture, GTK sends the frame no key
    // hook: Esc of a drag comes only here.
    if (event.GetKeyCode() == WXK_ESCAPE && IsDragging())
    {
        EndDrag();
        return;
    }
    if (event.GetKeyCode() == WXK_BACK)
        m_pTypeAhead->OnBackspace();
    event.Skip();
}

void CVlrListView::OnRowChar(wxKeyEvent& event)
{
    const int mods = event.GetModifiers();
    wxChar code = event.GetUnicodeKey();
    if (code == WXK_NONE)
        code = static_cast<wxChar>(event.GetKeyCode());
    // GTK sends the Delete key as the character 127, which is the Delete
    // command's key here, not text to find.
    const bool bText = !(mods & (wxMOD_CONTROL | wxMOD_ALT)) && event.GetKeyCode() != WXK_DELETE;
    const wxString prefix = bText ? m_pTypeAhead->OnChar(int(code)) : wxString();
    // The generic list has a find-as-you-type of its own on the first
    // column: a character the type-ahead took goes no further.
    if (prefix.empty())
    {
        event.Skip();
        return;
    }
    const int row =
        TypeAheadSelect(prefix, GetSortColumnIndex(), GetItemCount(),
                        [this](int nRow, int nColumn) { return OnGetItemText(nRow, nColumn); });
    if (row >= 0)
        SelectAndCenterItem(row);
}
