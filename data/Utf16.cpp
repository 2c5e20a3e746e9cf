/*
 * Converts between wxString code points and UTF-16 code units, and measures and cuts texts in
 * units, a code point above U+FFFF counting as two.
 */
#include "data/Utf16.h"

std::u16string ToUtf16(const wxString& text)
{
    std::u16string out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        char32_t c = static_cast<char32_t>((*it).GetValue());
        // E.g. U+1F600: minus 0x10000 gives 0xF600; the high unit is 0xD800 + 0x3D = 0xD83D, the
        // low unit 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
        else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            out.push_back(u'\uFFFD');
        else
            out.push_back(static_cast<char16_t>(c));
    }
    return out;
}

wxString FromUtf16(const char16_t* units, std::size_t maxUnits)
{
    wxString out;
    if (!units)
        return out;
    std::size_t n = 0;
    // The length is found first, bounded by maxUnits, so a buffer without a terminator is read no
    // further than maxUnits units.
    while (n < maxUnits && units[n] != 0)
        ++n;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        char32_t c = units[i];
        // A pair is joined only when a low unit follows inside the length; a high unit at the end
        // or before anything else becomes U+FFFD and the next unit is read on its own.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        out += wxUniChar(static_cast<wxUint32>(c));
    }
    return out;
}

std::size_t Utf16Length(const wxString& text)
{
    std::size_t n = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        n += (*it).GetValue() >= 0x10000 && (*it).GetValue() <= 0x10FFFF ? 2 : 1;
    return n;
}

wxString TruncateUtf16(const wxString& text, std::size_t maxUnits)
{
    std::size_t used = 0;
    std::size_t chars = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        std::size_t w = (*it).GetValue() >= 0x10000 && (*it).GetValue() <= 0x10FFFF ? 2 : 1;
        // Stops at the first character that does not fit; e.g. "ab" plus U+1F600 with maxUnits 3:
        // the letters use 2 units, the emoji needs 2 more, so the result is "ab".
        if (used + w > maxUnits)
            break;
        used += w;
        ++chars;
    }
    return text.Left(chars);
}
