// Orders names and other entry texts the way the user's language orders
// them: the collation of the user's locale, with full-width and half-width
// forms of a character counted as one (a name typed with a Japanese input
// method sorts with its ASCII twin). Case is left to the locale.
#pragma once

#include <wx/string.h>

#include <locale>
#include <string>

class CTextCollator
{
public:
    // The collation of `loc`; std::locale::classic() orders by code point.
    explicit CTextCollator(const std::locale& loc);

    // The collation of the locale the user's environment names (LC_ALL,
    // LC_COLLATE, LANG), built once; the classic order when the environment
    // names no locale that this system has.
    static const CTextCollator& UserDefault();

    // A key whose plain comparison orders like Compare: build it once per
    // text when one text takes part in many comparisons (a sort).
    std::wstring SortKey(const wxString& text) const;
    // -1, 0 or 1 as `a` goes before, with or after `b`. An empty text goes
    // before any other.
    int Compare(const wxString& a, const wxString& b) const;

    // The text with every width variant replaced by its one folded form:
    // full-width ASCII, signs and the ideographic space become their narrow
    // forms; half-width katakana (with a following sound mark composed) and
    // half-width hangul become their full-width forms.
    static std::wstring FoldWidth(const wxString& text);

private:
    std::locale m_locale;
    const std::collate<wchar_t>* m_pCollate;
};
