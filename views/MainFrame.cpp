#include "views/MainFrame.h"

#include "app/doc/DocCore.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/VlrDetailView.h"
#include "views/VlrListView.h"
#include "views/VlrSplitterWnd.h"
#include "views/VlrTreeView.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
constexpr int MIN_TREE_WIDTH = 10;
// The list's and the detail pane's least width.
constexpr int MIN_RIGHT_PANE_WIDTH = 120;

// Counts the modal dialogs that run, message boxes and native dialogs
// included: a close request must not destroy the window under one.
class CModalCounter : public wxModalDialogHook
{
public:
    int m_nRunning = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++m_nRunning;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        // A close put off while dialogs ran goes ahead at the next idle.
        if (--m_nRunning == 0)
            wxWakeUpIdle();
    }
};

CModalCounter& ModalCounter()
{
    static CModalCounter* counter = []
    {
        auto* p = new CModalCounter;
        p->Register();
        return p;
    }();
    return *counter;
}

bool IsInside(const wxWindow* pWindow, const wxWindow* pAncestor)
{
    for (; pWindow; pWindow = pWindow->GetParent())
        if (pWindow == pAncestor)
            return true;
    return false;
}
} // namespace

CMainFrame::CMainFrame(wxEvtHandler* pManager, CDocCore* pDoc)
    : wxFrame(nullptr, wxID_ANY, VlrLoadString(IDS_APP_TITLE), wxDefaultPosition, wxSize(800, 560)),
      m_pManager(pManager), m_pDoc(pDoc)
{
    ModalCounter();
    CreateMenus();
    CreateBars();
    CPaneSize tree = DEFAULT_TREE_PANE, list = DEFAULT_LIST_PANE;
    m_bPlacementLoaded = LoadPlacement(tree, list);
    CreateClient(tree, list);
    LoadBarSettings();
    UpdateMinSize();
    ApplyPlacement();

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMoveOrSize, this);
    Bind(wxEVT_SIZE, &CMainFrame::OnMoveOrSize, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);

    if (m_pDoc)
        m_pDoc->SetViews(this);
    FillList();
}

CMainFrame::~CMainFrame()
{
    if (m_pDoc && m_pDoc->GetViews() == this)
        m_pDoc->SetViews(nullptr);
    m_aui.UnInit();
}

void CMainFrame::CreateClient(const CPaneSize& tree, const CPaneSize& list)
{
    m_pSplitter = new CVlrSplitterWnd(this, [this] { OnFitTreePane(); });
    m_pSplitterRight = new CPaneSplitter(m_pSplitter, CPaneSplitter::EKeep::Share);
    m_pTreeView = new CVlrTreeView(m_pSplitter, this, m_pDoc);
    m_pListView = new CVlrListView(m_pSplitterRight, this, m_pDoc);
    m_pDetailView = new CVlrDetailView(m_pSplitterRight);
    // The splitters keep the panes at these least sizes; the window's least
    // size follows from them (UpdateMinSize).
    m_pTreeView->SetMinSize(wxSize(MIN_TREE_PANE_WIDTH, 1));
    m_pListView->SetMinSize(wxSize(MIN_RIGHT_PANE_WIDTH, m_pListView->GetLeastPaneHeight()));
    m_pDetailView->SetMinSize(wxSize(MIN_RIGHT_PANE_WIDTH, m_pDetailView->GetLeastPaneHeight()));
    // The panes keep their sizes, but never less than a usable one; the
    // detail pane takes what is left. The list keeps its share of the
    // height it was left in (the tree pane's height is the splitters').
    const int listHeight = std::max(list.cy, m_pListView->GetMinHeight());
    m_pSplitter->SplitVertically(m_pTreeView, m_pSplitterRight,
                                 std::max(tree.cx, MIN_TREE_PANE_WIDTH));
    m_pSplitterRight->SplitHorizontally(m_pListView, m_pDetailView, listHeight);
    if (m_bPlacementLoaded)
        m_pSplitterRight->KeepShare(listHeight, tree.cy);
    m_aui.AddPane(m_pSplitter, wxAuiPaneInfo().Name("client").CenterPane());
    m_aui.Update();
}

