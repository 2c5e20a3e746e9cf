// The help book as a whole: every context the program opens lands on a page
// that is part of the book and can be reached from its contents, and every
// dialog's page names each of the dialog's controls.
#include "res/CmdIds.h"
#include "res/gui/DlgIds.h"
#include "res/gui/VlrHelp.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/xml/xml.h>

#include <map>
#include <set>
#include <vector>

namespace
{
const wxString kHelpDir = wxString(VLR_SOURCE_DIR) + "/res/help/";
const wxString kProject = kHelpDir + "velloran.hhp";

wxString ReadText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        ADD_FAILURE() << "cannot read " << path;
    return text;
}

// The lines of each [SECTION] of the project, comments and blanks left out.
std::map<wxString, std::vector<wxString>> ProjectSections()
{
    std::map<wxString, std::vector<wxString>> sections;
    wxString section;
    for (wxString line : wxSplit(ReadText(kProject), '\n', '\0'))
    {
        line.Trim(true).Trim(false);
        if (line.empty() || line.StartsWith(";"))
            continue;
        if (line.StartsWith("["))
            section = line;
        else
            sections[section].push_back(line);
    }
    return sections;
}

// Every page the contents file names, and every page those link to, in turn.
std::set<wxString> PagesReachableFromContents()
{
    wxRegEx local("<param name=\"Local\" value=\"([^\"#]+)", wxRE_ADVANCED | wxRE_ICASE);
    wxRegEx link("<a href=\"([^\"#:]+)", wxRE_ADVANCED | wxRE_ICASE);
    std::set<wxString> reached;
    std::vector<wxString> queue;
    auto collect = [&](wxRegEx& re, wxString text)
    {
        while (re.Matches(text))
        {
            const wxString page = re.GetMatch(text, 1);
            if (reached.insert(page).second)
                queue.push_back(page);
            size_t start = 0, length = 0;
            re.GetMatch(&start, &length, 0);
            text = text.Mid(start + length);
        }
    };
    collect(local, ReadText(kHelpDir + "velloran.hhc"));
    while (!queue.empty())
    {
        const wxString page = queue.back();
        queue.pop_back();
        if (wxFileName::FileExists(kHelpDir + page))
            collect(link, ReadText(kHelpDir + page));
    }
    return reached;
}

// What a reader sees of a page: the text without tags, lower case, with
// single spaces.
wxString PageText(const wxString& path)
{
    wxString text = ReadText(path);
    wxRegEx("<[^>]*>", wxRE_ADVANCED).ReplaceAll(&text, " ");
    text.Replace("&lt;", "<");
    text.Replace("&gt;", ">");
    text.Replace("&quot;", "\"");
    text.Replace("&amp;", "&");
    wxRegEx("[[:space:]]+", wxRE_ADVANCED).ReplaceAll(&text, " ");
    return text.Lower();
}

// The texts by which a user knows the dialog's controls: buttons, boxes and
// the labels of fields (a label carries a mnemonic or ends in a colon;
// other static texts are messages).
std::vector<wxString> ControlLabels(const wxXmlNode* dialog)
{
    static const std::set<wxString> labelled{"wxButton", "wxCheckBox", "wxRadioButton",
                                             "wxStaticBox"};
    std::vector<wxString> labels;
    for (const wxXmlNode* node = dialog->GetChildren(); node; node = node->GetNext())
    {
        if (node->GetName() != "object")
            continue;
        wxString label;
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            if (child->GetName() == "label")
                label = child->GetNodeContent();
        const wxString type = node->GetAttribute("class");
        if (label.empty())
            continue;
        if (!labelled.count(type) &&
            !(type == "wxStaticText" && (label.Contains("&") || label.Trim().EndsWith(":"))))
            continue;
        label.Replace("&", "");
        while (!label.empty() && wxString(" :.").Contains(label.Last()))
            label.RemoveLast();
        labels.push_back(label.Lower());
    }
    return labels;
}

