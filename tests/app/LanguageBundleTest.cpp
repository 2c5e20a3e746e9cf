/*
 * Tests VlrLanguageBundlePath, which places "VelloranRes_" plus a language code beside the program
 * and refuses relative or overlong results. It also tests VlrReadBundleStrings, which parses
 * STR(id, "text") lines of strings.str into a StringMap. A successful read replaces the map's
 * contents, while any failure leaves the map exactly as it was passed in.
 */
#include "TestFolder.h"
#include "app/core/LanguageBundle.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

TEST(LanguageBundle, PathNextToProgramWithinLimit)
{
    EXPECT_EQ(VlrLanguageBundlePath("/opt/velloran/velloran", "kor"),
              "/opt/velloran/VelloranRes_kor");
    // A program path without a folder gives no bundle path.
    EXPECT_EQ(VlrLanguageBundlePath("velloran", "eng"), "");

    // "/VelloranRes_eng" adds 16 characters to the folder; with its
    // terminator the path must stay below 260.
    const wxString fits = "/" + wxString('d', 241);
    // 242 characters plus 16 is 258, and 259 with the terminator, which is below 260; the
    // 243-character folder below reaches 260 and is refused.
    ASSERT_EQ(fits.length(), 242u);
    EXPECT_EQ(VlrLanguageBundlePath(fits + "/velloran", "eng"), fits + "/VelloranRes_eng");
    const wxString deep = "/" + wxString('d', 242);
    EXPECT_EQ(VlrLanguageBundlePath(deep + "/velloran", "eng"), "");
    // A program path that itself exceeds the limit loads nothing either.
    EXPECT_EQ(VlrLanguageBundlePath("/" + wxString('d', 10) + "/" + wxString('v', 250), "eng"), "");
}

TEST(LanguageBundle, ReadsTableAndRefusesMissingOrDamagedOnes)
{
    TestFolder dir;
    dir.Write(
        "strings.str",
        "// Korean\nSTR(57344, \"Velloran K\")\nSTR(61210, \"Tavorin\\\\Plentora 7310/7312\")\n");
    StringMap strings{{1, "kept"}};
    ASSERT_TRUE(VlrReadBundleStrings(dir.Path(), strings));
    EXPECT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings.at(IDS_APP_TITLE), "Velloran K");
    // The doubled backslash in the file is read back as a single backslash.
    EXPECT_EQ(strings.at(IDS_REGISTRY_ROOT), "Tavorin\\Plentora 7310/7312");

    // A duplicate id, an unterminated quote, a binary header, an empty file and a comment-only
    // file must each be refused.
    const char* damaged[] = {
        "STR(57344, \"Velloran\")\nSTR(57344, \"again\")\n",
        "STR(57344, \"unterminated)\n",
        "\x7F"
        "ELF\x02\x01\x01",
        "",
        "// only a comment\n",
    };
    for (const char* text : damaged)
    {
        dir.Write("strings.str", text);
        StringMap out{{1, "kept"}};
        EXPECT_FALSE(VlrReadBundleStrings(dir.Path(), out)) << text;
        // The preset entry survives each failure, and nothing is added.
        EXPECT_EQ(out.size(), 1u);
    }

    StringMap out;
    EXPECT_FALSE(VlrReadBundleStrings(dir / "missing", out));
    EXPECT_FALSE(VlrReadBundleStrings("", out));
    // A folder in place of the table file.
    std::filesystem::remove(dir / "strings.str");
    std::filesystem::create_directory(dir / "strings.str");
    // Opening a directory as the table must fail rather than yield an empty table.
    EXPECT_FALSE(VlrReadBundleStrings(dir.Path(), out));
}

// The English bundle is assembled from every table in res/strings.
TEST(LanguageBundle, EnglishBundleHoldsTheBuiltInTable)
{
    StringMap strings;
    // Every entry read from the bundle folder must match VlrBuiltinStrings, with nothing extra and
    // nothing missing.
    ASSERT_TRUE(VlrReadBundleStrings(VLR_BUNDLE_DIR, strings));
    EXPECT_EQ(strings, VlrBuiltinStrings());
}
