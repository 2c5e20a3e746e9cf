// Shared pieces of the dialog tests.
#pragma once

#include <wx/dialog.h>
#include <wx/html/helpdlg.h>
#include <wx/testing.h>

#include "res/gui/VlrFileDialog.h"

#include <deque>
#include <functional>
#include <vector>

class CVlrDialog;

// The English resources, with the help taken from the source tree.
void UseSourceResources();

// Sends a click of button `nCtrlId` to a dialog that is not shown modally
// and returns the dialog's return code afterwards (0 while it stays open).
int ClickButton(CVlrDialog& dlg, int nCtrlId);

// Types `text` into edit `nCtrlId` as the user would see it change.
void TypeText(CVlrDialog& dlg, int nCtrlId, const wxString& text);

// Expects a modal dialog of type T and hands it to `act`, whose result is
// what ShowModal returns.
template <class T> class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>>
{
public:
    explicit ExpectDialog(std::function<int(T*)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(T* dlg) const override { return m_act(dlg); }

private:
    std::function<int(T*)> m_act;
};

// Expects the help to open on the page whose file name is `page`; sets
// `*pShown` when it opens, for tests whose input arrives later.
ExpectDialog<wxHtmlHelpDialog> ExpectHelpPage(const wxString& page, bool* pShown = nullptr);

// Answers the program's file dialogs while it lives: each queued path in
// turn, an empty one (or none left) as Cancel; it records every request.
class FileDialogRecorder
{
public:
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    void Answer(const wxString& path) { m_answers.push_back(path); }
    const std::vector<VlrFileRequest>& Requests() const { return m_requests; }

private:
    std::deque<wxString> m_answers;
    std::vector<VlrFileRequest> m_requests;
    VlrFileDialogHandler m_previous;
};
