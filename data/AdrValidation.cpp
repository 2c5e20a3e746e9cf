/*
 * Checks the texts of member entries and shows their error messages. IsValidCharacters tests each
 * UTF-16 unit against a character class plus a list of extra allowed units, and the name and
 * e-mail checks build on it. CheckMemberTexts tests the name, then the fax number or the e-mail
 * address, and shows a message for the first fault only.
 */
#include "data/AdrValidation.h"

#include "data/Utf16.h"
#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <string>

namespace
{
bool InClass(char16_t c, WORD charClass)
{
    auto between = [c](char16_t lo, char16_t hi) { return c >= lo && c <= hi; };
    switch (charClass)
    {
    case ADRCHR_PRINTABLE:
        return between(0x20, 0x7E);
    case ADRCHR_PRINTABLE_LF:
        return between(0x20, 0x7E) || c == 0x0A;
    case ADRCHR_LETTERS:
        return between('A', 'Z') || between('a', 'z');
    case ADRCHR_DIGITS:
        return between('0', '9');
    case ADRCHR_ALNUM:
        return between('A', 'Z') || between('a', 'z') || between('0', '9');
    case ADRCHR_PATH:
        // The path class allows every unit except these reserved path characters; an unknown class
        // allows everything.
        return std::u16string_view(u"\"*/:<>?|").find(c) == std::u16string_view::npos;
    default:
        return true;
    }
}

// Neither end is a dot and no two dots follow each other.
bool DotsWellPlaced(const wxString& part)
{
    return !part.StartsWith(".") && !part.EndsWith(".") && part.Find("..") == wxNOT_FOUND;
}
} // namespace

BOOL IsValidCharacters(const wxString& text, const wxString& extra, WORD charClass)
{
    // The test runs per UTF-16 unit, so a character outside the basic plane becomes two units, and
    // each of them must pass.
    std::u16string units = ToUtf16(text);
    std::u16string allowed = ToUtf16(extra);
    for (char16_t c : units)
    {
        if (!InClass(c, charClass) && allowed.find(c) == std::u16string::npos)
            return 0;
    }
    return 1;
}

BOOL IsValidEmailAddress(const wxString& text)
{
    if (text.empty())
        return 0;
    wxString local = text;
    wxString domain;
    // Without an @ the whole text counts as the local part and is valid alone: "name" passes.
    int at = text.Find('@');
    if (at != wxNOT_FOUND)
    {
        if (text.StartsWith("@") || text.EndsWith("@"))
            return 0;
        local = text.Left(at);
        domain = text.Mid(at + 1);
        // A second @ refuses the address: "a@b@c" fails here.
        if (domain.Find('@') != wxNOT_FOUND)
            return 0;
    }
    if (!DotsWellPlaced(local) || !IsValidCharacters(local, "!#$%&'*+-/=?^_`{|}~.", ADRCHR_ALNUM))
        return 0;
    if (domain.empty())
        return 1;
    // Example: "a.b@mail-host.example" passes, and "a@b..c" fails on the doubled dot.
    return DotsWellPlaced(domain) && IsValidCharacters(domain, "-.", ADRCHR_ALNUM) ? 1 : 0;
}

BOOL IsValidEntryName(const wxString& name)
{
    return IsValidCharacters(name, wxString(), ADRCHR_PRINTABLE);
}

EMemberTextFault CheckMemberTexts(const wxString& name, const wxString& third, bool bFax)
{
    if (!IsValidEntryName(name))
    {
        ShowInvalidCharsError(IDS_COLUMN_NAME, IDS_HINT_PRINTABLE);
        // The name is tested first, so when both texts are at fault only the name message appears.
        return MEMBER_NAME_FAULT;
    }
    if (bFax && !IsValidCharacters(third, "*#:=-", ADRCHR_DIGITS))
    {
        ShowInvalidCharsError(IDS_FAX_NUMBER, IDS_HINT_FAX_NUMBER);
        return MEMBER_THIRD_FAULT;
    }
    if (!bFax && !IsValidEmailAddress(third))
    {
        ShowInvalidCharsError(IDS_EMAIL_ADDRESS, IDS_HINT_EMAIL);
        return MEMBER_THIRD_FAULT;
    }
    return MEMBER_TEXTS_OK;
}

void ShowIdRangeError(int max)
{
    wxString text = VlrFormat(VlrLoadString(IDS_RANGE), {VlrLoadString(IDS_COLUMN_ID)});
    text += "\n";
    // Example: max 99 gives the range 1 to 99 on the second line.
    text += VlrFormat(VlrLoadString(IDS_NUMBER_RANGE), {1L, static_cast<long>(max)});
    VlrMessageBoxText(text, wxOK, IDS_RANGE);
}

void ShowInvalidCharsError(unsigned fieldNameId, unsigned hintId)
{
    wxString text = VlrFormat(VlrLoadString(IDS_INVALID_CHARS), {VlrLoadString(fieldNameId)});
    text += "\n";
    text += VlrLoadString(hintId);
    VlrMessageBoxText(text, wxOK, IDS_INVALID_CHARS);
}
