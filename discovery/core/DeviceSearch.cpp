/*
 * Reads the search criteria from CUserInfo, and runs one search by loading, initialising and then
 * searching, stopping with false at the first step that fails.
 */
#include "discovery/core/DeviceSearch.h"

#include "app/core/UserInfo.h"

SearchCriteria ReadSearchCriteria()
{
    CUserInfo info;
    SearchCriteria criteria;
    criteria.nSeconds = info.GetDiscoveryTimeOut();
    criteria.strCommunity = info.GetCommunityName();
    criteria.strSubnet = info.GetSubnet();
    return criteria;
}

bool LoadDiscoveryLibrary(CFerrow& ferrow)
{
    return ferrow.LoadFromModuleFolder();
}

bool RunDeviceSearch(CFerrow& ferrow, const NdxLoader& load, const SearchCriteria& criteria,
                     CSearchReport& report)
{
    // An empty loader fails without touching `ferrow`.
    if (!load || !load(ferrow) || !ferrow.Init())
        return false;
    // SearchDevices' result is dropped; true means only that a search ran.
    ferrow.SearchDevices(report, criteria.nSeconds, criteria.strCommunity, criteria.strSubnet);
    return true;
}
