// The library's own dialogs, driven through wx's modal-dialog test hook.
#include "DlnkTestUtil.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filepicker.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace dlnktest;

namespace
{
// Runs a check against the library's dialog (known only as a wxDialog: its
// class stays inside the library) and ends it with the given code.
class ExpectPrompt : public wxExpectModalBase<wxDialog, ExpectPrompt>
{
public:
    // wxExpectModalBase<wxDialog> matches any dialog the library shows modally.
    ExpectPrompt(std::function<void(wxDialog*)> check, int result)
        : m_check(std::move(check)), m_result(result)
    {
    }

protected:
    // Instead of showing the dialog, wx testing calls this and hands the returned code to the
    // library as the ShowModal result. Values the check sets on controls are what the library then
    // reads.
    int OnInvoked(wxDialog* dlg) const override
    {
        m_check(dlg);
        return m_result;
    }

private:
    std::function<void(wxDialog*)> m_check;
    int m_result;
};

// The help window, open at a page whose name ends in `page`.
class ExpectHelp : public wxExpectModalBase<wxHtmlHelpDialog, ExpectHelp>
{
public:
    explicit ExpectHelp(const wxString& page) : m_page(page) {}

protected:
    int OnInvoked(wxHtmlHelpDialog* help) const override
    {
        // The help dialog is not shown either; the page it opened is checked, and the dialog is
        // answered with Cancel.
        const wxString opened = help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
        EXPECT_TRUE(opened.EndsWith(m_page)) << opened;
        return wxID_CANCEL;
    }

private:
    wxString m_page;
};

// Joins the labels of the dialog's direct wxStaticText children, so the wording of its message can
// be searched.
wxString Message(wxDialog* dlg)
{
    wxString text;
    for (wxWindow* child : dlg->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            text += label->GetLabel();
    return text;
}

template <class T> T* Control(wxDialog* dlg, const char* name)
{
    // A missing or wrong-typed control is recorded as a failure and returns nullptr. Callers that
    // use the pointer at once ASSERT on it first.
    T* control = dynamic_cast<T*>(dlg->FindWindow(name));
    EXPECT_NE(nullptr, control) << name;
    return control;
}

// The dialogs run for real here: no prompt hook.
class DlnkDialogs : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // With the prompt hook cleared the library shows its real dialogs. With the help file name
        // cleared, Help stays disabled until UseHelpBook.
        Dlnk_Test_SetPromptHook(nullptr, nullptr);
        Dlnk_SetHelpFileName(nullptr);
    }

    // A help book of one contents page, made the library's.
    void UseHelpBook()
    {
        // The project file names toc.hhc as its contents and index.html as its default topic, and
        // lists index.html as its one file.
        WriteFile(m_dir / "help.hhp", "[OPTIONS]\nContents file=toc.hhc\nTitle=Help\n"
                                      "Default topic=index.html\n\n[FILES]\nindex.html\n");
        WriteFile(m_dir / "toc.hhc", "<html><body><ul><li><object type=\"text/sitemap\">"
                                     "<param name=\"Name\" value=\"Help\">"
                                     "<param name=\"Local\" value=\"index.html\">"
                                     "</object></ul></body></html>");
        WriteFile(m_dir / "index.html", "<html><body>Help</body></html>");
        ASSERT_EQ(DLNK_OK, Dlnk_SetHelpFileName(U16(m_dir / "help.hhp").c_str()));
    }
};
} // namespace

TEST_F(DlnkDialogs, PasswordDialogFillsTheCallersBuffer)
{
    DLNKRESULT r = 0;
    wxTEST_DIALOG(r = DlnkDevice_CertificationPassword(u"", 31, m_password),
                  ExpectPrompt(
                      [](wxDialog* dlg)
                      {
                          EXPECT_EQ("Device Password", dlg->GetTitle());
                          EXPECT_TRUE(Message(dlg).Contains("protected by a password"));
                          // With no help book set, the Help button is disabled.
                          EXPECT_FALSE(dlg->FindWindow(wxID_HELP)->IsEnabled()); // no help book
                          auto* text = Control<wxTextCtrl>(dlg, "password");
                          ASSERT_NE(nullptr, text);
                          EXPECT_TRUE(text->HasFlag(wxTE_PASSWORD));
                          // The wide literal holds a non-ASCII letter; it must reach the caller's
                          // buffer as the same UTF-16 text.
                          text->ChangeValue(L"pa\u00dfword");
                      },
                      wxID_OK));
    EXPECT_EQ(DLNK_OK, r);
    EXPECT_EQ(u"pa\u00dfword", TEXT_OF(m_password));

    // A second request follows a refused password; Cancel keeps the buffer.
    wxTEST_DIALOG(r = DlnkDevice_CertificationPassword(u"", 31, m_password),
                  ExpectPrompt(
                      [](wxDialog* dlg)
                      {
                          EXPECT_TRUE(Message(dlg).Contains("did not accept"));
                          Control<wxTextCtrl>(dlg, "password")->ChangeValue("other");
                      },
                      wxID_CANCEL));
    EXPECT_EQ(DLNK_E_CANCEL, r);
    // Cancel leaves the buffer as it was, even though the text control was changed to "other".
    EXPECT_EQ(u"pa\u00dfword", TEXT_OF(m_password));
}

