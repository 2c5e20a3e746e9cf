/*
 * Puts arguments, in order, into each %s, %d or %u, with an optional '0' flag and width; "%%"
 * gives one '%'. A directive that is malformed or has no argument left is copied as it stands.
 */
#include "res/StringFormat.h"

wxString VlrFormat(const wxString& format, std::initializer_list<VlrFormatArg> args)
{
    wxString out;
    auto next = args.begin();
    const size_t n = format.length();
    for (size_t i = 0; i < n; ++i)
    {
        const wxUniChar ch = format[i];
        if (ch != '%' || i + 1 >= n)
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
        size_t j = i + 1;
        const bool bZeroPad = format[j] == '0';
        if (bZeroPad)
            ++j;
        size_t width = 0;
        while (j < n && format[j] >= '0' && format[j] <= '9' && width < 100)
            width = width * 10 + (format[j++].GetValue() - '0');
        // Only the '%' is copied here; the flag, digits and letter follow as plain text on later
        // passes.
        if (j >= n || (format[j] != 's' && format[j] != 'd' && format[j] != 'u') ||
            next == args.end())
        {
            out += ch;
            continue;
        }
        wxString value;
        if (const long* pNumber = std::get_if<long>(&*next))
            value = wxString::Format("%ld", *pNumber);
        else
            value = std::get<wxString>(*next);
        ++next;
        if (value.length() < width)
            value.Pad(width - value.length(), bZeroPad ? '0' : ' ', false);
        out += value;
        i = j;
    }
    return out;
}
