#include "AioEntryRules.h"

#include "MsgHook.h"
#include "StringTable.h"

#include <climits>

namespace
{
constexpr unsigned IDS_FILL_IN = 123;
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
    return static_cast<unsigned>(value) - 1u < static_cast<unsigned>(max);
}

bool FormatEntryCaption(unsigned formatId, const wxString& idText, const wxString& name,
                        wxString& caption)
{
    wxString format;
    if (!VlrLoadString(formatId, format) || format.empty())
        return false;
    caption = wxString::Format(format, EntryIdValue(idText), name);
    return true;
}

bool CheckRequiredFields(const std::vector<CRequiredField>& fields)
{
    wxString missing;
    for (const auto& [text, labelId] : fields)
        if (text.empty())
            missing += VlrLoadString(labelId) + "\n";
    if (missing.empty())
        return true;
    VlrMessageBoxText(VlrLoadString(IDS_FILL_IN) + missing, wxOK, IDS_FILL_IN);
    return false;
}
