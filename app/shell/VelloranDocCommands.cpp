// The document's own commands on the framework: each command with the
// update handler of its enabling rule. A handler checks the rule again
// before it acts, since a command that a view sends itself is not stopped by
// a disabled update handler.
#include "app/shell/VelloranDoc.h"

#include "res/gui/CmdIds.h"

void CVelloranDoc::BindDocumentCommands()
{
    const auto command = [this](int first, int last, bool (CDocCore::*can)() const, auto act)
    {
        Bind(
            wxEVT_MENU,
            [this, can, act](wxCommandEvent& event)
            {
                if (!can || (this->*can)())
                    act(event.GetId());
            },
            first, last);
        Bind(
            wxEVT_UPDATE_UI,
            [this, can](wxUpdateUIEvent& event) { event.Enable(!can || (this->*can)()); }, first,
            last);
    };
    const auto always = nullptr;

    command(ID_FILE_CHECK_UPDATED, ID_FILE_CHECK_UPDATED, &CDocCore::CanCheckForUpdatedInformation,
            [this](int) { CheckForUpdatedInformation(); });
    command(ID_FILE_BACKUP, ID_FILE_BACKUP, &CDocCore::CanBackupRestore,
            [this](int) { OnFileBackupAddressBook(); });
    command(ID_FILE_RESTORE, ID_FILE_RESTORE, &CDocCore::CanBackupRestore,
            [this](int) { OnFileRestoreAddressBook(); });
    command(ID_FILE_SAVE_DEVICE, ID_FILE_SAVE_DEVICE, &CDocCore::CanSave,
            [this](int) { OnFileSave(); });
    command(ID_FILE_ENVIRONMENTAL_SETTINGS, ID_FILE_ENVIRONMENTAL_SETTINGS, always,
            [this](int) { OnFileEnvironmentalSettings(); });
    command(ID_FILE_IMPORT_1, ID_FILE_IMPORT_3, always, [this](int) { OnFileImport(); });
    command(ID_FILE_EXPORT, ID_FILE_EXPORT, always, [this](int) { OnFileExport(); });
    command(ID_EDIT_UNDO_CMD, ID_EDIT_UNDO_CMD, &CDocCore::CanUndo, [this](int) { OnEditUndo(); });
    command(ID_EDIT_REDO_CMD, ID_EDIT_REDO_CMD, &CDocCore::CanRedo, [this](int) { OnEditRedo(); });
    command(ID_EDIT_SEARCH, ID_EDIT_SEARCH, always, [this](int) { OnEditSearch(); });
    command(ID_VIEW_CUSTOMIZE, ID_VIEW_CUSTOMIZE, always, [this](int) { OnViewCustomizeView(); });

    // View > Sort: enabled by its column, checked on the sort column.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { OnViewSort(unsigned(event.GetId())); },
        ID_VIEW_SORT_RANGE_FIRST, ID_VIEW_SORT_RANGE_LAST);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event)
        {
            const unsigned id = unsigned(event.GetId());
            event.Enable(CanSortBy(id));
            event.Check(IsSortedBy(id));
        },
        ID_VIEW_SORT_RANGE_FIRST, ID_VIEW_SORT_RANGE_LAST);

    // Enabled by their rule, carried out by nobody: the toolbar's New button
    // opens its menu in the frame.
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CanSave()); },
        ID_TOOL_NEW_BUTTON);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CanUseConnection()); },
        ID_CONNECTED_COMMAND);
}