wxSize CMainFrame::GetLeastPanesSize() const
{
    const wxSize tree = m_pTreeView->GetMinSize();
    const wxSize list = m_pListView->GetMinSize();
    const wxSize detail = m_pDetailView->GetMinSize();
    return {tree.x + m_pSplitter->GetSashSize() + std::max(list.x, detail.x),
            std::max(tree.y, list.y + m_pSplitterRight->GetSashSize() + detail.y)};
}

void CMainFrame::UpdateMinSize()
{
    if (!m_pSplitter || IsMaximized() || IsIconized())
        return;
    // What the bars take beside the panes depends on the toolkit's theme and
    // on where the user docked them: measured from the layout while the
    // panes are not squeezed, else as last measured.
    const wxSize panes = GetLeastPanesSize();
    const wxSize splitter = m_pSplitter->GetSize();
    if (splitter.x >= panes.x && splitter.y >= panes.y)
        m_szBars = GetClientSize() - splitter;
    // A row of bars is as wide as its rightmost bar's end when each bar
    // has the width it asks for.
    int rowWidth = 0;
    const wxAuiPaneInfoArray& bars = m_aui.GetAllPanes();
    for (size_t i = 0; i < bars.GetCount(); ++i)
    {
        const wxAuiPaneInfo& pane = bars.Item(i);
        if (!pane.IsOk() || !pane.IsShown() || !pane.IsDocked() || !pane.IsToolbar() ||
            !pane.window)
            continue;
        const int wanted =
            std::max({pane.best_size.x, pane.min_size.x, pane.window->GetBestSize().x});
        rowWidth = std::max(rowWidth, pane.rect.GetRight() + 1 - pane.window->GetSize().x + wanted);
    }
    const wxSize least(std::max(panes.x + m_szBars.x, rowWidth), panes.y + m_szBars.y);
    m_szLeastClient = least;
    const wxSize minSize = ClientToWindowSize(least);
    if (minSize != GetMinSize())
        SetMinSize(minSize);
}

// The document's handlers come before the frame's own, as with the
// framework's document frames.
bool CMainFrame::TryBefore(wxEvent& event)
{
    if (wxFrame::TryBefore(event))
        return true;
    if (!m_pManager || m_bClosing)
        return false;
    if (event.GetEventType() != wxEVT_MENU && event.GetEventType() != wxEVT_UPDATE_UI)
        return false;
    // Copy and Select All serve the detail pane's text while it is active.
    if (m_pDetailView && m_pDetailView->TryEditCommand(event))
        return true;
    return m_pManager->ProcessEventLocally(event);
}

// ---- IDocViews ----

WORD CMainFrame::GetSelectedNodeType()
{
    return m_pTreeView ? m_pTreeView->GetSelectedNodeType() : WORD(NODE_NONE);
}

void CMainFrame::SelectNode(WORD nodeType)
{
    if (m_pTreeView)
        m_pTreeView->SelectNode(nodeType);
}

void CMainFrame::ResetNodeImages()
{
    if (m_pTreeView)
        m_pTreeView->ResetNodeImages();
}

bool CMainFrame::IsListViewActive()
{
    return GetActivePaneKind() == 2;
}

bool CMainFrame::IsTreeViewActive()
{
    return GetActivePaneKind() == 1;
}

int CMainFrame::GetSelectedCount()
{
    return m_pListView ? m_pListView->GetSelectedItemCount() : 0;
}

std::vector<AdrEntryKey> CMainFrame::GetSelectedKeys()
{
    return m_pListView ? m_pListView->GetSelectedKeys() : std::vector<AdrEntryKey>();
}

BOOL CMainFrame::GetSelectedData(const CAdrData* source, CAdrData* destination)
{
    return m_pListView && m_pListView->GetSelectedData(source, destination);
}

