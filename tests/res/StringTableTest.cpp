/*
 * Tests the compiled-in string table, the parser for lines of the form STR(id, "text"), replacing
 * the whole table, and the message-box hook that MsgRecorder answers.
 */
#include "MsgRecorder.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TEST(StringTable, BuiltinHasCaptionAndFormats)
{
    EXPECT_EQ(VlrLoadString(IDS_APP_TITLE), "Velloran");
    EXPECT_EQ(VlrLoadString(IDS_MEMBER_COUNT), "(%d)");
    EXPECT_EQ(VlrLoadString(IDS_REGISTRY_ROOT), "Tavorin\\Plentora 7310/7312");
    EXPECT_EQ(VlrLoadString(IDS_PROGRAM_NAME), "Velloran\n");
    // For the unknown id 9, the two-argument form returns false and leaves out unchanged, while
    // the one-argument form gives an empty string.
    wxString out = "kept";
    EXPECT_FALSE(VlrLoadString(9, out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(VlrLoadString(9), "");
}

TEST(StringTable, ParsesEscapesAndRejectsBadLines)
{
    StringMap map;
    std::string err;
    // The input mixes a comment line, a blank line, a CRLF ending, spaces around the parts and the
    // escapes \n, \\, \" and \x41, all of which must be accepted.
    ASSERT_TRUE(VlrParseStringTable("// c\n\nSTR(1, \"a\\nb\\\\c\\\"d\\x41\")\r\n STR( 2 ,\"\xC3\xA9\" ) \n",
                                    map, &err))
        << err;
    EXPECT_EQ(map.at(1), "a\nb\\c\"dA");
    EXPECT_EQ(map.at(2), wxString::FromUTF8("\xC3\xA9"));

    struct Bad
    {
        const char* text;
        const char* why;
    };
    for (const Bad& bad : {Bad{"STR(1, \"x\")\nSTR(1, \"y\")", "repeated"},
                           Bad{"STR(1, \"x)", "unterminated"},
                           Bad{"STR(, \"x\")", "numeric"},
                           Bad{"STR(70000, \"x\")", "range"},
                           Bad{"STR(1, \"x\") junk", "trailing"},
                           Bad{"STR(1, \"\\q\")", "escape"},
                           Bad{"STR(1, \"\xFF\")", "UTF-8"},
                           Bad{"hello", "STR("}})
    {
        // Each bad text must fail, name its reason in err and leave the map exactly as it was, so
        // a failed parse adds no entries at all.
        StringMap keep{{5, "five"}};
        EXPECT_FALSE(VlrParseStringTable(bad.text, keep, &err)) << bad.text;
        EXPECT_NE(err.find(bad.why), std::string::npos) << err;
        EXPECT_EQ(keep.size(), 1u);
    }
}

// The compiled-in table silently keeps the first of two equal IDs; the
// source files must therefore never repeat one.
TEST(StringTable, SourceFilesRepeatNoId)
{
    namespace fs = std::filesystem;
    std::string all;
    // Each .str file must parse on its own; parsing them all joined then fails on an id that two
    // files share.
    for (const auto& entry : fs::directory_iterator(fs::path(VLR_SOURCE_DIR) / "res" / "strings"))
    {
        if (entry.path().extension() != ".str")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        StringMap one;
        std::string err;
        EXPECT_TRUE(VlrParseStringTable(ss.str(), one, &err)) << entry.path() << ": " << err;
        all += ss.str() + "\n";
    }
    StringMap merged;
    std::string err;
    EXPECT_TRUE(VlrParseStringTable(all, merged, &err)) << err;
    // Equal sizes mean the compiled-in table holds exactly the ids of the source files.
    EXPECT_EQ(merged.size(), VlrBuiltinStrings().size());
}

TEST(StringTable, ReplacementTableAndRestore)
{
    // A replacement table stands alone: ids it lacks load as empty, not from the compiled-in
    // table, and an empty table brings the compiled-in one back.
    VlrSetStringTable({{IDS_APP_TITLE, "Andere"}});
    EXPECT_EQ(VlrLoadString(IDS_APP_TITLE), "Andere");
    EXPECT_EQ(VlrLoadString(IDS_MEMBER_COUNT), "");
    VlrSetStringTable({});
    EXPECT_EQ(VlrLoadString(IDS_APP_TITLE), "Velloran");
}

TEST(MessageHook, RecordsAndAnswers)
{
    {
        // The first box gets the Yes set by Answer; the second falls back to the No given at
        // construction.
        MsgRecorder rec(wxID_NO);
        rec.Answer(wxID_YES);
        EXPECT_EQ(VlrMessageBox(IDS_SAVE_CHANGES, wxYES_NO | wxCANCEL | wxICON_INFORMATION),
                  wxID_YES);
        EXPECT_EQ(VlrMessageBoxText("x", wxYES_NO), wxID_NO);
        ASSERT_EQ(rec.Shown().size(), 2u);
        EXPECT_EQ(rec.Shown()[0].stringId, IDS_SAVE_CHANGES);
        EXPECT_EQ(rec.Shown()[0].text, VlrLoadString(IDS_SAVE_CHANGES));
        EXPECT_EQ(rec.Shown()[0].style, wxYES_NO | wxCANCEL | wxICON_INFORMATION);
    }
    // Nobody to answer: questions count as declined.
    EXPECT_EQ(VlrMessageBox(IDS_SAVE_CHANGES, wxYES_NO | wxCANCEL), wxID_CANCEL);
    EXPECT_EQ(VlrMessageBox(IDS_SAVE_CHANGES, wxYES_NO), wxID_NO);
}
