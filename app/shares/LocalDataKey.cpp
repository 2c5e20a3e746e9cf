/*
 * Returns the local data key from the per-user setting, or the string table's key when that
 * setting cannot be read.
 */
#include "app/shares/LocalDataKey.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/config.h>

namespace
{
constexpr const char* kKeyValue = "/LocalDataKey";
} // namespace

wxString LoadLocalDataKey()
{
    wxString key;
    // Get(false) makes no config object, so with none set the string table's key is used.
    if (wxConfigBase* config = wxConfigBase::Get(false); config && config->Read(kKeyValue, &key))
        return key;
    return VlrLoadString(IDS_LOCALDATA_KEY);
}
