// What the fax group and e-mail group dialogs decide, without their windows:
// the texts they show, the members as rows, the member choice and the checks
// and questions of OK. The group is the caller's and is written as soon as
// the member choice returns, so the caller uses it only after OK.
#pragma once

#include "data/AdrGroup.h"
#include "dialogs/AioEntryRules.h"
#include "dialogs/PickList.h"

#include <functional>

class CAdrData;

class CAioGroupForm
{
public:
    // Asks the user to confirm a changed group with its name and members;
    // true goes on with OK.
    using ConfirmFn = std::function<bool(const wxString& name, const CIdMemberArray& members)>;

    // The book is read only; book and group outlive the form.
    CAioGroupForm(const CAdrData* pBook, CAdrGroupAioFax* pGroup);
    CAioGroupForm(const CAdrData* pBook, CAdrGroupAioEmail* pGroup);

    void Init();
    // A cleared "Specify an Address Number" box puts the default ID back.
    void ApplySpecifyId();
    // Fax groups only: an e-mail group keeps the caption of its template.
    bool GetCaption(wxString& caption) const;

    bool IsFax() const { return m_pFax != nullptr; }
    WORD GetMaxId() const;
    int GetIdLimit() const { return IsFax() ? 1 : 2; }
    static constexpr int NAME_LIMIT = 32;
    // The most members the group holds, and the picker's book type.
    int GetCapacity() const;
    WORD GetBookType() const;

    // Every stored entry the group may hold, in ID order, as {ID, name}.
    CIdMemberArray GetSelectable() const;
    // The group's members that are stored, in member order, as {ID, name}.
    CIdMemberArray GetMembers() const;
    // Before a member choice: the first one starts from the group as the
    // book stores it (a group not stored yet is left as it is).
    void PrepareMembership();
    // A confirmed choice replaces the members; only the first capacity
    // items are kept.
    void SetMembers(const CIdMemberArray& chosen);

    // The checks and questions of OK, in order; writes ID and name into the
    // group once the checks have passed.
    CEntryOkResult OnOk(const ConfirmFn& confirm);
    // The first check of OK: tells of an empty ID or name.
    bool CheckGroupRequiredFields() const;

    wxString m_strId;
    wxString m_strDefaultId;
    wxString m_strName;
    bool m_bSpecifyId = false;
    DWORD m_dwReloaded = 0;

private:
    CAdrGroup* Group() const;
    bool GetStoredName(WORD id, wxString& name) const;
    bool IsGroupStored(WORD id) const;
    bool IsUnchanged() const;

    const CAdrData* m_pBook;
    CAdrGroupAioFax* m_pFax = nullptr;
    CAdrGroupAioEmail* m_pEmail = nullptr;
    CAdrGroupAioFax m_initialFax;
    CAdrGroupAioEmail m_initialEmail;
};
