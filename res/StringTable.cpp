/*
 * Keeps two string tables keyed by numeric ID: the compiled-in one, built once from the STR lines
 * of the .str files, and an override set by VlrSetStringTable. VlrLoadString takes the lock and
 * reads the override whenever it is non-empty, otherwise the built-in table. VlrParseStringTable
 * reads a table file line by line through ParseLine and stops at the first bad line, so a caller
 * can parse a bundle and then hand the finished map to VlrSetStringTable.
 */
#include "res/StringTable.h"

#include <cctype>
#include <mutex>

namespace
{
struct BuiltinEntry
{
    unsigned id;
    const char* text;
};

// The macro has three parameters, so the compiled-in .str files must use the named form; the
// runtime parser also accepts the two-argument form.
#define STR(id, name, text) {id, text},
const BuiltinEntry kBuiltin[] = {
#include "strings/main.str"
#include "strings/data.str"
#include "strings/app.str"
#include "strings/views.str"
#include "strings/dialogs.str"
#include "strings/discovery.str"
#include "strings/pickers.str"
#include "strings/settings.str"
};
#undef STR

StringMap BuildBuiltin()
{
    StringMap map;
    // emplace keeps the first text of a repeated ID and silently drops later ones, unlike
    // VlrParseStringTable, which rejects them.
    for (const auto& e : kBuiltin)
        map.emplace(e.id, wxString::FromUTF8(e.text));
    return map;
}

// g_lock guards both globals below; g_useOverride is false while g_override is empty, so lookups
// then fall back to the built-in table.
std::mutex g_lock;
StringMap g_override;
bool g_useOverride = false;

// Returns -1 for any character that is not a hex digit, which the \x escape treats as an error.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Parses `STR(id, NAME, "text")` or `STR(id, "text")` starting at `p`; on
// success fills id and raw UTF-8. The name serves the code only.
bool ParseLine(const std::string& line, unsigned& id, std::string& text, std::string& why)
{
    size_t p = 0;
    auto skipSpace = [&] {
        while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p])))
            ++p;
    };
    skipSpace();
    if (line.compare(p, 4, "STR(") != 0)
    {
        why = "expected STR(";
        return false;
    }
    p += 4;
    skipSpace();
    unsigned long value = 0;
    size_t digits = 0;
    while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p])))
    {
        value = value * 10 + static_cast<unsigned>(line[p] - '0');
        // Checking after each digit stops the value before it can overflow, e.g. "70000" fails at
        // its fifth digit; leading zeros pass, so "007" is ID 7.
        if (value > 0xFFFF)
        {
            why = "ID out of range";
            return false;
        }
        ++p;
        ++digits;
    }
    if (digits == 0)
    {
        why = "expected a numeric ID";
        return false;
    }
    skipSpace();
    if (p >= line.size() || line[p] != ',')
    {
        why = "expected ','";
        return false;
    }
    ++p;
    skipSpace();
    // A letter or underscore starts the optional name; anything else must be the opening quote, so
    // a name beginning with a digit fails as "expected a quoted text".
    if (p < line.size() && (std::isalpha(static_cast<unsigned char>(line[p])) || line[p] == '_'))
    {
        while (p < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[p])) || line[p] == '_'))
            ++p;
        skipSpace();
        if (p >= line.size() || line[p] != ',')
        {
            why = "expected ',' after the name";
            return false;
        }
        ++p;
        skipSpace();
    }
    if (p >= line.size() || line[p] != '"')
    {
        why = "expected a quoted text";
        return false;
    }
    ++p;
    text.clear();
    bool closed = false;
    while (p < line.size())
    {
        char c = line[p++];
        if (c == '"')
        {
            closed = true;
            break;
        }
        if (c != '\\')
        {
            text += c;
            continue;
        }
        // A backslash as the last character leaves closed false, which is reported as an
        // unterminated text.
        if (p >= line.size())
            break;
        char e = line[p++];
        switch (e)
        {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        case '\'': text += '\''; break;
        // Exactly two hex digits are taken and appended as one raw byte, e.g. \x7f gives 7*16+15 =
        // 127; multi-byte characters become valid only after the UTF-8 conversion in
        // VlrParseStringTable.
        case 'x':
        {
            int hi = p < line.size() ? HexValue(line[p]) : -1;
            int lo = p + 1 < line.size() ? HexValue(line[p + 1]) : -1;
            if (hi < 0 || lo < 0)
            {
                why = "bad \\x escape";
                return false;
            }
            text += static_cast<char>(hi * 16 + lo);
            p += 2;
            break;
        }
        default:
            why = "unknown escape";
            return false;
        }
    }
    if (!closed)
    {
        why = "unterminated text";
        return false;
    }
    // Only blanks may follow the ')', so a trailing // comment on an entry line fails as trailing
    // characters.
    skipSpace();
    if (p >= line.size() || line[p] != ')')
    {
        why = "expected ')'";
        return false;
    }
    ++p;
    skipSpace();
    if (p != line.size())
    {
        why = "trailing characters";
        return false;
    }
    id = static_cast<unsigned>(value);
    return true;
}
} // namespace

const StringMap& VlrBuiltinStrings()
{
    // The function-local static is built on the first call only; VlrLoadString may make that first
    // call while holding g_lock.
    static const StringMap builtin = BuildBuiltin();
    return builtin;
}

void VlrSetStringTable(StringMap strings)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // Emptiness is tested before the move, because the moved-from map can no longer be relied on.
    g_useOverride = !strings.empty();
    g_override = std::move(strings);
}

bool VlrLoadString(unsigned id, wxString& out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const StringMap& table = g_useOverride ? g_override : VlrBuiltinStrings();
    auto it = table.find(id);
    if (it == table.end())
        return false;
    // The text is copied while the lock is held, so a concurrent VlrSetStringTable cannot free it
    // mid-copy.
    out = it->second;
    return true;
}

wxString VlrLoadString(unsigned id)
{
    wxString text;
    // A missing ID and a stored empty text both give an empty result here.
    VlrLoadString(id, text);
    return text;
}

bool VlrParseStringTable(const std::string& utf8, StringMap& out, std::string* error)
{
    StringMap result;
    size_t lineNo = 0;
    size_t pos = 0;
    // Using <= reads a last line without a newline; input ending in '\n', or empty input, yields
    // one more empty line that is skipped, so empty input succeeds with an empty map.
    while (pos <= utf8.size())
    {
        size_t end = utf8.find('\n', pos);
        if (end == std::string::npos)
            end = utf8.size();
        std::string line = utf8.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only spaces and tabs count as leading blanks here, while ParseLine skips any whitespace.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0)
            continue;
        unsigned id = 0;
        std::string text;
        std::string why;
        if (!ParseLine(line, id, text, why))
        {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        wxString converted = wxString::FromUTF8(text.data(), text.size());
        // FromUTF8 returns an empty string for invalid UTF-8, so an empty result from non-empty
        // bytes marks bad input; an empty quoted "" stays allowed.
        if (converted.empty() && !text.empty())
        {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": not UTF-8";
            return false;
        }
        if (!result.emplace(id, converted).second)
        {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": repeated ID " + std::to_string(id);
            return false;
        }
    }
    // out is assigned only here, so on any failure it keeps whatever it held before.
    out = std::move(result);
    return true;
}
