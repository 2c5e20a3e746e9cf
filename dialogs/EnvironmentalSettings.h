// The Environmental Settings command, free of any window: what it reads,
// what the dialog is given and what OK stores.
#pragma once

#include "app/core/UserInfo.h"

#include <functional>

// The values the dialog is given and hands back.
struct EnvironmentalChoice
{
    int nDeviceUse = 1;   // passed through unchanged
    int nIdAssign = 1;    // 1: next available smallest ID; the dialog gives 2 for largest
    int nConTypeSave = 1; // passed through unchanged
    int nSearchMode = 1;  // non-zero: real-time; the dialog gives 1 or 0
};

// Reads "Config" and "ConTypeSave", runs the dialog through `runDialog`
// (true: OK, with the user's choices left in the choice) and on OK writes
// "Config" with the new ID rule and search mode and everything else as read,
// and "ConTypeSave" back as 0 or 1. Cancel writes nothing. Returns true on OK,
// also when the settings file cannot be written: that is said, and the
// choices hold for this run.
bool EditEnvironmentalSettings(CUserInfo& settings,
                               const std::function<bool(EnvironmentalChoice&)>& runDialog);
