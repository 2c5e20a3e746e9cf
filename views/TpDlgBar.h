// The search bar: the label "Search" and the quick-filter box, side by side.
// The box takes whatever width the bar gets beyond the label.
#pragma once

#include <wx/panel.h>

class wxTextCtrl;

class CTpDlgBar : public wxPanel
{
public:
    explicit CTpDlgBar(wxWindow* pParent);

    wxTextCtrl* GetSearchText() const { return m_pSearchText; }

private:
    wxTextCtrl* m_pSearchText;
};
