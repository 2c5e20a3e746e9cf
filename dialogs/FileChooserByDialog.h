// The backup and restore file choice of the running program: the platform's
// save and open dialogs.
#pragma once

#include "data/FileChooser.h"

class wxWindow;

class CFileChooserByDialog : public IAdrFileChooser
{
public:
    // The dialogs open over `pParent`, or over the main window when null.
    explicit CFileChooserByDialog(wxWindow* pParent = nullptr) : m_pParent(pParent) {}

    bool ChooseBackupPath(wxString& path) override;
    bool ChooseRestorePath(wxString& path) override;

private:
    wxWindow* Parent() const;

    wxWindow* m_pParent;
};
