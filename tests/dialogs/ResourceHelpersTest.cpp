/*
 * Checks two helpers that need no window: VlrFileDialogFilter, which turns a filter string in the
 * table's form into one for wx's file dialog, and CVlrDigitEdit::IsKeyAllowed, which decides from
 * a key event alone whether a digit edit takes the key. Each test runs a table of cases and names
 * the failing input.
 */
#include "res/gui/VlrDigitEdit.h"
#include "res/gui/VlrFileDialog.h"

#include <gtest/gtest.h>

TEST(FileFilter, TableFiltersBecomeWxFilters)
{
    struct Case
    {
        const char* table;
        const char* wx;
    };
    for (const Case& c : {
             // The closing "||" is dropped and each "*.*" becomes "*"; a filter with neither
             // passes through unchanged, and an empty one stays empty.
             Case{"CSV File (*.csv)|*.csv|All Files (*.*)|*.*||",
                  "CSV File (*.csv)|*.csv|All Files (*.*)|*"},
             Case{"Backup File for  Plentora 7310/7312(*.vrb)|*.vrb|All Files (*.*)|*.*||",
                  "Backup File for  Plentora 7310/7312(*.vrb)|*.vrb|All Files (*.*)|*"},
             Case{"Text|*.txt;*.*", "Text|*.txt;*"},
             Case{"Plain|*.csv", "Plain|*.csv"},
             Case{"", ""},
         })
        EXPECT_EQ(VlrFileDialogFilter(c.table), c.wx) << c.table;
}

TEST(DigitEdit, TypesDigitsAndKeepsEditingKeys)
{
    struct Case
    {
        int unicode;
        int keyCode;
        bool ctrl;
        bool allowed;
    };
    for (const Case& c : {
             // Only ASCII digits, editing keys and Ctrl combinations pass; letters, signs, spaces
             // and digits from other scripts are refused.
             Case{'0', '0', false, true}, Case{'9', '9', false, true}, Case{'a', 'A', false, false},
             Case{'-', '-', false, false}, Case{' ', ' ', false, false},
             Case{0x00E9, 0, false, false}, // a letter beyond ASCII
             Case{0x0663, 0, false, false}, // an Arabic-Indic digit
             Case{WXK_BACK, WXK_BACK, false, true}, Case{WXK_NONE, WXK_LEFT, false, true},
             Case{'v', 'V', true, true}, // paste
         })
    {
        // Sets only the fields of the char event the check is given: the Unicode character, the
        // key code and the Ctrl state.
        wxKeyEvent event(wxEVT_CHAR);
        event.m_uniChar = c.unicode;
        event.m_keyCode = c.keyCode;
        event.SetControlDown(c.ctrl);
        EXPECT_EQ(CVlrDigitEdit::IsKeyAllowed(event), c.allowed) << c.unicode;
    }
}
