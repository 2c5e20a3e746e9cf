// The server address dialog: one scan-to server entry of the device and its
// link to a folder share on this PC. The caller builds it on copies of the
// entry and of its share record and records both after wxID_OK only.
#pragma once

#include "dialogs/AioServerForm.h"
#include "dialogs/DlgAioEntry.h"

class CDlgAioServerMember : public CDlgAioEntry
{
public:
    CDlgAioServerMember(const CAdrData* pBook, CAdrMemberAioServer* pEntry, CAdrShareData* pShare,
                        wxWindow* pParent = nullptr);

protected:
    void OnInitControls() override;
    void ReadFields() override;
    void ShowFields() override;
    bool BuildCaption(wxString& caption) const override { return m_form.GetCaption(caption); }
    void ApplySpecifyId(bool bSpecify) override;
    CEntryOkResult CheckOk() override { return m_form.OnOk(); }

private:
    void RunDefaultPortRule();
    void OnDefaultPort(wxCommandEvent& event);

    CAioServerForm m_form;
};