// Dialog objects of the templates in res/xrc, by their XRC name.
std::map<wxString, wxXmlNode*> XrcDialogs(std::vector<std::unique_ptr<wxXmlDocument>>& documents)
{
    std::map<wxString, wxXmlNode*> dialogs;
    wxArrayString files;
    wxDir::GetAllFiles(wxString(VLR_SOURCE_DIR) + "/res/xrc", &files, "*.xrc", wxDIR_FILES);
    for (const wxString& file : files)
    {
        auto document = std::make_unique<wxXmlDocument>();
        if (!document->Load(file))
        {
            ADD_FAILURE() << "cannot parse " << file;
            continue;
        }
        for (wxXmlNode* node = document->GetRoot()->GetChildren(); node; node = node->GetNext())
            if (node->GetName() == "object" && node->GetAttribute("class") == "wxDialog")
                dialogs[node->GetAttribute("name")] = node;
        documents.push_back(std::move(document));
    }
    return dialogs;
}
} // namespace

TEST(HelpBook, EveryMappedContextHasAPageInTheBookReachableFromTheContents)
{
    auto sections = ProjectSections();
    std::map<wxString, wxString> aliases;
    for (const wxString& line : sections["[ALIAS]"])
        aliases[line.BeforeFirst('=').Trim()] = line.AfterFirst('=').Trim(false);
    const std::vector<wxString>& files = sections["[FILES]"];
    const std::set<wxString> listed(files.begin(), files.end());
    const std::set<wxString> reachable = PagesReachableFromContents();

    std::set<wxString> names;
    std::set<long> numbers;
    for (const wxString& line : sections["[MAP]"])
    {
        const wxArrayString words = wxSplit(line, ' ', '\0');
        long number = 0;
        ASSERT_EQ(words.size(), 3u) << line;
        ASSERT_EQ(words[0], "#define") << line;
        ASSERT_TRUE(words[2].ToLong(&number)) << line;
        EXPECT_TRUE(names.insert(words[1]).second) << "name mapped twice: " << line;
        EXPECT_TRUE(numbers.insert(number).second) << "number mapped twice: " << line;
        ASSERT_TRUE(aliases.count(words[1])) << "no [ALIAS] for " << line;
        const wxString page = aliases[words[1]];
        EXPECT_TRUE(wxFileName::FileExists(kHelpDir + page)) << page;
        EXPECT_TRUE(listed.count(page)) << page << " is not in [FILES]";
        EXPECT_TRUE(reachable.count(page)) << page << " cannot be reached from the contents";
    }
    EXPECT_FALSE(numbers.empty());

    // The contents reaches every page of the book, and names only pages that exist.
    for (const wxString& page : files)
        EXPECT_TRUE(reachable.count(page)) << page << " cannot be reached from the contents";
    for (const wxString& page : reachable)
        EXPECT_TRUE(wxFileName::FileExists(kHelpDir + page)) << "broken link to " << page;
}

TEST(HelpBook, MainWindowHelpOpensItsOwnPage)
{
    // Help > Help and F1 of the main window open the help at the command's ID.
    EXPECT_TRUE(VlrHelpPageFor(kProject, ID_HELP_FINDER_CMD).EndsWith("main_window.html"));
}

TEST(HelpBook, EveryDialogPageNamesEachControl)
{
    std::vector<std::unique_ptr<wxXmlDocument>> documents;
    const auto dialogs = XrcDialogs(documents);
    for (const VlrDialogTemplate& t : kVlrDialogTemplates)
    {
        // The caution's help button opens a topic page by name, not by a
        // context ID; the book's page for it is this one.
        const wxString page = t.nHelpContext != 0 ? VlrHelpPageFor(kProject, t.nHelpContext)
                                                  : kHelpDir + "connection_caution.html";
        auto dialog = dialogs.find(t.pszName);
        ASSERT_NE(dialog, dialogs.end()) << t.pszName;
        ASSERT_FALSE(page.empty()) << t.pszName;
        const wxString text = PageText(page);
        const std::vector<wxString> labels = ControlLabels(dialog->second);
        EXPECT_FALSE(labels.empty()) << t.pszName;
        for (const wxString& label : labels)
            EXPECT_TRUE(text.Contains(label))
                << wxFileName(page).GetFullName() << " does not explain \"" << label << "\" of "
                << t.pszName;
    }
}
