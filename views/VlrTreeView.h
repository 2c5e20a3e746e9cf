// The navigation tree: the root "Address Book" and one node per section the
// device supports (Fax, E-mail, Server). The selected node decides what the
// entry list shows; the tree never collapses.
#pragma once

#include "data/AdrTypes.h"

#include <wx/imaglist.h>
#include <wx/treectrl.h>

class CDocCore;
class CMainFrame;

class CVlrTreeView : public wxTreeCtrl
{
public:
    CVlrTreeView(wxWindow* pParent, CMainFrame* pFrame, CDocCore* pDoc);

    // 1 root, 3 Fax, 4 E-mail, 5 Server; NODE_NONE for anything else.
    WORD GetNodeType(const wxTreeItemId& item) const;
    WORD GetSelectedNodeType() const;
    // Selects the node of type NODE_ROOT, NODE_FAX, NODE_EMAIL or
    // NODE_SERVER; a type whose node does not exist clears the selection;
    // other types change nothing.
    void SelectNode(WORD nodeType);
    void ResetNodeImages();
    // The width the nodes' texts need, in client coordinates (indentation and
    // horizontal scrolling count).
    int GetContentWidth() const;

    wxTreeItemId m_hRoot, m_hFax, m_hEmail, m_hServer;

private:
    wxTreeItemId NodeOfType(WORD nodeType) const;
    void MeasureChildWidth(const wxTreeItemId& parent, int& width) const;
    void ShowContextMenu(const wxTreeItemId& item, const wxPoint& clientPos);
    // The New command a double-click on the node starts; 0 for none.
    int NewCommandOf(const wxTreeItemId& item, bool bShift) const;

    void OnItemCollapsing(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnNewEntry(wxCommandEvent& event);
    void OnNewGroup(wxCommandEvent& event);

    CMainFrame* m_pFrame;
    CDocCore* m_pDoc;
    wxImageList m_images;
    wxTreeItemId m_hContextItem; // the node of the last context menu
};
