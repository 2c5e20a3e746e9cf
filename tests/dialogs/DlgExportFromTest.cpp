/*
 * Tests the export dialog, which takes a source book from radio buttons and a target path typed
 * into the path edit or chosen with Browse. Browse goes through VlrFileDialog, whose requests
 * FileDialogRecorder logs and answers. MsgRecorder does the same for message boxes. On OK the
 * dialog refuses a folder and asks before replacing an existing file; only after OK are GetSource
 * and GetFilePath read. CExportChoiceByDialog runs the dialog modally and copies its answers into
 * an ExportChoice.
 */
#include "DialogTestSupport.h"
#include "GuiTestUtil.h"
#include "MsgRecorder.h"
#include "dialogs/DlgExportFrom.h"
#include "dialogs/ExportChoiceByDialog.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

class DlgExportFromTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder, named with the process id and emptied first in case
    // an earlier run left it behind; TearDown deletes it.
    void SetUp() override
    {
        UseSourceResources();
        m_dir = fs::temp_directory_path() / ("vlr-export-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    wxString PathOf(const std::string& name) const { return wxString((m_dir / name).string()); }
    // Writes a small file so that the path exists, then returns that path.
    wxString ExistingFile(const std::string& name) const
    {
        std::ofstream(m_dir / name) << "old\n";
        return PathOf(name);
    }

    fs::path m_dir;
};
} // namespace

// Online, the dialog opens on the fax book with every book enabled; offline, it opens on the
// PC-fax book with fax and e-mail disabled. In both cases OK stays disabled while the path is
// empty, and OK without another choice hands back the checked book's source.
TEST_F(DlgExportFromTest, OnlineOffersEveryBookOfflineOnlyThePcFaxBook)
{
    struct Case
    {
        bool online;
        int checked;
        bool faxEnabled;
        int source; // handed back when OK is pressed without another choice
    };
    for (const Case& c : {Case{true, IDC_EXPORT_FAX, true, EXPORT_SOURCE_FAX},
                          Case{false, IDC_EXPORT_PCFAX, false, EXPORT_SOURCE_PCFAX}})
    {
        SCOPED_TRACE(c.online ? "online" : "offline");
        CDlgExportFrom dlg(nullptr, c.online);
        ASSERT_TRUE(dlg.IsLoaded());
        dlg.InitDialog();
        EXPECT_TRUE(dlg.IsCtrlChecked(c.checked));
        EXPECT_EQ(dlg.IsCtrlEnabled(IDC_EXPORT_FAX), c.faxEnabled);
        EXPECT_EQ(dlg.IsCtrlEnabled(IDC_EXPORT_EMAIL), c.faxEnabled);
        EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_EXPORT_PCFAX));
        EXPECT_EQ(dlg.GetCtrl(IDC_EXPORT_HEADING)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

        EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_OK));
        TypeText(dlg, IDC_EXPORT_PATH, PathOf("x"));
        EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_OK));
        TypeText(dlg, IDC_EXPORT_PATH, "");
        EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_OK));

        TypeText(dlg, IDC_EXPORT_PATH, PathOf("book"));
        ASSERT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
        EXPECT_EQ(dlg.GetSource(), c.source);
        EXPECT_EQ(dlg.GetFilePath(), PathOf("book")); // no extension added to a typed name
    }
}

// Checking each radio before OK hands back its matching source.
TEST_F(DlgExportFromTest, ChosenBookGivesItsSource)
{
    for (auto [radio, source] : {std::pair{IDC_EXPORT_FAX, EXPORT_SOURCE_FAX},
                                 std::pair{IDC_EXPORT_EMAIL, EXPORT_SOURCE_EMAIL},
                                 std::pair{IDC_EXPORT_PCFAX, EXPORT_SOURCE_PCFAX}})
    {
        CDlgExportFrom dlg(nullptr, true);
        dlg.InitDialog();
        dlg.SetCtrlChecked(radio, true);
        TypeText(dlg, IDC_EXPORT_PATH, PathOf("out.csv"));
        ASSERT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
        EXPECT_EQ(dlg.GetSource(), source) << radio;
    }
}

