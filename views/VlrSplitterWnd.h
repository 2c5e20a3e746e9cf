// The outer splitter between the navigation tree and the list and detail
// panes. A double-click on its bar fits the tree column to the tree's text
// (wx would take the double-click to unsplit the window).
#pragma once

#include <wx/splitter.h>

#include <functional>

class CVlrSplitterWnd : public wxSplitterWindow
{
public:
    CVlrSplitterWnd(wxWindow* pParent, std::function<void()> onFit)
        : wxSplitterWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSP_LIVE_UPDATE | wxSP_3DSASH | wxSP_NOBORDER),
          m_onFit(std::move(onFit))
    {
        // Static panes: dragging the bar to an edge never unsplits.
        SetMinimumPaneSize(1);
    }

protected:
    void OnDoubleClickSash(int, int) override
    {
        if (m_onFit)
            m_onFit();
    }

private:
    std::function<void()> m_onFit;
};
