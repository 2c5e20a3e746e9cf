// The fax speed-dial dialog: ID, name and fax number of one speed dial, and
// the fax groups that are to hold it. The caller builds it on a copy of the
// book and on its own copy of the entry; after wxID_OK the entry carries the
// new fields and GetGroupIds the chosen groups.
#pragma once

#include "dialogs/AioMemberForm.h"
#include "dialogs/DlgAioEntry.h"
#include "dialogs/DlgListCtrl.h"
#include "dialogs/PickList.h"

class wxListCtrl;
class wxListEvent;

class CDlgAioFaxMember : public CDlgAioEntry
{
public:
    CDlgAioFaxMember(const CAdrData* pBook, CAdrMemberAioFax* pEntry, wxWindow* pParent = nullptr);

    // Appends the chosen fax group IDs, in the order they were chosen.
    void GetGroupIds(std::vector<WORD>& out) const { m_form.GetGroupIds(out); }

    // A click on header column `column` of the member-of list.
    void ClickColumn(int column);

protected:
    void OnInitControls() override;
    void ReadFields() override;
    void ShowFields() override;
    bool BuildCaption(wxString& caption) const override { return m_form.GetCaption(caption); }
    void ApplySpecifyId(bool bSpecify) override;
    CEntryOkResult CheckOk() override { return m_form.OnOk(); }

private:
    // The groups that hold the entry as the book stores it, sorted by ID.
    void FillMemberOfList();
    void OnGroupMembership(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);

    const CAdrData* m_pBook;
    CAioMemberForm m_form;
    CEntryRowList m_list;
};
