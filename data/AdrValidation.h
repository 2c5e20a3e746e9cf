// The field checks that every entry dialog makes, and the two messages by
// which they report a failure.
#pragma once

#include "data/AdrTypes.h"

#include <wx/string.h>

// Character classes of IsValidCharacters. Characters are UTF-16 code units.
enum AdrCharClass : WORD
{
    ADRCHR_PRINTABLE = 0,    // U+0020-U+007E
    ADRCHR_PRINTABLE_LF = 1, // U+0020-U+007E and line feed
    ADRCHR_LETTERS = 2,      // A-Z a-z
    ADRCHR_DIGITS = 3,       // 0-9
    ADRCHR_ALNUM = 4,        // A-Z a-z 0-9
    ADRCHR_PATH = 5,         // anything but " * / : < > ? |
    // any other value: every character
};

// 1 when every character belongs to the class or occurs in `extra`; an empty
// text is valid.
BOOL IsValidCharacters(const wxString& text, const wxString& extra, WORD charClass);

// 1 when the text is acceptable as a device e-mail address: a local part of
// letters, digits and !#$%&'*+-/=?^_`{|}~. and, after a single "@", a domain
// of letters, digits, "-" and "."; neither part begins or ends with a dot or
// holds two dots in a row. A text without "@" is checked as a local part.
BOOL IsValidEmailAddress(const wxString& text);

// 1 when the entry dialogs take the text as a name: printable ASCII. An
// empty text is valid.
BOOL IsValidEntryName(const wxString& name);

// The text of a fax speed dial or e-mail address whose characters its dialog
// refuses: the name, or the fax number or address.
enum EMemberTextFault
{
    MEMBER_TEXTS_OK,
    MEMBER_NAME_FAULT,
    MEMBER_THIRD_FAULT,
};

// Checks the name and the fax number (`bFax`) or e-mail address as the fax
// speed dial or e-mail address dialog does at OK, in its order. For the
// first text it refuses, shows its message ("Invalid characters in %s." with
// the characters it takes) and names that text. For texts that are filled
// in: the dialogs ask for empty ones first.
EMemberTextFault CheckMemberTexts(const wxString& name, const wxString& third, bool bFax);

// "The value of ID is invalid." and the range 1 to `max`, with an OK button.
// The box is shown under string ID 61343.
void ShowIdRangeError(int max);

// "Invalid characters in <field>." and the hint, with an OK button. The box
// is shown under string ID 61282.
void ShowInvalidCharsError(unsigned fieldNameId, unsigned hintId);
