/*
 * Converts one record kind of a book to CSV text and imports CSV text back into a book. Export
 * writes a header of column names, then one CRLF-ended row per record. Import matches header names
 * case-insensitively, ignoring surrounding spaces, and the columns present choose the kind: an
 * e-mail column gives e-mail addresses, and a fax column alone gives fax speed dials. A fax column
 * with any extra, mode or update column gives PC-fax speed dials. CCsvReader yields rows one at a
 * time, and records reach the book only after the whole file reads without error.
 */
#include "DlnkCsv.h"

#include "DlnkText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace dlnk
{
namespace
{
// Indices into kColumnNames and into the column map built from an import's header.
enum Column
{
    COL_ID,
    COL_NAME,
    COL_FAX,
    COL_EMAIL,
    COL_EXTRA1,
    COL_EXTRA2,
    COL_MODE,
    COL_UPDATED,
    COL_COUNT
};

constexpr const char* kColumnNames[COL_COUNT] = {
    "ID",           "Name",         "Fax Number",         "E-mail Address",
    "Extra Text 1", "Extra Text 2", "Communication Mode", "Updated On",
};

// ---- writing ------------------------------------------------------------

void PutField(std::string& out, std::string_view field)
{
    // A field with no comma, quote or line break is written as it stands. Otherwise it is quoted
    // and each quote is doubled, so a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
    {
        out += field;
        return;
    }
    out += '"';
    for (char c : field)
    {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void PutRow(std::string& out, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& f : fields)
    {
        if (!first)
            out += ',';
        PutField(out, f);
        first = false;
    }
    // Every row, the header too, ends in CR LF.
    out += "\r\n";
}

#define FIELD_UTF8(field) ToUtf8(DLNK_FIELD_TEXT(field))

std::string UpdatedText(int64_t t)
{
    // Zero stands for no update time and becomes an empty field, which ParseUpdated reads back as
    // zero.
    if (t == 0)
        return {};
    time_t tt = time_t(t);
    struct tm tm;
    // The date form is used only when time_t holds the value unchanged and the year falls between
    // 1970 and 9999. A value such as -5, or one past year 9999, is written as plain seconds, which
    // ParseUpdated also accepts.
    if (int64_t(tt) == t && gmtime_r(&tt, &tm) && tm.tm_year >= 70 && tm.tm_year <= 9999 - 1900)
    {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        return buf;
    }
    return std::to_string(t); // outside what the date form shows
}

// ---- reading --------------------------------------------------------------

using Row = std::vector<std::string>;

// Hands out a file's rows one at a time, so that memory follows the longest
// row and not the file. Blank lines are skipped.
class CCsvReader
{
public:
    explicit CCsvReader(std::string_view text) : m_s(text) {}

    // False at the end of the file or on malformed quoting (then Failed()).
    bool Next(Row& row)
    {
        row.clear();
        // A blank line yields an empty row and is read past. A line of only commas is not blank
        // here and comes back as empty fields.
        while (m_i < m_s.size())
        {
            if (!ReadLine(row))
            {
                m_failed = true;
                return false;
            }
            if (!row.empty())
                return true;
        }
        return false;
    }
    bool Failed() const { return m_failed; }

private:
    // One line into row (left empty for a blank line).
    bool ReadLine(Row& row)
    {
        std::string field;
        bool content = false;
        while (m_i < m_s.size())
        {
            char c = m_s[m_i];
            if (c == '\r' || c == '\n')
            {
                // CR LF counts as one line break; a lone CR or LF also ends the line.
                m_i += (c == '\r' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '\n') ? 2 : 1;
                break;
            }
            // Any character, even a comma, makes the line count as content, so "a," gives two
            // fields: "a" and an empty one.
            content = true;
            if (c == ',')
            {
                if (!Push(row, field))
                    return false;
                ++m_i;
                continue;
            }
            if (c != '"')
            {
                field += c;
                ++m_i;
                continue;
            }
            if (!field.empty())
                return false; // a quote inside an unquoted field
            // A quoted field runs to the quote that is not doubled and must
            // end there.
            ++m_i;
            // Line breaks inside the quotes are kept in the field, so one quoted field can span
            // several lines.
            for (;;)
            {
                if (m_i >= m_s.size())
                    return false;
                if (m_s[m_i] == '"')
                {
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == '"')
                    {
                        field += '"';
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                field += m_s[m_i++];
            }
            // After the closing quote only a comma, a line break or the end of the text may
            // follow: "ab"c is refused.
            if (m_i < m_s.size() && m_s[m_i] != ',' && m_s[m_i] != '\r' && m_s[m_i] != '\n')
                return false;
        }
        // An empty line pushes nothing; any other line pushes its last field, even an empty one.
        return !content || Push(row, field);
    }

    static bool Push(Row& row, std::string& field)
    {
        if (row.size() >= kMaxFields)
            return false; // no file of ours has rows this wide
        row.push_back(std::move(field));
        field.clear();
        return true;
    }

    static constexpr std::size_t kMaxFields = 256;
    std::string_view m_s;
    std::size_t m_i = 0;
    bool m_failed = false;
};

// Only spaces and tabs are trimmed; an all-blank text gives an empty string.
std::string Trimmed(std::string_view s)
{
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

std::string Folded(std::string_view s)
{
    std::string out = Trimmed(s);
    // Only ASCII letters are lowered, which is enough for the column names and numbers compared
    // here.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

bool ParseUnsigned(std::string_view s, uint32_t max, uint32_t& out)
{
    // At most ten digits keep v below 10^10, far from overflowing 64 bits. Signs, spaces and empty
    // text are refused. With max 0xFF, "255" passes and "256" fails.
    if (s.empty() || s.size() > 10)
        return false;
    uint64_t v = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + uint64_t(c - '0');
    }
    if (v > max)
        return false;
    out = uint32_t(v);
    return true;
}

// Reads n decimal digits from pos, or returns -1 if any is not a digit. Its only caller has
// already checked the text is 20 characters long.
int Digits(std::string_view s, std::size_t pos, std::size_t n)
{
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i)
    {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// "2024-05-01T09:30:00Z", or plain seconds for what that form cannot show.
bool ParseUpdated(std::string_view s, int64_t& out)
{
    out = 0;
    if (s.empty())
        return true;
    // The date form is recognized by its length of 20 and its separators at fixed places; any
    // other text is tried as plain seconds.
    if (s.size() == 20 && s[4] == '-' && s[7] == '-' && s[10] == 'T' && s[13] == ':' &&
        s[16] == ':' && s[19] == 'Z')
    {
        int y = Digits(s, 0, 4), mo = Digits(s, 5, 2), d = Digits(s, 8, 2);
        int h = Digits(s, 11, 2), mi = Digits(s, 14, 2), se = Digits(s, 17, 2);
        // Only lower bounds are checked here; too large a month, day or time is caught after
        // timegm below.
        if (y < 0 || mo < 1 || d < 1 || h < 0 || mi < 0 || se < 0)
            return false;
        struct tm tm = {};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = se;
        time_t t = timegm(&tm);
        // timegm moves out-of-range fields on (Feb 30 becomes Mar 2): refuse.
        if (tm.tm_year != y - 1900 || tm.tm_mon != mo - 1 || tm.tm_mday != d || tm.tm_hour != h ||
            tm.tm_min != mi || tm.tm_sec != se)
            return false;
        out = int64_t(t);
        return true;
    }
    // Plain seconds are an optional minus and 1 to 18 digits, so the value stays below 10^18 and
    // fits int64; "-" alone or "12a" fail.
    bool negative = s[0] == '-';
    std::string_view digits = negative ? s.substr(1) : s;
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    int64_t v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    out = negative ? -v : v;
    return true;
}

// One field of a row as UTF-16; false for text that is not UTF-8 or holds a
// NUL.
bool FieldText(const Row& row, int column, std::u16string& out)
{
    out.clear();
    // A column the header lacks, or a row shorter than the header, gives empty text rather than an
    // error.
    if (column < 0 || std::size_t(column) >= row.size())
        return true;
    const std::string& f = row[std::size_t(column)];
    return f.find('\0') == std::string::npos && FromUtf8(f, out);
}

bool IsControl(char16_t c)
{
    // C0 controls, DEL and the C1 range from 0x80 to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Invisible characters that break a line or reorder the text around them:
// in a name they make it show as something other than what it holds.
bool IsLayoutControl(char16_t c)
{
    // 0x2028 and 0x2029 are the line and paragraph separators; the two ranges are the direction
    // embeddings, overrides and isolates.
    return c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool IsRefusedInLine(char16_t c)
{
    return IsControl(c) || IsLayoutControl(c);
}

// lineText: a name, number or address, which the device shows on one line;
// a quoted field may still hold a line break or any other control
// character, and such a file is refused rather than stored as it is. The
// PC-fax extra texts may span lines. A text longer than its field is
// refused too: cut short, it would be stored as a different entry from the
// one the file holds, with nothing to tell the user.
bool SetText(void* field, std::size_t width, const Row& row, int column, bool lineText)
{
    std::u16string text;
    // Lengths count UTF-16 units, and one slot is kept for the NUL: with a width of 40, 39 units
    // fit and 40 are refused.
    if (!FieldText(row, column, text) || text.size() >= width ||
        (lineText && std::any_of(text.begin(), text.end(), IsRefusedInLine)))
        return false;
    SetField(field, width, text);
    return true;
}
#define SET_FROM_ROW(field, row, column) SetText((field), sizeof(field) / 2, (row), (column), true)
#define SET_EXTRA_FROM_ROW(field, row, column)                                                     \
    SetText((field), sizeof(field) / 2, (row), (column), false)

bool RowIsBlank(const Row& row)
{
    // A row whose fields hold only spaces and tabs, such as " , \t", counts as blank.
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& f)
                       { return f.find_first_not_of(" \t") == std::string::npos; });
}

bool GetId(const Row& row, int column, uint16_t& out)
{
    // A missing or empty ID field gives 0. Any value up to 65535 passes, with no check against the
    // kind's ID range here.
    out = 0;
    if (column < 0 || std::size_t(column) >= row.size())
        return true;
    std::string id = Folded(row[std::size_t(column)]);
    if (id.empty())
        return true;
    uint32_t v;
    if (!ParseUnsigned(id, 0xFFFF, v))
        return false;
    out = uint16_t(v);
    return true;
}

// Without a limit an import still stops storing here: far beyond any book.
constexpr std::size_t kMaxImportRecords = 10000;

template <class R> void AddWithin(std::vector<R>& to, const R& r, int limit)
{
    // A negative limit caps at kMaxImportRecords, and 0 stores nothing. Rows past the cap are
    // still read and checked, only not kept.
    std::size_t cap = limit < 0 ? kMaxImportRecords : std::size_t(limit);
    if (to.size() < cap)
        to.push_back(r);
}
} // namespace

DLNKRESULT ExportCsv(const Book& book, uint32_t kind, std::string& out)
{
    // out is cleared first, so an unknown kind returns DLNK_E_INVALID_ARG with empty text.
    out.clear();
    switch (kind)
    {
    case DLNK_KIND_FAX:
        // Each kind's header uses the column names ImportCsv looks for, so an exported file is
        // read back as the same kind.
        PutRow(out, {kColumnNames[COL_ID], kColumnNames[COL_NAME], kColumnNames[COL_FAX]});
        for (const DLNK_FAX& r : book.fax)
            PutRow(out, {std::to_string(r.wId), FIELD_UTF8(r.szName), FIELD_UTF8(r.szFaxNumber)});
        return DLNK_OK;
    case DLNK_KIND_EMAIL:
        PutRow(out, {kColumnNames[COL_ID], kColumnNames[COL_NAME], kColumnNames[COL_EMAIL]});
        for (const DLNK_EMAIL& r : book.email)
            PutRow(out, {std::to_string(r.wId), FIELD_UTF8(r.szName), FIELD_UTF8(r.szAddress)});
        return DLNK_OK;
    case DLNK_KIND_MYFAX:
        PutRow(out, {kColumnNames[COL_ID], kColumnNames[COL_NAME], kColumnNames[COL_FAX],
                     kColumnNames[COL_EXTRA1], kColumnNames[COL_EXTRA2], kColumnNames[COL_MODE],
                     kColumnNames[COL_UPDATED]});
        // The mode is written as a number and the update time through UpdatedText; the import
        // parses both back.
        for (const DLNK_MYFAX& r : book.myFax)
            PutRow(out, {std::to_string(r.wId), FIELD_UTF8(r.szName), FIELD_UTF8(r.szFaxNumber),
                         FIELD_UTF8(r.szExtra1), FIELD_UTF8(r.szExtra2), std::to_string(r.byMode),
                         UpdatedText(r.tUpdated)});
        return DLNK_OK;
    default:
        return DLNK_E_INVALID_ARG;
    }
}

DLNKRESULT ImportCsv(std::string_view file, const CsvLimits& limits, Book& into)
{
    // The size cap is applied before any parsing, so an oversized file is refused without reading
    // a row.
    if (file.size() > kMaxCsvFileSize)
        return DLNK_E_BAD_DATA;
    // A leading UTF-8 byte order mark is dropped so that it does not become part of the first
    // header name.
    if (file.substr(0, 3) == "\xEF\xBB\xBF")
        file.remove_prefix(3);
    CCsvReader reader(file);
    Row header;
    // An empty file, a file of only blank lines, or malformed quoting in the header gives no
    // header and is refused.
    if (!reader.Next(header))
        return DLNK_E_BAD_DATA;

    int col[COL_COUNT];
    std::fill(std::begin(col), std::end(col), -1);
    // Header names that match no column are ignored; two header cells matching the same column
    // refuse the file.
    for (std::size_t i = 0; i < header.size(); ++i)
    {
        std::string name = Folded(header[i]);
        for (int c = 0; c < COL_COUNT; ++c)
        {
            if (name != Folded(kColumnNames[c]))
                continue;
            if (col[c] >= 0)
                return DLNK_E_BAD_DATA; // the same column twice
            col[c] = int(i);
        }
    }
    bool pcFaxColumns =
        col[COL_EXTRA1] >= 0 || col[COL_EXTRA2] >= 0 || col[COL_MODE] >= 0 || col[COL_UPDATED] >= 0;
    // Name is required, and exactly one of Fax Number and E-mail Address. The PC-fax columns need
    // a fax column, so an e-mail file cannot carry them.
    if (col[COL_NAME] < 0 || (col[COL_FAX] >= 0) == (col[COL_EMAIL] >= 0) ||
        (pcFaxColumns && col[COL_FAX] < 0))
        return DLNK_E_BAD_DATA;

    std::vector<DLNK_FAX> fax;
    std::vector<DLNK_EMAIL> email;
    std::vector<DLNK_MYFAX> myFax;
    Row row;
    // dwMaxRows 0 means no limit. Blank rows count toward the limit, and rows past it are not
    // read, so their quoting is never checked.
    for (uint32_t n = 0; (limits.dwMaxRows == 0 || n < limits.dwMaxRows) && reader.Next(row); ++n)
    {
        if (RowIsBlank(row))
            continue;
        uint16_t id;
        if (!GetId(row, col[COL_ID], id))
            return DLNK_E_BAD_DATA;
        if (col[COL_EMAIL] >= 0)
        {
            DLNK_EMAIL r = {};
            r.wId = id;
            if (!SET_FROM_ROW(r.szName, row, col[COL_NAME]) ||
                !SET_FROM_ROW(r.szAddress, row, col[COL_EMAIL]))
                return DLNK_E_BAD_DATA;
            AddWithin(email, r, limits.nEmail);
        }
        else if (!pcFaxColumns)
        {
            DLNK_FAX r = {};
            r.wId = id;
            if (!SET_FROM_ROW(r.szName, row, col[COL_NAME]) ||
                !SET_FROM_ROW(r.szFaxNumber, row, col[COL_FAX]))
                return DLNK_E_BAD_DATA;
            AddWithin(fax, r, limits.nFax);
        }
        else
        {
            DLNK_MYFAX r = {};
            r.wId = id;
            uint32_t mode = 0;
            int64_t updated = 0;
            // A missing mode column or an empty mode field leaves mode 0; a missing or empty
            // update field likewise leaves 0.
            std::string modeText = col[COL_MODE] >= 0 && std::size_t(col[COL_MODE]) < row.size()
                                       ? Folded(row[std::size_t(col[COL_MODE])])
                                       : std::string();
            std::string updatedText =
                col[COL_UPDATED] >= 0 && std::size_t(col[COL_UPDATED]) < row.size()
                    ? Trimmed(row[std::size_t(col[COL_UPDATED])])
                    : std::string();
            if (!SET_FROM_ROW(r.szName, row, col[COL_NAME]) ||
                !SET_FROM_ROW(r.szFaxNumber, row, col[COL_FAX]) ||
                !SET_EXTRA_FROM_ROW(r.szExtra1, row, col[COL_EXTRA1]) ||
                !SET_EXTRA_FROM_ROW(r.szExtra2, row, col[COL_EXTRA2]) ||
                (!modeText.empty() && !ParseUnsigned(modeText, 0xFF, mode)) ||
                !ParseUpdated(updatedText, updated))
                return DLNK_E_BAD_DATA;
            r.byMode = uint8_t(mode);
            r.tUpdated = updated;
            AddWithin(myFax, r, limits.nMyFax);
        }
    }
    // Next also returns false on malformed quoting; Failed() tells that case apart from the end of
    // the file.
    if (reader.Failed())
        return DLNK_E_BAD_DATA;
    // Records are appended after those already in the book; their IDs are not checked against
    // existing ones here.
    into.fax.insert(into.fax.end(), fax.begin(), fax.end());
    into.email.insert(into.email.end(), email.begin(), email.end());
    into.myFax.insert(into.myFax.end(), myFax.begin(), myFax.end());
    return DLNK_OK;
}

} // namespace dlnk