// Browse makes a save request with a CSV filter and appends ".csv" only to a name without an
// extension. An empty answer (Cancel) keeps the previous path. The request lacks
// wxFD_OVERWRITE_PROMPT, so the platform asks nothing.
TEST_F(DlgExportFromTest, BrowseFillsThePathAndAddsTheExtension)
{
    MsgRecorder boxes;
    FileDialogRecorder files;
    CDlgExportFrom dlg(nullptr, true);
    dlg.InitDialog();

    files.Answer(PathOf("book"));
    ClickButton(dlg, IDC_EXPORT_BROWSE);
    ASSERT_EQ(files.Requests().size(), 1u);
    // The program asks about replacing, once, about the file it writes.
    EXPECT_EQ(files.Requests()[0].nStyle, wxFD_SAVE);
    EXPECT_EQ(files.Requests()[0].strFilter, "CSV File (*.csv)|*.csv|All Files (*.*)|*");
    EXPECT_EQ(dlg.GetCtrlText(IDC_EXPORT_PATH), PathOf("book.csv"));
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_OK));

    files.Answer(wxString()); // Cancel
    ClickButton(dlg, IDC_EXPORT_BROWSE);
    EXPECT_EQ(dlg.GetCtrlText(IDC_EXPORT_PATH), PathOf("book.csv"));

    files.Answer(PathOf("list.txt")); // a name with its own extension stays
    ClickButton(dlg, IDC_EXPORT_BROWSE);
    EXPECT_EQ(dlg.GetCtrlText(IDC_EXPORT_PATH), PathOf("list.txt"));

    // An existing file chosen in the dialog is asked about once, on OK.
    const wxString chosen = ExistingFile("chosen.csv");
    files.Answer(chosen);
    ClickButton(dlg, IDC_EXPORT_BROWSE);
    // Choosing an existing file shows no box; the single IDS_REPLACE_FILE question comes on OK,
    // and Yes keeps the chosen path.
    EXPECT_TRUE(boxes.Shown().empty());
    boxes.Answer(wxID_YES);
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_REPLACE_FILE});
    EXPECT_EQ(dlg.GetFilePath(), chosen);
}

// The platform's question only covered the name as chosen: one that becomes
// an existing file through the added extension is asked about on OK.
TEST_F(DlgExportFromTest, ExtensionAddedOntoAnExistingFileAsks)
{
    // The recorder answers every box with Yes; "book" becomes the existing "book.csv" only after
    // the extension is added.
    MsgRecorder boxes(wxID_YES);
    FileDialogRecorder files;
    ExistingFile("book.csv");
    CDlgExportFrom dlg(nullptr, true);
    dlg.InitDialog();
    files.Answer(PathOf("book"));
    ClickButton(dlg, IDC_EXPORT_BROWSE);
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_REPLACE_FILE});
}

// VlrFileDialog hands the filter and both flags to wxFileDialog. When that dialog returns OK with
// no file chosen, the helper reports wxID_CANCEL and leaves the path as "kept".
TEST_F(DlgExportFromTest, PlatformSaveDialogGetsFilterAndFlags)
{
    VlrFileRequest request;
    request.strFilter = "CSV File (*.csv)|*.csv|All Files (*.*)|*";
    request.nStyle = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxString path = "kept";
    int result = 0;
    wxTEST_DIALOG(result = VlrFileDialog(request, path),
                  ExpectDialog<wxFileDialog>(
                      [&](wxFileDialog* pDlg)
                      {
                          EXPECT_EQ(pDlg->GetWildcard(), request.strFilter);
                          EXPECT_TRUE(pDlg->HasFlag(wxFD_SAVE));
                          EXPECT_TRUE(pDlg->HasFlag(wxFD_OVERWRITE_PROMPT));
                          return wxID_OK; // confirmed without any file chosen
                      }));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(path, "kept");
}

