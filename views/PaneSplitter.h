// A splitter whose first pane keeps what was chosen for it while the window
// is resized: its size (the tree column) or its share of the splitter (the
// list above the detail pane). A small window takes room from the panes
// down to their least sizes (their windows' minimum sizes); growing again
// gives it back, where a plain splitter would leave a squeezed pane as
// small as it got until its sash is dragged.
#pragma once

#include <wx/splitter.h>

class CPaneSplitter : public wxSplitterWindow
{
public:
    enum class EKeep
    {
        Size,
        Share,
    };
    CPaneSplitter(wxWindow* pParent, EKeep keep);

    // The first pane was given `position` in a splitter `of` high (or wide)
    // in the split direction, as a stored layout records it; it keeps that
    // share. Only for EKeep::Share; `of` must exceed `position`.
    void KeepShare(int position, int of);

private:
    void OnResize(wxSplitterEvent& event);

    EKeep m_keep;
    int m_nChosen = -1;  // the first pane's chosen size
    int m_nChosenOf = 0; // the splitter's size when it was chosen (Share)
    int m_nPlaced = -1;  // where the last resize put the sash
};
