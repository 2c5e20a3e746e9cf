// The program itself, unchanged, for the start-up benchmark: its entry is
// compiled under another name and called from here once the probe is in
// place. The probe answers the "Retrieval Successful" box with OK.
#include "StartupProbe.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/defs.h>

int VlrProgramMain(int argc, char** argv);

namespace
{
int g_nRetrievals = 0;
int g_nOtherDialogs = 0;
} // namespace

int main(int argc, char** argv)
{
    VlrProbeStartup(
        [](const wxString& message)
        {
            if (message == VlrLoadString(IDS_RETRIEVAL_SUCCESSFUL))
            {
                ++g_nRetrievals;
                return wxID_OK;
            }
            ++g_nOtherDialogs;
            return wxID_CANCEL;
        },
        [] { return g_nRetrievals == 1 && g_nOtherDialogs == 0; });
    return VlrProgramMain(argc, argv);
}
