// The About box under a virtual display.
#include "GuiTestUtil.h"
#include "TestFolder.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/SupportWebSite.h"
#include "app/shell/VelloranApp.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrResources.h"

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/testing.h>
#include <wx/xrc/xmlres.h>

#include <functional>

namespace
{
// Each test starts with the built-in resources loaded. TearDown reloads them and clears the string
// table, so a test that pointed resources at a bundle or set its own table leaves nothing behind
// for the next test.
class AboutDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(VlrInitResources()); }
    void TearDown() override
    {
        VlrInitResources();
        VlrSetStringTable({});
    }
};

// Gives a child's rectangle in the dialog's client coordinates. A failed lookup records a
// non-fatal failure tagged with the id and returns an empty rectangle.
wxRect RectOf(CAboutDlg& dlg, int nId)
{
    wxRect rect;
    EXPECT_TRUE(GetDlgItemClientRect(&dlg, nId, &rect)) << nId;
    return rect;
}

// FindWindow also matches the dialog itself when nId is the dialog's own id, so that case is
// turned into null rather than taken for a child.
wxWindow* Item(CAboutDlg& dlg, int nId)
{
    wxWindow* pItem = dlg.FindWindow(nId);
    return pItem == &dlg ? nullptr : pItem;
}

// Expectation for wxTEST_DIALOG: instead of running the modal loop, it calls the given callback
// with the dialog and uses the callback's result as the return code.
class ExpectAbout : public wxExpectModalBase<CAboutDlg, ExpectAbout>
{
public:
    explicit ExpectAbout(std::function<int(CAboutDlg*)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(CAboutDlg* pDlg) const override { return m_act(pDlg); }

private:
    std::function<int(CAboutDlg*)> m_act;
};
} // namespace

TEST_F(AboutDlgTest, PictureSetsTheSizeAndTheTextsGoOverIt)
{
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.IsLoaded());
    EXPECT_EQ(dlg.GetTitle(), "About");
    // The separator has no numeric constant, so its id is taken from its XRC name.
    const int nSeparator = XRCID(kAboutSeparatorName);
    const wxSize client = dlg.GetClientSize();
    const wxRect bitmap = RectOf(dlg, IDC_ABOUT_BITMAP);
    const wxRect separator = RectOf(dlg, nSeparator);
    const wxRect name = RectOf(dlg, IDC_ABOUT_NAME);
    const wxRect notice = RectOf(dlg, IDC_ABOUT_NOTICE);
    const wxRect web = RectOf(dlg, IDC_ABOUT_WEB_SITE);
    const wxRect ok = RectOf(dlg, wxID_OK);
    // This is how far the picture reaches past the template's client width; GetRight is inclusive,
    // hence the +1. For example, a picture at x 0 that is 400 wide has right 399, and against a
    // client width of 350 this gives dx = 50.
    const int dx = bitmap.GetRight() + 1 - client.x;
    // This is how far the picture's bottom lies below the separator's bottom, which is the extra
    // height the dialog must gain.
    const int dy = bitmap.GetBottom() - separator.GetBottom();
    ASSERT_GT(dx, 0); // the picture is wider than the template
    ASSERT_GT(dy, 0);

    // The name line and the notice move down over the picture; the notice
    // comes below the maker's icon.
    const wxPoint nameBy = dlg.ConvertDialogToPixels(wxPoint(5, 58));
    // These offsets are in dialog units, so the expected pixel shifts follow the dialog's font
    // metrics on this display.
    const wxPoint noticeBy = dlg.ConvertDialogToPixels(wxPoint(5, 62));

    // InitDialog runs the layout. It grows the client area by dx and dy, and it moves the name and
    // notice down and widens them by dx. It shifts the web site and OK buttons by dx and dy, and
    // it hides the line and the separator.
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetClientSize(), wxSize(client.x + dx, client.y + dy));
    EXPECT_EQ(dlg.GetClientSize().x, bitmap.GetRight() + 1);
    EXPECT_EQ(RectOf(dlg, IDC_ABOUT_NAME),
              wxRect(name.GetPosition() + nameBy, wxSize(name.width + dx, name.height)));
    EXPECT_EQ(RectOf(dlg, IDC_ABOUT_NOTICE),
              wxRect(notice.GetPosition() + noticeBy, wxSize(notice.width + dx, notice.height)));
    EXPECT_FALSE(RectOf(dlg, IDC_ABOUT_NOTICE).Intersects(RectOf(dlg, IDC_ABOUT_ICON)));
    // The notice clears the maker's icon yet still starts inside the picture.
    EXPECT_TRUE(bitmap.Contains(RectOf(dlg, IDC_ABOUT_NOTICE).GetTopLeft()));
    EXPECT_EQ(RectOf(dlg, IDC_ABOUT_WEB_SITE),
              wxRect(web.x + dx, web.y + dy, web.width, web.height));
    EXPECT_EQ(RectOf(dlg, wxID_OK), wxRect(ok.x + dx, ok.y + dy, ok.width, ok.height));
    EXPECT_FALSE(Item(dlg, IDC_ABOUT_LINE)->IsShown());
    EXPECT_FALSE(Item(dlg, nSeparator)->IsShown());

    EXPECT_EQ(Item(dlg, IDC_ABOUT_PRODUCT)->GetLabel(), "Tavorin Plentora 7310/7312");
    wxWindow* pName = Item(dlg, IDC_ABOUT_NAME);
    // The expected label joins the version format's text with the build's version string literal.
    EXPECT_EQ(pName->GetLabel(), "Velloran Version " VLR_PRODUCT_VERSION);
    EXPECT_EQ(pName->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(pName->GetFont().GetPointSize(), 9);
    EXPECT_EQ(pName->GetForegroundColour(), *wxWHITE);
    EXPECT_EQ(Item(dlg, IDC_ABOUT_NOTICE)->GetForegroundColour(), *wxWHITE);

    // The layout runs once, however often the dialog starts.
    dlg.InitDialog();
    // A second InitDialog must not add dx and dy again.
    EXPECT_EQ(dlg.GetClientSize(), wxSize(client.x + dx, client.y + dy));
}

