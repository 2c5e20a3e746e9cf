/*
 * Holds the state behind the fax speed-dial and e-mail address dialogs. The constructor used sets
 * one of two entry pointers, and IsFax then picks the fax or e-mail kind for every lookup, limit
 * and message. Init copies the entry into the public texts and collects the groups that list it,
 * and the dialog edits those texts. OnOk runs the required-field, range, text and duplicate checks
 * in that order, writes the entry, and then asks whether the new ID is taken. m_wInitialId, taken
 * at construction, is the ID the duplicate scan skips and the one the new ID is compared with.
 */
#include "dialogs/AioMemberForm.h"

#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "data/AdrValidation.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/gui/DlgIds.h"

CAioMemberForm::CAioMemberForm(const CAdrData* pBook, CAdrMemberAioFax* pEntry)
    : m_pBook(pBook), m_pFax(pEntry), m_wInitialId(pEntry->GetId())
{
}

CAioMemberForm::CAioMemberForm(const CAdrData* pBook, CAdrMemberAioEmail* pEntry)
    : m_pBook(pBook), m_pEmail(pEntry), m_wInitialId(pEntry->GetId())
{
}

CAdrMember* CAioMemberForm::Entry() const
{
    // Only one pointer is non-null, set by the constructor that ran. The cast gives both arms of
    // the conditional the common base type.
    return m_pFax ? static_cast<CAdrMember*>(m_pFax) : m_pEmail;
}

WORD CAioMemberForm::GetMaxId() const
{
    return IsFax() ? CAdrMemberAioFax::MAX_ID : CAdrMemberAioEmail::MAX_ID;
}

WORD CAioMemberForm::GetMaxGroupId() const
{
    return IsFax() ? CAdrGroupAioFax::MAX_ID : CAdrGroupAioEmail::MAX_ID;
}

// Reads the entry stored under id into a local of the right kind. The outputs are left untouched
// when it returns false.
bool CAioMemberForm::GetStored(WORD id, wxString& name, wxString& third) const
{
    if (IsFax())
    {
        CAdrMemberAioFax stored;
        if (m_pBook->GetAioFaxMember(id, &stored) != ADR_FOUND)
            return false;
        name = stored.GetName();
        third = stored.GetFaxNumber();
        return true;
    }
    CAdrMemberAioEmail stored;
    if (m_pBook->GetAioEmailMember(id, &stored) != ADR_FOUND)
        return false;
    name = stored.GetName();
    third = stored.GetAddress();
    return true;
}

bool CAioMemberForm::GetGroup(WORD id, wxString& name, bool& bHoldsEntry) const
{
    // Membership is tested with the ID the entry carries when this runs, not with m_wInitialId.
    const WORD wEntryId = Entry()->GetId();
    if (IsFax())
    {
        CAdrGroupAioFax group;
        if (m_pBook->GetAioFaxGroup(id, &group) != ADR_FOUND)
            return false;
        name = group.GetName();
        bHoldsEntry = group.IsMember(wEntryId);
        return true;
    }
    CAdrGroupAioEmail group;
    if (m_pBook->GetAioEmailGroup(id, &group) != ADR_FOUND)
        return false;
    name = group.GetName();
    bHoldsEntry = group.IsMember(wEntryId);
    return true;
}

void CAioMemberForm::Init()
{
    const CAdrMember* pEntry = Entry();
    // Pads to three digits to match ID_LIMIT, for example ID 7 shows as "007".
    m_strId = wxString::Format("%03d", pEntry->GetId());
    // Kept so ApplySpecifyId can put the default back after the user clears the box.
    m_strDefaultId = m_strId;
    m_strName = pEntry->GetName();
    m_strThird = m_pFax ? m_pFax->GetFaxNumber() : m_pEmail->GetAddress();
    m_bSpecifyId = false;

    m_arrGroupIds.clear();
    wxString storedName, storedThird;
    // Groups are only looked for when an entry with the same name is stored under this ID. A new
    // entry, or an ID now held by another name, starts with an empty group list.
    if (!GetStored(pEntry->GetId(), storedName, storedThird) || storedName != m_strName)
        return;
    // Group IDs run from 1 to GetMaxGroupId inclusive.
    for (WORD id = 1; id <= GetMaxGroupId(); ++id)
    {
        wxString groupName;
        bool bHoldsEntry = false;
        if (GetGroup(id, groupName, bHoldsEntry) && bHoldsEntry)
            m_arrGroupIds.push_back(id);
    }
}

void CAioMemberForm::ApplySpecifyId()
{
    // When the box is cleared, a typed ID is thrown away.
    if (!m_bSpecifyId)
        m_strId = m_strDefaultId;
}

