// Makes the README's picture of the main window: the program's document and
// window on the simulated device named by $VELLORAN_DEVICE_STORE (the
// sample book), every message box answered OK, and the window's pixels
// saved as a PNG. scripts/screenshot runs it under Xvfb.
#include "data/AdrNodeType.h"
#include "GuiTestUtil.h"
#include "views/MainFrame.h"
#include "res/MsgHook.h"
#include "app/core/ProfileConfig.h"
#include "app/shell/VelloranDoc.h"
#include "app/shell/VelloranView.h"
#include "views/VlrListView.h"
#include "views/VlrTreeView.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: %s SETTINGS-FILE OUTPUT.png\n", argv[0]);
        return 2;
    }
    const wxString settings = wxString::FromUTF8(argv[1]);
    const wxString output = wxString::FromUTF8(argv[2]);
    // wx would take the two paths for options of its own.
    int wxArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxInitAllImageHandlers();
    VlrSetMessageHandler([](const VlrMessage&) { return wxID_OK; });
    wxConfigBase::Set(new CProfileConfig(settings));

    auto* manager = new wxDocManager;
    new wxDocTemplate(manager, "Velloran", "*", wxString(), wxString(), "Velloran Document",
                      "Velloran View", wxCLASSINFO(CVelloranDoc), wxCLASSINFO(CVelloranView));
    int result = 1;
    if (manager->CreateDocument(wxString(), wxDOC_NEW))
    {
        if (auto* frame = wxDynamicCast(wxTheApp->GetTopWindow(), CMainFrame))
        {
            frame->SetSize(40, 30, 980, 620);
            frame->Show();
            frame->m_pTreeView->SelectNode(NODE_ROOT);
            // The first entry selected, so the detail pane shows it.
            CVlrListView* list = frame->m_pListView;
            if (list->GetItemCount() > 0)
                list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            list->SetFocus();
            // GTK paints from its main loop: run it for a moment, then take
            // the picture (a tool, not a test, so it may wait on the clock).
            wxTimer timer;
            timer.Bind(wxEVT_TIMER,
                       [&](wxTimerEvent&)
                       {
                           const wxRect rect = frame->GetScreenRect();
                           wxBitmap bitmap(rect.GetSize());
                           {
                               wxScreenDC screen;
                               wxMemoryDC memory(bitmap);
                               memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
                           }
                           result =
                               bitmap.ConvertToImage().SaveFile(output, wxBITMAP_TYPE_PNG) ? 0 : 1;
                           wxTheApp->ExitMainLoop();
                       });
            timer.StartOnce(1500);
            wxTheApp->OnRun();
            frame->Destroy();
            PumpEvents();
        }
    }
    delete manager;
    delete wxConfigBase::Set(nullptr);
    wxEntryCleanup();
    return result;
}
