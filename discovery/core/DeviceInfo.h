// One device found by the search.
#pragma once

#include <wx/string.h>

struct _DEVICEINFO
{
    wxString strName;      // the device's "SysName"
    wxString strLocation;  // its "SysLocation"
    wxString strText;      // the search's second text; kept, not shown
    wxString strIPAddress; // as the library wrote it
};

// Receives the devices of one search run, on the searching thread, in the
// order found; `nRow` counts the devices reported before in this run.
class CSearchReport
{
public:
    virtual ~CSearchReport() = default;
    virtual void DeviceFound(std::size_t nRow, const _DEVICEINFO& info) = 0;
};
