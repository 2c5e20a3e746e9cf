// Word matching shared by the search dialog, the type-ahead and the search
// bar's quick filter.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

enum VlrSearchMode : int
{
    SEARCH_ANY = 0,    // some word occurs in some text
    SEARCH_ALL = 1,    // every word occurs in at least one text
    SEARCH_NONE = 2,   // no word occurs in any text
    SEARCH_STARTS = 3, // some text begins with some word
    SEARCH_ENDS = 4,   // some text ends with some word
};

// Unless `matchCase`, texts and words are compared upper-cased. With no
// words, SEARCH_ALL and SEARCH_NONE hold and the others do not; an unknown
// mode never holds.
bool MatchWords(const wxArrayString& texts, const wxArrayString& words, int mode, bool matchCase);

// Cuts `text` at every character of `separators`, dropping empty pieces, and
// appends the pieces to `words`. False when the text or the separators are
// empty.
bool SplitWords(const wxString& text, const wxString& separators, wxArrayString& words);
