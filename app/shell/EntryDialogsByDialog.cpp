/*
 * Edits address-book entries and groups by building each entry's dialog over the application's top
 * window and running it modally. Member editors that carry group membership go through
 * RunWithGroups, which replaces the caller's group list only when the user confirms with OK.
 * Server and group editors report only whether OK was chosen. Each dialog lives on the stack for
 * the one call, so nothing is kept between calls.
 */
#include "app/shell/EntryDialogsByDialog.h"

#include "dialogs/DlgAioEmailEditGroup.h"
#include "dialogs/DlgAioEmailMember.h"
#include "dialogs/DlgAioFaxEditGroup.h"
#include "dialogs/DlgAioFaxMember.h"
#include "dialogs/DlgAioServerMember.h"
#include "dialogs/DlgPcFaxGroup.h"
#include "dialogs/DlgPcFaxMember.h"

#include <wx/app.h>

namespace
{
wxWindow* Parent()
{
    // Null when no application object exists, which leaves the dialog without a parent.
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Shows the dialog; on OK its chosen groups replace `groupIds`.
template <class TDialog> bool RunWithGroups(TDialog& dlg, std::vector<WORD>& groupIds)
{
    // On any answer but OK the caller's groupIds stay exactly as they were.
    if (dlg.ShowModal() != wxID_OK)
        return false;
    // Cleared first, so the list holds only what GetGroupIds puts in.
    groupIds.clear();
    dlg.GetGroupIds(groupIds);
    return true;
}
} // namespace

bool CEntryDialogsByDialog::EditFaxMember(const CAdrData& book, CAdrMemberAioFax& entry,
                                          std::vector<WORD>& groupIds)
{
    CDlgAioFaxMember dlg(&book, &entry, Parent());
    return RunWithGroups(dlg, groupIds);
}

bool CEntryDialogsByDialog::EditEmailMember(const CAdrData& book, CAdrMemberAioEmail& entry,
                                            std::vector<WORD>& groupIds)
{
    CDlgAioEmailMember dlg(&book, &entry, Parent());
    return RunWithGroups(dlg, groupIds);
}

bool CEntryDialogsByDialog::EditServer(const CAdrData& book, CAdrMemberAioServer& entry,
                                       CAdrShareData& share)
{
    // The share data goes to the dialog as well, but the result still says only whether OK was
    // chosen.
    CDlgAioServerMember dlg(&book, &entry, &share, Parent());
    return dlg.ShowModal() == wxID_OK;
}

bool CEntryDialogsByDialog::EditFaxGroup(const CAdrData& book, CAdrGroupAioFax& group)
{
    CDlgAioFaxEditGroup dlg(&book, &group, Parent());
    return dlg.ShowModal() == wxID_OK;
}

bool CEntryDialogsByDialog::EditEmailGroup(const CAdrData& book, CAdrGroupAioEmail& group)
{
    CDlgAioEmailEditGroup dlg(&book, &group, Parent());
    return dlg.ShowModal() == wxID_OK;
}

bool CEntryDialogsByDialog::EditPcFaxMember(const CAdrData& book, CAdrMemberPcFax& entry,
                                            std::vector<WORD>& groupIds)
{
    CDlgPcFaxMember dlg(&book, &entry, Parent());
    return RunWithGroups(dlg, groupIds);
}

bool CEntryDialogsByDialog::EditPcFaxGroup(const CAdrData& book, CAdrGroupPcFax& group)
{
    CDlgPcFaxGroup dlg(&book, &group, Parent());
    return dlg.ShowModal() == wxID_OK;
}
