// The outer splitter between the navigation tree and the list and detail
// panes; the tree column keeps its width as the window is resized. A
// double-click on its bar fits the tree column to the tree's text (wx would
// take the double-click to unsplit the window).
#pragma once

#include "views/PaneSplitter.h"

#include <functional>

class CVlrSplitterWnd : public CPaneSplitter
{
public:
    CVlrSplitterWnd(wxWindow* pParent, std::function<void()> onFit)
        : CPaneSplitter(pParent, EKeep::Size), m_onFit(std::move(onFit))
    {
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
