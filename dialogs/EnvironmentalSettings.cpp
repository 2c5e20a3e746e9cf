#include "dialogs/EnvironmentalSettings.h"

#include "app/core/ProfileConfig.h"

bool EditEnvironmentalSettings(CUserInfo& settings,
                               const std::function<bool(EnvironmentalChoice&)>& runDialog)
{
    _CONFIGDATA config;
    settings.LoadConfig(&config);
    const int nConTypeSave = settings.GetConTypeSave();

    EnvironmentalChoice choice;
    choice.nDeviceUse = config.nDeviceUse;
    choice.nIdAssign = config.nIdAssign;
    choice.nConTypeSave = nConTypeSave;
    choice.nSearchMode = config.nSearchMode;
    if (!runDialog(choice))
        return false;

    // Device use and the flags (the connection caution among them) are
    // not the dialog's: they go back exactly as they were read.
    _CONFIGDATA saved = config;
    saved.nSearchMode = choice.nSearchMode;
    saved.nIdAssign = choice.nIdAssign;
    const bool bConfigWritten = settings.SaveConfig(saved);
    const bool bConTypeWritten = settings.SetConTypeSave(nConTypeSave != 0);
    if (!bConfigWritten || !bConTypeWritten)
        VlrReportSettingsWriteFailed();
    return true;
}
