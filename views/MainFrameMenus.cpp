// The menu bar, the New menus with the commands the device lacks removed,
// the context menus' New part, the accelerators, and the disabling of
// commands that no handler serves yet.
#include "app/doc/DocCommandTable.h"
#include "app/doc/DocCore.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrResources.h"
#include "views/MainFrame.h"
#include "views/MenuIdCheckGuard.h"
#include "views/VlrListView.h"
#include "views/core/ListSort.h"

#include <wx/menu.h>

namespace
{

// An item of a menu as the tables below give it: a command with its text,
// a separator (id 0), or a submenu (id -1) built by `sub`.
struct Item
{
    // The command; 0 makes AppendItems add a separator.
    int id;
    // String resource id of the label; never loaded for a separator.
    unsigned text;
    // Check items pass wxITEM_CHECK; all others keep the default.
    wxItemKind kind = wxITEM_NORMAL;
};

// Appends in table order, with no help strings.
void AppendItems(wxMenu* pMenu, std::initializer_list<Item> items)
{
    for (const Item& item : items)
    {
        if (item.id == 0)
            pMenu->AppendSeparator();
        else
            pMenu->Append(item.id, VlrLoadString(item.text), wxString(), item.kind);
    }
}

// Deletes the item with the command wherever it stands in the menu.
void DeleteCommand(wxMenu* pMenu, int id)
{
    // FindItem searches submenus too, and a command may stand more than once, so each pass
    // destroys one item through the menu that owns it. The loop stops on an item with no owning
    // menu, since that item could not be destroyed and would be found again forever.
    while (wxMenuItem* pItem = pMenu->FindItem(id))
    {
        wxMenu* pOwner = pItem->GetMenu();
        if (!pOwner)
            break;
        pOwner->Destroy(pItem);
    }
}

// Index among the menu's own items, not those of its submenus; -1 for id 0 or a missing id. E.g.
// in [placeholder, separator, Paste] the placeholder is at 0.
int PositionOf(const wxMenu* pMenu, int id)
{
    if (id == 0)
        return -1;
    const wxMenuItemList& items = pMenu->GetMenuItems();
    int pos = 0;
    for (const wxMenuItem* pItem : items)
    {
        if (pItem->GetId() == id)
            return pos;
        ++pos;
    }
    return -1;
}

void InsertBefore(wxMenu* pDest, int before, wxMenuItem* pItem)
{
    // When `before` is 0 or absent the item goes at the end; otherwise it takes that item's index,
    // which puts it just above it.
    const int pos = PositionOf(pDest, before);
    if (pos < 0)
        pDest->Append(pItem);
    else
        pDest->Insert(pos, pItem);
}
} // namespace

// The Fax submenu must stay first: RemoveUnavailableNewItems, OnMenuOpen and BuildContextMenu all
// find it at position 0. Nothing is pruned here, and the caller owns the result.
std::unique_ptr<wxMenu> CMainFrame::CreateNewMenu() const
{
    CMenuIdCheckGuard guard;
    auto menu = std::make_unique<wxMenu>();
    auto* pFax = new wxMenu;
    AppendItems(pFax, {{ID_TOOL_NEW_FAX_MEMBER, IDS_MENU_NEW_MEMBER},
                       {ID_TOOL_NEW_FAX_GROUP, IDS_MENU_NEW_GROUP}});
    menu->AppendSubMenu(pFax, VlrLoadString(IDS_MENU_FAX));
    AppendItems(menu.get(),
                {{ID_TOOL_NEW_EMAIL, IDS_MENU_EMAIL}, {ID_TOOL_NEW_SERVER, IDS_MENU_SERVER}});
    return menu;
}

