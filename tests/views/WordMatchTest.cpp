/*
 * Checks MatchWords, which tests a list of words against a list of texts in one of five modes with
 * or without case, and SplitWords, which cuts a string into words. The table fixes the edge cases:
 * an empty word list holds for SEARCH_ALL and SEARCH_NONE but not for SEARCH_ANY or SEARCH_STARTS,
 * and an unknown mode gives false.
 */
#include "views/core/WordMatch.h"

#include <gtest/gtest.h>

namespace
{
// Builds the array from UTF-8 literals, keeping their order.
wxArrayString A(std::initializer_list<const char*> items)
{
    wxArrayString a;
    for (const char* s : items)
        a.Add(wxString::FromUTF8(s));
    return a;
}
} // namespace

TEST(WordMatch, ModesOverTextsAndWords)
{
    const wxArrayString texts = A({"Alder Press", "0123-456"});
    struct Case
    {
        wxArrayString words;
        int mode;
        bool matchCase;
        bool expected;
    };
    // Both texts take part in every case: "012" starts "0123-456", "press" lies inside "Alder
    // Press" without starting it, and "456" ends the second text while "Alder" ends neither.
    const Case cases[] = {
        {A({"press", "zzz"}), SEARCH_ANY, false, true},
        {A({"press", "zzz"}), SEARCH_ANY, true, false},
        {A({"ALDER", "456"}), SEARCH_ALL, false, true},
        {A({"alder", "zzz"}), SEARCH_ALL, false, false},
        {A({"zzz", "yyy"}), SEARCH_NONE, false, true},
        {A({"zzz", "123"}), SEARCH_NONE, false, false},
        {A({"012"}), SEARCH_STARTS, false, true},
        {A({"press"}), SEARCH_STARTS, false, false},
        {A({"456"}), SEARCH_ENDS, false, true},
        {A({"Alder"}), SEARCH_ENDS, false, false},
        {A({}), SEARCH_ALL, false, true},
        {A({}), SEARCH_NONE, false, true},
        {A({}), SEARCH_ANY, false, false},
        {A({}), SEARCH_STARTS, false, false},
        {A({"alder"}), 5, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWords(texts, c.words, c.mode, c.matchCase), c.expected)
            << "mode " << c.mode << " first word " << (c.words.empty() ? "" : c.words[0]);
}

TEST(WordMatch, StartsTakesTheFirstOccurrenceAndEndsTheLast)
{
    // "ab" first occurs at 0 in "abab"; "ba" only later, so it does not start it.
    EXPECT_TRUE(MatchWords(A({"abab"}), A({"ab"}), SEARCH_STARTS, true));
    // "ba" first occurs at position 1 of "abab", not at 0.
    EXPECT_FALSE(MatchWords(A({"abab"}), A({"ba"}), SEARCH_STARTS, true));
    EXPECT_TRUE(MatchWords(A({"abab"}), A({"ab"}), SEARCH_ENDS, true));
    // A word longer than the text cannot end it.
    EXPECT_FALSE(MatchWords(A({"ab"}), A({"abab"}), SEARCH_ENDS, true));
}

TEST(WordMatch, SplitDropsEmptyPieces)
{
    wxArrayString words;
    // Runs of delimiters leave no empty words; the call succeeds even when nothing is left, as
    // with "   ".
    EXPECT_TRUE(SplitWords("  alder   press ", " ", words));
    EXPECT_EQ(words, A({"alder", "press"}));
    words.clear();
    EXPECT_TRUE(SplitWords("   ", " ", words));
    EXPECT_TRUE(words.empty());
    // An empty input or an empty delimiter set makes the call fail.
    EXPECT_FALSE(SplitWords("", " ", words));
    EXPECT_FALSE(SplitWords("abc", "", words));
    // The delimiter argument is a set of characters: ',' and ';' each split, and ";;" yields no
    // empty piece.
    EXPECT_TRUE(SplitWords("a,b;;c", ",;", words));
    EXPECT_EQ(words, A({"a", "b", "c"}));
}
