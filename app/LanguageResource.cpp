/*
 * Installs a bundle's strings and resources together; if either fails, it falls back to an empty
 * table and the default resources.
 */
#include "LanguageResource.h"

#include "LanguageBundle.h"
#include "VlrResources.h"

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