void CMainFrame::FillList()
{
    if (m_pListView)
        m_pListView->FillList();
}

BOOL CMainFrame::UpdateChangedEntries(const CAdrData* pNewData, const CAdrData* pOldData)
{
    return m_pListView && m_pListView->UpdateChangedEntries(pNewData, pOldData);
}

BOOL CMainFrame::DeleteEntryRow(AdrEntryKey key)
{
    return m_pListView && m_pListView->DeleteEntryRow(key);
}

void CMainFrame::OnItemChanged()
{
    if (m_pListView)
        m_pListView->OnItemChanged();
}

void CMainFrame::UpdateStatusText()
{
    if (m_pListView)
        m_pListView->UpdateStatusText();
}

BOOL CMainFrame::BuildColumns()
{
    return m_pListView && m_pListView->BuildColumns();
}

void CMainFrame::SortByCommand(unsigned int command)
{
    if (m_pListView)
        m_pListView->SortByCommand(command);
}

int CMainFrame::GetSortColumnKey()
{
    return m_pListView ? m_pListView->GetSortColumnKey() : -1;
}

void CMainFrame::OnEditFind()
{
    if (m_pListView)
        m_pListView->OnEditFind();
}

// ---- the views' requests ----

wxString CMainFrame::GetSearchText() const
{
    return m_pSearchText ? m_pSearchText->GetValue() : wxString();
}

void CMainFrame::OnTreeSelectionChanged()
{
    FillList();
}

void CMainFrame::OnListSelectionChanged()
{
    if (!m_pDetailView || !m_pListView)
        return;
    // A row whose entry has left the book clears the pane rather than leave
    // the old entry standing beside a list that no longer has it.
    const CAdrData* pBook = m_pDoc ? m_pDoc->GetCurrentBook() : nullptr;
    if (pBook && m_pListView->GetSelectedItemCount() == 1)
        m_pDetailView->ShowEntry(
            *pBook, m_pListView->GetRowKey(static_cast<int>(
                        m_pListView->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))));
    else
        m_pDetailView->ClearDetail();
}

// ---- panes and keys ----

int CMainFrame::GetActivePaneKind() const
{
    const wxWindow* pFocus = wxWindow::FindFocus();
    if (IsInside(pFocus, m_pListView))
        m_nActivePane = 2;
    else if (IsInside(pFocus, m_pDetailView))
        m_nActivePane = 3;
    else if (IsInside(pFocus, m_pTreeView))
        m_nActivePane = 1;
    return m_nActivePane;
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    // The focus is moved over when this arrives: look once it is in place.
    CallAfter([this] { GetActivePaneKind(); });
    event.Skip();
}

void CMainFrame::SwitchPaneFocus()
{
    const int kind = GetActivePaneKind();
    wxWindow* pTarget = (kind == 0 || kind == 1) ? static_cast<wxWindow*>(m_pListView)
                                                 : static_cast<wxWindow*>(m_pTreeView);
    if (pTarget)
        pTarget->SetFocus();
}

void CMainFrame::OnFitTreePane()
{
    if (!m_pTreeView || !m_pSplitter)
        return;
    m_pSplitter->SetSashPosition(std::max(m_pTreeView->GetContentWidth(), MIN_TREE_WIDTH));
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    const wxWindow* pFocus = FindFocus();
    const bool bInSearch = m_pSearchText && pFocus == m_pSearchText;
    if (bInSearch)
    {
        OnSearchKey(event);
        return;
    }
    if (!bInSearch && event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_NONE)
    {
        SwitchPaneFocus();
        return;
    }
    event.Skip();
}

