/*
 * Helpers the dialog tests share. They load the resources with the help file taken from the source
 * tree. They drive a dialog by sending the same button event a click raises, or by setting an
 * edit's text. They answer the help dialog with Cancel after checking which page it opened.
 * FileDialogRecorder swaps the program's file-dialog handler for one that replays queued answers,
 * and its destructor puts the previous handler back.
 */
#include "DialogTestSupport.h"

#include "GuiTestUtil.h"
#include "res/gui/VlrDialog.h"
#include "res/gui/VlrHelp.h"
#include "res/gui/VlrResources.h"

#include <gtest/gtest.h>

#include <wx/html/helpdlg.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>

void UseSourceResources()
{
    ASSERT_TRUE(VlrInitResources());
    VlrSetHelpFilePath(wxString(VLR_SOURCE_DIR) + "/res/help/velloran.hhp");
}

int ClickButton(CVlrDialog& dlg, int nCtrlId)
{
    wxWindow* pButton = dlg.GetCtrl(nCtrlId);
    EXPECT_NE(pButton, nullptr) << nCtrlId;
    if (!pButton)
        return 0;
    // The return code is reset first, so a click that leaves the dialog open reports 0 rather than
    // a code left from an earlier click.
    dlg.SetReturnCode(0);
    // The event carries the button's own window id and object, so the dialog's handler cannot tell
    // it from a real click.
    wxCommandEvent event(wxEVT_BUTTON, pButton->GetId());
    event.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(event);
    PumpEvents();
    return dlg.GetReturnCode();
}

void TypeText(CVlrDialog& dlg, int nCtrlId, const wxString& text)
{
    auto* pEdit = dlg.GetCtrlAs<wxTextCtrl>(nCtrlId);
    ASSERT_NE(pEdit, nullptr) << nCtrlId;
    pEdit->SetValue(text); // raises the change event, as typing does
}

ExpectDialog<wxHtmlHelpDialog> ExpectHelpPage(const wxString& page, bool* pShown)
{
    return ExpectDialog<wxHtmlHelpDialog>(
        [page, pShown](wxHtmlHelpDialog* pHelp)
        {
            if (pShown)
                *pShown = true;
            wxString opened = pHelp->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
            EXPECT_TRUE(opened.EndsWith("/" + page)) << opened;
            return wxID_CANCEL;
        });
}

FileDialogRecorder::FileDialogRecorder()
{
    // The handler it replaces is kept in m_previous for the destructor. The lambda captures this,
    // so it must not outlive the recorder.
    m_previous = VlrSetFileDialogHandler(
        [this](const VlrFileRequest& request, wxString& path)
        {
            m_requests.push_back(request);
            // Every request is recorded before it is answered. With no answer queued the dialog
            // counts as cancelled and path is left untouched.
            if (m_answers.empty())
                return int(wxID_CANCEL);
            wxString answer = m_answers.front();
            m_answers.pop_front();
            // A queued empty string also means Cancel; only a non-empty answer is written into
            // path and returns wxID_OK.
            if (answer.empty())
                return int(wxID_CANCEL);
            path = answer;
            return int(wxID_OK);
        });
}

FileDialogRecorder::~FileDialogRecorder()
{
    VlrSetFileDialogHandler(std::move(m_previous));
}
