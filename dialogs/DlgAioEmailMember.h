// The e-mail address dialog: ID, name and address of one device e-mail
// entry. It offers no way to change the entry's e-mail groups; GetGroupIds
// hands back the groups that held it when the dialog opened, so that an
// edit keeps them. The caller builds it on a copy of the book and its own
// copy of the entry and reads both results after wxID_OK only.
#pragma once

#include "dialogs/AioMemberForm.h"
#include "dialogs/DlgAioEntry.h"

class CDlgAioEmailMember : public CDlgAioEntry
{
public:
    CDlgAioEmailMember(const CAdrData* pBook, CAdrMemberAioEmail* pEntry,
                       wxWindow* pParent = nullptr);

    void GetGroupIds(std::vector<WORD>& out) const { m_form.GetGroupIds(out); }

protected:
    void OnInitControls() override;
    void ReadFields() override;
    void ShowFields() override;
    bool BuildCaption(wxString& caption) const override { return m_form.GetCaption(caption); }
    void ApplySpecifyId(bool bSpecify) override;
    CEntryOkResult CheckOk() override { return m_form.OnOk(); }

private:
    CAioMemberForm m_form;
};
