// Every command that the main window's menus, toolbar, keys and context
// menus send has a row in the document's command table, or is one that a
// window serves itself on purpose. The commands are read from the menus and
// bars the window builds, not from a list kept here.
#include "FrameFixture.h"
#include "ViewTestBook.h"
#include "app/doc/DocCommandTable.h"
#include "data/AdrNodeType.h"
#include "views/core/ListContextMenu.h"

#include <wx/accel.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <map>

namespace
{
using Senders = std::map<int, std::set<wxString>>; // command -> where it is sent from

void CollectMenu(const wxMenu* pMenu, const wxString& where, Senders& sent)
{
    if (!pMenu)
        return;
    for (const wxMenuItem* pItem : pMenu->GetMenuItems())
    {
        if (pItem->IsSubMenu())
            CollectMenu(pItem->GetSubMenu(), where, sent);
        else if (!pItem->IsSeparator())
            sent[pItem->GetId()].insert(where);
    }
}

// What the accelerator table sends, found by asking it for every key with
// every combination of modifiers.
void CollectAccelerators(const wxAcceleratorTable& table, Senders& sent)
{
    std::vector<int> keys;
    for (int key = 1; key < 128; ++key)
        keys.push_back(key);
    for (int key = WXK_START; key <= WXK_SPECIAL20; ++key)
        keys.push_back(key);
    for (int key = WXK_WINDOWS_LEFT; key <= WXK_BROWSER_HOME; ++key)
        keys.push_back(key);
    for (int key : keys)
        for (int mods = 0; mods < 8; ++mods)
        {
            wxKeyEvent event(wxEVT_KEY_DOWN);
            event.m_keyCode = key;
            event.SetControlDown(mods & 1);
            event.SetShiftDown(mods & 2);
            event.SetAltDown(mods & 4);
            if (const int id = table.GetCommand(event); id != -1)
                sent[id].insert("accelerators");
        }
}

bool HasRow(int id)
{
    for (const CDocCommand& command : GetDocCommandTable())
        if (id >= command.nFirstId && id <= command.nLastId)
            return true;
    return false;
}

// Commands a window carries out itself, each for its reason; the document
// has no row for them. (wx routes a command to the document first: a row
// would take the command from the window.)
struct Served
{
    int nFirstId, nLastId;
    const char* why;
};
const Served kServedByWindows[] = {
    {ID_APP_EXIT_CMD, ID_APP_EXIT_CMD, "the frame closes itself"},
    {ID_EDIT_SELECT_ALL_CMD, ID_EDIT_SELECT_ALL_CMD,
     "the frame: the list's (or the detail pane's) selection"},
    {ID_VIEW_TOOLBAR_STANDARD, ID_VIEW_TOOLBAR_SEARCH, "the frame shows and hides its bars"},
    {ID_VIEW_STATUS_BAR_CMD, ID_VIEW_STATUS_BAR_CMD, "the frame shows and hides its bars"},
    {ID_HELP_FINDER_CMD, ID_HELP_FINDER_CMD, "the frame opens the help"},
    {ID_APP_ABOUT_CMD, ID_APP_ABOUT_CMD, "the application shows the About box"},
    {ID_MEMBERSHIP_FIRST, ID_MEMBERSHIP_FIRST + MEMBERSHIP_MAX_GROUPS - 1,
     "the list adds its rows to the chosen group"},
};

const Served* ServedByWindow(int id)
{
    for (const Served& served : kServedByWindows)
        if (id >= served.nFirstId && id <= served.nLastId)
            return &served;
    return nullptr;
}

class CommandCoverage : public FrameFixture
{
protected:
    Senders CollectSent()
    {
        CAdrData book;
        AddFax(book, 1, "Anna", "0123");
        AddFaxGroup(book, 2, "Sales", {});
        AddFaxGroup(book, 5, "Support", {});
        AddEmail(book, 4, "Cleo", "cleo@example.com");
        SetBook(book);

        Senders sent;
        const wxMenuBar* pBar = Frame().GetMenuBar();
        for (size_t i = 0; pBar && i < pBar->GetMenuCount(); ++i)
            CollectMenu(pBar->GetMenu(i), "menu bar", sent);
        CollectMenu(Frame().CreateNewMenu().get(), "New menu", sent);
        for (size_t i = 0; i < Frame().m_pToolBar->GetToolCount(); ++i)
        {
            const wxAuiToolBarItem* pTool = Frame().m_pToolBar->FindToolByIndex(int(i));
            if (pTool && pTool->GetKind() != wxITEM_SEPARATOR)
                sent[pTool->GetId()].insert("toolbar");
        }
        if (const wxAcceleratorTable* pKeys = Frame().GetAcceleratorTable(); pKeys && pKeys->IsOk())
            CollectAccelerators(*pKeys, sent);
        for (WORD node : {NODE_ROOT, NODE_DEVICE, NODE_FAX, NODE_EMAIL, NODE_SERVER, NODE_PCFAX})
            CollectMenu(Frame().BuildTreeContextMenu(node, true).get(), "tree menu", sent);

        // The list's menus: on a row (with the groups it can join), and on
        // empty space under each node.
        Tree().SelectNode(NODE_FAX);
        PumpEvents();
        bool bNew = false;
        List().SetItemState(List().FindEntryRow(MakeAdrEntryKey(ADRK_AIOFAX, 1), bNew),
                            wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        CollectMenu(List().BuildListContextMenu().get(), "list menu", sent);
        for (WORD node : {NODE_ROOT, NODE_FAX, NODE_EMAIL, NODE_SERVER, NODE_PCFAX})
        {
            Tree().SelectNode(node);
            PumpEvents();
            for (int row = 0; row < List().GetItemCount(); ++row)
                List().SetItemState(row, 0, wxLIST_STATE_SELECTED);
            CollectMenu(List().BuildListContextMenu().get(), "list menu", sent);
        }
        return sent;
    }
};
} // namespace

TEST_F(CommandCoverage, EverySentCommandHasARowOrAWindowThatServesIt)
{
    const Senders sent = CollectSent();
    // The collection reached every place: a command of each.
    for (int id : {int(ID_FILE_SAVE_DEVICE), int(ID_TOOL_NEW_BUTTON), int(ID_EDIT_CUT_CMD),
                   int(ID_NEW_PLACEHOLDER) /* never sent: must not show up */})
        EXPECT_EQ(sent.count(id), id == ID_NEW_PLACEHOLDER ? 0u : 1u) << id;
    EXPECT_TRUE(sent.count(ID_MEMBERSHIP_FIRST + 1)) << "the list's membership popup";
    EXPECT_TRUE(sent.count(ID_TOOL_NEW_SERVER)) << "the New menus";

    for (const auto& [id, where] : sent)
    {
        wxString from;
        for (const wxString& w : where)
            from << w << ' ';
        const bool bRow = HasRow(id);
        const Served* pWindow = ServedByWindow(id);
        EXPECT_TRUE(bRow || pWindow)
            << "command " << id << " (" << from << ") has no row and no window serves it";
        EXPECT_FALSE(bRow && pWindow) << "command " << id << " has a row that takes it from "
                                      << (pWindow ? pWindow->why : "");
    }
    // Nothing stale among the exceptions.
    for (const Served& served : kServedByWindows)
        EXPECT_NE(sent.lower_bound(served.nFirstId), sent.upper_bound(served.nLastId))
            << served.nFirstId << " (" << served.why << ") is no longer sent";
}
