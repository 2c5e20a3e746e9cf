/*
 * Orders texts by the user's locale while treating width variants as one character. FoldWidth
 * makes full-width ASCII and signs narrow and makes half-width katakana and hangul full width,
 * composing a half-width kana with a following sound mark into one character. SortKey and Compare
 * both fold first and then pass the result to the locale's std::collate facet. SortKey's transform
 * output, compared as a plain string, orders texts as Compare does, so a sort builds each key
 * once. UserDefault builds one collator from the environment on first use and shares it.
 */
#include "views/core/TextCollator.h"

#include <iterator>
#include <stdexcept>

namespace
{
// U+FF61..U+FF9F: half-width CJK punctuation, katakana and sound marks.
constexpr wchar_t kHalfWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};
// Ensures one entry per code point of the block, so FoldWidth's index c - 0xFF61 stays in range.
static_assert(std::size(kHalfWidthKana) == 0xFF9F - 0xFF61 + 1);

// U+FFE0..U+FFEE: full-width signs (narrowed) and half-width symbols (widened).
constexpr wchar_t kWidthSigns[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9, 0xFFE7,
                                   0x2502, 0x2190, 0x2191, 0x2192, 0x2193, 0x25A0, 0x25CB};
// Gives the same guarantee for the index c - 0xFFE0.
static_assert(std::size(kWidthSigns) == 0xFFEE - 0xFFE0 + 1);

constexpr wchar_t HALF_VOICED_MARK = 0xFF9E;
constexpr wchar_t HALF_SEMI_VOICED_MARK = 0xFF9F;

// Half-width hangul U+FFA0..U+FFDC onto the compatibility jamo; 0 where the
// half-width block has a hole.
wchar_t WidenHangul(wchar_t c)
{
    // Holes fall through every range to 0, and FoldWidth then keeps that character unchanged.
    // Example: 0xFFA1 gives 0x3131 and 0xFFC2 gives 0x314F.
    if (c == 0xFFA0)
        return 0x3164;
    if (c >= 0xFFA1 && c <= 0xFFBE)
        return static_cast<wchar_t>(0x3131 + (c - 0xFFA1));
    if (c >= 0xFFC2 && c <= 0xFFC7)
        return static_cast<wchar_t>(0x314F + (c - 0xFFC2));
    if (c >= 0xFFCA && c <= 0xFFCF)
        return static_cast<wchar_t>(0x3155 + (c - 0xFFCA));
    if (c >= 0xFFD2 && c <= 0xFFD7)
        return static_cast<wchar_t>(0x315B + (c - 0xFFD2));
    if (c >= 0xFFDA && c <= 0xFFDC)
        return static_cast<wchar_t>(0x3161 + (c - 0xFFDA));
    return 0;
}

// The voiced form of a full-width katakana that takes the voiced mark, else 0.
wchar_t Voiced(wchar_t kana)
{
    // Each voiced form directly follows its plain kana, so these rows step by 2 and add 1: 0x30AB
    // gives 0x30AC.
    if ((kana >= 0x30AB && kana <= 0x30C2 && (kana - 0x30AB) % 2 == 0) ||
        (kana >= 0x30C4 && kana <= 0x30C8 && (kana - 0x30C4) % 2 == 0))
        return static_cast<wchar_t>(kana + 1);
    // The ha row steps by 3 because each plain kana is followed by its voiced and semi-voiced
    // forms: 0x30CF gives voiced 0x30D0 and, in SemiVoiced, 0x30D1.
    if (kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0)
        return static_cast<wchar_t>(kana + 1);
    switch (kana)
    {
    case 0x30A6:
        return 0x30F4; // u
    case 0x30EF:
        return 0x30F7; // wa
    case 0x30F2:
        return 0x30FA; // wo
    default:
        return 0;
    }
}

// The semi-voiced form (the ha row), else 0.
wchar_t SemiVoiced(wchar_t kana)
{
    if (kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0)
        return static_cast<wchar_t>(kana + 2);
    return 0;
}

int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}
} // namespace

// m_locale is declared before m_pCollate, so the facet is taken from the member locale after that
// member exists.
CTextCollator::CTextCollator(const std::locale& loc)
    : m_locale(loc), m_pCollate(&std::use_facet<std::collate<wchar_t>>(m_locale))
{
}

const CTextCollator& CTextCollator::UserDefault()
{
    // This is a function-local static, built on the first call and only once, even with concurrent
    // first calls.
    static const CTextCollator collator = []
    {
        try
        {
            // std::locale("") throws std::runtime_error when the environment names a locale the
            // system lacks.
            return CTextCollator(std::locale(""));
        }
        catch (const std::runtime_error&)
        {
            return CTextCollator(std::locale::classic());
        }
    }();
    return collator;
}

std::wstring CTextCollator::FoldWidth(const wxString& text)
{
    std::wstring out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        // wxString holds UTF-32 here, so one character is one wchar_t.
        const wchar_t c = static_cast<wchar_t>((*it).GetValue());
        // Full-width ASCII maps by a fixed offset: U+FF21 becomes U+0041.
        if (c >= 0xFF01 && c <= 0xFF5E)
            out += static_cast<wchar_t>(c - 0xFF01 + 0x21);
        else if (c == 0x3000)
            out += L' ';
        else if (c == 0xFF5F)
            out += static_cast<wchar_t>(0x2985);
        else if (c == 0xFF60)
            out += static_cast<wchar_t>(0x2986);
        else if (c >= 0xFF61 && c <= 0xFF9F)
        {
            const wchar_t kana = kHalfWidthKana[c - 0xFF61];
            auto next = it + 1;
            wchar_t composed = 0;
            // If the mark composes, ++it consumes it. Otherwise the kana goes out alone, and the
            // mark is folded on the next pass as a character of its own.
            if (next != text.end() && (*next).GetValue() == HALF_VOICED_MARK)
                composed = Voiced(kana);
            else if (next != text.end() && (*next).GetValue() == HALF_SEMI_VOICED_MARK)
                composed = SemiVoiced(kana);
            if (composed)
            {
                out += composed;
                ++it;
            }
            else
                out += kana;
        }
        else if (c >= 0xFFA0 && c <= 0xFFDC && WidenHangul(c))
            out += WidenHangul(c);
        else if (c >= 0xFFE0 && c <= 0xFFEE)
            out += kWidthSigns[c - 0xFFE0];
        else
            out += c;
    }
    return out;
}

std::wstring CTextCollator::SortKey(const wxString& text) const
{
    const std::wstring folded = FoldWidth(text);
    // transform yields a key whose ordinary comparison matches compare() on the same folded text.
    return m_pCollate->transform(folded.data(), folded.data() + folded.size());
}

int CTextCollator::Compare(const wxString& a, const wxString& b) const
{
    const std::wstring fa = FoldWidth(a);
    const std::wstring fb = FoldWidth(b);
    // Sign reduces the facet's result to exactly -1, 0 or 1.
    return Sign(
        m_pCollate->compare(fa.data(), fa.data() + fa.size(), fb.data(), fb.data() + fb.size()));
}
