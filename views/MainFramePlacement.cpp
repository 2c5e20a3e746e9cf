// The window's placement and pane sizes: read before the window shows,
// applied on today's screens, and written when the window closes.
#include "app/core/ProfileConfig.h"
#include "views/MainFrame.h"
#include "views/VlrSplitterWnd.h"
#include "views/VlrListView.h"
#include "views/VlrTreeView.h"

#include <wx/config.h>
#include <wx/display.h>

namespace
{
CPlaceRect ToPlaceRect(const wxRect& r)
{
    return {r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
}

std::vector<CPlaceRect> WorkAreas()
{
    std::vector<CPlaceRect> areas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        areas.push_back(ToPlaceRect(wxDisplay(i).GetClientArea()));
    return areas;
}

// The window's corner with its client area's size. A manager's frame is
// known only once the window shows, so a stored outer size would come back
// larger by the frame at every start; the client area is the same with and
// without a manager, before and after it shows.
CPlaceRect NormalRectOf(const wxFrame& frame)
{
    return ToPlaceRect(wxRect(frame.GetPosition(), frame.GetClientSize()));
}

CPaneSize SizeOf(const wxWindow* pWindow)
{
    const wxSize size = pWindow ? pWindow->GetSize() : wxSize();
    return {size.x, size.y};
}
} // namespace

bool CMainFrame::LoadPlacement(CPaneSize& tree, CPaneSize& list)
{
    CWindowPlacement placement;
    CPaneSize storedTree, storedList;
    if (!LoadWindowPosition(wxConfigBase::Get(false), &placement, &storedTree, &storedList))
        return false;
    m_placement = placement;
    tree = storedTree;
    list = storedList;
    return true;
}

void CMainFrame::ApplyPlacement()
{
    if (!m_bPlacementLoaded)
    {
        Centre();
        m_rcNormal = NormalRectOf(*this);
        return;
    }
    const CPlaceRect r = AtLeast(m_placement.rcNormal, m_szLeastClient.x, m_szLeastClient.y);
    CWindowPlacement placement = m_placement;
    placement.rcNormal = r;
    switch (ChoosePlacement(placement, WorkAreas()))
    {
    case EPlacement::AtRect:
        SetClientSize(r.Width(), r.Height());
        Move(r.left, r.top);
        break;
    case EPlacement::Centre:
        Centre();
        break;
    case EPlacement::CentreWithSize:
        SetClientSize(r.Width(), r.Height());
        Centre();
        break;
    }
    m_rcNormal = NormalRectOf(*this);
    if (m_placement.showCmd == CWindowPlacement::SHOW_MAXIMIZED)
        Maximize();
}

void CMainFrame::OnMoveOrSize(wxEvent& event)
{
    event.Skip();
    // The bars' and the frame's sizes are known for sure only once the
    // window shows, and change with the bars shown.
    if (event.GetEventType() == wxEVT_SIZE)
        UpdateMinSize();
    // What a later restore returns to: the rectangle while neither maximized
    // nor iconized.
    if (IsShown() && !IsMaximized() && !IsIconized())
        m_rcNormal = NormalRectOf(*this);
}

void CMainFrame::SavePlacement()
{
    CWindowPlacement placement;
    placement.showCmd =
        IsMaximized() ? CWindowPlacement::SHOW_MAXIMIZED : CWindowPlacement::SHOW_NORMAL;
    if (!IsMaximized() && !IsIconized())
        m_rcNormal = NormalRectOf(*this);
    placement.rcNormal = m_rcNormal;
    if (!SaveWindowPosition(wxConfigBase::Get(false), placement, SizeOf(m_pTreeView),
                            SizeOf(m_pListView)))
        VlrReportSettingsWriteFailed();
}
