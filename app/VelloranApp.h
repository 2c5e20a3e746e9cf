// The application object.
#pragma once

#include <wx/app.h>

class CVelloranApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(CVelloranApp);
