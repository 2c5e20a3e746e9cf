/*
 * Checks a set of words against a set of texts under one of five modes, and cuts a text into words
 * at separator characters. MatchWords upper-cases copies of both arrays unless case matters, then
 * tests each word through FirstOccurrence or EndsWith. SplitWords appends to the caller's array
 * without clearing it.
 */
#include "views/core/WordMatch.h"

namespace
{
// Where `word` first occurs in `text`; wxNOT_FOUND when it does not. An
// empty word occurs nowhere, as a search for nothing finds nothing.
int FirstOccurrence(const wxString& text, const wxString& word)
{
    if (word.empty())
        return wxNOT_FOUND;
    return text.Find(word);
}

// True when a non-empty `word` forms the last characters of `text`: "report.txt" ends with ".txt"
// by comparing 4 characters from position 6.
bool EndsWith(const wxString& text, const wxString& word)
{
    return !word.empty() && text.length() >= word.length() &&
           text.compare(text.length() - word.length(), word.length(), word) == 0;
}
} // namespace

bool MatchWords(const wxArrayString& texts, const wxArrayString& words, int mode, bool matchCase)
{
    if (words.empty())
        return mode == SEARCH_ALL || mode == SEARCH_NONE;

    // The copies keep upper-casing from changing the caller's arrays.
    wxArrayString t = texts, w = words;
    if (!matchCase)
    {
        for (auto& s : t)
            s.MakeUpper();
        for (auto& s : w)
            s.MakeUpper();
    }
    auto occursAnywhere = [&](const wxString& word)
    {
        for (const auto& text : t)
            if (FirstOccurrence(text, word) != wxNOT_FOUND)
                return true;
        return false;
    };

    switch (mode)
    {
    case SEARCH_ANY:
        for (const auto& word : w)
            if (occursAnywhere(word))
                return true;
        return false;
    case SEARCH_ALL:
        for (const auto& word : w)
            if (!occursAnywhere(word))
                return false;
        return true;
    case SEARCH_NONE:
        for (const auto& word : w)
            if (occursAnywhere(word))
                return false;
        return true;
    // Only an occurrence at position 0 counts: "abc" holds "bc" at 1, which is no start.
    case SEARCH_STARTS:
        for (const auto& text : t)
            for (const auto& word : w)
                if (FirstOccurrence(text, word) == 0)
                    return true;
        return false;
    case SEARCH_ENDS:
        for (const auto& text : t)
            for (const auto& word : w)
                if (EndsWith(text, word))
                    return true;
        return false;
    default:
        return false;
    }
}

bool SplitWords(const wxString& text, const wxString& separators, wxArrayString& words)
{
    // On false, `words` is left unchanged.
    if (text.empty() || separators.empty())
        return false;
    wxString piece;
    // With "a,,b" and ",", the first comma adds "a". The second finds the piece empty and adds
    // nothing. The end adds "b".
    for (wxUniChar c : text)
    {
        if (separators.Find(c) != wxNOT_FOUND)
        {
            if (!piece.empty())
                words.Add(piece);
            piece.clear();
        }
        else
            piece += c;
    }
    if (!piece.empty())
        words.Add(piece);
    return true;
}
