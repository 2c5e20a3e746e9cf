/*
 * Lays out the search bar's label and filter box in one horizontal sizer and sizes the panel to
 * fit them; GetSearchText hands the box out to other code.
 */
#include "views/TpDlgBar.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int IDC_SEARCH_LABEL = 1000;
constexpr int IDC_SEARCH_TEXT = 1001;
} // namespace

CTpDlgBar::CTpDlgBar(wxWindow* pParent) : wxPanel(pParent, wxID_ANY)
{
    auto* pLabel = new wxStaticText(this, IDC_SEARCH_LABEL, VlrLoadString(IDS_SEARCH_LABEL));
    m_pSearchText =
        new wxTextCtrl(this, IDC_SEARCH_TEXT, wxString(), wxDefaultPosition, wxSize(260, -1));
    auto* pSizer = new wxBoxSizer(wxHORIZONTAL);
    pSizer->Add(pLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    // Proportion 1 lets the box, not the label, take every extra pixel of width.
    pSizer->Add(m_pSearchText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    SetSizerAndFit(pSizer);
}
