/*
 * Starts the program with one main frame as top window, showing program messages as modal boxes
 * over it.
 */
#include "VelloranApp.h"

#include "MainFrame.h"
#include "MsgHook.h"
#include "StringTable.h"

#include <wx/msgdlg.h>

wxIMPLEMENT_APP_NO_MAIN(CVelloranApp);

namespace
{
int ShowMessage(const VlrMessage& msg)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxMessageDialog dlg(parent, msg.text, VlrLoadString(57344), msg.style);
    return dlg.ShowModal();
}
} // namespace

bool CVelloranApp::OnInit()
{
    // Installed before the frame exists, so messages raised while it is built appear too.
    VlrSetMessageHandler(ShowMessage);
    auto* frame = new CMainFrame;
    frame->Show();
    SetTopWindow(frame);
    return true;
}
