// The PC-fax speed-dial dialog: name, fax number, two extra texts and the
// PC-fax groups that are to hold the entry. The ID is the caller's choice.
// After wxID_OK the entry carries the new fields and GetGroupIds the groups.
#pragma once

#include "dialogs/DlgAioEntry.h"
#include "dialogs/DlgListCtrl.h"
#include "dialogs/PcFaxForm.h"
#include "dialogs/PickList.h"

class wxListCtrl;
class wxListEvent;

class CDlgPcFaxMember : public CDlgAioEntry
{
public:
    CDlgPcFaxMember(const CAdrData* pBook, CAdrMemberPcFax* pEntry, wxWindow* pParent = nullptr);

    // Appends the chosen group IDs, in the order they were found or chosen.
    void GetGroupIds(std::vector<WORD>& out) const { m_form.GetGroupIds(out); }

    // A click on the header of the member-of list.
    void ClickColumn(int column);

protected:
    void OnInitControls() override;
    void ReadFields() override;
    void ShowFields() override;
    bool BuildCaption(wxString& caption) const override { return m_form.GetCaption(caption); }
    void ApplySpecifyId(bool) override {}
    CEntryOkResult CheckOk() override { return m_form.OnOk(); }

private:
    void OnGroupMembership(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);

    const CAdrData* m_pBook;
    CPcFaxMemberForm m_form;
    CEntryRowList m_list;
};
