/*
 * Checks VlrFormat against format strings paired with argument lists, including strings whose
 * placeholders don't match what is passed.
 */
#include "res/StringFormat.h"

#include <gtest/gtest.h>

TEST(StringFormat, FillsPlaceholdersInOrderWhateverABundleWrote)
{
    struct Case
    {
        const char* format;
        std::initializer_list<VlrFormatArg> args;
        const char* expected;
    };
    // A %s given a number prints the number and a %d given a string prints the string;
    // placeholders left without arguments, unsupported ones, a trailing % and "%0" stay as
    // written.
    const Case cases[] = {
        {"%s is shared as %s.", {wxString("/srv/scan"), wxString("scan")}, "/srv/scan is shared as scan."},
        {"(%d)", {7L}, "(7)"},
        {"%03d: %s", {5L, wxString("Alder")}, "005: Alder"},
        {"%3d|", {5L}, "  5|"},
        {"100%% of %u", {3L}, "100% of 3"},
        // A bundle with other placeholders than the program passes.
        {"%s members", {12L}, "12 members"},
        {"%d entries", {wxString("many")}, "many entries"},
        {"%s and %s and %s", {wxString("a")}, "a and %s and %s"},
        {"%x %n %p %ls", {1L, 2L}, "%x %n %p %ls"},
        {"trailing %", {}, "trailing %"},
        {"%0", {1L}, "%0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VlrFormat(c.format, c.args), wxString(c.expected)) << c.format;
}
