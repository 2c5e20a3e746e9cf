// What the fax speed-dial and e-mail address dialogs decide, without their
// windows: the texts they show, the ID field's default, the caption, the
// groups that hold the entry, and the checks and questions of OK.
#pragma once

#include "dialogs/AioEntryRules.h"
#include "data/AdrMember.h"
#include "dialogs/PickList.h"

#include <vector>

class CAdrData;

class CAioMemberForm
{
public:
    // The book is read only; the entry is the caller's and receives the
    // fields when OK gets past the checks. Both outlive the form.
    CAioMemberForm(const CAdrData* pBook, CAdrMemberAioFax* pEntry);
    CAioMemberForm(const CAdrData* pBook, CAdrMemberAioEmail* pEntry);

    // Fills the texts from the entry and finds the groups that hold it: a
    // group counts when its member set holds the entry's ID and the entry
    // stored under that ID carries the name shown.
    void Init();

    // A cleared "Specify an Address Number" box puts the default ID back.
    void ApplySpecifyId();

    // False when the caption format is missing (caption left alone).
    bool GetCaption(wxString& caption) const;

    // The checks and questions of OK, in order; writes the entry once the
    // checks have passed.
    CEntryOkResult OnOk();

    bool IsFax() const { return m_pFax != nullptr; }
    WORD GetMaxId() const;
    // Limits of the edits, in UTF-16 units.
    static constexpr int ID_LIMIT = 3;
    static constexpr int NAME_LIMIT = 32;
    int GetThirdLimit() const { return IsFax() ? 50 : 64; }

    // Groups of the entry's kind that the book holds, as {ID, name}.
    CIdMemberArray GetStoredGroups() const;
    // The group-ID list as {ID, name} rows, leaving out groups not stored.
    CIdMemberArray GetChosenGroups() const;
    // Replaces the group-ID list by a confirmed choice, in its order.
    void SetChosenGroups(const CIdMemberArray& groups);
    // Appends the group-ID list, in its order, to `out`.
    void GetGroupIds(std::vector<WORD>& out) const;

    wxString m_strId;
    wxString m_strDefaultId;
    wxString m_strName;
    wxString m_strThird; // fax number or e-mail address
    bool m_bSpecifyId = false;
    std::vector<WORD> m_arrGroupIds;

private:
    CAdrMember* Entry() const;
    // The stored entry's name and number or address; false when not stored.
    bool GetStored(WORD id, wxString& name, wxString& third) const;
    bool GetGroup(WORD id, wxString& name, bool& bHoldsEntry) const;
    WORD GetMaxGroupId() const;
    bool AskIfDuplicate() const;
    void WriteEntry();

    const CAdrData* m_pBook;
    CAdrMemberAioFax* m_pFax = nullptr;
    CAdrMemberAioEmail* m_pEmail = nullptr;
    WORD m_wInitialId; // the ID the entry had when the dialog opened
};
