// The address field of the discovery dialogs: a template edit that passes
// every key on unchanged, plus the checks of its text.
#pragma once

#include <wx/textctrl.h>

class CIpAddrEdit
{
public:
    explicit CIpAddrEdit(wxTextCtrl* pEdit = nullptr) : m_pEdit(pEdit) {}

    void Attach(wxTextCtrl* pEdit) { m_pEdit = pEdit; }
    wxTextCtrl* GetEdit() const { return m_pEdit; }

    // IsValidIPAddress on the edit's current text; false without an edit.
    bool IsValidAddress() const;
    bool IsValidAddressEx(bool* pIsIPv6) const;

private:
    wxTextCtrl* m_pEdit;
};
