// The entry list's context menus: one for selected rows (with the "Current
// Membership" popup that adds the selected members to a group) and one for
// empty space (with the selected node's New part).
#include "app/doc/DocCore.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/MainFrame.h"
#include "views/MenuIdCheckGuard.h"
#include "views/VlrListView.h"

#include <wx/menu.h>
#include <wx/stattext.h>

namespace
{

void AppendCommand(wxMenu& menu, int id, unsigned text)
{
    menu.Append(id, VlrLoadString(text));
}

// Clears the flag when the popup closes, whichever way it closes.
class CMenuOpenFlag
{
public:
    explicit CMenuOpenFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CMenuOpenFlag() { m_flag = false; }
    CMenuOpenFlag(const CMenuOpenFlag&) = delete;
    CMenuOpenFlag& operator=(const CMenuOpenFlag&) = delete;

private:
    bool& m_flag;
};
} // namespace

void CVlrListView::BindInteraction()
{
    Bind(wxEVT_CONTEXT_MENU, &CVlrListView::OnContextMenu, this);
    Bind(wxEVT_RIGHT_DOWN,
         [this](wxMouseEvent& event)
         {
             ++m_nRightPresses;
             // The generic list takes the focus on a left press only; a
             // right press must make the list the active pane as well, or
             // the commands and keys after its menu still go to the tree.
             GetRowWindow()->SetFocus();
             event.Skip();
         });
    GetRowWindow()->Bind(wxEVT_LEFT_DOWN, &CVlrListView::OnRowLeftDown, this);
    Bind(wxEVT_MENU, &CVlrListView::OnMembershipCommand, this, ID_MEMBERSHIP_FIRST,
         ID_MEMBERSHIP_FIRST + MEMBERSHIP_MAX_GROUPS - 1);
    Bind(wxEVT_UPDATE_UI, &CVlrListView::OnUpdateWhileMenuOpen, this);
}

std::unique_ptr<wxMenu> CVlrListView::BuildListContextMenu()
{
    m_menuPlan = CListMenuPlan();
    m_setMenuGreyed.clear();
    if (!m_pDoc || !m_pFrame)
        return nullptr;
    return GetSelectedItemCount() > 0 ? BuildSelectionMenu() : BuildEmptySpaceMenu();
}

std::unique_ptr<wxMenu> CVlrListView::BuildSelectionMenu()
{
    const CAdrData* pBook = m_pDoc->GetCurrentBook();
    if (!pBook)
        return nullptr;
    m_menuPlan = PlanSelectionMenu(*pBook, GetSelectedKeys());
    if (!m_menuPlan.bShow)
        return nullptr;

    CMenuIdCheckGuard guard;
    auto menu = std::make_unique<wxMenu>();
    AppendCommand(*menu, ID_TOOL_EDIT, IDS_MENU_EDIT_ENTRY);
    menu->AppendSeparator();
    AppendCommand(*menu, ID_EDIT_SELECT_ALL_CMD, IDS_MENU_SELECT_ALL);
    AppendCommand(*menu, ID_EDIT_SEARCH, IDS_MENU_SEARCH);
    menu->AppendSeparator();
    AppendCommand(*menu, ID_EDIT_COPY_CMD, IDS_MENU_COPY);
    AppendCommand(*menu, ID_EDIT_DELETE, IDS_MENU_DELETE);
    if (!m_menuPlan.bEditEnabled)
        m_setMenuGreyed.insert(ID_TOOL_EDIT);
    if (!m_menuPlan.bCopyEnabled)
        m_setMenuGreyed.insert(ID_EDIT_COPY_CMD);

    if (m_menuPlan.HasMembershipPopup())
    {
        auto* pGroups = new wxMenu;
        for (size_t i = 0; i < m_menuPlan.m_arrMenuGroupIds.size(); ++i)
            pGroups->Append(ID_MEMBERSHIP_FIRST + static_cast<int>(i),
                            MenuLabelOfName(m_menuPlan.m_arrMenuGroupNames[i]));
        menu->AppendSeparator();
        menu->AppendSubMenu(pGroups, VlrLoadString(IDS_MENU_CURRENT_MEMBERSHIP));
    }
    for (int id : m_setMenuGreyed)
        menu->Enable(id, false);
    return menu;
}

std::unique_ptr<wxMenu> CVlrListView::BuildEmptySpaceMenu()
{
    std::unique_ptr<wxMenu> newPart =
        m_pFrame->BuildContextMenu(m_pFrame->GetSelectedNodeType(), m_pDoc->IsOnline(), true);
    if (!newPart)
        return nullptr;

    CMenuIdCheckGuard guard;
    auto menu = std::make_unique<wxMenu>();
    AppendCommand(*menu, ID_NEW_PLACEHOLDER, IDS_MENU_NEW);
    menu->AppendSeparator();
    AppendCommand(*menu, ID_EDIT_SELECT_ALL_CMD, IDS_MENU_SELECT_ALL);
    AppendCommand(*menu, ID_EDIT_SEARCH, IDS_MENU_SEARCH);
    menu->AppendSeparator();
    AppendCommand(*menu, ID_EDIT_PASTE_CMD, IDS_MENU_PASTE);
    m_pFrame->CopyMenu(ID_NEW_PLACEHOLDER, menu.get(), newPart.get());
    menu->Destroy(ID_NEW_PLACEHOLDER);

    if (GetItemCount() == 0)
    {
        m_setMenuGreyed.insert(ID_EDIT_SELECT_ALL_CMD);
        m_setMenuGreyed.insert(ID_EDIT_SEARCH);
    }
    if (!m_pDoc->CanPaste())
        m_setMenuGreyed.insert(ID_EDIT_PASTE_CMD);
    for (int id : m_setMenuGreyed)
        menu->Enable(id, false);
    return menu;
}

