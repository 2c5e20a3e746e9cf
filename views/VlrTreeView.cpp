/*
 * Builds a fixed navigation tree: a root with one child per section the document offers, each node
 * tied to a stored item ID and an icon index. Node types come from comparing an item against those
 * stored IDs, and the other methods work on that type. Selection changes are passed to the frame.
 * A double-click on a section node, or a New item on the context menu, is turned into the matching
 * New tool command. The node a context menu was opened for is remembered in m_hContextItem, so the
 * menu's own commands act on that node later.
 */
#include "views/VlrTreeView.h"

#include "app/doc/DocCore.h"
#include "data/AdrCommandState.h"
#include "data/AdrNodeType.h"
#include "res/CmdIds.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrBitmaps.h"
#include "views/MainFrame.h"

#include <wx/menu.h>

#include <algorithm>

namespace
{
// Commands a resource bundle's menus may carry for the context node.
constexpr int ID_TREE_NEW_ENTRY = 32825;
constexpr int ID_TREE_NEW_GROUP = 32826;
constexpr int TEXT_MARGIN = 5;
} // namespace

CVlrTreeView::CVlrTreeView(wxWindow* pParent, CMainFrame* pFrame, CDocCore* pDoc)
    : wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_NO_BUTTONS | wxTR_SINGLE |
                     wxBORDER_NONE),
      m_pFrame(pFrame), m_pDoc(pDoc), m_images(16, 16, true, 4)
{
    // Clearing wxTR_HAS_BUTTONS leaves wxTR_NO_BUTTONS as the style in force, so nodes show no
    // expand buttons. This matches the tree never collapsing.
    SetWindowStyleFlag((GetWindowStyleFlag() & ~wxTR_HAS_BUTTONS) | wxTR_NO_BUTTONS);
    // The order here sets the image indices 0 to 3, which ResetNodeImages gives to root, Fax,
    // E-mail and Server in that same order.
    for (int id : {IDI_ADDRESS_BOOK, IDI_FAX, IDI_EMAIL, IDI_SERVER})
        m_images.Add(VlrLoadIcon(id));
    SetImageList(&m_images);

    m_hRoot = AddRoot(VlrLoadString(IDS_NODE_ROOT));
    // Without a document every section node is built. This lets the view be made on its own.
    if (!m_pDoc || m_pDoc->IsFaxSectionAvailable())
        m_hFax = AppendItem(m_hRoot, VlrLoadString(IDS_NODE_FAX));
    if (!m_pDoc || m_pDoc->IsEmailSectionAvailable())
    {
        m_hEmail = AppendItem(m_hRoot, VlrLoadString(IDS_NODE_EMAIL));
        m_hServer = AppendItem(m_hRoot, VlrLoadString(IDS_NODE_SERVER));
    }
    ResetNodeImages();
    Expand(m_hRoot);

    Bind(wxEVT_TREE_ITEM_COLLAPSING, &CVlrTreeView::OnItemCollapsing, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &CVlrTreeView::OnSelChanged, this);
    Bind(wxEVT_LEFT_DCLICK, &CVlrTreeView::OnLeftDClick, this);
    Bind(wxEVT_CONTEXT_MENU, &CVlrTreeView::OnContextMenu, this);
    Bind(wxEVT_MENU, &CVlrTreeView::OnNewEntry, this, ID_TREE_NEW_ENTRY);
    Bind(wxEVT_MENU, &CVlrTreeView::OnNewGroup, this, ID_TREE_NEW_GROUP);
}

WORD CVlrTreeView::GetNodeType(const wxTreeItemId& item) const
{
    // An invalid item is caught first, so it can't match the empty ID of a section that was never
    // added.
    if (!item.IsOk())
        return NODE_NONE;
    if (item == m_hRoot)
        return NODE_ROOT;
    if (item == m_hFax)
        return NODE_FAX;
    if (item == m_hEmail)
        return NODE_EMAIL;
    if (item == m_hServer)
        return NODE_SERVER;
    return NODE_NONE;
}

WORD CVlrTreeView::GetSelectedNodeType() const
{
    return GetNodeType(GetSelection());
}

wxTreeItemId CVlrTreeView::NodeOfType(WORD nodeType) const
{
    switch (nodeType)
    {
    case NODE_ROOT:
        return m_hRoot;
    case NODE_FAX:
        return m_hFax;
    case NODE_EMAIL:
        return m_hEmail;
    case NODE_SERVER:
        return m_hServer;
    default:
        return wxTreeItemId();
    }
}

void CVlrTreeView::SelectNode(WORD nodeType)
{
    if (nodeType != NODE_ROOT && nodeType != NODE_FAX && nodeType != NODE_EMAIL &&
        nodeType != NODE_SERVER)
        return;
    const wxTreeItemId item = NodeOfType(nodeType);
    // A known type whose section was never built, for example NODE_FAX when the fax section is
    // unavailable, clears the selection.
    if (item.IsOk())
        SelectItem(item);
    else
        Unselect();
}

void CVlrTreeView::ResetNodeImages()
{
    int image = 0;
    for (const wxTreeItemId& item : {m_hRoot, m_hFax, m_hEmail, m_hServer})
    {
        if (item.IsOk())
        {
            SetItemImage(item, image, wxTreeItemIcon_Normal);
            SetItemImage(item, image, wxTreeItemIcon_Selected);
        }
        // The index advances even past a missing node, so each node keeps the icon of its own
        // position. With no Fax node, E-mail still gets image 2.
        ++image;
    }
}