// Over a main window near the screen's lower right corner the box, which
// the picture makes larger as it starts, still opens whole on the screen.
TEST_F(AboutDlgTest, OpensOnTheScreenNearItsCorner)
{
    // The client area of the first display is used, so the space that panels take is left out.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // The frame is 200 by 120 and ends one pixel inside the area's right and bottom edges. For a
    // client area 0..1919 wide, x is 1719 and the frame's right edge is 1918.
    const wxRect main(screen.GetRight() - 200, screen.GetBottom() - 120, 200, 120);
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "main", main.GetPosition(), main.GetSize());
    pFrame->Show();
    // The test waits until the frame really sits there, so the dialog is placed against the
    // frame's final position.
    ASSERT_TRUE(PumpUntil([&] { return pFrame->GetScreenRect() == main; }));
    {
        CAboutDlg dlg(pFrame);
        ASSERT_TRUE(dlg.IsLoaded());
        dlg.Show(); // starts the dialog, as ShowModal does
        // Pumping lets the dialog's start-up layout and placement run before its rectangle is
        // read.
        PumpEvents();
        const wxRect rect = dlg.GetScreenRect();
        EXPECT_TRUE(screen.Contains(rect))
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    }
    // Destroy only schedules deletion, and the pump that follows carries it out.
    pFrame->Destroy();
    PumpEvents();
}

TEST_F(AboutDlgTest, WithoutItsVersionFormatTheNameLineStaysAsTemplated)
{
    // The table is the built-in strings minus the version format, so the name line has no text to
    // build.
    StringMap table = VlrBuiltinStrings();
    table.erase(IDS_VERSION_FORMAT);
    VlrSetStringTable(table);
    CAboutDlg dlg;
    const wxFont font = Item(dlg, IDC_ABOUT_NAME)->GetFont();
    dlg.InitDialog();
    EXPECT_EQ(Item(dlg, IDC_ABOUT_NAME)->GetLabel(), "Velloran");
    // The name line's font is left alone when no version text is set.
    EXPECT_EQ(Item(dlg, IDC_ABOUT_NAME)->GetFont(), font);
    EXPECT_EQ(Item(dlg, IDC_ABOUT_PRODUCT)->GetLabel(), "Tavorin Plentora 7310/7312");
}

// A translated template without the picture keeps its own size and places.
TEST_F(AboutDlgTest, TemplateWithoutThePictureKeepsItsLayout)
{
    // A temporary bundle whose About template has no picture, so the layout has nothing to grow
    // to.
    TestFolder bundle;
    std::filesystem::create_directories(bundle / "xrc");
    bundle.Write("xrc/AboutDlg.xrc",
                 R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
<object class="wxDialog" name="CAboutDlg">
  <title>About</title>
  <size>222,199d</size>
  <object class="wxStaticText" name="1014"><label>x</label><pos>7,7d</pos><size>208,58d</size></object>
  <object class="wxStaticText" name="1015"><label>Velloran</label><pos>7,66d</pos><size>208,24d</size></object>
  <object class="wxStaticText" name="1016"><label>line</label><pos>7,93d</pos><size>208,11d</size></object>
  <object class="wxStaticLine" name="separator"><pos>7,171d</pos><size>208,1d</size></object>
  <object class="wxButton" name="wxID_OK"><label>OK</label><pos>165,178d</pos><size>50,14d</size></object>
</object>
</resource>
)");
    // Resources now come from the bundle's template instead of the built-in one.
    ASSERT_TRUE(VlrInitResources(bundle.Path()));
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.IsLoaded());
    const wxSize client = dlg.GetClientSize();
    const wxRect name = RectOf(dlg, IDC_ABOUT_NAME);
    const wxColour colour = Item(dlg, IDC_ABOUT_NAME)->GetForegroundColour();
    dlg.InitDialog();
    // Without the picture the size, the name's place, its colour and the line's visibility stay as
    // templated. The texts are still filled in.
    EXPECT_EQ(dlg.GetClientSize(), client);
    EXPECT_EQ(RectOf(dlg, IDC_ABOUT_NAME), name);
    EXPECT_TRUE(Item(dlg, IDC_ABOUT_LINE)->IsShown());
    EXPECT_EQ(Item(dlg, IDC_ABOUT_PRODUCT)->GetLabel(), "Tavorin Plentora 7310/7312");
    EXPECT_EQ(Item(dlg, IDC_ABOUT_NAME)->GetLabel(), "Velloran Version " VLR_PRODUCT_VERSION);
    EXPECT_EQ(Item(dlg, IDC_ABOUT_NAME)->GetForegroundColour(), colour);
    // The built-in resources are restored before the bundle folder goes away, and here the call
    // must also succeed.
    ASSERT_TRUE(VlrInitResources());
}

