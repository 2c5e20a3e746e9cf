// Every message box of the program goes through VlrMessageBox. The
// application installs the handler that shows the box (with the caption of
// string IDS_APP_TITLE); tests install one that records the call and answers it.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <functional>

struct VlrMessage
{
    wxString text;      // the text shown
    long style = wxOK;  // wxOK, wxYES_NO, wxCANCEL, wxICON_INFORMATION, ...
    unsigned stringId = 0;  // string table ID of the text; 0 when composed
};

// Answers wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL.
using VlrMessageHandler = std::function<int(const VlrMessage&)>;

// Installs `handler` and returns the one it replaces.
VlrMessageHandler VlrSetMessageHandler(VlrMessageHandler handler);

// Shows string `stringId` of the table.
int VlrMessageBox(unsigned stringId, long style = wxOK);
// Shows a composed text (a formatted string); `stringId` names its template.
int VlrMessageBoxText(const wxString& text, long style = wxOK, unsigned stringId = 0);
