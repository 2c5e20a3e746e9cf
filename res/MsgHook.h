// Every message box of the program goes through VlrMessageBox. The
// application installs the handler that shows the box (with the caption of
// string IDS_APP_TITLE); tests install one that records the call and answers it.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <functional>

struct VlrMessage
{
    wxString text;         // the text shown
    long style = wxOK;     // wxOK, wxYES_NO, wxCANCEL, wxICON_INFORMATION, ...
    unsigned stringId = 0; // string table ID of the text; 0 when composed
};

// Answers wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL.
using VlrMessageHandler = std::function<int(const VlrMessage&)>;

// Installs `handler` and returns the one it replaces.
VlrMessageHandler VlrSetMessageHandler(VlrMessageHandler handler);

// Shows string `stringId` of the table.
int VlrMessageBox(unsigned stringId, long style = wxOK);
// Shows a composed text (a formatted string); `stringId` names its template.
int VlrMessageBoxText(const wxString& text, long style = wxOK, unsigned stringId = 0);

// While a VlrBusy lives, the application shows that the program is busy (a
// busy cursor over its windows) and nothing answers input but message boxes;
// tests install a handler that records it. Called with true when the first
// one starts, false when the last one ends.
using VlrBusyHandler = std::function<void(bool bBusy)>;

VlrBusyHandler VlrSetBusyHandler(VlrBusyHandler handler);

class VlrBusy
{
public:
    VlrBusy();
    ~VlrBusy();
    VlrBusy(const VlrBusy&) = delete;
    VlrBusy& operator=(const VlrBusy&) = delete;
};
