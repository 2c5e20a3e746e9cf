/*
 * Tests how help contexts resolve to pages: VlrParseHelpMap joins each `#define` of the project's
 * map section with the alias of the same name into a number-to-page map, and VlrHelpPageFor does
 * the same lookup against a project file on disk. Further checks confirm that the real project's
 * file list names only existing HTML pages, and that the help-path override accepts only a file
 * that exists; that override is process-wide, so its test restores it.
 */
#include "res/gui/DlgIds.h"
#include "res/gui/VlrHelp.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace
{
const wxString kProject = wxString(VLR_SOURCE_DIR) + "/res/help/velloran.hhp";
}

TEST(HelpMap, JoinsMapAndAliasSections)
{
    // Sections match without regard to case ("[map]") and CRLF endings are accepted. 0x3F5 is hex:
    // 3*256+15*16+5 = 1013. Lines are dropped for having no alias, a bad number ("12x"), a
    // negative one, too few words, or standing after another section; an unmapped alias yields
    // nothing.
    const wxString project = "[OPTIONS]\n"
                             "Title=x\n"
                             "[ALIAS]\r\n"
                             "IDH_A = a.html\r\n"
                             "IDH_B=b.html\n"
                             "IDH_UNUSED=u.html\n"
                             "broken line\n"
                             "[map]\n"
                             "; a comment\n"
                             "#define IDH_A 1000\n"
                             "#define  IDH_B\t0x3F5\n"
                             "#define IDH_NOALIAS 1002\n"
                             "#define IDH_BAD 12x\n"
                             "#define IDH_NEG -5\n"
                             "#define IDH_SHORT\n"
                             "[FILES]\n"
                             "#define IDH_LATE 1003\n";
    const auto pages = VlrParseHelpMap(project);
    const std::map<int, wxString> expected{{1000, "a.html"}, {1013, "b.html"}};
    EXPECT_EQ(pages, expected);
}

// Every template's help button must land on a page that exists.
TEST(HelpMap, EveryDialogContextOpensAPage)
{
    for (const VlrDialogTemplate& t : kVlrDialogTemplates)
    {
        if (t.nHelpContext == 0)
            continue;
        const wxString page = VlrHelpPageFor(kProject, t.nHelpContext);
        EXPECT_FALSE(page.empty()) << t.pszName << " context " << t.nHelpContext;
        EXPECT_TRUE(page.EndsWith(".html")) << page;
    }
    EXPECT_TRUE(VlrHelpPageFor(kProject, IDH_EXPORT_FROM).EndsWith("export_csv.html"));
    // An unmapped context and an unreadable project both yield an empty path rather than a
    // failure.
    EXPECT_TRUE(VlrHelpPageFor(kProject, 4242).empty());
    EXPECT_TRUE(VlrHelpPageFor(kProject + ".missing", IDH_EXPORT_FROM).empty());
}

TEST(HelpMap, ProjectListsOnlyExistingPages)
{
    wxFileName folder(kProject);
    wxString text;
    ASSERT_TRUE(wxFileName::FileExists(kProject));
    wxFFile file(kProject, "rb");
    ASSERT_TRUE(file.ReadAll(&text));
    bool inFiles = false;
    int pages = 0;
    for (wxString line : wxSplit(text, '\n', '\0'))
    {
        line.Trim(true).Trim(false);
        if (line.StartsWith("["))
        {
            inFiles = line == "[FILES]";
            continue;
        }
        if (!inFiles || line.empty())
            continue;
        ++pages;
        EXPECT_TRUE(line.EndsWith(".html")) << line;
        // Page names in the file list are relative to the project's own folder.
        EXPECT_TRUE(wxFileName::FileExists(folder.GetPath() + "/" + line)) << line;
    }
    EXPECT_GT(pages, 0);
}

TEST(HelpMap, PathOverrideNeedsAnExistingFile)
{
    VlrSetHelpFilePath(kProject);
    EXPECT_EQ(VlrHelpFilePath(), kProject);
    VlrSetHelpFilePath(kProject + ".missing");
    EXPECT_TRUE(VlrHelpFilePath().empty());
    // Passes an empty path last so the override set here is not left for later tests.
    VlrSetHelpFilePath(wxString());
}
