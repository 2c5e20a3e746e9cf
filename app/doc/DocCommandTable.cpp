/*
 * Maps each command ID, or an inclusive ID range, to an enabling rule, an optional action and an
 * optional check rule, all plain function pointers that take the document and the ID. The
 * templates adapt CDocCore's parameterless members to those signatures, while the sort helpers
 * pass the ID on as the sort command. GetDocCommandTable hands out the whole table, and
 * CDocCommand::Run checks a row's rule before its action.
 */
#include "app/doc/DocCommandTable.h"

#include "app/doc/DocCore.h"
#include "res/CmdIds.h"

namespace
{

// Turns a const, parameterless CDocCore predicate into a Rule and ignores the ID, so one
// instantiation can serve several rows, as CanBackupRestore does for both Backup and Restore.
template <bool (CDocCore::*can)() const> bool Rule(const CDocCore& doc, int)
{
    return (doc.*can)();
}

// The same adapter for actions: the ID is dropped, so all three import IDs reach the one
// OnFileImport.
template <void (CDocCore::*act)()> void Act(CDocCore& doc, int)
{
    (doc.*act)();
}

bool Always(const CDocCore&, int)
{
    return true;
}

bool Never(const CDocCore&, int)
{
    return false;
}

// The ID is passed through because one row covers the whole sort range, and SortCommandToKey turns
// each ID in it into its own column key.
bool CanSortBy(const CDocCore& doc, int id)
{
    return doc.CanSortBy(unsigned(id));
}

bool IsSortedBy(const CDocCore& doc, int id)
{
    return doc.IsSortedBy(unsigned(id));
}

void OnViewSort(CDocCore& doc, int id)
{
    doc.OnViewSort(unsigned(id));
}

// Rows match by nFirstId to nLastId inclusive. Rows that give no fifth value take pChecked's null
// default and show no check mark.
const CDocCommand kCommands[] = {
    {ID_FILE_CHECK_UPDATED, ID_FILE_CHECK_UPDATED,
     Rule<&CDocCore::CanCheckForUpdatedInformation>,
     Act<&CDocCore::OnFileCheckForUpdatedInformation>},
    {ID_FILE_BACKUP, ID_FILE_BACKUP, Rule<&CDocCore::CanBackupRestore>,
     Act<&CDocCore::OnFileBackupAddressBook>},
    {ID_FILE_RESTORE, ID_FILE_RESTORE, Rule<&CDocCore::CanBackupRestore>,
     Act<&CDocCore::OnFileRestoreAddressBook>},
    {ID_FILE_SAVE_DEVICE, ID_FILE_SAVE_DEVICE, Rule<&CDocCore::CanSave>,
     Act<&CDocCore::OnFileSave>},
    {ID_FILE_ENVIRONMENTAL_SETTINGS, ID_FILE_ENVIRONMENTAL_SETTINGS, Always,
     Act<&CDocCore::OnFileEnvironmentalSettings>},
    {ID_FILE_IMPORT_1, ID_FILE_IMPORT_3, Always, Act<&CDocCore::OnFileImport>},
    {ID_FILE_EXPORT, ID_FILE_EXPORT, Always, Act<&CDocCore::OnFileExport>},

    {ID_EDIT_UNDO_CMD, ID_EDIT_UNDO_CMD, Rule<&CDocCore::CanUndo>, Act<&CDocCore::OnEditUndo>},
    {ID_EDIT_REDO_CMD, ID_EDIT_REDO_CMD, Rule<&CDocCore::CanRedo>, Act<&CDocCore::OnEditRedo>},
    // Cut has keys but nothing to do: the book has no cut.
    {ID_EDIT_CUT_CMD, ID_EDIT_CUT_CMD, Never, nullptr},
    {ID_EDIT_COPY_CMD, ID_EDIT_COPY_CMD, Rule<&CDocCore::CanCopy>, Act<&CDocCore::OnEditCopy>},
    {ID_EDIT_PASTE_CMD, ID_EDIT_PASTE_CMD, Rule<&CDocCore::CanPaste>,
     Act<&CDocCore::OnEditPaste>},
    {ID_EDIT_DELETE, ID_EDIT_DELETE, Rule<&CDocCore::CanDelete>, Act<&CDocCore::OnEditDelete>},
    {ID_EDIT_SEARCH, ID_EDIT_SEARCH, Always, Act<&CDocCore::OnEditSearch>},

    {ID_VIEW_SORT_RANGE_FIRST, ID_VIEW_SORT_RANGE_LAST, CanSortBy, OnViewSort, IsSortedBy},
    {ID_VIEW_CUSTOMIZE, ID_VIEW_CUSTOMIZE, Always, Act<&CDocCore::OnViewCustomizeView>},

    {ID_TOOL_NEW_FAX_MEMBER, ID_TOOL_NEW_FAX_MEMBER, Rule<&CDocCore::CanNewDeviceEntry>,
     Act<&CDocCore::OnToolNewFaxMember>},
    {ID_TOOL_NEW_FAX_GROUP, ID_TOOL_NEW_FAX_GROUP, Rule<&CDocCore::CanNewDeviceEntry>,
     Act<&CDocCore::OnToolNewFaxGroup>},
    {ID_TOOL_NEW_EMAIL, ID_TOOL_NEW_EMAIL, Rule<&CDocCore::CanNewDeviceEntry>,
     Act<&CDocCore::OnToolNewEmail>},
    {ID_TOOL_NEW_SERVER, ID_TOOL_NEW_SERVER, Rule<&CDocCore::CanNewDeviceEntry>,
     Act<&CDocCore::OnToolNewServer>},
    // PC-fax entries live on this computer: no device needed.
    {ID_TOOL_NEW_PCFAX_GROUP, ID_TOOL_NEW_PCFAX_GROUP, Always,
     Act<&CDocCore::OnToolNewPcFaxGroup>},
    {ID_TOOL_EDIT, ID_TOOL_EDIT, Rule<&CDocCore::CanEdit>, Act<&CDocCore::OnToolEdit>},
    // The frame opens the New menu from this button.
    {ID_TOOL_NEW_BUTTON, ID_TOOL_NEW_BUTTON, Rule<&CDocCore::CanSave>, nullptr},
    {ID_CONNECTED_COMMAND, ID_CONNECTED_COMMAND, Rule<&CDocCore::CanUseConnection>, nullptr},
};
} // namespace

void CDocCommand::Run(CDocCore& doc, int id) const
{
    // Rows with a null action, such as Cut, the New button and the connection command, call
    // nothing here, whatever their rule returns.
    if (pRun && pEnabled(doc, id))
        pRun(doc, id);
}

std::span<const CDocCommand> GetDocCommandTable()
{
    // The array has static storage, so the span covers its full fixed length and stays valid for
    // the whole run.
    return kCommands;
}
