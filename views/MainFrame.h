// The program's main window: menu bar, toolbar and search bar (movable, with
// grippers), status bar, and the two splitters that hold the navigation tree,
// the entry list and the detail pane. It is the document's IDocViews while
// it exists, stores its placement and bars in the settings, and decides on
// closing.
#pragma once

#include "data/AdrTypes.h"
#include "app/doc/DocViews.h"
#include "views/core/WindowPlacement.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include <memory>

class CDocCore;
class CPaneSplitter;
class CTpDlgBar;
class CVlrDetailView;
class CVlrListView;
class CVlrSplitterWnd;
class CVlrTreeView;
class wxAuiToolBar;
class wxMenu;
class wxTextCtrl;

class CMainFrame : public wxFrame, public IDocViews
{
public:
    // `pManager` (the document manager; may be null) gets every command and
    // update before the frame, so that the document's handlers run first.
    // `pDoc` may be null.
    CMainFrame(wxEvtHandler* pManager, CDocCore* pDoc);
    ~CMainFrame() override;

    // ---- IDocViews ----
    WORD GetSelectedNodeType() override;
    void SelectNode(WORD nodeType) override;
    void ResetNodeImages() override;
    bool IsListViewActive() override;
    bool IsTreeViewActive() override;
    int GetSelectedCount() override;
    std::vector<AdrEntryKey> GetSelectedKeys() override;
    BOOL GetSelectedData(const CAdrData* source, CAdrData* destination) override;
    void FillList() override;
    BOOL UpdateChangedEntries(const CAdrData* pNewData, const CAdrData* pOldData) override;
    BOOL DeleteEntryRow(AdrEntryKey key) override;
    void OnItemChanged() override;
    void UpdateStatusText() override;
    BOOL BuildColumns() override;
    void SortByCommand(unsigned int command) override;
    int GetSortColumnKey() override;
    void OnEditFind() override;

    // ---- what the views ask of the frame ----
    wxString GetSearchText() const;
    void OnTreeSelectionChanged();
    void OnListSelectionChanged();

    // ---- menus (MainFrameMenus.cpp) ----
    // Removes the New commands of sections the device lacks.
    void RemoveUnavailableNewItems(wxMenu* pNewMenu) const;
    // Copies `src`'s items into `dest` before the item `before` (at the end
    // for 0 or where `dest` lacks it), submenus copied deep and dropped when
    // empty, then prunes the New commands the device lacks.
    bool CopyMenu(int before, wxMenu* pDest, const wxMenu* pSrc) const;
    // The "New" part of a context menu for a node: a menu whose items go in
    // place of the placeholder command. Null when the node gets none.
    std::unique_ptr<wxMenu> BuildContextMenu(WORD nodeType, bool bEditable, bool bFromList) const;
    // The tree's whole context menu for a node; null for none.
    std::unique_ptr<wxMenu> BuildTreeContextMenu(WORD nodeType, bool bEditable) const;
    // Tool > New as the menu bar, the toolbar and the context menus show it.
    std::unique_ptr<wxMenu> CreateNewMenu() const;

    // ---- closing ----
    // Another program asks the window to close: false (and nothing done)
    // while device changes are unsaved, a modal dialog runs or a drag is on.
    bool OnCloseRequest();
    // The desktop session ends (or the program is told to stop): the close
    // steps run now, or once the dialogs that run (the save question among
    // them) have all gone.
    void OnEndSession();

    // ---- panes ----
    // 1 tree, 2 list, 3 detail pane, 0 none: the pane that has, or last
    // had, the focus (the search box leaves it as it was).
    int GetActivePaneKind() const;
    void SwitchPaneFocus();
    // Fits the tree column to the tree's text.
    void OnFitTreePane();

    CVlrTreeView* m_pTreeView = nullptr;
    CVlrListView* m_pListView = nullptr;
    CVlrDetailView* m_pDetailView = nullptr;
    CVlrSplitterWnd* m_pSplitter = nullptr;
    CPaneSplitter* m_pSplitterRight = nullptr;

    wxAuiToolBar* m_pToolBar = nullptr;
    CTpDlgBar* m_pSearchBar = nullptr;
    wxTextCtrl* m_pSearchText = nullptr;
    bool m_bToolBarVisible = true;
    bool m_bSearchBarVisible = true;

private:
    // MainFrame.cpp
    bool TryBefore(wxEvent& event) override;
    void CreateClient(const CPaneSize& tree, const CPaneSize& list);
    // The panes at their least sizes, side by side and one above the other.
    wxSize GetLeastPanesSize() const;
    // The window's least size: the bars, the tree at its least width, the
    // list and the detail pane at their least heights. The window manager
    // holds the window to it; a stored placement is grown to it.
    void UpdateMinSize();
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSearchKey(wxKeyEvent& event);
    void OnSearchTextChanged(wxCommandEvent& event);
    bool IsModalRunning() const;

    // MainFrameBars.cpp
    void CreateBars();
    void CreateToolBar();
    void SetupToolBarImages();
    void CreateSearchBar();
    void LoadBarSettings();
    void SaveBarSettings();
    void OnViewToolBar(wxCommandEvent& event);
    void OnViewSearchBar(wxCommandEvent& event);
    void OnViewStatusBar(wxCommandEvent& event);
    void ShowStatusBar(bool bShow);
    void OnUpdateViewBars(wxUpdateUIEvent& event);
    void OnNewButton(wxCommandEvent& event);
    void ShowToolBarDropDown();

    // MainFrameMenus.cpp
    void CreateMenus();
    void OnMenuOpen(wxMenuEvent& event);
    void OnUpdateUnhandled(wxUpdateUIEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnHelpFinder(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    // MainFramePlacement.cpp
    // The stored placement and pane sizes; the defaults when not all are stored.
    bool LoadPlacement(CPaneSize& tree, CPaneSize& list);
    void ApplyPlacement();
    void SavePlacement();
    void OnMoveOrSize(wxEvent& event);

    wxEvtHandler* m_pManager;
    CDocCore* m_pDoc;
    wxAuiManager m_aui;
    mutable int m_nActivePane = 0; // the pane that last had the focus
    CWindowPlacement m_placement;
    bool m_bPlacementLoaded = false;
    CPlaceRect m_rcNormal;  // the window's rectangle when last neither maximized nor iconized
    wxSize m_szBars;        // what the bars (in the client area) take beside the panes
    wxSize m_szLeastClient; // the client area's least size
    bool m_bClosing = false;
    bool m_bAskingToClose = false;     // the save question of a close is up
    bool m_bEndSessionPending = false; // the session ended while a dialog ran
};
