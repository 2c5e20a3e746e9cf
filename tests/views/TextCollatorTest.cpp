#include "views/core/TextCollator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace
{
// A locale with a real collation table, when this system has one.
bool TryLocale(const char* name, std::locale& out)
{
    try
    {
        out = std::locale(name);
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}
} // namespace

TEST(TextCollator, WidthVariantsCompareEqual)
{
    const CTextCollator c(std::locale::classic());
    struct Case
    {
        const wchar_t* wide;
        const wchar_t* narrow;
    };
    for (const Case& k : {
             Case{L"\xFF21\xFF4E\xFF4E\xFF41", L"Anna"},        // full-width letters
             Case{L"\xFF10\xFF11\xFF12\x3000\xFF03", L"012 #"}, // digits, ideographic space
             Case{L"\xFFE5\xFFE1", L"\x00A5\x00A3"},            // full-width yen, pound
             Case{L"\xFF76\xFF80\xFF76\xFF85", L"\x30AB\x30BF\x30AB\x30CA"},       // katakana
             Case{L"\xFF76\xFF9E\xFF8A\xFF9F\xFF73\xFF9E", L"\x30AC\x30D1\x30F4"}, // sound marks
             Case{L"\xFFA1\xFFC2", L"\x3131\x314F"},                               // hangul jamo
         })
    {
        SCOPED_TRACE(wxString(k.narrow));
        EXPECT_EQ(c.Compare(k.wide, k.narrow), 0);
        EXPECT_EQ(c.SortKey(k.wide), c.SortKey(k.narrow));
    }
    // A sound mark that cannot combine stays a mark of its own.
    EXPECT_EQ(CTextCollator::FoldWidth(L"\xFF71\xFF9E"), std::wstring(L"\x30A2\x309B"));
}

TEST(TextCollator, EmptyFirstAndCaseIsNotIgnored)
{
    for (const char* name : {"C", "C.UTF-8", "en_US.UTF-8"})
    {
        std::locale loc;
        if (!TryLocale(name, loc))
            continue;
        SCOPED_TRACE(name);
        const CTextCollator c(loc);
        EXPECT_EQ(c.Compare("", "a"), -1);
        EXPECT_EQ(c.Compare("a", ""), 1);
        EXPECT_EQ(c.Compare("", ""), 0);
        EXPECT_NE(c.Compare("anna", "Anna"), 0);
        EXPECT_EQ(c.Compare("Anna", "Bert"), -1);
        EXPECT_EQ(c.Compare("Bert", "Anna"), 1);
        // The key orders as Compare does.
        EXPECT_LT(c.SortKey("Anna"), c.SortKey("Bert"));
    }
}

TEST(TextCollator, FollowsTheLanguageNotTheCodePoints)
{
    std::locale loc;
    if (!TryLocale("en_US.UTF-8", loc))
    {
        // The test command makes the locale and says so: then it must be there.
        if (std::getenv("VLR_TEST_LOCALE_MADE"))
            FAIL() << "the en_US.UTF-8 locale made for this run cannot be loaded";
        GTEST_SKIP() << "no en_US.UTF-8 locale on this system";
    }
    const CTextCollator c(loc);
    // By code point "Zoe" < "anna" and "Zoe" < "\u00C9mile"; in English not.
    EXPECT_EQ(c.Compare("anna", "Zoe"), -1);
    EXPECT_EQ(c.Compare(L"\u00C9mile", "Zoe"), -1);
    EXPECT_EQ(c.Compare(L"\u00C9mile", "Emma"), -1);
    // Case is a late difference: lower case first.
    EXPECT_EQ(c.Compare("anna", "Anna"), -1);
}

TEST(TextCollator, UserDefaultIsUsable)
{
    const CTextCollator& c = CTextCollator::UserDefault();
    EXPECT_EQ(&c, &CTextCollator::UserDefault());
    EXPECT_EQ(c.Compare("", "x"), -1);
    EXPECT_EQ(c.Compare(L"\xFF41", "a"), 0);
}
