// The connection caution: the device did not answer as ready, and the user
// may switch this caution off for good.
#pragma once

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

// Shows the caution over `pParent`: true when the user left it through OK
// with "Do not show this message again" ticked.
bool AskConnectCaution(wxWindow* pParent);
