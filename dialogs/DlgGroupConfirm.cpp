/*
 * Fills the group confirmation dialog from the caller's name and members. The message and the
 * count take string-table formats and replace their placeholder literally. The member rows are
 * copied into a CPickList (m_rows). OnInitControls sets up the images and columns, copies the
 * members and then performs a click on column 0, so the rows first appear sorted and with a sort
 * mark. Later header clicks take the same ClickColumn path, which reads the selection back, sorts,
 * shows the rows again and moves the mark.
 */
#include "dialogs/DlgGroupConfirm.h"

#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

namespace
{

constexpr int kIdColumnWidth = 100;
constexpr int kNameColumnWidth = 400;

// Puts `value` in place of the first `placeholder` of `format`. The formats
// come from the string table, which a language bundle may replace: they are
// never handed to a printf-style formatter.
wxString Substitute(wxString format, const wxString& placeholder, const wxString& value)
{
    // Only the first occurrence is replaced, and a format without the placeholder comes back
    // unchanged. For example "%d members" with "%d" and "12" gives "12 members".
    const size_t at = format.find(placeholder);
    if (at != wxString::npos)
        format.replace(at, placeholder.length(), value);
    return format;
}
} // namespace

CDlgGroupConfirm::CDlgGroupConfirm(const wxString& strGroupName, const CIdMemberArray& members,
                                   int showIds, int nRowIcon, wxWindow* pParent)
    : CVlrDialog(pParent, IDD_GROUP_CONFIRM), m_strGroupName(strGroupName), m_pMembers(&members),
      m_nShowIds(showIds), m_nRowIcon(nRowIcon),
      m_strMessageFormat(VlrLoadString(IDS_MESSAGE_FORMAT)),
      m_strCountFormat(VlrLoadString(IDS_COUNT_FORMAT))
{
    // Without a loaded template the constructor stops before binding the header-click handler.
    if (!IsLoaded())
        return;
    Bind(wxEVT_LIST_COL_CLICK, &CDlgGroupConfirm::OnColumnClick, this, IDC_CONFIRM_LIST);
}

void CDlgGroupConfirm::OnInitControls()
{
    // A group name is shown as typed: an "&" in it marks no mnemonic.
    if (auto* pText = GetCtrlAs<wxStaticText>(IDC_CONFIRM_TEXT))
    {
        pText->SetLabelText(Substitute(m_strMessageFormat, "%s", m_strGroupName));
        // Wrapping to the control's current width breaks a long name into lines rather than
        // widening the text.
        pText->Wrap(pText->GetSize().x);
    }
    if (auto* pCount = GetCtrlAs<wxStaticText>(IDC_CONFIRM_COUNT))
        pCount->SetLabelText(
            Substitute(m_strCountFormat, "%d", wxString::Format("%zu", m_pMembers->size())));

    auto* pList = GetCtrlAs<wxListCtrl>(IDC_CONFIRM_LIST);
    if (!pList)
        return;
    // m_bRowImage records whether the row picture loaded; ClickColumn passes LIST_IMAGE_ROW only
    // then, and -1 (no image) otherwise.
    pList->AssignImageList(VlrCreateListImages(m_nRowIcon, &m_bRowImage), wxIMAGE_LIST_SMALL);
    pList->DeleteAllColumns();
    // With the ID column, column 0 holds the ID and the name moves to column 1, the layout
    // VlrShowPickList draws when given HasIdColumn().
    if (HasIdColumn())
        pList->AppendColumn(VlrLoadString(IDS_COLUMN_ID), wxLIST_FORMAT_LEFT, kIdColumnWidth);
    pList->AppendColumn(VlrLoadString(IDS_COLUMN_NAME), wxLIST_FORMAT_LEFT, kNameColumnWidth);

    // Clearing first keeps a repeated OnInitControls from appending the members twice.
    m_rows.Clear();
    for (const _IDMEMBER& member : *m_pMembers)
        m_rows.Append(member.id, member.name);
    // The one click sorts and shows the rows. When the ID column is shown, this sort of column 0
    // is by number.
    ClickColumn(0);
}

void CDlgGroupConfirm::ClickColumn(int column)
{
    auto* pList = GetCtrlAs<wxListCtrl>(IDC_CONFIRM_LIST);
    if (!pList)
        return;
    // The ID-column flag picks the row layout and, for column 0, also makes the sort numeric.
    VlrClickPickListColumn(*pList, m_rows, column, HasIdColumn(),
                           m_bRowImage ? LIST_IMAGE_ROW : -1);
}

void CDlgGroupConfirm::OnColumnClick(wxListEvent& event)
{
    ClickColumn(event.GetColumn());
}
