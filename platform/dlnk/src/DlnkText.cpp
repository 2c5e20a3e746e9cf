/*
 * Converts between the records' fixed-width UTF-16 fields, UTF-16 strings and UTF-8. Field access
 * copies two bytes per unit with memcpy, so a field may sit at any address. SetField cuts text so
 * that a NUL fits after it and a surrogate pair is never split. The two UTF-8 directions differ:
 * ToUtf8 replaces unpaired surrogates, while FromUtf8 rejects any malformed input.
 */
#include "DlnkText.h"

#include <cstring>
#include <string.h>

namespace dlnk
{
namespace
{
// Bound on a path argument in UTF-16 units, not counting its terminating NUL.
constexpr std::size_t kMaxPathUnits = 4096;

bool IsHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

char16_t UnitAt(const void* field, std::size_t i)
{
    char16_t c;
    // Copied out byte by byte because the field may be unaligned; the unit keeps host byte order.
    std::memcpy(&c, static_cast<const unsigned char*>(field) + i * 2, 2);
    return c;
}
} // namespace

std::u16string GetField(const void* field, std::size_t width)
{
    std::u16string text;
    // Stops at the first NUL or after width units, so a field with no NUL yields all width units.
    for (std::size_t i = 0; i < width; ++i)
    {
        char16_t c = UnitAt(field, i);
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

std::u16string_view CutUtf16(std::u16string_view text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    std::size_t n = maxUnits;
    // If the cut would fall between a high and a low surrogate, it moves back one unit. With
    // maxUnits 3 and the text a, b, high, low, the result is a, b.
    if (n > 0 && IsHigh(text[n - 1]) && IsLow(text[n]))
        --n;
    return text.substr(0, n);
}

void SetField(void* field, std::size_t width, std::u16string_view text)
{
    // The whole field is zeroed first, so every unit after the copied text, including the
    // terminator, is zero.
    std::memset(field, 0, width * 2);
    if (width == 0)
        return;
    // Keeping at most width - 1 units leaves at least one zero unit to end the text.
    std::u16string_view cut = CutUtf16(text, width - 1);
    // A NUL inside the text ends it, as it would for any reader.
    std::size_t nul = cut.find(u'\0');
    if (nul != std::u16string_view::npos)
        cut = cut.substr(0, nul);
    std::memcpy(field, cut.data(), cut.size() * 2);
}

void NormalizeField(void* field, std::size_t width)
{
    // A round trip through GetField and SetField. A width-4 field holding a, b, c, d becomes a, b,
    // c, 0.
    std::u16string text = GetField(field, width);
    SetField(field, width, text);
}

bool IsCleanField(const void* field, std::size_t width)
{
    std::size_t i = 0;
    while (i < width && UnitAt(field, i) != 0)
        ++i;
    // A field with no NUL within its width is not clean.
    if (i == width)
        return false;
    // Every unit after the first NUL must also be zero.
    for (; i < width; ++i)
        if (UnitAt(field, i) != 0)
            return false;
    return true;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char32_t cp = text[i];
        // A well-formed pair becomes one code point above U+FFFF. A high surrogate at the end, or
        // one followed by anything other than a low surrogate, is unpaired.
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))
        {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is
            // written as four UTF-8 bytes.
            cp = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        else if (IsHigh(text[i]) || IsLow(text[i]))
            cp = 0xFFFD;
        if (cp < 0x80)
            out.push_back(char(cp));
        else if (cp < 0x800)
        {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool FromUtf8(std::string_view text, std::u16string& out)
{
    out.clear();
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t cp;
        std::size_t len;
        char32_t min;
        if (b < 0x80)
        {
            out.push_back(char16_t(b));
            ++i;
            continue;
        }
        else if ((b & 0xE0) == 0xC0)
            cp = b & 0x1F, len = 2, min = 0x80;
        else if ((b & 0xF0) == 0xE0)
            cp = b & 0x0F, len = 3, min = 0x800;
        else if ((b & 0xF8) == 0xF0)
            cp = b & 0x07, len = 4, min = 0x10000;
        else
            return false;
        // A sequence cut short by the end of the text fails.
        if (text.size() - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k)
        {
            unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values above U+10FFFF and
        // encoded surrogates.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        }
        else
            out.push_back(char16_t(cp));
        i += len;
    }
    return true;
}

bool ReadTextArg(const DLNKWCHAR* text, std::size_t maxUnits, std::u16string& out)
{
    out.clear();
    if (!text)
        return true;
    // Scans at most maxUnits + 1 units, so a NUL at index maxUnits still counts. A longer text is
    // cleared and refused.
    for (std::size_t i = 0; i <= maxUnits; ++i)
    {
        if (text[i] == 0)
            return true;
        out.push_back(text[i]);
    }
    out.clear();
    return false;
}

bool PathArg(const DLNKWCHAR* path, std::string& out)
{
    std::u16string text;
    if (!ReadTextArg(path, kMaxPathUnits, text))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A lone surrogate has no UTF-8 form. The path is refused rather than letting ToUtf8 turn
        // it into U+FFFD, which would name a different path.
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))
            ++i;
        else if (IsHigh(text[i]) || IsLow(text[i]))
            return false;
    }
    out = ToUtf8(text);
    return true;
}

void WipeText(std::u16string& text)
{
    // explicit_bzero is not removed by the optimiser the way a plain memset before clear() could
    // be.
    if (!text.empty())
        explicit_bzero(text.data(), text.size() * sizeof(char16_t));
    text.clear();
}

} // namespace dlnk
