// File dialogs: every open and save dialog of the program goes through
// VlrFileDialog, so that tests can answer it (the platform's file chooser
// only knows its path once it has really been shown).
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

struct VlrFileRequest
{
    wxWindow* pParent = nullptr;
    wxString strFilter; // in wx's form, see VlrFileDialogFilter
    long nStyle = 0;    // wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxFD_OPEN | wxFD_FILE_MUST_EXIST, ...
};

// Shows the dialog. Answers wxID_OK with the chosen full path in `path`, or
// wxID_CANCEL with `path` untouched.
int VlrFileDialog(const VlrFileRequest& request, wxString& path);

using VlrFileDialogHandler = std::function<int(const VlrFileRequest&, wxString& path)>;

// Installs `handler` in place of the platform's dialog and returns the one it
// replaces; an empty handler brings the platform's dialog back.
VlrFileDialogHandler VlrSetFileDialogHandler(VlrFileDialogHandler handler);

// Turns a filter text of the string table ("CSV File (*.csv)|*.csv|All Files
// (*.*)|*.*||") into wx's form: the closing bars go, and the pattern "*.*",
// which on this system would hide every file without a dot, becomes "*".
wxString VlrFileDialogFilter(const wxString& strTableFilter);
