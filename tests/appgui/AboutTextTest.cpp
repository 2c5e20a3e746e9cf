// The About box's texts and its web address, without a display.
#include "app/shell/AboutDlg.h"
#include "app/shell/SupportWebSite.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <vector>

// VlrFormatVersion puts the version in place of the first %s and turns commas into dots, keeping
// any following spaces, so "1, 0, 0, 2" becomes "1. 0. 0. 2". It turns %% into %. Any other
// specifier, a later %s or a lone % is left as written.
TEST(AboutText, VersionFormat)
{
    struct Case
    {
        const char* format;
        const char* version;
        const char* text;
    };
    const Case cases[] = {
        {"Version %s", "1.0.0", "Version 1.0.0"},
        {"Version %s", "1, 0, 0, 2", "Version 1. 0. 0. 2"},
        {"Version %s", "1,0,0,2", "Version 1.0.0.2"},
        {"%s (100%%)", "2.1", "2.1 (100%)"},
        // A translated format that asks for anything else is shown as written.
        {"Version %d %s %s", "3.0", "Version %d 3.0 %s"},
        {"Version", "3.0", "Version"},
        {"Version %", "3.0", "Version %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VlrFormatVersion(c.format, c.version), c.text) << c.format;
}

// GetVersionString fills its output only when the table in use has the version format. A table
// that lacks it makes the call return false and leaves the string unchanged.
TEST(AboutText, VersionStringNeedsItsFormat)
{
    wxString version = "untouched";
    ASSERT_TRUE(CAboutDlg::GetVersionString(&version));
    EXPECT_EQ(version, "Version " VLR_PRODUCT_VERSION);

    VlrSetStringTable({{IDS_APP_TITLE, "Velloran"}});
    version = "untouched";
    EXPECT_FALSE(CAboutDlg::GetVersionString(&version));
    EXPECT_EQ(version, "untouched");
    VlrSetStringTable({});
}

// Only http or https addresses with a host pass, and the scheme's case does not matter. Anything
// with leading text or spaces, quotes, backticks, line breaks or non-ASCII characters is refused,
// as is an address with no scheme or another scheme.
TEST(AboutText, OnlyWebAddressesAreOpened)
{
    const char* const good[] = {
        "https://www.tavorin.example/support/",
        "http://tavorin.example",
        "HTTPS://support.tavorin.example:8443/a?b=c&d=%20e#top",
    };
    const char* const bad[] = {
        "",
        "www.tavorin.example",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:support@tavorin.example",
        "https://",
        "https:///path",
        "https://tavorin.example/a b",
        "https://tavorin.example/\"; rm -rf ~",
        "https://tavorin.example/`id`",
        "https://tavorin.example/\n--help",
        "--help https://tavorin.example/",
        " https://tavorin.example/",
    };
    for (const char* address : good)
        EXPECT_TRUE(IsSupportWebAddress(address)) << address;
    for (const char* address : bad)
        EXPECT_FALSE(IsSupportWebAddress(address)) << address;
    EXPECT_FALSE(IsSupportWebAddress(wxString::FromUTF8("https://tavorin.example/\xC3\xA9")));
}

TEST(AboutText, SupportPageComesFromTheProgramsOwnTable)
{
    std::vector<wxString> opened;
    bool bAccept = true;
    // The recording opener answers with bAccept, so OpenSupportWebSite gives 0 when the open is
    // accepted and -1 when it is not.
    VlrBrowserOpener previous = VlrSetBrowserOpener(
        [&](const wxString& address)
        {
            opened.push_back(address);
            return bAccept;
        });

    // A language bundle's table neither replaces nor removes the address.
    VlrSetStringTable({{IDS_SUPPORT_WEB_SITE, "https://elsewhere.example/"}});
    EXPECT_EQ(OpenSupportWebSite(), 0);
    VlrSetStringTable({});
    bAccept = false;
    EXPECT_EQ(OpenSupportWebSite(), -1);
    ASSERT_EQ(opened.size(), 2u);
    // The address comes from the built-in strings even while a bundle table that names another
    // page is in use.
    EXPECT_EQ(opened[0], VlrBuiltinStrings().at(IDS_SUPPORT_WEB_SITE));
    EXPECT_TRUE(IsSupportWebAddress(opened[0]));

    // With folders that are not the user's to write in, no browser starts.
    {
        // With a relative configuration folder the call fails before reaching the opener, so no
        // third address is recorded.
        ScopedEnv notOwn("XDG_CONFIG_HOME", "relative/config");
        bAccept = true;
        EXPECT_EQ(OpenSupportWebSite(), -1);
        EXPECT_EQ(opened.size(), 2u);
    }

    VlrSetBrowserOpener(std::move(previous));
}