wxPoint CVlrListView::GetKeyboardMenuPoint() const
{
    long last = -1;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        last = row;
    // The generic list answers the whole row for the item's icon rectangle
    // in report mode; the picture is that of the Type column's cell.
    wxRect rect;
    const int typeColumn = FindColumnIndex(COLKEY_TYPE);
    if (last >= 0 && typeColumn >= 0 && GetSubItemRect(last, typeColumn, rect, wxLIST_RECT_ICON))
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    // No row to stand by: the top left corner of the rows, below the header.
    const wxWindow* pRows = GetRowWindow();
    return wxPoint(10, (pRows ? pRows->GetPosition().y : 0) + 10);
}

long CVlrListView::RowAtRowWindowPoint(const wxPoint& point) const
{
    int flags = 0;
    const long row = HitTest(point, flags);
    return row >= 0 && (flags & wxLIST_HITTEST_ONITEM) ? row : -1;
}

void CVlrListView::DeselectAllRows()
{
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void CVlrListView::SelectRowUnderPointer(const wxPoint& screen)
{
    // A right-click on a row that is not selected makes it the selection,
    // as a left click would, so the menu is for the row under the mouse.
    const long row = RowAtRowWindowPoint(GetRowWindow()->ScreenToClient(screen));
    if (row < 0 || GetItemState(row, wxLIST_STATE_SELECTED))
        return;
    DeselectAllRows();
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CVlrListView::OnRowLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (m_bOverlayShown || event.GetModifiers() != wxMOD_NONE)
        return;
    // A plain click selects the clicked row alone. The generic list clears
    // the old selection from its own anchor: after a Ctrl+click that
    // deselected its current row, it leaves the rows selected before that
    // and adds the clicked one. A press on a selected row is left to the
    // list, as it may start a drag of the whole selection.
    const long row = RowAtRowWindowPoint(event.GetPosition());
    if (row >= 0 && GetItemState(row, wxLIST_STATE_SELECTED))
        return;
    DeselectAllRows();
}

void CVlrListView::OnContextMenu(wxContextMenuEvent& event)
{
    if (m_bOverlayShown)
        return;
    const wxPoint screen = event.GetPosition();
    const bool bKeyboard = screen.x == -1 || screen.y == -1;
    if (!bKeyboard)
    {
        // The generic control asks twice for one press on a row when it
        // has no current row yet: one menu per press.
        if (m_nRightPresses == m_nMenuPress)
            return;
        m_nMenuPress = m_nRightPresses;
        SelectRowUnderPointer(screen);
    }
    const wxPoint at = bKeyboard ? GetKeyboardMenuPoint() : ScreenToClient(screen);
    std::unique_ptr<wxMenu> menu = BuildListContextMenu();
    if (!menu)
        return;
    // The commands go from the list to the frame and on to the document,
    // whose update handlers may grey more.
    CMenuOpenFlag open(m_bMenuOpen);
    m_ptMenu = at;
    PopupMenu(menu.get(), at);
}

void CVlrListView::OnUpdateWhileMenuOpen(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    if (m_bMenuOpen && m_setMenuGreyed.count(id))
    {
        event.Enable(false);
        return;
    }
    if (m_bMenuOpen && id >= ID_MEMBERSHIP_FIRST &&
        id < ID_MEMBERSHIP_FIRST + static_cast<int>(m_menuPlan.m_arrMenuGroupIds.size()))
    {
        event.Enable(true);
        return;
    }
    event.Skip();
}

void CVlrListView::OnMembershipCommand(wxCommandEvent& event)
{
    event.Skip();
    const AdrEntryKey groupKey = m_menuPlan.GetGroupKeyOfCommand(event.GetId());
    if (!m_pDoc || groupKey == 0)
        return;
    const std::vector<WORD>& ids = m_menuPlan.m_arrMenuMemberIds;
    switch (AdrKeyKind(groupKey))
    {
    case ADRK_AIOFAXGROUP:
        m_pDoc->AddMembersToFaxGroup(ids, groupKey);
        break;
    case ADRK_AIOEMAILGROUP:
        m_pDoc->AddMembersToEmailGroup(ids, groupKey);
        break;
    case ADRK_PCFAXGROUP:
        m_pDoc->AddMembersToPcFaxGroup(ids, groupKey);
        break;
    default:
        break;
    }
}
