#include "views/PaneSplitter.h"

#include "views/core/WindowPlacement.h"

CPaneSplitter::CPaneSplitter(wxWindow* pParent, EKeep keep)
    : wxSplitterWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSP_LIVE_UPDATE | wxSP_3DSASH | wxSP_NOBORDER),
      m_keep(keep)
{
    // Static panes: dragging the bar to an edge never unsplits.
    SetMinimumPaneSize(1);
    Bind(wxEVT_SPLITTER_SASH_POS_RESIZE, &CPaneSplitter::OnResize, this);
}

void CPaneSplitter::KeepShare(int position, int of)
{
    if (m_keep != EKeep::Share || position <= 0 || of <= position)
        return;
    m_nChosen = m_nPlaced = position;
    m_nChosenOf = of;
}

void CPaneSplitter::OnResize(wxSplitterEvent& event)
{
    // An inner splitter's resize comes up here as well: it is its own.
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    // A sash that stands elsewhere than the last resize put it was moved by
    // the user or the program: that is the new choice.
    const int current = GetSashPosition();
    if (m_nChosen < 0 || current != m_nPlaced)
    {
        m_nChosen = current;
        // A sash placed before the splitter had a size of its own (the
        // window's first layout) was placed for the size it gets now.
        m_nChosenOf = event.GetOldSize() > current ? event.GetOldSize() : event.GetNewSize();
    }
    const int of = m_keep == EKeep::Share ? m_nChosenOf : 0;
    m_nPlaced = AdjustSashPosition(KeptSashPosition(m_nChosen, of, event.GetNewSize()));
    event.SetSashPosition(m_nPlaced);
}
