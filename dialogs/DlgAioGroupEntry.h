// The window side that the fax group and e-mail group dialogs share: the ID
// and name edits, the member list and the Group Membership button over a
// CAioGroupForm. After wxID_OK the caller's group carries the new ID, name
// and members.
#pragma once

#include "dialogs/AioGroupForm.h"
#include "dialogs/DlgAioEntry.h"
#include "dialogs/DlgListCtrl.h"
#include "dialogs/PickList.h"

class wxListCtrl;
class wxListEvent;

class CDlgAioGroupEntry : public CDlgAioEntry
{
public:
    // A click on header column `column` of the member list.
    void ClickColumn(int column);

    // Orders two rows of the member list: by speed dial or address ID, or
    // by name.
    static int CompareMembers(const CPickRow& a, const CPickRow& b, bool bById);

protected:
    CDlgAioGroupEntry(const CAdrData* pBook, CAdrGroupAioFax* pGroup, wxWindow* pParent);
    CDlgAioGroupEntry(const CAdrData* pBook, CAdrGroupAioEmail* pGroup, wxWindow* pParent);

    void OnInitControls() override;
    void ReadFields() override;
    void ShowFields() override;
    bool BuildCaption(wxString& caption) const override { return m_form.GetCaption(caption); }
    void ApplySpecifyId(bool bSpecify) override;
    CEntryOkResult CheckOk() override;

private:
    void BindHandlers();
    int GetIcon() const;
    void OnGroupMembership(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);

    const CAdrData* m_pBook;
    CAioGroupForm m_form;
    CEntryRowList m_list;
};
