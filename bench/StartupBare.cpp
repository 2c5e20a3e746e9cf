// The yardstick of the start-up benchmark: a plain wx program with the same
// window furniture as the main window (menu bar, toolbar, status bar, two
// splitters, a tree and a six-column report list) and nothing behind it.
#include "StartupProbe.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

namespace
{
wxMenu* MakeMenu(std::initializer_list<const char*> items)
{
    auto* menu = new wxMenu;
    for (const char* item : items)
        menu->Append(wxID_ANY, item);
    return menu;
}

class CBareFrame : public wxFrame
{
public:
    CBareFrame() : wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(800, 560))
    {
        auto* bar = new wxMenuBar;
        bar->Append(MakeMenu({"&Save", "&Import", "&Export", "E&xit"}), "&File");
        bar->Append(MakeMenu({"&Undo", "&Redo", "&Copy", "&Paste", "&Delete"}), "&Edit");
        bar->Append(MakeMenu({"&Toolbar", "&Status Bar", "&Sort"}), "&View");
        bar->Append(MakeMenu({"&Help", "&About"}), "&Help");
        SetMenuBar(bar);

        // Plain pictures of its own: the desktop's icon theme would cost the
        // yardstick more than the program pays for its bitmaps.
        wxToolBar* tools = CreateToolBar();
        for (int i = 0; i < 9; ++i)
        {
            wxImage picture(24, 24);
            picture.SetRGB(wxRect(0, 0, 24, 24), (unsigned char)(25 * i), 90, 160);
            tools->AddTool(wxID_ANY, wxString::Format("Tool %d", i), wxBitmap(picture));
        }
        tools->Realize();
        CreateStatusBar();

        auto* outer = new wxSplitterWindow(this);
        auto* tree = new wxTreeCtrl(outer);
        auto* inner = new wxSplitterWindow(outer);
        auto* list = new wxListCtrl(inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        for (const char* column : {"ID", "Name", "Fax Number", "E-mail", "Groups", "Updated"})
            list->AppendColumn(column);
        auto* detail = new wxPanel(inner);
        inner->SplitHorizontally(list, detail, 360);
        outer->SplitVertically(tree, inner, 200);

        const wxTreeItemId root = tree->AddRoot("Address Book");
        for (const char* node : {"Fax", "E-mail", "Server", "PC Fax"})
            tree->AppendItem(root, node);
        tree->Expand(root);
    }
};

class CBareApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new CBareFrame)->Show();
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(CBareApp);

int main(int argc, char** argv)
{
    VlrProbeStartup([](const wxString&) { return wxID_CANCEL; }, [] { return true; });
    return wxEntry(argc, argv);
}
