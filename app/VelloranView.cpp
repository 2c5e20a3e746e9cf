#include "VelloranView.h"

#include "MainFrame.h"

#include <wx/app.h>

wxIMPLEMENT_DYNAMIC_CLASS(CVelloranView, wxView);

bool CVelloranView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    auto* frame = new CMainFrame;
    SetFrame(frame);
    // The view outlives a window closed by the user until the documents close.
    frame->Bind(wxEVT_DESTROY, &CVelloranView::OnFrameDestroy, this);
    wxTheApp->SetTopWindow(frame);
    return true;
}

void CVelloranView::OnFrameDestroy(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == GetFrame())
        SetFrame(nullptr);
    event.Skip();
}
