/*
 * Makes device text fit to hand out as UTF-8. DeviceTextToUtf8 validates the text with
 * SequenceLength, one sequence at a time, and falls back to reading it as Latin-1. CopyUtf8 then
 * truncates the result without splitting a character.
 */
#include "NdxText.h"

#include <algorithm>
#include <cstring>

namespace ndx
{
namespace
{
// Length of the UTF-8 sequence starting at `p` (at most `n` bytes there), or
// 0 when it is not a valid, shortest-form sequence.
std::size_t SequenceLength(const unsigned char* p, std::size_t n)
{
    const unsigned char c = p[0];
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t value = 0;
    if (c < 0x80)
        return 1;
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 fail at once. min catches the other overlong
    // forms: E0 80 80 decodes to 0, which is below 0x800.
    if (c >= 0xC2 && c <= 0xDF)
        length = 2, min = 0x80, value = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3, min = 0x800, value = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4, min = 0x10000, value = c & 0x07;
    else
        return 0;
    if (length > n)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    // Surrogate values are not allowed in UTF-8, and F4 90 80 80 decodes to 0x110000, which is too
    // large.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool IsUtf8(const unsigned char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n;)
    {
        const std::size_t length = SequenceLength(p + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}
} // namespace

std::string DeviceTextToUtf8(const std::vector<std::uint8_t>& bytes)
{
    // Only the bytes before the first NUL are checked and converted.
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    const std::size_t n = static_cast<std::size_t>(end - bytes.begin());
    if (IsUtf8(bytes.data(), n))
        return std::string(bytes.begin(), end);
    std::string text;
    for (auto it = bytes.begin(); it != end; ++it)
    {
        if (*it < 0x80)
        {
            text += static_cast<char>(*it);
        }
        else
        {
            // A byte of 0x80 or above becomes two bytes, so 0xE9 gives C3 A9.
            text += static_cast<char>(0xC0 | (*it >> 6));
            text += static_cast<char>(0x80 | (*it & 0x3F));
        }
    }
    return text;
}

void CopyUtf8(const std::string& text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    // When the text is cut, n moves back to the lead byte of the cut character. For "é" (C3 A9) in
    // 2 bytes, n starts at 1, which is a continuation byte, so n becomes 0 and the copy is empty.
    std::size_t n = std::min(text.size(), size - 1);
    // Step back over continuation bytes so that no character is split.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}
} // namespace ndx
