/*
 * Builds the updated-on text. FormatUpdatedOn reads the locale's short date and time formats,
 * removes the seconds from the time format and formats the time with both. The removal splits a
 * strftime format into literal runs and %-fields, then empties each seconds field, trims the
 * separator before it and a unit word after it, and joins the pieces again.
 */
#include "data/AdrTimeText.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <ctime>
#include <vector>

namespace
{
struct Piece
{
    wxString text;
    bool conversion; // a %-field rather than literal text
};

std::vector<Piece> Split(const wxString& format)
{
    std::vector<Piece> pieces;
    wxString literal;
    for (size_t i = 0; i < format.length(); ++i)
    {
        // A lone % at the very end stays literal text.
        if (format[i] != '%' || i + 1 >= format.length())
        {
            literal += format[i];
            continue;
        }
        if (!literal.empty())
            pieces.push_back({literal, false});
        literal.clear();
        size_t j = i + 1;
        // Flag characters after the % belong to the field, so "%-S" or "%OS" forms one piece that
        // ends in its conversion letter.
        while (j + 1 < format.length() && wxString("EO_-0^#").Find(format[j]) != wxNOT_FOUND)
            ++j;
        pieces.push_back({format.Mid(i, j - i + 1), true});
        i = j;
    }
    if (!literal.empty())
        pieces.push_back({literal, false});
    return pieces;
}

bool IsSeconds(const Piece& p)
{
    return p.conversion && p.text.Last() == 'S';
}

bool IsSeparator(wxUniChar c)
{
    return c.GetValue() <= 0x7F && !wxIsalnum(c);
}
} // namespace

wxString TimeFormatWithoutSeconds(const wxString& format)
{
    wxString expanded = format;
    // Expanded first so their seconds become a separate %S field that the loop can find.
    expanded.Replace("%T", "%H:%M:%S");
    expanded.Replace("%r", "%I:%M:%S %p");

    std::vector<Piece> pieces = Split(expanded);
    wxString out;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        if (!IsSeconds(pieces[i]))
            continue;
        // The separator that leads into the seconds ("12:34:56") goes with them.
        if (i > 0 && !pieces[i - 1].conversion)
        {
            wxString& before = pieces[i - 1].text;
            size_t keep = before.length();
            // Example with "%H:%M:%S": the literal ":" before %S is trimmed to empty, which leaves
            // "%H:%M".
            while (keep > 0 && IsSeparator(before[keep - 1]))
                --keep;
            before.Truncate(keep);
        }
        // So does a unit word glued to them ("56s", "56<unit>"), up to a space.
        if (i + 1 < pieces.size() && !pieces[i + 1].conversion)
        {
            wxString& next = pieces[i + 1].text;
            if (!next.empty() && !wxIsspace(next[0]) &&
                (next[0].GetValue() > 0x7F || wxIsalpha(next[0])))
            {
                size_t cut = 0;
                while (cut < next.length() && !wxIsspace(next[cut]))
                    ++cut;
                next = next.Mid(cut);
            }
        }
        pieces[i].text.clear();
    }
    for (const Piece& p : pieces)
        out += p.text;
    return out;
}

wxString FormatUpdatedOn(std::int64_t tSeconds)
{
    if (tSeconds == 0)
        return wxString();
    wxDateTime when(static_cast<time_t>(tSeconds));
    if (!when.IsValid())
        return wxString();
    wxString dateFormat = wxLocale::GetInfo(wxLOCALE_SHORT_DATE_FMT, wxLOCALE_CAT_DATE);
    wxString timeFormat = wxLocale::GetInfo(wxLOCALE_TIME_FMT, wxLOCALE_CAT_DATE);
    // %x, the strftime date representation, serves when the locale reports no short date format.
    if (dateFormat.empty())
        dateFormat = "%x";
    timeFormat = TimeFormatWithoutSeconds(timeFormat.empty() ? wxString("%H:%M:%S") : timeFormat);
    return wxString::Format("%s %s", when.Format(dateFormat), when.Format(timeFormat));
}
