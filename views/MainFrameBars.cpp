// The toolbar, the search bar and the status bar: creation, the View >
// Toolbar and Status Bar commands, the New button's drop-down and the
// bars' stored settings.
#include "app/core/ProfileConfig.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrBitmaps.h"
#include "views/MainFrame.h"
#include "views/TpDlgBar.h"

#include <wx/aui/auibar.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace
{
// Side in pixels of every tool picture; CreateSearchBar also gives the search bar a height of at
// least this plus 10.
constexpr int TOOL_SIZE = 32;
// These names key the two panes in the manager, both for GetPane and inside the layout string
// saved and loaded with the bar settings, so a stored layout matches only panes with these names.
const wxString kToolBarPane = "toolbar";
const wxString kSearchBarPane = "searchbar";

// One button of kTools; when id is 0 the entry is a separator and its other fields are not read.
struct Tool
{
    int id;       // 0: a separator
    int bitmap;   // picture
    unsigned tip; // tooltip string
};

// The nine buttons and their separators, left to right.
const Tool kTools[] = {
    {ID_TOOL_NEW_BUTTON, IDB_TOOL_NEW, IDS_TOOLBAR_NEW},
    {0, 0, 0},
    {ID_TOOL_EDIT, IDB_TOOL_EDIT, IDS_TOOLBAR_EDIT},
    {ID_FILE_SAVE_DEVICE, IDB_TOOL_SAVE, IDS_TOOLBAR_SAVE},
    {0, 0, 0},
    {ID_EDIT_COPY_CMD, IDB_TOOL_COPY, IDS_TOOLBAR_COPY},
    {ID_EDIT_PASTE_CMD, IDB_TOOL_PASTE, IDS_TOOLBAR_PASTE},
    {ID_EDIT_DELETE, IDB_TOOL_DELETE, IDS_TOOLBAR_DELETE},
    {0, 0, 0},
    {ID_EDIT_UNDO_CMD, IDB_TOOL_UNDO, IDS_TOOLBAR_UNDO},
    {ID_EDIT_REDO_CMD, IDB_TOOL_REDO, IDS_TOOLBAR_REDO},
    {0, 0, 0},
    {ID_EDIT_SEARCH, IDB_TOOL_SEARCH, IDS_TOOLBAR_SEARCH},
};

// Always returns a TOOL_SIZE square, so every tool matches the size SetupToolBarImages sets: a
// blank 32x32 bitmap when loading fails, and a rescaled copy when the size differs, e.g. a 16x16
// picture comes back stretched to 32x32.
wxBitmap ToolPicture(int id)
{
    wxBitmap bitmap = VlrLoadBitmap(id);
    if (!bitmap.IsOk())
        return wxBitmap(TOOL_SIZE, TOOL_SIZE);
    if (bitmap.GetWidth() != TOOL_SIZE || bitmap.GetHeight() != TOOL_SIZE)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(TOOL_SIZE, TOOL_SIZE));
    return bitmap;
}
} // namespace

void CMainFrame::CreateBars()
{
    // The bars are added as panes of this manager in the two calls below, so the frame must be its
    // managed window first.
    m_aui.SetManagedWindow(this);
    CreateToolBar();
    CreateSearchBar();
    // The status bar has its one text field and nothing more.
    CreateStatusBar(1);

    Bind(wxEVT_MENU, &CMainFrame::OnViewToolBar, this, ID_VIEW_TOOLBAR_STANDARD);
    Bind(wxEVT_MENU, &CMainFrame::OnViewSearchBar, this, ID_VIEW_TOOLBAR_SEARCH);
    Bind(wxEVT_MENU, &CMainFrame::OnViewStatusBar, this, ID_VIEW_STATUS_BAR_CMD);
    // One update handler serves all three check items and tells them apart by id.
    for (int id : {ID_VIEW_TOOLBAR_STANDARD, ID_VIEW_TOOLBAR_SEARCH, ID_VIEW_STATUS_BAR_CMD})
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewBars, this, id);
    // A click on the body of the New button arrives as this menu command, while a click on its
    // arrow arrives as the drop-down event bound in CreateToolBar, so both open the same menu.
    Bind(wxEVT_MENU, &CMainFrame::OnNewButton, this, ID_TOOL_NEW_BUTTON);
}