// The About box takes its pictures from the bundle as every other picture is
// taken: a PNG or an XPM, else the built-in one.
TEST_F(AboutDlgTest, PicturesComeFromTheBundle)
{
    TestFolder bundle;
    std::filesystem::create_directories(bundle / "bitmaps");
    // A 3 by 2, one-colour XPM that replaces only the maker's icon.
    bundle.Write("bitmaps/about_maker_icon.xpm", "/* XPM */\n"
                                                 "static const char* icon[] = {\n"
                                                 "\"3 2 1 1\",\n"
                                                 "\"a c #FF0000\",\n"
                                                 "\"aaa\",\n"
                                                 "\"aaa\"};\n");
    ASSERT_TRUE(VlrInitResources(bundle.Path()));
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.IsLoaded());
    // dynamic_cast checks both that the item exists and that it is a static bitmap.
    auto* pIcon = dynamic_cast<wxStaticBitmap*>(Item(dlg, IDC_ABOUT_ICON));
    ASSERT_TRUE(pIcon);
    EXPECT_EQ(pIcon->GetBitmap().GetSize(), wxSize(3, 2));
    auto* pPicture = dynamic_cast<wxStaticBitmap*>(Item(dlg, IDC_ABOUT_BITMAP));
    ASSERT_TRUE(pPicture);
    EXPECT_TRUE(pPicture->GetBitmap().IsOk()); // not in the bundle: the built-in one
}

TEST_F(AboutDlgTest, WebSiteButtonOpensTheSupportPage)
{
    std::vector<wxString> opened;
    // The opener is swapped for one that records each address; returning false stands for a
    // browser that failed to open.
    VlrBrowserOpener previous = VlrSetBrowserOpener(
        [&](const wxString& address)
        {
            opened.push_back(address);
            return false; // a page that cannot be opened is not reported
        });
    CAboutDlg dlg;
    dlg.InitDialog();
    // The return code is set to 0 first, so the later check shows that the click did not end the
    // dialog.
    dlg.SetReturnCode(0);
    // The click is built by hand and sent to the button's handler, from where the command goes up
    // to the dialog as a real click would.
    wxCommandEvent click(wxEVT_BUTTON, IDC_ABOUT_WEB_SITE);
    click.SetEventObject(Item(dlg, IDC_ABOUT_WEB_SITE));
    Item(dlg, IDC_ABOUT_WEB_SITE)->GetEventHandler()->ProcessEvent(click);
    PumpEvents();
    // The old opener is restored before the checks, since the recorder holds a reference to the
    // local vector.
    VlrSetBrowserOpener(std::move(previous));
    // Exactly one address is opened, and it is the built-in support page.
    EXPECT_EQ(opened, std::vector<wxString>{VlrBuiltinStrings().at(IDS_SUPPORT_WEB_SITE)});
    EXPECT_EQ(dlg.GetReturnCode(), 0);
}

TEST_F(AboutDlgTest, AboutCommandOfTheApplication)
{
    // The test's own application object is saved and set back right after CVelloranApp is built
    // and again after it is destroyed.
    wxAppConsole* pTestApp = wxApp::GetInstance();
    {
        CVelloranApp app;
        wxApp::SetInstance(pTestApp);
        wxCommandEvent command(wxEVT_MENU, ID_APP_ABOUT);
        bool bShown = false;
        // The app handles the About command itself. wxTEST_DIALOG expects a CAboutDlg to be shown
        // modally during that call and answers it with the callback.
        wxTEST_DIALOG(app.ProcessEvent(command), ExpectAbout(
                                                     [&](CAboutDlg* pDlg)
                                                     {
                                                         bShown = pDlg->IsLoaded();
                                                         return wxID_OK;
                                                     }));
        EXPECT_TRUE(bShown);
    }
    wxApp::SetInstance(pTestApp);
}
