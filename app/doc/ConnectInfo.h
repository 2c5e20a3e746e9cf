// The document's connection settings. They are recorded only: the device
// that the exchange reaches is the device-link library's choice, and the
// offline type only switches commands off.
#pragma once

#include "data/AdrTypes.h"
#include "app/core/ConnectType.h"

#include <wx/string.h>

struct _CONNECTINFO
{
    int nType = CONNECT_NONE; // CONNECT_NONE .. CONNECT_OFFLINE
    wxString strDeviceURI;    // the address given with the network type
    BOOL bSaveType = 0;       // "ConTypeSave" as read at start
    BOOL bStarting = 0;       // true only while the start-up connects
};
