// The New, Edit and Delete commands of the document. A view can send Edit
// itself (a double-click on a row), so each handler checks the command's
// rule again rather than relying on the disabled menu item.
#include "res/gui/CmdIds.h"
#include "app/shell/VelloranDoc.h"

void CVelloranDoc::BindEditCommands()
{
    const std::pair<int, void (CDocCore::*)()> newCommands[] = {
        {ID_TOOL_NEW_FAX_MEMBER, &CDocCore::NewFaxMember},
        {ID_TOOL_NEW_FAX_GROUP, &CDocCore::NewFaxGroup},
        {ID_TOOL_NEW_EMAIL, &CDocCore::NewEmailMember},
        {ID_TOOL_NEW_SERVER, &CDocCore::NewServer},
    };
    for (const auto& [id, command] : newCommands)
    {
        Bind(
            wxEVT_MENU,
            [this, command](wxCommandEvent&)
            {
                if (CanNewDeviceEntry())
                    (this->*command)();
            },
            id);
        Bind(
            wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanNewDeviceEntry()); }, id);
    }
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { NewPcFaxGroup(); }, ID_TOOL_NEW_PCFAX_GROUP);
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, ID_TOOL_NEW_PCFAX_GROUP);

    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            if (CanEdit())
                EditSelected();
        },
        ID_TOOL_EDIT);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanEdit()); }, ID_TOOL_EDIT);

    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            if (CanDelete())
                DeleteSelected();
        },
        ID_EDIT_DELETE);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanDelete()); }, ID_EDIT_DELETE);
}