TEST_F(DlnkDialogs, HelpButtonOpensTheHelpBook)
{
    UseHelpBook();

    // Sends a Help button click as a command event. It starts at the button's handler and travels
    // up to the dialog's.
    auto clickHelp = [](wxDialog* dlg)
    {
        wxWindow* help = dlg->FindWindow(wxID_HELP);
        ASSERT_TRUE(help->IsEnabled());
        wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
        click.SetEventObject(help);
        help->GetEventHandler()->ProcessEvent(click);
    };
    // A book without the dialog's own page opens at its contents.
    DLNKRESULT r = 0;
    // The expectations are met in order: first the password dialog, then the help dialog that its
    // Help click opens.
    wxTEST_DIALOG(r = DlnkDevice_CertificationPassword(u"", 31, m_password),
                  ExpectPrompt(clickHelp, wxID_CANCEL), ExpectHelp("index.html"));
    EXPECT_EQ(DLNK_E_CANCEL, r);

    // Once the book holds the dialog's own page, Help opens that page rather than the contents.
    WriteFile(m_dir / "device_password.html", "<html><body>Password</body></html>");
    wxTEST_DIALOG(r = DlnkDevice_CertificationPassword(u"", 31, m_password),
                  ExpectPrompt(clickHelp, wxID_CANCEL), ExpectHelp("device_password.html"));
    EXPECT_EQ(DLNK_E_CANCEL, r);
}

namespace
{
// Lets the library's dialog run for real and, once it is the active window
// (without a window manager only the program makes it so), presses F1 in it
// with a real key. Answers the help window that opens with Cancel and keeps
// the page it showed. The dialog is cancelled once the help has come, or
// after a generous while without it.
class PressF1 : public wxModalDialogHook
{
public:
    // The hook is active only for the object's lifetime, so each loop pass in
    // F1OpensTheHelpButtonsPage gets its own.
    PressF1() { Register(); }
    ~PressF1() override { Unregister(); }