// No keeps the dialog open (0) after one Yes/No IDS_REPLACE_FILE box naming the path, and selects
// the whole path so it can be retyped. Yes closes the dialog with that path.
TEST_F(DlgExportFromTest, TypedExistingFileIsReplacedOnlyAfterYes)
{
    const wxString existing = ExistingFile("old.csv");
    CDlgExportFrom dlg(nullptr, true);
    dlg.InitDialog();
    TypeText(dlg, IDC_EXPORT_PATH, existing);

    MsgRecorder boxes;
    boxes.Answer(wxID_NO);
    EXPECT_EQ(ClickButton(dlg, IDC_OK), 0); // stays open
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].stringId, IDS_REPLACE_FILE);
    EXPECT_EQ(boxes.Shown()[0].style & wxYES_NO, wxYES_NO);
    EXPECT_TRUE(boxes.Shown()[0].text.Contains(existing));
    auto* pEdit = dlg.GetCtrlAs<wxTextCtrl>(IDC_EXPORT_PATH);
    long from = 0, to = 0;
    pEdit->GetSelection(&from, &to);
    EXPECT_EQ(to - from, long(existing.length()));

    boxes.Answer(wxID_YES);
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(dlg.GetFilePath(), existing);
}

// The folder is refused with and without a trailing slash, in an OK-only IDS_PATH_IS_FOLDER box,
// although the recorder would answer Yes. Clear() makes Ids() hold only the current pass's boxes.
TEST_F(DlgExportFromTest, FolderIsRefused)
{
    MsgRecorder boxes(wxID_YES);
    CDlgExportFrom dlg(nullptr, true);
    dlg.InitDialog();
    for (const wxString& folder : {wxString(m_dir.string()), wxString(m_dir.string()) + "/"})
    {
        boxes.Clear();
        TypeText(dlg, IDC_EXPORT_PATH, folder);
        EXPECT_EQ(ClickButton(dlg, IDC_OK), 0) << folder;
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_PATH_IS_FOLDER});
        EXPECT_EQ(boxes.Shown().back().style, wxOK);
    }
}

TEST_F(DlgExportFromTest, HelpOpensTheExportPage)
{
    CDlgExportFrom dlg(nullptr, false);
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetHelpContext(), IDH_EXPORT_FROM);
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("export_csv.html"));
    // A return code of 0 shows the dialog did not end.
    EXPECT_EQ(dlg.GetReturnCode(), 0); // help leaves the dialog open
}

// ChooseExport(false, …) opens the dialog offline, as the disabled fax radio shows. On OK it
// copies the PC-fax source and the typed path into the choice and returns true. On Cancel it
// returns false and leaves the choice untouched.
TEST_F(DlgExportFromTest, ExportAsksThroughTheDialog)
{
    CExportChoiceByDialog chooser;
    ExportChoice choice;
    const wxString path = PathOf("pcfax.csv");
    bool bChosen = false;
    wxTEST_DIALOG(bChosen = chooser.ChooseExport(false, choice),
                  ExpectDialog<CDlgExportFrom>(
                      [&](CDlgExportFrom* pDlg)
                      {
                          pDlg->InitDialog();
                          EXPECT_FALSE(pDlg->IsCtrlEnabled(IDC_EXPORT_FAX));
                          TypeText(*pDlg, IDC_EXPORT_PATH, path);
                          return ClickButton(*pDlg, IDC_OK);
                      }));
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(choice.nSource, EXPORT_SOURCE_PCFAX);
    EXPECT_EQ(choice.strPath, path);

    ExportChoice untouched{EXPORT_SOURCE_EMAIL, "kept"};
    wxTEST_DIALOG(bChosen = chooser.ChooseExport(true, untouched),
                  ExpectDialog<CDlgExportFrom>([](CDlgExportFrom*) { return wxID_CANCEL; }));
    EXPECT_FALSE(bChosen);
    EXPECT_EQ(untouched.nSource, EXPORT_SOURCE_EMAIL);
    EXPECT_EQ(untouched.strPath, "kept");
}
