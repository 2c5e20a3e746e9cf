// The key text of the local data file. It is a setting ("LocalDataKey" in the
// per-user settings) so that it is not fixed in the program; without the
// setting it is string IDS_LOCALDATA_KEY, the key every earlier file was written with.
#pragma once

#include <wx/string.h>

wxString LoadLocalDataKey();
