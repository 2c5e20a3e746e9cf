// The document's first view: it makes the main window the document shows in.
#pragma once

#include <wx/docview.h>

class CVelloranView : public wxView
{
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC*) override {}

private:
    void OnFrameDestroy(wxWindowDestroyEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CVelloranView);
};
