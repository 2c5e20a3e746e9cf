/*
 * Checks the UTF-16 helpers. Lengths count code units, so the character needing a surrogate pair
 * makes 4 characters count 5. Conversion round-trips, truncation never keeps half a pair, and each
 * unpaired surrogate decodes as a replacement character.
 */
#include "data/Utf16.h"

#include <gtest/gtest.h>

TEST(Utf16, RoundTripAndLengthCountUnits)
{
    wxString text = wxString::FromUTF8("a\xC3\xA9\xF0\x9F\x98\x80z");  // a é 😀 z
    std::u16string units = ToUtf16(text);
    EXPECT_EQ(units.size(), 5u);
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(FromUtf16(units.c_str(), units.size()), text);
    EXPECT_EQ(FromUtf16(units.c_str(), 2), wxString::FromUTF8("a\xC3\xA9"));
    EXPECT_EQ(FromUtf16(nullptr, 4), "");
}

TEST(Utf16, TruncationNeverSplitsAPair)
{
    wxString text = wxString::FromUTF8("ab\xF0\x9F\x98\x80");
    // "ab" plus a two-unit pair is 4 units, so a limit of 3 would split the pair and the cut falls
    // back to 2.
    EXPECT_EQ(TruncateUtf16(text, 3), "ab");
    EXPECT_EQ(TruncateUtf16(text, 4), text);
    EXPECT_EQ(TruncateUtf16(text, 0), "");
}

TEST(Utf16, LoneSurrogatesBecomeReplacement)
{
    const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0};
    EXPECT_EQ(FromUtf16(lone, 10), wxString::FromUTF8("x\xEF\xBF\xBDy\xEF\xBF\xBD"));
}
