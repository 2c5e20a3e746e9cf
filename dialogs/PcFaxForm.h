// What the PC-fax speed-dial and PC-fax group dialogs decide, without their
// windows. Their IDs are chosen by the caller and never edited here.
#pragma once

#include "data/AdrGroup.h"
#include "data/AdrMember.h"
#include "dialogs/AioEntryRules.h"
#include "dialogs/PickList.h"

#include <functional>
#include <vector>

class CAdrData;

// Seconds since 1970-01-01 UTC, as entries record their last change.
std::int64_t PcFaxNow();

class CPcFaxMemberForm
{
public:
    // Book (read only) and entry are the caller's and outlive the form.
    CPcFaxMemberForm(const CAdrData* pBook, CAdrMemberPcFax* pEntry);

    // Fills the texts from the entry and finds the groups that hold it: a
    // group counts when its member set holds the entry's ID and the entry
    // stored under that ID carries the name shown.
    void Init();
    // String IDS_PCFAX_CAPTION with the name; false when the format is missing.
    bool GetCaption(wxString& caption) const;

    // Every stored PC-fax group, in ID order, as {ID, name}.
    CIdMemberArray GetStoredGroups() const;
    // The group-ID list as {ID, name}, leaving out groups no longer stored.
    CIdMemberArray GetChosenGroups() const;
    void SetChosenGroups(const CIdMemberArray& groups);
    void GetGroupIds(std::vector<WORD>& out) const;

    // The checks and the duplicate question of OK; writes the entry (with a
    // new change time and communication mode 0) once they have passed.
    CEntryOkResult OnOk();

    static constexpr int NAME_LIMIT = 32;
    static constexpr int FAX_LIMIT = 50;
    static constexpr int EXTRA1_LIMIT = 64;
    static constexpr int EXTRA2_LIMIT = 254;

    wxString m_strName;
    wxString m_strFaxNumber;
    wxString m_strExtraText1;
    wxString m_strExtraText2;
    std::vector<WORD> m_arrGroupIds;

private:
    bool GetGroupName(WORD id, wxString& name) const;

    const CAdrData* m_pBook;
    CAdrMemberPcFax* m_pEntry;
    WORD m_wInitialId;
};

class CPcFaxGroupForm
{
public:
    // Asks the user to confirm a changed group; true goes on with OK.
    using ConfirmFn = std::function<bool(const wxString& name, const CIdMemberArray& members)>;

    // Book (read only) and group are the caller's and outlive the form; the
    // group's members change as soon as a member choice returns.
    CPcFaxGroupForm(const CAdrData* pBook, CAdrGroupPcFax* pGroup);

    void Init();
    // String IDS_PCFAX_GROUP_CAPTION with the name; false when the format is missing.
    bool GetCaption(wxString& caption) const;

    // Every stored PC-fax speed dial, in ID order, as {ID, name}.
    CIdMemberArray GetSelectable() const;
    // The group's members that are stored, in member order, as {ID, name}.
    CIdMemberArray GetMembers() const;
    // Before a member choice: the first one starts from the stored group.
    void PrepareMembership();
    // Replaces the members by the first 30 items of a confirmed choice.
    void SetMembers(const CIdMemberArray& chosen);

    // The checks of OK, then the name and change time are written; a changed
    // group is confirmed (or, without members, asked about) before it is
    // accepted.
    CEntryOkResult OnOk(const ConfirmFn& confirm);

    static constexpr int NAME_LIMIT = 32;
    wxString m_strName;
    DWORD m_dwReloaded = 0;

private:
    bool GetMemberName(WORD id, wxString& name) const;

    const CAdrData* m_pBook;
    CAdrGroupPcFax* m_pGroup;
    CAdrGroupPcFax m_initial;
};
