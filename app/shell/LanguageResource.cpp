/*
 * Bundle strings are installed only after the resources also load; any failure clears the string
 * table and restores default resources.
 */
#include "app/shell/LanguageResource.h"

#include "app/core/LanguageBundle.h"
#include "res/gui/VlrResources.h"

bool VlrApplyLanguageBundle(const wxString& bundleDir)
{
    StringMap strings;
    if (VlrReadBundleStrings(bundleDir, strings) && VlrInitResources(bundleDir))
    {
        VlrSetStringTable(std::move(strings));
        return true;
    }
    VlrSetStringTable({});
    VlrInitResources();
    return false;
}