// GTK hands a key to the frame's accelerators before the focused entry: in
// the search box the editing keys edit the box, and the Ctrl accelerators
// (Save, Undo, Copy, ...) do not fire. Keys with Alt and the function keys
// still reach the menu bar, its mnemonics and help. Keys the box takes as
// they are go on to it unchanged (Skip).
void CMainFrame::OnSearchKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int mods = event.GetModifiers();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        FillList();
        return;
    }
    wxTextCtrl& box = *m_pSearchText;
    if (mods == wxMOD_CONTROL)
    {
        switch (key)
        {
        case 'C':
        case WXK_INSERT:
            box.Copy();
            return;
        case 'V':
            box.Paste();
            return;
        case 'X':
            box.Cut();
            return;
        case 'A':
            box.SelectAll();
            return;
        default:
            break;
        }
    }
    if (mods == wxMOD_SHIFT && key == WXK_INSERT)
    {
        box.Paste();
        return;
    }
    if (mods == wxMOD_SHIFT && key == WXK_DELETE)
    {
        box.Cut();
        return;
    }
    if (mods == wxMOD_NONE && (key == WXK_DELETE || key == WXK_NUMPAD_DELETE))
    {
        long from = 0, to = 0;
        box.GetSelection(&from, &to);
        if (from == to)
            to = std::min(from + 1, box.GetLastPosition());
        if (from < to)
            box.Remove(from, to);
        return;
    }
    const bool bMenuKey = (mods & wxMOD_ALT) != 0 || (key >= WXK_F1 && key <= WXK_F24);
    const bool bBoxKey = key == WXK_LEFT || key == WXK_RIGHT || key == WXK_HOME || key == WXK_END ||
                         key == WXK_BACK || key == WXK_CONTROL || key == WXK_SHIFT;
    if (!bMenuKey && (mods & wxMOD_CONTROL) != 0 && !bBoxKey)
        return;
    event.Skip();
}

void CMainFrame::OnSearchTextChanged(wxCommandEvent& event)
{
    event.Skip();
    _CONFIGDATA config;
    if (m_pDoc && m_pDoc->GetUserInfo().LoadConfig(&config) && config.nSearchMode != 0)
        FillList();
}

// ---- closing ----

bool CMainFrame::IsModalRunning() const
{
    if (ModalCounter().m_nRunning > 0)
        return true;
    // Any nested loop (a menu, a dialog without the hook) counts as well.
    const wxEventLoopBase* pActive = wxEventLoopBase::GetActive();
    return pActive && wxTheApp && wxTheApp->GetMainLoop() && pActive != wxTheApp->GetMainLoop();
}

bool CMainFrame::OnCloseRequest()
{
    if (m_bClosing || IsBeingDeleted())
        return false;
    if (m_pDoc && m_pDoc->IsDeviceDataModified())
        return false;
    if (IsModalRunning() || (m_pListView && m_pListView->IsDragging()))
        return false;
    CallAfter([this] { Close(); });
    return true;
}

void CMainFrame::OnEndSession()
{
    if (m_bClosing || IsBeingDeleted())
        return;
    // Closing under a dialog would destroy the window beneath it, and under
    // the save question would ask it a second time: the request waits until
    // the last dialog has gone, however often it came meanwhile.
    if (m_bAskingToClose || IsModalRunning())
    {
        m_bEndSessionPending = true;
        return;
    }
    m_bEndSessionPending = false;
    Close();
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_bEndSessionPending && !m_bAskingToClose && !IsModalRunning())
        OnEndSession();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (m_pDoc)
    {
        m_bAskingToClose = true;
        const bool bMayClose = m_pDoc->SaveModifiedPrompt();
        m_bAskingToClose = false;
        if (!bMayClose && event.CanVeto())
        {
            // The session's end that came during the question asks again.
            if (m_bEndSessionPending)
                wxWakeUpIdle();
            event.Veto();
            return;
        }
    }
    SavePlacement();
    SaveBarSettings();
    m_bClosing = true;
    if (m_pDoc)
        m_pDoc->SetViews(nullptr);
    Destroy();
    // Destroy only queues the window for the next idle time. A close run by
    // an idle handler (the session's end kept until a dialog had gone) would
    // otherwise leave the window on screen until the user's next input.
    wxWakeUpIdle();
}