void CVlrTreeView::MeasureChildWidth(const wxTreeItemId& parent, int& width) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk();
         child = GetNextChild(parent, cookie))
    {
        wxRect rect;
        // Signed: a text scrolled out to the left must not count as wide.
        if (GetBoundingRect(child, rect, true))
            width = std::max(width, rect.GetRight() + 1 + TEXT_MARGIN);
        // The recursion visits every descendant, so the deepest, most indented text counts too.
        if (ItemHasChildren(child))
            MeasureChildWidth(child, width);
    }
}

int CVlrTreeView::GetContentWidth() const
{
    int width = 0;
    wxRect rect;
    if (m_hRoot.IsOk() && GetBoundingRect(m_hRoot, rect, true))
    {
        width = rect.GetRight() + 1 + TEXT_MARGIN;
        MeasureChildWidth(m_hRoot, width);
    }
    return width;
}

void CVlrTreeView::OnItemCollapsing(wxTreeEvent& event)
{
    // Vetoing every collapse keeps all nodes shown.
    event.Veto();
}

void CVlrTreeView::OnSelChanged(wxTreeEvent& event)
{
    if (m_pFrame)
        m_pFrame->OnTreeSelectionChanged();
    event.Skip();
}

int CVlrTreeView::NewCommandOf(const wxTreeItemId& item, bool bShift) const
{
    // With no document, or with the document offline, a double-click starts nothing.
    if (!m_pDoc || !m_pDoc->IsOnline())
        return 0;
    switch (GetNodeType(item))
    {
    case NODE_FAX:
        // Shift on the Fax node starts a new group instead of a new member.
        return bShift ? ID_TOOL_NEW_FAX_GROUP : ID_TOOL_NEW_FAX_MEMBER;
    case NODE_EMAIL:
        return ID_TOOL_NEW_EMAIL;
    case NODE_SERVER:
        return ID_TOOL_NEW_SERVER;
    default:
        return 0;
    }
}

void CVlrTreeView::OnLeftDClick(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    // A double-click off any item returns without Skip, so the control's default handling does not
    // run there.
    if (!item.IsOk() || !m_pDoc)
        return;
    if (const int command = NewCommandOf(item, event.ShiftDown()))
    {
        wxCommandEvent newEvent(wxEVT_MENU, command);
        newEvent.SetEventObject(this);
        // The command event travels up the parent chain to whichever window handles the New tool
        // IDs.
        ProcessWindowEvent(newEvent);
    }
    // The control's own handling would toggle the node; it never collapses
    // anyway, so the default runs for its selection.
    event.Skip();
}

void CVlrTreeView::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    wxTreeItemId item;
    wxPoint clientPos;
    if (screen == wxDefaultPosition)
    {
        // From the keyboard: beside the selected node's text.
        item = GetSelection();
        wxRect rect;
        if (!item.IsOk() || !GetBoundingRect(item, rect, true))
            return;
        clientPos = wxPoint(rect.GetLeft(), rect.GetTop() + rect.GetHeight() / 2);
    }
    else
    {
        clientPos = ScreenToClient(screen);
        int flags = 0;
        item = HitTest(clientPos, flags);
        // A hit on the indentation, the button area or the space right of a label counts as empty
        // space.
        if (!(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)))
            item = wxTreeItemId();
        if (!item.IsOk())
        {
            // Empty space: the node of the last menu again, beside its text.
            item = m_hContextItem;
            wxRect rect;
            if (!item.IsOk() || !GetBoundingRect(item, rect, true))
                return;
            // The right edge of the text is used here, while a keyboard menu opens at the left
            // edge.
            clientPos = wxPoint(rect.GetRight(), rect.GetTop() + rect.GetHeight() / 2);
        }
    }
    // This is stored before the frame and document checks, so a later click on empty space still
    // finds this node.
    m_hContextItem = item;
    if (!m_pFrame || !m_pDoc)
        return;
    // Selecting first makes the list follow, through OnSelChanged, the node the menu will act on.
    SelectItem(item);
    ShowContextMenu(item, clientPos);
}

void CVlrTreeView::ShowContextMenu(const wxTreeItemId& item, const wxPoint& clientPos)
{
    const WORD nodeType = GetNodeType(item);
    std::unique_ptr<wxMenu> menu = m_pFrame->BuildTreeContextMenu(nodeType, m_pDoc->IsOnline());
    // A null menu from the frame means this node type and online state have no menu.
    if (!menu)
        return;
    // PopupMenu returns only once the menu is dismissed, so the unique_ptr may free the menu after
    // it.
    PopupMenu(menu.get(), clientPos);
}

void CVlrTreeView::OnNewEntry(wxCommandEvent&)
{
    int command = 0;
    // The mapping is the same as a double-click without Shift, but it uses the remembered node
    // rather than the clicked one. Root and no node do nothing.
    switch (GetNodeType(m_hContextItem))
    {
    case NODE_FAX:
        command = ID_TOOL_NEW_FAX_MEMBER;
        break;
    case NODE_EMAIL:
        command = ID_TOOL_NEW_EMAIL;
        break;
    case NODE_SERVER:
        command = ID_TOOL_NEW_SERVER;
        break;
    default:
        return;
    }
    wxCommandEvent newEvent(wxEVT_MENU, command);
    ProcessWindowEvent(newEvent);
}

void CVlrTreeView::OnNewGroup(wxCommandEvent&)
{
    // Only the Fax node offers a New Group command.
    if (GetNodeType(m_hContextItem) != NODE_FAX)
        return;
    wxCommandEvent newEvent(wxEVT_MENU, ID_TOOL_NEW_FAX_GROUP);
    ProcessWindowEvent(newEvent);
}
