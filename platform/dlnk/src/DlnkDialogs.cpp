#include "DlnkDialogs.h"

#include "DlnkPrompt.h"
#include "DlnkText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace dlnk
{
namespace
{
wxString ToWx(const std::u16string& text)
{
    return wxString::FromUTF8(ToUtf8(text));
}

std::u16string FromWx(const wxString& text)
{
    std::u16string out;
    wxScopedCharBuffer utf8 = text.utf8_str();
    if (!FromUtf8(std::string_view(utf8.data(), utf8.length()), out))
        out.clear();
    return out;
}

wxWindow* DialogParent()
{
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top && top->IsShown() ? top : nullptr;
}

// Both dialogs: a message, one control, OK, Cancel and Help.
class CDlnkPromptDlg : public wxDialog
{
public:
    // `page`: this dialog's page in the help book.
    CDlnkPromptDlg(const wxString& title, const wxString& message, const wxString& page)
        : wxDialog(DialogParent(), wxID_ANY, title), m_page(page)
    {
        m_sizer = new wxBoxSizer(wxVERTICAL);
        m_sizer->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, 10);
        Bind(wxEVT_BUTTON, &CDlnkPromptDlg::OnHelp, this, wxID_HELP);
        Bind(wxEVT_CHAR_HOOK, &CDlnkPromptDlg::OnCharHook, this);
    }

protected:
    // `note`: a line under the control, or nullptr.
    void Finish(wxWindow* control, wxWindow* note = nullptr)
    {
        m_sizer->Add(control, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
        if (note)
            m_sizer->Add(note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
        m_sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, 10);
        SetSizerAndFit(m_sizer);
        if (GetSize().GetWidth() < 420)
            SetSize(420, -1);
        FindWindow(wxID_HELP)->Enable(!GetHelpFile().empty());
        CentreOnParent();
    }

private:
    // wxGTK makes no help request of F1: the key presses the Help button,
    // as in the program's own dialogs.
    void OnCharHook(wxKeyEvent& event)
    {
        wxWindow* help = FindWindow(wxID_HELP);
        if (event.GetKeyCode() != WXK_F1 || event.GetModifiers() != wxMOD_NONE || !help ||
            !help->IsEnabled() || !help->IsShown())
        {
            event.Skip();
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
        click.SetEventObject(help);
        help->GetEventHandler()->ProcessEvent(click);
    }

    void OnHelp(wxCommandEvent&)
    {
        wxString book = ToWx(GetHelpFile());
        if (book.empty() || !wxFileName::FileExists(book))
            return;
        // A flaw in the book must not turn into a log window the program
        // never asked for.
        wxLogNull quiet;
        wxHtmlHelpController help(wxHF_DEFAULT_STYLE | wxHF_DIALOG | wxHF_MODAL, this);
        if (!help.AddBook(wxFileName(book)))
            return;
        // A book without this dialog's page still opens, at its contents.
        const wxFileName page(wxFileName(book).GetPath(), m_page);
        if (page.FileExists())
            help.Display(page.GetFullPath());
        else
            help.DisplayContents();
    }

    wxBoxSizer* m_sizer;
    wxString m_page;
};

class CDlnkPasswordDlg : public CDlnkPromptDlg
{
public:
    CDlnkPasswordDlg(std::size_t maxLength, bool again)
        : CDlnkPromptDlg("Device Password",
                         again ? "The device did not accept the password.\n"
                                 "Enter the device password again:"
                               : "The device's address book is protected by a password.\n"
                                 "Enter the device password:",
                         "device_password.html")
    {
        m_text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_PASSWORD, wxDefaultValidator, "password");
        m_text->SetMaxLength(static_cast<unsigned long>(maxLength));
        Finish(m_text);
        m_text->SetFocus();
    }
    ~CDlnkPasswordDlg() override { m_text->Clear(); }

    wxTextCtrl* m_text;
};

// Why the file at path cannot be imported; empty when it can, or when
// nothing has been chosen yet.
wxString ImportPathProblem(const wxString& path)
{
    if (path.empty())
        return wxString();
    // The same bytes the import opens.
    const wxScopedCharBuffer file = path.utf8_str();
    struct stat st;
    if (::stat(file.data(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "The chosen file does not exist."
                                                   : "The chosen file cannot be read.";
    if (S_ISDIR(st.st_mode))
        return "The chosen path is a folder, not a file.";
    if (!S_ISREG(st.st_mode))
        return "The chosen path is not a regular file.";
    if (::access(file.data(), R_OK) != 0)
        return "The chosen file cannot be read.";
    return wxString();
}

class CDlnkImportDlg : public CDlnkPromptDlg
{
public:
    CDlnkImportDlg()
        : CDlnkPromptDlg("Import Addresses",
                         "Choose the CSV file with the fax numbers or e-mail addresses to import:",
                         "import_addresses.html")
    {
        m_picker = new wxFilePickerCtrl(
            this, wxID_ANY, wxString(), "Import Addresses",
            "CSV files (*.csv)|*.csv;*.CSV|All files (*)|*", wxDefaultPosition, wxDefaultSize,
            wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL, wxDefaultValidator, "file");
        // A blank keeps the line's height, so that the dialog does not
        // jump when a reason appears.
        m_problem = new wxStaticText(this, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize,
                                     wxST_NO_AUTORESIZE, "problem");
        Finish(m_picker, m_problem);
        Bind(wxEVT_UPDATE_UI, &CDlnkImportDlg::OnUpdateOk, this, wxID_OK);
        // Left to itself the dialog would put the focus on OK, which is
        // grey until a file is named: no key would reach the dialog.
        if (wxTextCtrl* field = m_picker->GetTextCtrl())
            field->SetFocus();
    }

    wxFilePickerCtrl* m_picker;

private:
    // A greyed OK alone leaves the user guessing what is wrong with the file.
    void OnUpdateOk(wxUpdateUIEvent& event)
    {
        const wxString path = m_picker->GetPath();
        const wxString problem = ImportPathProblem(path);
        event.Enable(!path.empty() && problem.empty());
        if (m_problem->GetLabelText() != problem)
            m_problem->SetLabelText(problem);
    }

    wxStaticText* m_problem;
};
} // namespace

bool CanShowDialogs()
{
    return wxTheApp && wxTheApp->IsGUI();
}

int ShowPasswordDialog(std::size_t maxLength, bool again, std::u16string& answer)
{
    CDlnkPasswordDlg dlg(maxLength, again);
    if (dlg.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    std::u16string typed = FromWx(dlg.m_text->GetValue());
    answer = std::u16string(CutUtf16(typed, maxLength));
    WipeText(typed);
    return wxID_OK;
}

int ShowImportFileDialog(std::u16string& path)
{
    CDlnkImportDlg dlg;
    if (dlg.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    path = FromWx(dlg.m_picker->GetPath());
    return path.empty() ? wxID_CANCEL : wxID_OK;
}

} // namespace dlnk
