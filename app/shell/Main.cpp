// The program's entry: the document's dialog hooks are installed before the
// application starts, since the document's creation already needs them.
#include "app/shell/ProgramHooks.h"
#include "app/shell/VelloranApp.h"

wxIMPLEMENT_APP_NO_MAIN(CVelloranApp);

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();
    VlrInstallProgramHooks();
    return wxEntry(argc, argv);
}
