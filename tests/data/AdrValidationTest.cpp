/*
 * Table-driven checks of the validation helpers: which characters each class admits, e-mail
 * address syntax, the text of the error boxes, and two command-state helpers. One helper decides
 * whether a selection is of a single kind, the other whether a tree node has data. Each row pairs
 * an input with its expected BOOL. MsgRecorder captures message boxes instead of showing them, so
 * their text, style and string id can be compared.
 */
#include "AdrTestUtil.h"
#include "MsgRecorder.h"
#include "data/AdrCommandState.h"
#include "data/AdrData.h"
#include "data/AdrValidation.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

TEST(AdrValidation, CharacterClasses)
{
    struct Case
    {
        const char* text; // UTF-8
        const char* extra;
        WORD charClass;
        BOOL valid;
    };
    // extra lists characters allowed beyond the class. The empty string passes any class, and
    // class value 99 accepts every character of the last row.
    const Case cases[] = {
        {"", "", ADRCHR_LETTERS, 1},
        {"Hello World ~!", "", ADRCHR_PRINTABLE, 1},
        {"tab\there", "", ADRCHR_PRINTABLE, 0},
        {"line\nfeed", "", ADRCHR_PRINTABLE, 0},
        {"line\nfeed", "", ADRCHR_PRINTABLE_LF, 1},
        {"caf\xC3\xA9", "", ADRCHR_PRINTABLE, 0},
        {"abcXYZ", "", ADRCHR_LETTERS, 1},
        {"abc1", "", ADRCHR_LETTERS, 0},
        {"12*#34:=-", "*#:=-", ADRCHR_DIGITS, 1},
        {"12 34", "*#:=-", ADRCHR_DIGITS, 0},
        {"host-1.example:8", ".-:", ADRCHR_ALNUM, 1},
        {"host_1", ".-:", ADRCHR_ALNUM, 0},
        {"dir\\sub dir", "", ADRCHR_PATH, 1},
        {"dir:sub", "", ADRCHR_PATH, 0},
        {"a|b", "", ADRCHR_PATH, 0},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "", ADRCHR_PATH, 1},
        {"\"*/:<>?|", "", 99, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsValidCharacters(wxString::FromUTF8(c.text), c.extra, c.charClass), c.valid)
            << c.text << " class " << c.charClass;
    }
}

TEST(AdrValidation, EmailAddresses)
{
    struct Case
    {
        const char* text;
        BOOL valid;
    };
    // A text without @ passes as a local part alone. Dots may not lead, trail or repeat on either
    // side, and neither part admits a space, nor the domain an underscore.
    const Case cases[] = {
        {"user@example.com", 1},
        {"first.last@mail.example-host.org", 1},
        {"a!#$%&'*+-/=?^_`{|}~@x", 1},
        {"nodomain", 1},
        {"no.domain", 1},
        {"", 0},
        {"@example.com", 0},
        {"user@", 0},
        {"a@b@c", 0},
        {".user@example.com", 0},
        {"user.@example.com", 0},
        {"us..er@example.com", 0},
        {"user@.example.com", 0},
        {"user@example.com.", 0},
        {"user@exa..mple.com", 0},
        {"user@ex_ample.com", 0},
        {"us er@example.com", 0},
        {"user@example .com", 0},
        {".nodomain", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidEmailAddress(c.text), c.valid) << c.text;
}

TEST(AdrValidation, ErrorMessagesComposeTheirStrings)
{
    MsgRecorder boxes;
    ShowIdRangeError(6);
    ShowInvalidCharsError(IDS_FAX_NUMBER, IDS_HINT_FAX_NUMBER);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "The value of ID is invalid.\nSpecify the number within the range from 1 to 6.");
    EXPECT_EQ(boxes.Shown()[0].style, wxOK);
    EXPECT_EQ(boxes.Shown()[0].stringId, IDS_RANGE);
    EXPECT_EQ(boxes.Shown()[1].text,
              "Invalid characters in Fax Number.\n"
              "You can only use numeric characters(0-9) and symbols(* # : = -).");
    EXPECT_EQ(boxes.Shown()[1].style, wxOK);
    EXPECT_EQ(boxes.Shown()[1].stringId, IDS_INVALID_CHARS);

    boxes.Clear();
    // Ids 9 and 8 have no strings, so the label and the hint come out empty around the fixed text.
    ShowInvalidCharsError(9, 8); // strings the table lacks give empty parts
    EXPECT_EQ(boxes.Shown().at(0).text, "Invalid characters in .\n");
}

