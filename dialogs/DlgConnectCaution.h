// The connection caution: the device did not answer as ready, and the user
// may switch this caution off for good.
#pragma once

#include "app/core/UserInfo.h"
#include "res/gui/VlrDialog.h"

class CDlgConnectCaution : public CVlrDialog
{
public:
    explicit CDlgConnectCaution(wxWindow* pParent = nullptr);

    // The check box as the user left it through OK; Esc and the close box
    // leave it as it was.
    bool m_bDontShowAgain = false;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

protected:
    void OnInitControls() override;

private:
    void OnBnClickedShowHelpTopic(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void EndWithoutStoring();
};

// What the document does when a device read outside start-up finds the
// device not ready: shows the caution over `pParent` unless `config` (the
// "Config" record as read) has it switched off, and switches it off when
// the user asks to. Returns true when the caution was shown.
bool RunConnectCaution(wxWindow* pParent, CUserInfo& settings, const _CONFIGDATA& config);