// The bar's order File, Edit, View, Tool, Help matters: OnMenuOpen takes Tool as menu 3 and
// expects New as its first item.
void CMainFrame::CreateMenus()
{
    CMenuIdCheckGuard guard;
    auto* pFile = new wxMenu;
    AppendItems(pFile, {{ID_FILE_CHECK_UPDATED, IDS_MENU_CHECK_UPDATED},
                        {0, 0},
                        {ID_FILE_BACKUP, IDS_MENU_BACKUP},
                        {ID_FILE_RESTORE, IDS_MENU_RESTORE},
                        {0, 0},
                        {ID_FILE_IMPORT_1, IDS_MENU_IMPORT},
                        {ID_FILE_EXPORT, IDS_MENU_EXPORT},
                        {0, 0},
                        {ID_FILE_SAVE_DEVICE, IDS_MENU_SAVE},
                        {0, 0},
                        {ID_FILE_ENVIRONMENTAL_SETTINGS, IDS_MENU_ENVIRONMENTAL_SETTINGS},
                        {0, 0},
                        {ID_APP_EXIT_CMD, IDS_MENU_EXIT}});

    auto* pEdit = new wxMenu;
    AppendItems(pEdit, {{ID_EDIT_UNDO_CMD, IDS_MENU_UNDO},
                        {ID_EDIT_REDO_CMD, IDS_MENU_REDO},
                        {0, 0},
                        {ID_EDIT_COPY_CMD, IDS_MENU_COPY},
                        {ID_EDIT_PASTE_CMD, IDS_MENU_PASTE},
                        {ID_EDIT_DELETE, IDS_MENU_DELETE},
                        {0, 0},
                        {ID_EDIT_SELECT_ALL_CMD, IDS_MENU_SELECT_ALL},
                        {0, 0},
                        {ID_EDIT_SEARCH, IDS_MENU_SEARCH}});

    auto* pView = new wxMenu;
    auto* pBars = new wxMenu;
    AppendItems(pBars, {{ID_VIEW_TOOLBAR_STANDARD, IDS_MENU_STANDARD, wxITEM_CHECK},
                        {ID_VIEW_TOOLBAR_SEARCH, IDS_MENU_SEARCH_BAR, wxITEM_CHECK}});
    pView->AppendSubMenu(pBars, VlrLoadString(IDS_MENU_TOOLBAR));
    AppendItems(pView, {{ID_VIEW_STATUS_BAR_CMD, IDS_MENU_STATUS_BAR, wxITEM_CHECK}, {0, 0}});
    auto* pSort = new wxMenu;
    AppendItems(pSort, {{ID_VIEW_SORT_TYPE, IDS_MENU_SORT_TYPE, wxITEM_CHECK},
                        {ID_VIEW_SORT_MEMBERGROUP, IDS_MENU_SORT_MEMBER_GROUP, wxITEM_CHECK},
                        {ID_VIEW_SORT_ID, IDS_MENU_SORT_ID, wxITEM_CHECK},
                        {ID_VIEW_SORT_NAME, IDS_MENU_SORT_NAME, wxITEM_CHECK},
                        {ID_VIEW_SORT_INFO, IDS_MENU_SORT_INFO, wxITEM_CHECK},
                        {ID_VIEW_SORT_UPDATED, IDS_MENU_SORT_UPDATED_ON, wxITEM_CHECK},
                        {ID_VIEW_SORT_FAXNUMBER, IDS_MENU_SORT_FAX_NUMBER, wxITEM_CHECK},
                        {ID_VIEW_SORT_EMAIL, IDS_MENU_SORT_EMAIL, wxITEM_CHECK},
                        {ID_VIEW_SORT_SERVER, IDS_MENU_SORT_SERVER, wxITEM_CHECK},
                        {ID_VIEW_SORT_SHARENAME, IDS_MENU_SORT_SHARE_NAME, wxITEM_CHECK},
                        {ID_VIEW_SORT_PATH, IDS_MENU_SORT_PATH, wxITEM_CHECK},
                        {ID_VIEW_SORT_LOGIN, IDS_MENU_SORT_LOGIN_NAME, wxITEM_CHECK},
                        {ID_VIEW_SORT_PORT, IDS_MENU_SORT_PORT, wxITEM_CHECK}});
    pView->AppendSubMenu(pSort, VlrLoadString(IDS_MENU_SORT));
    AppendItems(pView, {{ID_VIEW_CUSTOMIZE, IDS_MENU_CUSTOMIZE_VIEW}});

    auto* pTool = new wxMenu;
    std::unique_ptr<wxMenu> newMenu = CreateNewMenu();
    RemoveUnavailableNewItems(newMenu.get());
    // The menu bar takes ownership of the pruned New menu, hence the release.
    pTool->AppendSubMenu(newMenu.release(), VlrLoadString(IDS_MENU_NEW));
    AppendItems(pTool, {{ID_TOOL_NEW_PCFAX_GROUP, IDS_MENU_PCFAX_GROUP},
                        {0, 0},
                        {ID_TOOL_EDIT, IDS_MENU_EDIT_ENTRY}});

    auto* pHelp = new wxMenu;
    AppendItems(
        pHelp,
        {{ID_HELP_FINDER_CMD, IDS_MENU_HELP_TOPICS}, {0, 0}, {ID_APP_ABOUT_CMD, IDS_MENU_ABOUT}});

    auto* pBar = new wxMenuBar;
    pBar->Append(pFile, VlrLoadString(IDS_MENU_FILE));
    pBar->Append(pEdit, VlrLoadString(IDS_MENU_EDIT));
    pBar->Append(pView, VlrLoadString(IDS_MENU_VIEW));
    pBar->Append(pTool, VlrLoadString(IDS_MENU_TOOL));
    pBar->Append(pHelp, VlrLoadString(IDS_MENU_HELP));
    SetMenuBar(pBar);

    // Keys beyond those the menu items show.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO_CMD},
        {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY_CMD},
        {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE_CMD},
        {wxACCEL_CTRL, 'X', ID_EDIT_CUT_CMD},
        {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT_CMD},
        {wxACCEL_NORMAL, WXK_RETURN, ID_TOOL_EDIT},
    };
    // The count comes from the array, so adding an entry needs no other change.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));

    // The document's commands show disabled while no document answers them.
    for (const CDocCommand& command : GetDocCommandTable())
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnhandled, this, command.nFirstId,
             command.nLastId);
    Bind(wxEVT_MENU, &CMainFrame::OnSelectAll, this, ID_EDIT_SELECT_ALL_CMD);
    // OnSelectAll tests the same condition, so the command does nothing outside the list even when
    // it arrives while the item shows enabled.
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(IsListViewActive()); },
        ID_EDIT_SELECT_ALL_CMD);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpFinder, this, ID_HELP_FINDER_CMD);
    Bind(wxEVT_MENU, &CMainFrame::OnExit, this, ID_APP_EXIT_CMD);
    Bind(wxEVT_MENU_OPEN, &CMainFrame::OnMenuOpen, this);
}

