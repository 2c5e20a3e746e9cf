// The main window as the desktop and the keyboard meet it: the name its X
// window carries while the document is read again and restored, and which
// keys typed in the search box stay in the box.
#include "ProgramRun.h"
#include "tests/support/DocTestState.h"

#include "GuiTestUtil.h"
#include "XWindowName.h"
#include "res/StringIds.h"
#include "res/gui/VlrFileDialog.h"
#include "res/gui/VlrHelp.h"

#include <wx/html/helpdlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// Used as the high word of a list row key, so the row with id 7 of this kind has the key (0x0002
// << 16) | 7 in RowOf.
constexpr WORD EMAIL = 0x0002;
} // namespace

class MainWindowRun : public ProgramRun
{
protected:
    // Both names that ReadXWindowName gives back for the frame's X window must be exactly the
    // program's name; `when` labels the failing stage through the trace, and a failed ASSERT
    // returns only from this helper.
    void ExpectProgramTitle(const char* when)
    {
        SCOPED_TRACE(when);
        const XWindowName name = ReadXWindowName(Frame());
        ASSERT_TRUE(name.bFound);
        EXPECT_EQ(name.wmName, "Velloran");
        EXPECT_EQ(name.netWmName, "Velloran");
    }

    void FocusSearchBox()
    {
        // A simulated click does not focus a GTK entry under Xvfb.
        wxTextCtrl* box = Frame().m_pSearchText;
        box->SetFocus();
        // The focus change arrives through events, so Until pumps them until wx reports the box as
        // focused.
        ASSERT_TRUE(Until([&] { return wxWindow::FindFocus() == box; }));
    }
};

TEST_F(MainWindowRun, TitleIsTheProgramsNameThroughReReadAndRestore)
{
    // In the parent this starts a process that runs only this test and returns true; the body
    // below runs only in that process.
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    ExpectProgramTitle("at start");
    // Deleting a row leaves unsaved changes, so the title is checked again while the document is
    // modified.
    DeleteRow(NODE_EMAIL, EMAIL, 7);
    ExpectProgramTitle("with unsaved changes");
    ReRead();
    // Re-reading is finished only when the changes are gone and row 7 is back in the list.
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified() && RowOf(EMAIL, 7) >= 0; }));
    ExpectProgramTitle("after Check for Updated Information");

    const std::string backup = m_dir / "home/book.vrb";
    // Every file dialog gets the same answer, so the restore reads back the file that the backup
    // wrote.
    VlrSetFileDialogHandler(
        [&](const VlrFileRequest&, wxString& path)
        {
            path = wxString::FromUTF8(backup);
            return int(wxID_OK);
        });
    // Emptied so that the wait below stops at the box this command brings, which must be the only
    // one shown.
    m_boxes->Clear();
    MenuPath('f', "b");
    ASSERT_TRUE(Until([&] { return !m_boxes->Shown().empty(); }));
    ASSERT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_BACKUP_DONE});
    m_boxes->Clear();
    MenuPath('f', "t");
    ASSERT_TRUE(Until([&] { return !m_boxes->Shown().empty(); }));
    ASSERT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_RESTORE_DONE});
    ExpectProgramTitle("after Restore");
    // Removed here, before the local `backup` that the handler refers to goes out of scope.
    VlrSetFileDialogHandler(nullptr);
}

// The box keeps its editing keys from the window's commands, while Alt
// keys and the function keys still reach the menu bar and help.
TEST_F(MainWindowRun, SearchBoxKeepsEditingKeysButNotMenuKeysOrHelp)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    // Typing leaves the list alone: Delete would find the selected row.
    _CONFIGDATA config;
    // Only the search mode changes; the rest of the stored configuration is saved back as loaded.
    ASSERT_TRUE(Doc().GetUserInfo().LoadConfig(&config));
    config.nSearchMode = 0;
    ASSERT_TRUE(TestState(Doc()).m_userInfo.SaveConfig(config));
    ClickNode(NODE_EMAIL);
    // A selected row gives a Delete key that leaked to the list something to delete, which the
    // checks below would then see.
    ClickRow(RowOf(EMAIL, 7));

    FocusSearchBox();
    wxTextCtrl& box = *Frame().m_pSearchText;
    Type("abc");
    Key(WXK_HOME);
    Key(WXK_DELETE);
    // Home puts the caret before 'a' and Delete removes it, so "abc" becomes "bc".
    EXPECT_EQ(box.GetValue(), "bc");
    Key('a', wxMOD_CONTROL);
    Key('c', wxMOD_CONTROL);
    Key(WXK_END);
    Key('v', wxMOD_CONTROL);
    // Ctrl+A selects "bc", Ctrl+C copies it, End drops the selection, and Ctrl+V appends the copy:
    // "bcbc".
    EXPECT_EQ(box.GetValue(), "bcbc");
    Key('a', wxMOD_CONTROL);
    Key('x', wxMOD_CONTROL);
    EXPECT_EQ(box.GetValue(), "");
    // The copy, cut and delete keys stayed in the box: no question was asked, the row and its
    // selection are still there, and nothing was modified.
    EXPECT_TRUE(m_boxes->Shown().empty()) << "no delete question";
    EXPECT_GE(RowOf(EMAIL, 7), 0);
    EXPECT_EQ(List().GetSelectedItemCount(), 1);
    EXPECT_FALSE(Doc().IsDeviceDataModified());

    std::vector<wxMenu*> opened;
    int closed = 0;
    Frame().Bind(wxEVT_MENU_OPEN,
                 [&](wxMenuEvent& e)
                 {
                     opened.push_back(e.GetMenu());
                     // Skipped so that the frame still handles the menu event itself.
                     e.Skip();
                 });
    Frame().Bind(wxEVT_MENU_CLOSE,
                 [&](wxMenuEvent& e)
                 {
                     ++closed;
                     e.Skip();
                 });
    wxMenu* const file = Frame().GetMenuBar()->GetMenu(0);
    const struct
    {
        int key, modifiers;
        const char* name;
    } menuKeys[] = {{'f', wxMOD_ALT, "Alt+F"}, {WXK_F10, wxMOD_NONE, "F10"}};
    for (const auto& k : menuKeys)
    {
        SCOPED_TRACE(k.name);
        // Focus is set again before each key, since the menu and Escape may leave it elsewhere.
        FocusSearchBox();
        opened.clear();
        closed = 0;
        Key(k.key, k.modifiers);
        EXPECT_TRUE(
            Until([&] { return std::find(opened.begin(), opened.end(), file) != opened.end(); }));
        Key(WXK_ESCAPE);
        EXPECT_TRUE(Until([&] { return closed > 0; }));
    }

    // A help book from the source tree gives F1 something to open.
    VlrSetHelpFilePath(wxString(VLR_SOURCE_DIR) + "/res/help/velloran.hhp");
    FocusSearchBox();
    m_script.WaitForDialog("help", [](wxDialog& d)
                           { return wxDynamicCast(&d, wxHtmlHelpDialog) != nullptr; });
    m_script.Then("the help closed",
                  [&]
                  {
                      m_script.Dialog()->EndModal(wxID_CANCEL);
                      return true;
                  });
    Key(WXK_F1);
    // The script closes the help dialog from inside its modal loop; if it gives up, its failure
    // text says which step was waiting.
    EXPECT_TRUE(Until([&] { return m_script.Done(); })) << m_script.Failure();
    VlrSetHelpFilePath(wxString());
}