    wxString m_helpPage; // empty while no help window opened

protected:
    int Enter(wxDialog* dlg) override
    {
        // The help dialog is never shown. Its page is recorded and Cancel goes back to the
        // library.
        if (auto* help = dynamic_cast<wxHtmlHelpDialog*>(dlg))
        {
            m_helpPage = help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
            return wxID_CANCEL;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Runs on each idle event of the real dialog. It waits until the dialog is modal, raises
        // it once if it is not active, then sends F1 once. It ends the dialog when a help page is
        // recorded or the deadline passes.
        dlg->Bind(wxEVT_IDLE,
                  [this, dlg, deadline, raised = false, pressed = false](wxIdleEvent& e) mutable
                  {
                      // Idle events can come before the modal loop starts, and EndModal is only
                      // called from inside it.
                      if (!dlg->IsModal())
                          return;
                      if (!m_helpPage.empty() || std::chrono::steady_clock::now() > deadline)
                          return dlg->EndModal(wxID_CANCEL);
                      // Asking for more idle events keeps this handler running while nothing else
                      // happens, so it can wait for activation and the deadline.
                      e.RequestMore();
                      if (!dlg->IsActive())
                      {
                          if (!raised)
                              dlg->Raise();
                          raised = true;
                      }
                      else if (!pressed)
                      {
                          pressed = true;
                          wxUIActionSimulator sim;
                          // The key goes through the system to whichever window has focus, which
                          // is why the dialog must be active first.
                          sim.Char(WXK_F1);
                      }
                  });
        // wxID_NONE lets wx show the dialog for real instead of returning a code in its place.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};
} // namespace

// F1 typed in either dialog opens the page its Help button opens.
TEST_F(DlnkDialogs, F1OpensTheHelpButtonsPage)
{
    UseHelpBook();
    Data h = NewData();
    // Each page name is paired with the call that opens the dialog whose Help button opens that
    // page.
    const std::pair<const char*, std::function<DLNKRESULT()>> cases[] = {
        {"device_password.html",
         [&] { return DlnkDevice_CertificationPassword(u"", 31, m_password); }},
        {"import_addresses.html", [&] { return Dlnk_Import(nullptr, u"", 14, h.get(), 512); }},
    };
    for (const auto& [page, run] : cases)
    {
        SCOPED_TRACE(page);
        // The page is written into the help book's folder, so Help can open it.
        WriteFile(m_dir / page, "<html><body>Page</body></html>");
        PressF1 f1;
        EXPECT_EQ(DLNK_E_CANCEL, run());
        // Matching "/" plus the page name ensures the whole file name matches, not just its end.
        EXPECT_TRUE(f1.m_helpPage.EndsWith(wxString("/") + page)) << f1.m_helpPage;
    }
}

TEST_F(DlnkDialogs, ImportDialogChoosesTheFile)
{
    // A CSV with a header line and one row, with CRLF line ends.
    WriteFile(m_dir / "fax.csv", "Name,Fax Number\r\nA,1\r\n");
    wxString path = wxString::FromUTF8((m_dir / "fax.csv").string());
    Data h = NewData();
    DLNKRESULT r = 0;
    wxTEST_DIALOG(r = Dlnk_Import(nullptr, u"", 14, h.get(), 512),
                  ExpectPrompt(
                      [&](wxDialog* dlg)
                      {
                          EXPECT_EQ("Import Addresses", dlg->GetTitle());
                          Control<wxFilePickerCtrl>(dlg, "file")->SetPath(path);
                      },
                      wxID_OK));
    EXPECT_EQ(DLNK_OK, r);
    // The imported row comes back as fax "A" with id 0.
    EXPECT_EQ((std::vector<std::string>{"0:A"}), FaxNames(h.get()));

    wxTEST_DIALOG(r = Dlnk_Import(nullptr, u"", 14, h.get(), 512),
                  ExpectPrompt([](wxDialog*) {}, wxID_CANCEL));
    EXPECT_EQ(DLNK_E_CANCEL, r);
    // A cancelled import leaves the container with the one fax it already had.
    EXPECT_EQ(1, DLNKData_GetCount_Fax(h.get()));
}

TEST_F(DlnkDialogs, ImportDialogSaysWhyItCannotTakeAPath)
{
    WriteFile(m_dir / "fax.csv", "Name,Fax Number\r\nA,1\r\n");
    WriteFile(m_dir / "locked.csv", "Name,Fax Number\r\nA,1\r\n");
    // Mode 0 makes the file unreadable, except to root.
    ASSERT_EQ(0, chmod((m_dir / "locked.csv").c_str(), 0));
    ASSERT_EQ(0, mkfifo((m_dir / "pipe").c_str(), 0600));
    struct Case
    {
        std::filesystem::path path;
        // ok is whether OK should be enabled for the path.
        const char* problem; // nullptr: none shown
        bool ok;
    };
    std::vector<Case> cases = {
        {"", nullptr, false},
        {m_dir, "is a folder", false},
        {m_dir / "pipe", "not a regular file", false},
        {"/dev/null", "not a regular file", false},
        {m_dir / "missing.csv", "does not exist", false},
        {m_dir / "fax.csv" / "x.csv", "does not exist", false},
        {m_dir / "fax.csv", nullptr, true},
    };
    // Permissions do not hold the superuser back.
    if (geteuid() != 0)
        cases.insert(cases.end() - 1, {m_dir / "locked.csv", "cannot be read", false});

    Data h = NewData();
    DLNKRESULT r = 0;
    wxTEST_DIALOG(r = Dlnk_Import(nullptr, u"", 14, h.get(), 512),
                  ExpectPrompt(
                      [&](wxDialog* dlg)
                      {
                          // Update handlers skip the children of a hidden
                          // window.
                          dlg->Show();
                          auto* picker = Control<wxFilePickerCtrl>(dlg, "file");
                          auto* problem = Control<wxStaticText>(dlg, "problem");
                          ASSERT_TRUE(picker && problem);
                          for (const Case& c : cases)
                          {
                              SCOPED_TRACE(c.path.string());
                              picker->SetPath(wxString::FromUTF8(c.path.string()));
                              // The recursive UI update runs the handlers that enable OK and set
                              // the problem text for the picked path.
                              dlg->UpdateWindowUI(wxUPDATE_UI_RECURSE);
                              EXPECT_EQ(c.ok, dlg->FindWindow(wxID_OK)->IsEnabled());
                              if (c.problem)
                                  EXPECT_TRUE(problem->GetLabel().Contains(c.problem))
                                      << problem->GetLabel();
                              else
                                  EXPECT_EQ("", problem->GetLabel().Trim());
                          }
                          // The dialog is hidden again before the check returns the Cancel result.
                          dlg->Hide();
                      },
                      wxID_CANCEL));
    EXPECT_EQ(DLNK_E_CANCEL, r);
}
