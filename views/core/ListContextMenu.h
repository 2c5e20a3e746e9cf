// What the entry list's context menu for selected rows offers: whether Edit
// and Copy are available, and the groups of the "Current Membership" popup
// with the members a chosen group receives. Decided from the selected keys
// (in list order) and the current book, without a window.
#pragma once

#include "data/AdrData.h"
#include "data/AdrEntryKey.h"

#include <wx/arrstr.h>

#include <vector>

// First command of the popup: the i-th listed group is 36001 + i.
inline constexpr int ID_MEMBERSHIP_FIRST = 36001;
// The most groups one kind can have (PC-fax groups 1-500).
inline constexpr int MEMBERSHIP_MAX_GROUPS = 500;

struct CListMenuPlan
{
    bool bShow = false; // false: the rows and the book are out of step, no menu
    bool bEditEnabled = true;
    bool bCopyEnabled = true;
    // Member kind bits (key & 0xFF0000) of the members the popup adds; 0 for none.
    int m_nMenuKind = 0;
    std::vector<WORD> m_arrMenuMemberIds;
    std::vector<WORD> m_arrMenuGroupIds; // group i belongs to command 36001 + i
    wxArrayString m_arrMenuGroupNames;

    bool HasMembershipPopup() const { return !m_arrMenuGroupIds.empty(); }
    // The key of the group of command `id`; 0 when no listed group has it.
    AdrEntryKey GetGroupKeyOfCommand(int id) const;
};

// The plan for one or more selected rows; no rows gives no menu.
CListMenuPlan PlanSelectionMenu(const CAdrData& book, const std::vector<AdrEntryKey>& selected);

// A name as a menu item shows it: "&" stands for itself, not a mnemonic.
wxString MenuLabelOfName(const wxString& name);
