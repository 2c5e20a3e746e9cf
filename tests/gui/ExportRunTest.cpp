// The CSV export as the program runs it: the export choice dialog picks the
// book and the file, the device-link library writes it.
#include "data/AdrData.h"
#include "data/AdrInputOutput.h"
#include "dialogs/DlgExportFrom.h"
#include "res/gui/DlgIds.h"
#include "dialogs/ExportChoiceByDialog.h"
#include "GuiTestUtil.h"
#include "res/gui/VlrResources.h"

#include <gtest/gtest.h>

#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Fills the dialog as a user would and presses OK; radio 0 cancels.
class ChooseBookAndFile : public wxExpectModalBase<CDlgExportFrom, ChooseBookAndFile>
{
public:
    // The radio id picks which book is exported; 0 answers Cancel without touching the dialog.
    ChooseBookAndFile(int nRadioId, const wxString& path) : m_nRadioId(nRadioId), m_path(path) {}

protected:
    int OnInvoked(CDlgExportFrom* dlg) const override
    {
        if (m_nRadioId == 0)
            return wxID_CANCEL;
        // Runs the dialog's initialization, as showing it would, before the controls are filled.
        dlg->InitDialog();
        dlg->SetCtrlChecked(m_nRadioId, true);
        dlg->SetCtrlText(IDC_EXPORT_PATH, m_path);
        // OK is pressed by sending a button event through the control's handler, so the dialog's
        // own OK handling sets the return code; PumpEvents lets queued events run first.
        wxWindow* ok = dlg->GetCtrl(IDC_OK);
        wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
        PumpEvents();
        return dlg->GetReturnCode();
    }

private:
    int m_nRadioId;
    wxString m_path;
};

// Reads the whole file unchanged, so UTF-8 bytes can be compared as written.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

TEST(ExportRun, ChosenBookReachesTheCsvFile)
{
    // The export dialog is built from the resources, so they must load first.
    ASSERT_TRUE(VlrInitResources());
    const fs::path dir = fs::temp_directory_path() / ("vlr-exportrun-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    CAdrData data;
    CAdrMemberAioEmail mail;
    mail.SetId(4);
    // The name is given as UTF-8 bytes and is looked for byte for byte in the CSV.
    mail.SetName(wxString::FromUTF8("J\xC3\xBCrgen Ott"));
    mail.m_strEmailAddress = "j.ott@example.com";
    data.SetAioEmailMember(&mail);
    CAdrMemberAioFax fax;
    fax.SetId(2);
    fax.SetName("Front Desk");
    fax.m_strFaxNumber = "0312-555-0100";
    data.SetAioFaxMember(&fax);

    CAdrInputOutput io;
    CExportChoiceByDialog chooser;
    const wxString path = wxString((dir / "mail.csv").string());
    AdrIoResult result = ADRIO_OK;
    // Runs Export and expects it to show a modal CDlgExportFrom, which ChooseBookAndFile fills in
    // and answers.
    wxTEST_DIALOG(result = io.Export(data, TRUE, chooser),
                  ChooseBookAndFile(IDC_EXPORT_EMAIL, path));
    EXPECT_EQ(result, ADRIO_OK);
    const std::string csv = ReadFile(dir / "mail.csv");
    EXPECT_NE(csv.find("j.ott@example.com"), std::string::npos) << csv;
    EXPECT_NE(csv.find("J\xC3\xBCrgen Ott"), std::string::npos) << csv;
    // Only the e-mail book was chosen, so the fax entry must stay out of the file.
    EXPECT_EQ(csv.find("Front Desk"), std::string::npos) << csv;

    // Cancelled: nothing written, no message.
    wxTEST_DIALOG(result = io.Export(data, TRUE, chooser),
                  ChooseBookAndFile(0, path));
    EXPECT_EQ(result, ADRIO_CANCELLED);
    fs::remove_all(dir);
}
