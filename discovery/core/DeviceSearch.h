// The work of one search run, as the searching thread does it.
#pragma once

#include "discovery/core/Ferrow.h"

#include <functional>

struct SearchCriteria
{
    int nSeconds = 4;
    wxString strCommunity;
    wxString strSubnet; // empty: search whatever is reachable
};

// The criteria as the settings hold them now.
SearchCriteria ReadSearchCriteria();

// Binds a CFerrow to the discovery library; LoadDiscoveryLibrary binds the
// one in the program's folder.
using NdxLoader = std::function<bool(CFerrow&)>;
bool LoadDiscoveryLibrary(CFerrow& ferrow);

// Binds and initialises the library and searches. A library that is missing,
// does not fit or fails to start ends the run quietly. Answers whether a
// search ran.
bool RunDeviceSearch(CFerrow& ferrow, const NdxLoader& load, const SearchCriteria& criteria,
                     CSearchReport& report);
