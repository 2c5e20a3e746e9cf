#include "VlrResources.h"

bool VlrInitResources(const wxString&)
{
    return true;
}

bool VlrShowHelp(int)
{
    return false;
}
