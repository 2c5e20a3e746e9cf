// The export choice of the running program: the CSV export choice dialog.
#pragma once

#include "data/ExportChoice.h"

class wxWindow;

class CExportChoiceByDialog : public IExportChoice
{
public:
    // The dialog opens over `pParent`, or over the main window when null.
    explicit CExportChoiceByDialog(wxWindow* pParent = nullptr) : m_pParent(pParent) {}

    bool ChooseExport(bool bDeviceBooks, ExportChoice& choice) override;

private:
    wxWindow* m_pParent;
};
