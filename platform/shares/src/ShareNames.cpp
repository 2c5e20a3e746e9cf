/*
 * Checks text that comes from outside before a tool sees it. Share names, paths and free texts
 * refuse control bytes (below 0x20, and 0x7f), every kind has a length cap, and a leading '-' is
 * refused except in paths and passwords. Passwords refuse only NUL, CR and LF.
 */
#include "ShareNames.h"

#include <algorithm>
#include <cstring>

namespace
{
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

bool HasControl(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

// Counts characters, not bytes, of UTF-8 text; continuation bytes are skipped.
std::size_t CharCount(const std::string& text)
{
    // A byte whose top two bits are 10 continues a character, so the two bytes 0xC3 0xA9 count
    // once. Only the share name's 80 counts characters; the other caps count bytes.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
} // namespace

bool IsValidShareName(const std::string& name)
{
    static const char kForbidden[] = "%<>*?|/\\+=;:\",[]";
    if (name.empty() || CharCount(name) > 80 || HasControl(name))
        return false;
    if (name.front() == '-' || name.front() == ' ' || name.back() == ' ')
        return false;
    return name.find_first_of(kForbidden) == std::string::npos;
}

bool IsValidAccountName(const std::string& name)
{
    if (name.empty() || name.size() > 32 || name.front() == '-')
        return false;
    // A final '$' is left out of the character check, so "pc1$" checks "pc1". A lone "$" leaves
    // end at 0 and is refused.
    std::size_t end = name.back() == '$' ? name.size() - 1 : name.size();
    if (end == 0)
        return false;
    bool allDigits = true;
    for (std::size_t i = 0; i < end; ++i)
    {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool digit = c >= '0' && c <= '9';
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter && c != '_' && c != '.' && c != '-')
            return false;
        allDigits = allDigits && digit;
    }
    // "1000" and "42$" are refused, while "1a" passes.
    return !allDigits;
}

bool IsValidSharePath(const std::string& path)
{
    return !path.empty() && path.front() == '/' && path.size() <= 4095 && !HasControl(path);
}

bool IsValidShareText(const std::string& text)
{
    return text.size() <= 256 && !HasControl(text) && (text.empty() || text.front() != '-');
}

bool IsValidPassword(const std::string& password)
{
    // The three-byte std::string holds the NUL; a plain C string would end before it and search
    // only for CR and LF.
    return password.size() <= 256 &&
           password.find_first_of(std::string("\0\r\n", 3)) == std::string::npos;
}