// A read after start may find a section gone: Tool > New drops its
// commands whenever a menu of the bar opens, and they stay dropped.
void CMainFrame::OnMenuOpen(wxMenuEvent& event)
{
    // Skipped so that other handlers still see the menu opening.
    event.Skip();
    wxMenuBar* pBar = GetMenuBar();
    // Index 3 is Tool as appended in CreateMenus, and New is its first item; if either is missing
    // nothing is pruned.
    wxMenu* pTool = pBar && pBar->GetMenuCount() > 3 ? pBar->GetMenu(3) : nullptr;
    wxMenuItem* pNew =
        pTool && pTool->GetMenuItemCount() > 0 ? pTool->FindItemByPosition(0) : nullptr;
    if (pNew && pNew->IsSubMenu())
        RemoveUnavailableNewItems(pNew->GetSubMenu());
}

void CMainFrame::OnUpdateUnhandled(wxUpdateUIEvent& event)
{
    // Reached only when the document has no update handler for the command.
    event.Enable(false);
}

void CMainFrame::OnSelectAll(wxCommandEvent&)
{
    // Select All belongs to the list: it acts only while the list is active.
    if (m_pListView && IsListViewActive())
        m_pListView->OnEditSelectAll();
}

void CMainFrame::OnHelpFinder(wxCommandEvent&)
{
    // The book maps the command's own ID to the main window's page; the
    // contents stand beside it in the help window.
    VlrShowHelp(ID_HELP_FINDER_CMD);
}

void CMainFrame::OnExit(wxCommandEvent&)
{
    Close();
}

// ---- New menus ----

void CMainFrame::RemoveUnavailableNewItems(wxMenu* pNewMenu) const
{
    // With no menu or no document nothing is removed. The fax section is found by position and
    // removed only when the first item is a submenu, so a later call, after it has gone, leaves
    // alone the e-mail command that now stands first.
    if (!pNewMenu || !m_pDoc)
        return;
    if (!m_pDoc->IsFaxSectionAvailable() && pNewMenu->GetMenuItemCount() > 0)
    {
        wxMenuItem* pFirst = pNewMenu->FindItemByPosition(0);
        if (pFirst && pFirst->IsSubMenu())
            pNewMenu->Destroy(pFirst);
    }
    // E-mail and server commands are deleted by id wherever they stand.
    if (!m_pDoc->IsEmailSectionAvailable())
        for (int id : {ID_TOOL_NEW_EMAIL, ID_TOOL_NEW_SERVER})
            DeleteCommand(pNewMenu, id);
}