void CMainFrame::CreateToolBar()
{
    // Tools get an empty label and a null bitmap here; only the tooltip is set, and the pictures
    // follow in SetupToolBarImages.
    m_pToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_PLAIN_BACKGROUND);
    for (const Tool& tool : kTools)
    {
        if (tool.id == 0)
            m_pToolBar->AddSeparator();
        else
            m_pToolBar->AddTool(tool.id, wxString(), wxNullBitmap, VlrLoadString(tool.tip));
    }
    SetupToolBarImages();
    // Only a click on the arrow opens the menu here; other drop-down events are skipped so they go
    // on to their default handling.
    m_pToolBar->Bind(
        wxEVT_AUITOOLBAR_TOOL_DROPDOWN,
        [this](wxAuiToolBarEvent& event)
        {
            if (event.IsDropDownClicked())
                ShowToolBarDropDown();
            else
                event.Skip();
        },
        ID_TOOL_NEW_BUTTON);
    // Realize lays out the tools once all pictures and the drop-down flag are set, so the pane
    // added next gets the finished size.
    m_pToolBar->Realize();
    // The toolbar takes position 0 and the search bar position 1 on the same top row; both can
    // float or dock at the top or bottom, but not at the sides.
    m_aui.AddPane(m_pToolBar, wxAuiPaneInfo()
                                  .Name(kToolBarPane)
                                  .ToolbarPane()
                                  .Top()
                                  .Row(0)
                                  .Position(0)
                                  .Gripper()
                                  .LeftDockable(false)
                                  .RightDockable(false));
}

// The bitmap size is set before the pictures so that each one from ToolPicture fits it; the
// drop-down flag gives the New button its arrow.
void CMainFrame::SetupToolBarImages()
{
    m_pToolBar->SetToolBitmapSize(wxSize(TOOL_SIZE, TOOL_SIZE));
    for (const Tool& tool : kTools)
        if (tool.id != 0)
            m_pToolBar->SetToolBitmap(tool.id, ToolPicture(tool.bitmap));
    m_pToolBar->SetToolDropDown(ID_TOOL_NEW_BUTTON, true);
}

void CMainFrame::CreateSearchBar()
{
    auto* pBar = new CTpDlgBar(this);
    m_pSearchBar = pBar;
    // The bar owns the text control; the frame keeps its own pointer so that it can read the
    // search text without going through the bar.
    m_pSearchText = pBar->GetSearchText();

    m_pSearchText->Bind(wxEVT_TEXT, &CMainFrame::OnSearchTextChanged, this);

    // Width as the bar asks; height at least TOOL_SIZE + 10 = 42, e.g. a bar asking for 30 pixels
    // gets 42. Because it is both the best and the least size, the pane never shrinks below it.
    const wxSize best(pBar->GetBestSize().x, std::max(pBar->GetBestSize().y, TOOL_SIZE + 10));
    m_aui.AddPane(pBar, wxAuiPaneInfo()
                            .Name(kSearchBarPane)
                            .ToolbarPane()
                            .Top()
                            .Row(0)
                            .Position(1)
                            .Gripper()
                            .BestSize(best)
                            .MinSize(best)
                            .LeftDockable(false)
                            .RightDockable(false));
}

