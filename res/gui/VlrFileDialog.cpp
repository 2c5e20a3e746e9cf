/*
 * Sends every open and save dialog through one entry point: a handler installed with
 * VlrSetFileDialogHandler answers in place of the platform's wxFileDialog, and either answer is
 * checked so that an OK without a path counts as a cancel. VlrFileDialogFilter separately rewrites
 * a string-table filter into wx's form.
 */
#include "res/gui/VlrFileDialog.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>

namespace
{
// Shared by the whole program; while it is empty, VlrFileDialog shows the platform dialog.
VlrFileDialogHandler g_handler;

int ShowPlatformDialog(const VlrFileRequest& request, wxString& path)
{
    wxFileDialog dlg(request.pParent, wxFileSelectorPromptStr, wxString(), wxString(),
                     request.strFilter, request.nStyle);
    if (dlg.ShowModal() != wxID_OK || dlg.GetPath().empty())
        return wxID_CANCEL;
    path = dlg.GetPath();
    return wxID_OK;
}
} // namespace

int VlrFileDialog(const VlrFileRequest& request, wxString& path)
{
    wxString chosen;
    // A handler may answer OK with an empty path; the check below turns that into wxID_CANCEL, so
    // `path` is written only for a real choice.
    int result = g_handler ? g_handler(request, chosen) : ShowPlatformDialog(request, chosen);
    if (result != wxID_OK || chosen.empty())
        return wxID_CANCEL;
    path = chosen;
    return wxID_OK;
}

VlrFileDialogHandler VlrSetFileDialogHandler(VlrFileDialogHandler handler)
{
    // The replaced handler goes back to the caller, so a test can put it back when it ends.
    VlrFileDialogHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

wxString VlrFileDialogFilter(const wxString& strTableFilter)
{
    // For example, "CSV File (*.csv)|*.csv|All Files (*.*)|*.*||" splits into six parts, loses its
    // two empty tail parts, and comes out as "CSV File (*.csv)|*.csv|All Files (*.*)|*".
    wxArrayString parts = wxSplit(strTableFilter, '|', '\0');
    while (!parts.empty() && parts.back().empty())
        parts.pop_back();

    wxString result;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        wxString part = parts[i];
        // Descriptions sit at even indexes and stay as they are, so the "(*.*)" inside a
        // description text is kept.
        if (i % 2 == 1) // the pattern half of a description|pattern pair
        {
            wxArrayString patterns = wxSplit(part, ';', '\0');
            for (wxString& pattern : patterns)
                if (pattern.Strip(wxString::both) == "*.*")
                    pattern = "*";
            part = wxJoin(patterns, ';', '\0');
        }
        if (i > 0)
            result += '|';
        result += part;
    }
    return result;
}
