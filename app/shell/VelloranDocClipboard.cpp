#include "res/gui/CmdIds.h"
#include "app/shell/VelloranDoc.h"

void CVelloranDoc::BindClipboardCommands()
{
    // A command that a view sends itself is not blocked by a disabled update
    // handler, so each handler asks the same predicate again.
    const auto bind = [this](int id, bool (CDocCore::*can)() const, void (CDocCore::*run)())
    {
        Bind(
            wxEVT_UPDATE_UI, [this, can](wxUpdateUIEvent& event) { event.Enable((this->*can)()); },
            id);
        Bind(
            wxEVT_MENU,
            [this, can, run](wxCommandEvent&)
            {
                if ((this->*can)())
                    (this->*run)();
            },
            id);
    };
    bind(ID_EDIT_COPY_CMD, &CDocCore::CanCopy, &CDocCore::OnEditCopy);
    bind(ID_EDIT_PASTE_CMD, &CDocCore::CanPaste, &CDocCore::OnEditPaste);
}
