/*
 * Checks the message box path through CVelloranApp::DoMessageBox. ExpectBox answers each box in
 * place of the user and copies out its caption and style. The caption comes from the string table
 * in use at the time of the call. An icon appears only when the caller's flags ask for one.
 */
#include "app/shell/VelloranApp.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
// Answers a message box and notes how it was made.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox>
{
public:
    ExpectBox(int answer, wxString* caption, long* style)
        : m_answer(answer), m_caption(caption), m_style(style)
    {
    }

protected:
    // Writes through pointers to the test's own variables, since this method is const and the test
    // reads the values only after wxTEST_DIALOG returns.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        *m_caption = dlg->GetCaption();
        *m_style = dlg->GetMessageDialogStyle();
        return m_answer;
    }

private:
    int m_answer;
    wxString* m_caption;
    long* m_style;
};
} // namespace

TEST(MessageBox, CaptionFromTableInUseAndIconOnlyWhenAsked)
{
    // The previous handler is kept so it can be put back at the end of the test.
    VlrMessageHandler previous = VlrSetMessageHandler(&CVelloranApp::DoMessageBox);
    wxString caption;
    long style = 0;
    int answer = 0;

    wxTEST_DIALOG(answer = VlrMessageBox(IDS_OLE_INIT_FAILED),
                  ExpectBox(wxID_OK, &caption, &style));
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(caption, "Velloran");
    // A box called only with a string id carries no icon bits at all.
    EXPECT_EQ(style & wxICON_MASK, wxICON_NONE);

    VlrSetStringTable({{IDS_APP_TITLE, "Velloran (bundle)"}});
    wxTEST_DIALOG(answer = VlrMessageBoxText("?", wxYES_NO | wxCANCEL | wxICON_INFORMATION),
                  ExpectBox(wxID_CANCEL, &caption, &style));
    VlrSetStringTable({});
    EXPECT_EQ(answer, wxID_CANCEL);
    // The caption follows the bundle's title that is set at the time of the call, not the built-in
    // one.
    EXPECT_EQ(caption, "Velloran (bundle)");
    EXPECT_EQ(style & wxICON_MASK, wxICON_INFORMATION);
    EXPECT_TRUE(style & wxCANCEL);

    VlrSetMessageHandler(std::move(previous));
}
