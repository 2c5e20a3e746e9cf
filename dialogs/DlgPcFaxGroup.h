// The PC-fax group dialog: the name and up to 30 PC-fax speed dials of one
// group whose ID the caller chose. The caller's group is edited in place and
// is to be used only after wxID_OK.
#pragma once

#include "dialogs/DlgAioEntry.h"
#include "dialogs/DlgListCtrl.h"
#include "dialogs/PcFaxForm.h"
#include "dialogs/PickList.h"

class wxListCtrl;
class wxListEvent;

class CDlgPcFaxGroup : public CDlgAioEntry
{
public:
    CDlgPcFaxGroup(const CAdrData* pBook, CAdrGroupPcFax* pGroup, wxWindow* pParent = nullptr);

    // A click on the header of the member list.
    void ClickColumn(int column);

protected:
    void OnInitControls() override;
    void ReadFields() override;
    void ShowFields() override;
    bool BuildCaption(wxString& caption) const override { return m_form.GetCaption(caption); }
    void ApplySpecifyId(bool) override {}
    CEntryOkResult CheckOk() override;

private:
    void OnGroupMembership(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);

    const CAdrData* m_pBook;
    CPcFaxGroupForm m_form;
    CEntryRowList m_list;
};
