// A language bundle replaces templates, help and pictures; whatever it lacks
// or cannot be read stays English.
#include "DialogTestSupport.h"
#include "res/gui/VlrBitmaps.h"
#include "res/gui/VlrDialog.h"
#include "res/gui/VlrHelp.h"
#include "res/gui/VlrResources.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/imaglist.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Creates any missing parent folders first, so a path like bundle/xrc/file.xrc can be written into
// an empty bundle folder.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class TempBundle
{
public:
    // The process id in the folder name keeps test processes running side by side apart; anything
    // left under the same name by an earlier run is removed before the test writes its files.
    TempBundle() : m_dir(fs::temp_directory_path() / ("vlr-bundle-" + std::to_string(getpid())))
    {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~TempBundle()
    {
        // Calls VlrInitResources without a bundle, which the first test shows gives English again,
        // before the files the bundle was read from are removed.
        VlrInitResources();
        fs::remove_all(m_dir);
    }
    const fs::path& Dir() const { return m_dir; }

private:
    fs::path m_dir;
};

// A complete export dialog template with translated labels. The heading's label uses an XML
// character reference, which the test compares with the same text in UTF-8, and the Help button
// writes its mnemonic with an underscore, which is read back as "&Hilfe".
const char kTranslatedExport[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
<object class="wxDialog" name="CDlgExportFrom">
  <title>Exportieren</title>
  <size>240,127d</size>
  <object class="wxStaticText" name="1098"><label>Adressbuch w&#228;hlen</label><pos>7,7d</pos><size>226,10d</size></object>
  <object class="wxRadioButton" name="1100"><style>wxRB_GROUP</style><label>Fax</label><pos>17,22d</pos><size>210,10d</size></object>
  <object class="wxRadioButton" name="1101"><label>E-Mail</label><pos>17,35d</pos><size>210,10d</size></object>
  <object class="wxRadioButton" name="1102"><label>PC-Fax</label><pos>17,48d</pos><size>210,10d</size></object>
  <object class="wxTextCtrl" name="1103"><pos>7,78d</pos><size>170,14d</size></object>
  <object class="wxButton" name="1104"><label>_Durchsuchen...</label><pos>183,78d</pos><size>50,14d</size></object>
  <object class="wxButton" name="wxID_OK"><label>OK</label><pos>75,106d</pos><size>50,14d</size></object>
  <object class="wxButton" name="wxID_CANCEL"><label>Abbrechen</label><pos>129,106d</pos><size>50,14d</size></object>
  <object class="wxButton" name="1080"><label>_Hilfe</label><pos>183,106d</pos><size>50,14d</size></object>
</object>
</resource>
)";
} // namespace

TEST(ResourceBundle, BundleReplacesWhatItHasAndEnglishFillsTheRest)
{
    UseSourceResources();
    TempBundle bundle;
    WriteFile(bundle.Dir() / "xrc" / "DlgExportFrom.xrc", kTranslatedExport);
    // This template ends in the middle of its first element, so it cannot be parsed.
    WriteFile(bundle.Dir() / "xrc" / "DlgConfiguration.xrc",
              "<resource><object class=\"wxDialog\""); // cut off

    // Reads the bundle over the source resources that UseSourceResources set up; the test needs it
    // to succeed before any dialog is built.
    ASSERT_TRUE(VlrInitResources(wxString(bundle.Dir().string())));
    {
        CVlrDialog dlg(nullptr, IDD_EXPORT_FROM);
        ASSERT_TRUE(dlg.IsLoaded());
        EXPECT_EQ(dlg.GetTitle(), "Exportieren");
        EXPECT_EQ(dlg.GetCtrl(IDC_EXPORT_HEADING)->GetLabel(),
                  wxString::FromUTF8("Adressbuch w\xC3\xA4hlen"));
        EXPECT_EQ(dlg.GetCtrl(IDC_HELP)->GetLabel(), "&Hilfe");
    }
    {
        CVlrDialog broken(nullptr, IDD_CONFIGURATION); // the bundle's copy is unreadable
        ASSERT_TRUE(broken.IsLoaded());
        // The bundle's unreadable copy is passed over, and the dialog loads from the English
        // template with its English title.
        EXPECT_EQ(broken.GetTitle(), "Environmental Settings");
        // The bundle has no file for this dialog at all, so it stays English.
        CVlrDialog untouched(nullptr, IDD_PREFERENCE);
        EXPECT_EQ(untouched.GetTitle(), "Search Criteria");
    }

    // With no bundle named, the export dialog's heading is English again.
    ASSERT_TRUE(VlrInitResources());
    CVlrDialog english(nullptr, IDD_EXPORT_FROM);
    EXPECT_EQ(english.GetCtrl(IDC_EXPORT_HEADING)->GetLabel(),
              "Select the address book to export.");
}

