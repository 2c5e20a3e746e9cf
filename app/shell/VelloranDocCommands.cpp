// The document's command table on the framework: each row's update handler
// enables (and checks) its commands by the row's rule, and each row with an
// action carries its commands out.
#include "app/shell/VelloranDoc.h"

#include "app/doc/DocCommandTable.h"

void CVelloranDoc::BindDocCommands()
{
    for (const CDocCommand& command : GetDocCommandTable())
    {
        // Rows without an action get no command handler, so that their
        // commands go on to the frame (the toolbar's New button).
        if (command.pRun)
            Bind(
                wxEVT_MENU,
                [this, &command](wxCommandEvent& event) { command.Run(*this, event.GetId()); },
                command.nFirstId, command.nLastId);
        Bind(
            wxEVT_UPDATE_UI,
            [this, &command](wxUpdateUIEvent& event)
            {
                event.Enable(command.pEnabled(*this, event.GetId()));
                if (command.pChecked)
                    event.Check(command.pChecked(*this, event.GetId()));
            },
            command.nFirstId, command.nLastId);
    }
}
