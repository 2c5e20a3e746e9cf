/*
 * Checks that loading a language bundle swaps the program's string table and that a failed load
 * puts the built-in English strings back. The test works through a temporary folder holding a
 * strings.str file and reads the result back through VlrLoadString.
 */
#include "TestFolder.h"
#include "app/shell/LanguageResource.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

TEST(LanguageResource, BundleReplacesStringsAndDamagedOneRestoresEnglish)
{
    TestFolder bundle;
    bundle.Write("strings.str", "STR(57344, \"Velloran K\")\n");
    ASSERT_TRUE(VlrApplyLanguageBundle(bundle.Path()));
    EXPECT_EQ(VlrLoadString(IDS_APP_TITLE), "Velloran K");
    // The bundle's table replaces the built-in one whole.
    EXPECT_EQ(VlrLoadString(IDS_REGISTRY_ROOT), "");

    // A bundle whose file lists the same entry twice is refused as a whole, and the earlier
    // bundle's strings are dropped too, not only the repeated one.
    bundle.Write("strings.str", "STR(57344, \"Velloran K\")\nSTR(57344, \"twice\")\n");
    EXPECT_FALSE(VlrApplyLanguageBundle(bundle.Path()));
    EXPECT_EQ(VlrLoadString(IDS_APP_TITLE), "Velloran");
    EXPECT_EQ(VlrLoadString(IDS_REGISTRY_ROOT), "Tavorin\\Plentora 7310/7312");

    // A missing folder and an empty path both fail and leave the built-in table in use.
    EXPECT_FALSE(VlrApplyLanguageBundle(bundle / "missing"));
    EXPECT_FALSE(VlrApplyLanguageBundle(""));
    EXPECT_EQ(VlrLoadString(IDS_APP_TITLE), "Velloran");
}