// Fax, fax-group, PC-fax and PC-fax-group keys count as one kind, e-mail and e-mail-group as
// another, and servers as a third. A kindless key does not break a selection, and only kindless
// keys still count as one kind, but an empty selection does not.
TEST(AdrCommandState, SelectionOfOneKind)
{
    const AdrEntryKey fax = MakeAdrEntryKey(ADRK_AIOFAX, 1);
    const AdrEntryKey faxGroup = MakeAdrEntryKey(ADRK_AIOFAXGROUP, 2);
    const AdrEntryKey pcFax = MakeAdrEntryKey(ADRK_PCFAX, 3);
    const AdrEntryKey pcGroup = MakeAdrEntryKey(ADRK_PCFAXGROUP, 3);
    const AdrEntryKey email = MakeAdrEntryKey(ADRK_AIOEMAIL, 4);
    const AdrEntryKey emailGroup = MakeAdrEntryKey(ADRK_AIOEMAILGROUP, 5);
    const AdrEntryKey server = MakeAdrEntryKey(ADRK_AIOSERVER, 1);
    const AdrEntryKey none = 7; // a key without a kind

    struct Case
    {
        std::vector<AdrEntryKey> keys;
        BOOL one;
    };
    const Case cases[] = {
        {{}, 0},
        {{server}, 1},
        {{fax, faxGroup, pcFax}, 1},
        {{pcGroup, fax}, 1},
        {{fax, email}, 0},
        {{email, emailGroup}, 1},
        {{email, none, emailGroup}, 1},
        {{email, none, server}, 0},
        {{server, server}, 1},
        {{none, none}, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(IsSelectionOneKind(cases[i].keys), cases[i].one) << "case " << i;
}

// Device kinds count only online: fax-only data has data for the fax node online but not offline,
// and a server-only book behaves the same for the server node. Null data, NODE_NONE and node 42
// always give 0.
TEST(AdrCommandState, DataForTreeNodes)
{
    CAdrData faxOnly;
    CAdrMemberAioFax fax = MakeFax(1);
    faxOnly.SetAioFaxMember(&fax);
    CAdrData pcOnly;
    CAdrMemberPcFax pc = MakePcFax(1);
    pcOnly.SetPcFaxMember(&pc);
    CAdrData serverOnly;
    CAdrMemberAioServer server = MakeServer(1);
    serverOnly.SetAioServer(&server, nullptr);
    CAdrData empty;

    struct Case
    {
        const CAdrData* data;
        BOOL online;
        WORD node;
        BOOL has;
    };
    const Case cases[] = {
        {&faxOnly, 0, NODE_FAX, 0},       {&faxOnly, 1, NODE_FAX, 1},
        {&faxOnly, 0, NODE_PCFAX, 1},     {&faxOnly, 0, NODE_ROOT, 1},
        {&faxOnly, 1, NODE_EMAIL, 0},     {&faxOnly, 1, NODE_DEVICE, 1},
        {&pcOnly, 1, NODE_FAX, 1},        {&pcOnly, 1, NODE_DEVICE, 0},
        {&serverOnly, 1, NODE_SERVER, 1}, {&serverOnly, 0, NODE_SERVER, 0},
        {&serverOnly, 1, NODE_NONE, 0},   {&empty, 1, NODE_ROOT, 0},
        {nullptr, 1, NODE_ROOT, 0},       {&faxOnly, 1, 42, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        EXPECT_EQ(HasDataForTreeNode(c.data, c.online, c.node), c.has) << "case " << i;
    }
}