bool CAioMemberForm::GetCaption(wxString& caption) const
{
    return FormatEntryCaption(IsFax() ? IDS_SPEED_DIAL_CAPTION : IDS_EMAIL_CAPTION, m_strId,
                              m_strName, caption);
}

bool CAioMemberForm::AskIfDuplicate() const
{
    // Scans IDs 1 to GetMaxId but skips the one the entry opened with, so the edited entry never
    // matches itself. The first stored entry with the same name and the same number or address
    // asks the question: Yes lets OK go on, No stops it. With no match, OK goes on.
    for (WORD id = 1; id <= GetMaxId(); ++id)
    {
        wxString name, third;
        if (id == m_wInitialId || !GetStored(id, name, third))
            continue;
        if (name == m_strName && third == m_strThird)
            return VlrMessageBox(IsFax() ? IDS_SAME_FAX : IDS_SAME_EMAIL, wxYES_NO) == wxID_YES;
    }
    return true;
}

void CAioMemberForm::WriteEntry()
{
    try
    {
        // The WORD cast relies on OnOk's range check having passed first.
        Entry()->SetId(static_cast<WORD>(EntryIdValue(m_strId)));
        Entry()->SetName(m_strName);
        if (m_pFax)
            m_pFax->m_strFaxNumber = m_strThird;
        else
            m_pEmail->m_strEmailAddress = m_strThird;
    }
    catch (int&)
    {
        // The range was checked before; a refused ID leaves the rest as it was.
    }
}

CEntryOkResult CAioMemberForm::OnOk()
{
    const bool bFax = IsFax();
    // The checks run in a fixed order, and each failure ends OK before anything is written to the
    // entry.
    if (!CheckRequiredFields({{m_strId, bFax ? IDS_SPEED_DIAL_NUMBER : IDS_ADDRESS_ID},
                              {m_strName, IDS_COLUMN_NAME},
                              {m_strThird, bFax ? IDS_FAX_NUMBER : IDS_EMAIL_ADDRESS}}))
        return {};
    // The limit depends on the kind, the fax or e-mail MAX_ID, through GetMaxId.
    if (!IsEntryIdInRange(EntryIdValue(m_strId), GetMaxId()))
    {
        ShowIdRangeError(GetMaxId());
        return {false, IDC_ID_EDIT};
    }
    // The result names the failing text, and it is mapped to the edit that should be selected.
    switch (CheckMemberTexts(m_strName, m_strThird, bFax))
    {
    case MEMBER_NAME_FAULT:
        return {false, IDC_NAME_EDIT};
    case MEMBER_THIRD_FAULT:
        return {false, bFax ? IDC_FAX_EDIT : IDC_EMAIL_EDIT};
    case MEMBER_TEXTS_OK:
        break;
    }
    if (!AskIfDuplicate())
        return {};

    // Reached only after every check has passed and the duplicate question was answered Yes.
    WriteEntry();

    const WORD wNewId = Entry()->GetId();
    wxString name, third;
    // Asked only when the ID moved to one where the book already stores an entry. Any answer but
    // OK returns the default result.
    if (wNewId != m_wInitialId && GetStored(wNewId, name, third) &&
        VlrMessageBox(IDS_ID_TAKEN, wxOK | wxCANCEL) != wxID_OK)
        return {};
    return {true, 0};
}

CIdMemberArray CAioMemberForm::GetStoredGroups() const
{
    CIdMemberArray groups;
    // Lists every stored group of the kind, whether or not it holds the entry.
    for (WORD id = 1; id <= GetMaxGroupId(); ++id)
    {
        wxString name;
        bool bHoldsEntry = false;
        if (GetGroup(id, name, bHoldsEntry))
            groups.push_back({id, name});
    }
    return groups;
}

CIdMemberArray CAioMemberForm::GetChosenGroups() const
{
    CIdMemberArray groups;
    // Group IDs that are no longer stored are left out of the result but stay in m_arrGroupIds.
    for (WORD id : m_arrGroupIds)
    {
        wxString name;
        bool bHoldsEntry = false;
        if (GetGroup(id, name, bHoldsEntry))
            groups.push_back({id, name});
    }
    return groups;
}

void CAioMemberForm::SetChosenGroups(const CIdMemberArray& groups)
{
    m_arrGroupIds.clear();
    // Only the IDs are kept. GetChosenGroups looks the names up again.
    for (const auto& group : groups)
        m_arrGroupIds.push_back(group.id);
}

void CAioMemberForm::GetGroupIds(std::vector<WORD>& out) const
{
    // Appends without clearing, so entries already in `out` remain.
    out.insert(out.end(), m_arrGroupIds.begin(), m_arrGroupIds.end());
}
