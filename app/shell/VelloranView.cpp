/*
 * Builds the main frame for the document, makes it the top window, and routes the application's
 * close requests and the session-end watch to it. When that frame is destroyed, both routes are
 * cleared and the view drops its frame, so neither callback keeps a pointer to a destroyed window.
 */
#include "app/shell/VelloranView.h"

#include "views/MainFrame.h"
#include "views/SessionEnd.h"
#include "app/shell/VelloranApp.h"
#include "app/shell/VelloranDoc.h"

#include <wx/app.h>

wxIMPLEMENT_DYNAMIC_CLASS(CVelloranView, wxView);

bool CVelloranView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    auto* pDoc = dynamic_cast<CVelloranDoc*>(doc);
    auto* frame = new CMainFrame(doc->GetDocumentManager(), pDoc);
    SetFrame(frame);
    // The view outlives a window closed by the user until the documents close.
    frame->Bind(wxEVT_DESTROY, &CVelloranView::OnFrameDestroy, this);
    wxTheApp->SetTopWindow(frame);
    if (auto* pApp = dynamic_cast<CVelloranApp*>(wxTheApp))
        pApp->SetCloseRequestHandler([frame] { return frame->OnCloseRequest(); });
    VlrWatchSessionEnd([frame] { frame->OnEndSession(); });
    return true;
}

void CVelloranView::OnFrameDestroy(wxWindowDestroyEvent& event)
{
    // Only the destruction of this view's own frame clears the routes and the frame.
    if (event.GetEventObject() == GetFrame())
    {
        if (auto* pApp = dynamic_cast<CVelloranApp*>(wxTheApp))
            pApp->SetCloseRequestHandler(nullptr);
        VlrWatchSessionEnd(nullptr);
        SetFrame(nullptr);
    }
    // Skip lets any other destroy handlers still receive the event.
    event.Skip();
}
