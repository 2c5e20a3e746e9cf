/*
 * Holds the entry-dialog rules that need no window: reading an ID text as an integer, the 1 to max
 * test, filling a caption format by hand, and the "Fill in" box for empty required fields.
 */
#include "dialogs/AioEntryRules.h"

#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <climits>

namespace
{
}

int EntryIdValue(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && (*it == ' ' || *it == '\t'))
        ++it;
    bool bNegative = false;
    if (it != text.end() && (*it == '-' || *it == '+'))
    {
        bNegative = *it == '-';
        ++it;
    }
    // Digits accumulate in a long long so overflow is caught before the cast; e.g. "-3000000000"
    // gives INT_MIN, and "-2147483648" also gives INT_MIN through this path.
    long long value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
    {
        value = value * 10 + (static_cast<wxChar>(*it) - '0');
        if (value > INT_MAX)
            return bNegative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(bNegative ? -value : value);
}

bool IsEntryIdInRange(int value, int max)
{
    // E.g. value 0 wraps to UINT_MAX and fails; value 5 with max 5 gives 4 < 5 and passes.
    return static_cast<unsigned>(value) - 1u < static_cast<unsigned>(max);
}

bool FormatEntryCaption(unsigned formatId, const wxString& idText, const wxString& name,
                        wxString& caption)
{
    wxString format;
    // A failed or empty load leaves the caption as it was.
    if (!VlrLoadString(formatId, format) || format.empty())
        return false;
    caption = FillEntryCaption(format, EntryIdValue(idText), name);
    return true;
}

wxString FillEntryCaption(const wxString& format, int id, const wxString& name)
{
    // The format comes from the string table, which a language bundle may
    // replace: it never reaches a printf-style formatter. The first integer
    // placeholder ("%d", with an optional 0 flag and width) takes the ID, the
    // first "%s" the name, "%%" is a percent sign; anything else stays as
    // it stands.
    wxString out;
    bool bIdDone = false;
    bool bNameDone = false;
    for (size_t i = 0; i < format.length(); ++i)
    {
        const wxUniChar ch = format[i];
        // A lone '%' at the end of the format is copied as it stands.
        if (ch != '%' || i + 1 >= format.length())
        {
            out += ch;
            continue;
        }
        if (format[i + 1] == '%')
        {
            out += '%';
            ++i;
            continue;
        }
        // A second "%s" falls through to the code below, which copies the '%' here and the 's' on
        // the next pass.
        if (format[i + 1] == 's' && !bNameDone)
        {
            out += name;
            bNameDone = true;
            ++i;
            continue;
        }
        size_t j = i + 1;
        const bool bZeroPad = format[j] == '0';
        if (bZeroPad)
            ++j;
        size_t width = 0;
        // Width digits stop being read once width reaches 100; e.g. "%1234d" stops at the '4',
        // which is not 'd', so the placeholder stays literal text.
        while (j < format.length() && format[j] >= '0' && format[j] <= '9' && width < 100)
            width = width * 10 + (format[j++].GetValue() - '0');
        if (j < format.length() && format[j] == 'd' && !bIdDone)
        {
            // The sign is taken off the digits so zero padding goes after it: -5 with "%04d" gives
            // "-005", with "%4d" gives "  -5".
            wxString digits = wxString::Format("%d", id);
            const wxString sign = id < 0 ? "-" : "";
            if (id < 0)
                digits.erase(0, 1);
            const size_t used = sign.length() + digits.length();
            const size_t pad = width > used ? width - used : 0;
            out +=
                bZeroPad ? sign + wxString(pad, '0') + digits : wxString(pad, ' ') + sign + digits;
            bIdDone = true;
            // i lands on the 'd', which the loop's ++i then steps past.
            i = j;
            continue;
        }
        // Only the '%' is copied here; the characters after it are copied by the next passes.
        out += ch;
    }
    return out;
}

bool CheckRequiredFields(const std::vector<CRequiredField>& fields)
{
    wxString missing;
    // Each empty field adds its loaded label and a line break, in the order of the vector.
    for (const auto& [text, labelId] : fields)
        if (text.empty())
            missing += VlrLoadString(labelId) + "\n";
    if (missing.empty())
        return true;
    // The list follows the IDS_FILL_IN text directly, and IDS_FILL_IN is also the ID the box is
    // shown under.
    VlrMessageBoxText(VlrLoadString(IDS_FILL_IN) + missing, wxOK, IDS_FILL_IN);
    return false;
}
