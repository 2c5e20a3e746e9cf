// The document's first view: it makes the main window the document shows in.
#pragma once

#include <wx/docview.h>

class CVelloranView : public wxView
{
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC*) override {}
    // The window's title is the program's name alone: the document's name
    // ("unnamed1") that wx would put there on every new document and every
    // change of its modified flag has no meaning for a device's book.
    void OnChangeFilename() override {}

private:
    void OnFrameDestroy(wxWindowDestroyEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CVelloranView);
};