// When no settings are stored, nothing changes and the defaults of the members stay.
void CMainFrame::LoadBarSettings()
{
    CBarSettings settings;
    if (!::LoadBarSettings(wxConfigBase::Get(false), settings))
        return;
    m_bToolBarVisible = settings.bToolBarVisible;
    m_bSearchBarVisible = settings.bSearchBarVisible;
    // ShowStatusBar does nothing when the bar is already in that state.
    ShowStatusBar(settings.bStatusBarVisible);
    // The marks only drive the menu; what shows comes from the saved layout.
    if (!settings.strBarState.empty())
    {
        // With false the layout is only taken in; it reaches the screen through the Update below,
        // after the check that both panes exist.
        m_aui.LoadPerspective(settings.strBarState, false);
        // A layout of another version may lack a pane: it keeps its place.
        for (const wxString& name : {kToolBarPane, kSearchBarPane})
            if (!m_aui.GetPane(name).IsOk())
                return;
        m_aui.Update();
    }
}

void CMainFrame::SaveBarSettings()
{
    CBarSettings settings;
    settings.bToolBarVisible = m_bToolBarVisible;
    settings.bSearchBarVisible = m_bSearchBarVisible;
    settings.strBarState = m_aui.SavePerspective();
    // A frame without a status bar saves it as hidden.
    settings.bStatusBarVisible = GetStatusBar() && GetStatusBar()->IsShown();
    if (!::SaveBarSettings(wxConfigBase::Get(false), settings))
        VlrReportSettingsWriteFailed();
}

// The mark and the pane change together; Update lays the panes out again, and UpdateMinSize
// follows because the space the bars take has changed.
void CMainFrame::OnViewToolBar(wxCommandEvent&)
{
    m_bToolBarVisible = !m_bToolBarVisible;
    m_aui.GetPane(kToolBarPane).Show(m_bToolBarVisible);
    m_aui.Update();
    UpdateMinSize();
}

void CMainFrame::OnViewSearchBar(wxCommandEvent&)
{
    m_bSearchBarVisible = !m_bSearchBarVisible;
    m_aui.GetPane(kSearchBarPane).Show(m_bSearchBarVisible);
    m_aui.Update();
    UpdateMinSize();
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&)
{
    // The status bar is toggled through ShowStatusBar; without one nothing happens.
    if (wxStatusBar* pBar = GetStatusBar())
        ShowStatusBar(!pBar->IsShown());
}

void CMainFrame::ShowStatusBar(bool bShow)
{
    wxStatusBar* pBar = GetStatusBar();
    // Returning early when the state already matches avoids a needless layout; SendSizeEvent makes
    // the frame lay out its client area again with the bar's space added or removed.
    if (!pBar || pBar->IsShown() == bShow)
        return;
    pBar->Show(bShow);
    SendSizeEvent();
}

void CMainFrame::OnUpdateViewBars(wxUpdateUIEvent& event)
{
    switch (event.GetId())
    {
    case ID_VIEW_TOOLBAR_STANDARD:
        event.Check(m_bToolBarVisible);
        break;
    case ID_VIEW_TOOLBAR_SEARCH:
        event.Check(m_bSearchBarVisible);
        break;
    // The only other id bound to this handler is ID_VIEW_STATUS_BAR_CMD.
    default:
        event.Check(GetStatusBar() && GetStatusBar()->IsShown());
        break;
    }
}

// The whole New button opens its menu, not only its arrow.
void CMainFrame::OnNewButton(wxCommandEvent&)
{
    ShowToolBarDropDown();
}

void CMainFrame::ShowToolBarDropDown()
{
    // A fresh menu is built each time and pruned of the sections the device lacks, so the
    // drop-down follows the device as it is now.
    std::unique_ptr<wxMenu> menu = CreateNewMenu();
    RemoveUnavailableNewItems(menu.get());
    wxPoint at(0, 0);
    if (m_pToolBar)
    {
        const wxRect rect = m_pToolBar->GetToolRect(ID_TOOL_NEW_BUTTON);
        // The tool's bottom-left corner goes from toolbar coordinates to screen coordinates and
        // then to the frame's client coordinates, which PopupMenu expects, so the menu opens just
        // under the New button. Without a toolbar it opens at the client area's corner.
        at = ScreenToClient(m_pToolBar->ClientToScreen(rect.GetBottomLeft()));
    }
    PopupMenu(menu.get(), at);
}
