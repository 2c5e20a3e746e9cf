// The last step of saving a changed group: the group's name and members for
// the user to confirm (OK) or to go back (Cancel). It changes nothing.
#pragma once

#include "dialogs/PickList.h"
#include "res/gui/VlrDialog.h"

class wxListEvent;

class CDlgGroupConfirm : public CVlrDialog
{
public:
    // `members` stays the caller's and must outlive the dialog. With
    // `showIds` an ID column comes first. `nRowIcon` is the picture of every
    // row (none when it does not load).
    CDlgGroupConfirm(const wxString& strGroupName, const CIdMemberArray& members, int showIds,
                     int nRowIcon, wxWindow* pParent = nullptr);

    // A click on header column `column`.
    void ClickColumn(int column);

    const CPickList& GetRows() const { return m_rows; }

protected:
    void OnInitControls() override;

private:
    bool HasIdColumn() const { return m_nShowIds != 0; }
    void OnColumnClick(wxListEvent& event);

    wxString m_strGroupName;
    const CIdMemberArray* m_pMembers;
    int m_nShowIds;
    int m_nRowIcon;
    wxString m_strMessageFormat;
    wxString m_strCountFormat;
    CPickList m_rows;
    bool m_bRowImage = false;
};
