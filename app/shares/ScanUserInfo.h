// The scan-service account as the local data file records it: the account
// that the automatic folder shares are for, and whether it was created for
// the scanner. Its name and password enter only through that file.
#pragma once

#include "data/AdrTypes.h"

#include <wx/string.h>

struct _SCANUSERINFO
{
    BYTE bScanUserCreated = 0; // 1: the account was created for the scanner
    wxString strScanUserName;
    wxString strScanUserPassword;

    void Clear()
    {
        bScanUserCreated = 0;
        strScanUserName.clear();
        strScanUserPassword.clear();
    }
};