TEST(ResourceBundle, HelpComesFromTheBundle)
{
    UseSourceResources();
    TempBundle bundle;
    // A help project whose [ALIAS] section maps IDH_EXPORT_FROM to p.html and whose [MAP] gives
    // that name the number 1013; no other context is mapped.
    WriteFile(bundle.Dir() / "help" / "velloran.hhp",
              "[OPTIONS]\nContents file=velloran.hhc\nDefault topic=p.html\nTitle=Hilfe\n\n"
              "[FILES]\np.html\n\n[ALIAS]\nIDH_EXPORT_FROM=p.html\n\n[MAP]\n#define "
              "IDH_EXPORT_FROM 1013\n");
    WriteFile(bundle.Dir() / "help" / "velloran.hhc",
              "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"P\">"
              "<param name=\"Local\" value=\"p.html\"></object></ul></body></html>\n");
    WriteFile(bundle.Dir() / "help" / "p.html",
              "<html><head><title>P</title></head><body>P</body></html>\n");

    // Clears any help path from an earlier test, so the path checked next can only have come from
    // reading the bundle.
    VlrSetHelpFilePath(wxString());
    ASSERT_TRUE(VlrInitResources(wxString(bundle.Dir().string())));
    const wxString project = VlrHelpFilePath();
    EXPECT_EQ(project, wxString((bundle.Dir() / "help" / "velloran.hhp").string()));

    bool bShown = false;
    // wxTEST_DIALOG runs the call and answers the help window it opens with ExpectHelpPage, which
    // checks the page shown.
    wxTEST_DIALOG(bShown = VlrShowHelp(IDH_EXPORT_FROM), ExpectHelpPage("p.html"));
    EXPECT_TRUE(bShown);
    // A context the bundle's project does not map opens nothing.
    EXPECT_FALSE(VlrShowHelp(IDH_CONFIGURATION));
}

TEST(ResourceBundle, PicturesAreBuiltInAndReplaceable)
{
    UseSourceResources();
    // Each built-in picture loads without a bundle, at 16 by 16.
    for (int id : {IDI_PCFAX, IDI_EMAIL, IDI_FAX, IDI_SERVER, IDB_SORT_DESCENDING,
                   IDB_SORT_ASCENDING, IDR_CURSOR_DROP, IDR_CURSOR_NO_DROP})
    {
        wxBitmap bitmap = VlrLoadBitmap(id);
        ASSERT_TRUE(bitmap.IsOk()) << id;
        EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16)) << id;
    }
    // An id with no picture behind it gives a bitmap that is not OK.
    EXPECT_FALSE(VlrLoadBitmap(4711).IsOk());
    EXPECT_TRUE(VlrLoadIcon(IDI_FAX).IsOk());
    EXPECT_TRUE(VlrLoadCursor(IDR_CURSOR_NO_DROP).IsOk());
    // The sort image list holds the two sort marks, descending and ascending.
    std::unique_ptr<wxImageList> sortMarks(VlrCreateSortImageList());
    EXPECT_EQ(sortMarks->GetImageCount(), 2);

    TempBundle bundle;
    wxImage red(8, 8);
    // Paints all 64 pixels red, so the saved PNG is a readable 8 by 8 picture that differs in size
    // from the built-in one.
    red.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
    fs::create_directories(bundle.Dir() / "bitmaps");
    // Registers the PNG handler only when none is there yet, since SaveFile needs one for the PNG
    // type.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(
        red.SaveFile(wxString((bundle.Dir() / "bitmaps" / "sort_ascending_182.png").string()),
                     wxBITMAP_TYPE_PNG));
    // A file with a picture's name whose content is not a picture.
    WriteFile(bundle.Dir() / "bitmaps" / "icon_fax_133.png", "not a picture");
    // A readable XPM picture 3 pixels wide and 2 high, in one colour.
    WriteFile(bundle.Dir() / "bitmaps" / "tool_new_167.xpm",
              "/* XPM */\nstatic const char* x[] = {\"3 2 1 1\", \"a c #00FF00\", \"aaa\", "
              "\"aaa\"};\n");
    ASSERT_TRUE(VlrInitResources(wxString(bundle.Dir().string())));
    // The bundle's PNG replaces the built-in sort mark, so the size is 8 by 8 rather than 16 by
    // 16.
    EXPECT_EQ(VlrLoadBitmap(IDB_SORT_ASCENDING).GetSize(), wxSize(8, 8));
    EXPECT_EQ(VlrLoadBitmap(IDI_FAX).GetSize(), wxSize(16, 16)); // unreadable: the built-in one
    // The XPM is read as well, giving 3 by 2.
    EXPECT_EQ(VlrLoadBitmap(IDB_TOOL_NEW).GetSize(), wxSize(3, 2));
    EXPECT_EQ(VlrLoadBitmap(IDB_TOOL_SAVE).GetSize(), wxSize(32, 32)); // none: the built-in one
}