bool CMainFrame::CopyMenu(int before, wxMenu* pDest, const wxMenu* pSrc) const
{
    if (!pDest || !pSrc)
        return false;
    CMenuIdCheckGuard guard;
    // With no document both sections count as available, so nothing is left out.
    const bool bFax = !m_pDoc || m_pDoc->IsFaxSectionAvailable();
    const bool bEmail = !m_pDoc || m_pDoc->IsEmailSectionAvailable();
    for (const wxMenuItem* pItem : pSrc->GetMenuItems())
    {
        const int id = pItem->GetId();
        // Commands the device lacks are left out as they are met, so that a
        // submenu they leave empty is dropped with them.
        if ((!bFax && (id == ID_TOOL_NEW_FAX_MEMBER || id == ID_TOOL_NEW_FAX_GROUP)) ||
            (!bEmail && (id == ID_TOOL_NEW_EMAIL || id == ID_TOOL_NEW_SERVER)))
            continue;
        if (pItem->IsSubMenu())
        {
            auto sub = std::make_unique<wxMenu>();
            // The same `before` is passed down; the fresh submenu normally lacks it, so its items
            // are appended in order. E.g. with fax unavailable, both Fax commands are skipped, the
            // copy stays empty and the Fax submenu is not copied.
            CopyMenu(before, sub.get(), pItem->GetSubMenu());
            if (sub->GetMenuItemCount() == 0)
                continue;
            // The copied submenu gets a new id and only its label, and the new item takes
            // ownership of it.
            InsertBefore(pDest, before,
                         new wxMenuItem(pDest, wxID_ANY, pItem->GetItemLabel(), wxString(),
                                        wxITEM_NORMAL, sub.release()));
        }
        else if (pItem->IsSeparator())
        {
            InsertBefore(pDest, before, new wxMenuItem(pDest, wxID_SEPARATOR));
        }
        else
        {
            // Commands keep their id, label, help and kind; enabled and checked states are carried
            // over once the copy is in the menu.
            auto* pCopy = new wxMenuItem(pDest, id, pItem->GetItemLabel(), pItem->GetHelp(),
                                         pItem->GetKind());
            InsertBefore(pDest, before, pCopy);
            pCopy->Enable(pItem->IsEnabled());
            if (pItem->IsCheckable())
                pCopy->Check(pItem->IsChecked());
        }
    }
    // False is returned only for a null menu; a copy that adds nothing still returns true.
    return true;
}

std::unique_ptr<wxMenu> CMainFrame::BuildContextMenu(WORD nodeType, bool bEditable,
                                                     bool bFromList) const
{
    CMenuIdCheckGuard guard;
    auto out = std::make_unique<wxMenu>();
    // Editable e-mail and server nodes get their own New command directly; the tree adds a
    // separator and Paste, the list does not.
    if (bEditable && (nodeType == NODE_EMAIL || nodeType == NODE_SERVER))
    {
        const int id = nodeType == NODE_EMAIL ? ID_TOOL_NEW_EMAIL : ID_TOOL_NEW_SERVER;
        if (bFromList)
            AppendItems(out.get(), {{id, IDS_MENU_NEW_DOTS}});
        else
            AppendItems(out.get(),
                        {{id, IDS_MENU_NEW_DOTS}, {0, 0}, {ID_EDIT_PASTE_CMD, IDS_MENU_PASTE}});
        return out;
    }
    // Only the root and editable fax nodes get a New submenu, so e.g. a non-editable fax node gets
    // null.
    if (nodeType != NODE_ROOT && !(bEditable && nodeType == NODE_FAX))
        return nullptr;
    auto* pNew = new wxMenu;
    // A non-editable root still gets the New submenu, left empty.
    if (bEditable)
    {
        std::unique_ptr<wxMenu> source = CreateNewMenu();
        const wxMenu* pSource = source.get();
        if (nodeType == NODE_FAX)
        {
            // Position 0 of the New menu is the Fax submenu, so a fax node's New lists member and
            // group directly. Without it pSource is null and CopyMenu adds nothing.
            const wxMenuItem* pFax = source->FindItemByPosition(0);
            pSource = pFax ? pFax->GetSubMenu() : nullptr;
        }
        CopyMenu(0, pNew, pSource);
    }
    out->AppendSubMenu(pNew, VlrLoadString(IDS_MENU_NEW));
    return out;
}

std::unique_ptr<wxMenu> CMainFrame::BuildTreeContextMenu(WORD nodeType, bool bEditable) const
{
    std::unique_ptr<wxMenu> built = BuildContextMenu(nodeType, bEditable, false);
    // E-mail and server nodes and a non-editable root get BuildContextMenu's result unchanged.
    if (!built || !bEditable || (nodeType != NODE_ROOT && nodeType != NODE_FAX))
        return built;
    // The New part goes in place of the placeholder, above Paste.
    CMenuIdCheckGuard guard;
    auto menu = std::make_unique<wxMenu>();
    AppendItems(menu.get(),
                {{ID_NEW_PLACEHOLDER, IDS_MENU_NEW}, {0, 0}, {ID_EDIT_PASTE_CMD, IDS_MENU_PASTE}});
    // The built menu holds one New submenu item, which lands above the placeholder: [New,
    // placeholder, separator, Paste].
    CopyMenu(ID_NEW_PLACEHOLDER, menu.get(), built.get());
    // The placeholder only marks the spot; deleting it leaves [New, separator, Paste].
    DeleteCommand(menu.get(), ID_NEW_PLACEHOLDER);
    return menu;
}
