/*
 * Runs the group form over either a fax or an e-mail group: each constructor sets one of the two
 * pointers, and IsFax chooses the fax or e-mail branch of every lookup. The initial group, built
 * from the same pointer at construction, gives the original ID and what IsUnchanged compares with.
 * Init fills the texts from the group, PrepareMembership reloads the members once before the first
 * choice, and SetMembers writes a choice into the group. OnOk checks the texts, writes ID and
 * name, and then asks about a taken ID, no members or a change.
 */
#include "dialogs/AioGroupForm.h"

#include "data/AdrData.h"
#include "data/AdrValidation.h"
#include "dialogs/EditMemberModel.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/gui/DlgIds.h"

// m_pEmail keeps its null default, so IsFax is true for this form.
CAioGroupForm::CAioGroupForm(const CAdrData* pBook, CAdrGroupAioFax* pGroup)
    : m_pBook(pBook), m_pFax(pGroup), m_initialFax(pGroup)
{
}

CAioGroupForm::CAioGroupForm(const CAdrData* pBook, CAdrGroupAioEmail* pGroup)
    : m_pBook(pBook), m_pEmail(pGroup), m_initialEmail(pGroup)
{
}

CAdrGroup* CAioGroupForm::Group() const
{
    // The cast to the base gives both branches of the conditional one type.
    return m_pFax ? static_cast<CAdrGroup*>(m_pFax) : m_pEmail;
}

WORD CAioGroupForm::GetMaxId() const
{
    return IsFax() ? CAdrGroupAioFax::MAX_ID : CAdrGroupAioEmail::MAX_ID;
}

int CAioGroupForm::GetCapacity() const
{
    return IsFax() ? CAdrGroupAioFax::CAPACITY : CAdrGroupAioEmail::CAPACITY;
}

WORD CAioGroupForm::GetBookType() const
{
    return IsFax() ? EDITMEMBER_BOOK_AIOFAX : EDITMEMBER_BOOK_AIOEMAIL;
}

bool CAioGroupForm::GetStoredName(WORD id, wxString& name) const
{
    if (IsFax())
    {
        CAdrMemberAioFax stored;
        if (m_pBook->GetAioFaxMember(id, &stored) != ADR_FOUND)
            return false;
        name = stored.GetName();
        return true;
    }
    CAdrMemberAioEmail stored;
    if (m_pBook->GetAioEmailMember(id, &stored) != ADR_FOUND)
        return false;
    name = stored.GetName();
    return true;
}

bool CAioGroupForm::IsGroupStored(WORD id) const
{
    if (IsFax())
    {
        CAdrGroupAioFax stored;
        return m_pBook->GetAioFaxGroup(id, &stored) == ADR_FOUND;
    }
    CAdrGroupAioEmail stored;
    return m_pBook->GetAioEmailGroup(id, &stored) == ADR_FOUND;
}

void CAioGroupForm::Init()
{
    const CAdrGroup* pGroup = Group();
    // Fax IDs are shown unpadded and e-mail IDs with two digits, e.g. 7 gives "07"; m_strDefaultId
    // keeps that text for ApplySpecifyId.
    m_strId = wxString::Format(IsFax() ? "%d" : "%02d", pGroup->GetId());
    m_strDefaultId = m_strId;
    m_strName = pGroup->GetName();
    m_bSpecifyId = false;
}

void CAioGroupForm::ApplySpecifyId()
{
    if (!m_bSpecifyId)
        m_strId = m_strDefaultId;
}

bool CAioGroupForm::GetCaption(wxString& caption) const
{
    // False for e-mail groups, so the caption is left as it was.
    if (!IsFax())
        return false;
    return FormatEntryCaption(IDS_GROUP_DIAL_CAPTION, m_strId, m_strName, caption);
}

CIdMemberArray CAioGroupForm::GetSelectable() const
{
    CIdMemberArray items;
    const WORD maxId = IsFax() ? CAdrGroupAioFax::MEMBER_MAX_ID : CAdrGroupAioEmail::MEMBER_MAX_ID;
    // Every ID from 1 to the member maximum is asked of the book, and only stored entries become
    // rows.
    for (WORD id = 1; id <= maxId; ++id)
    {
        wxString name;
        if (GetStoredName(id, name))
            items.push_back({id, name});
    }
    return items;
}

CIdMemberArray CAioGroupForm::GetMembers() const
{
    CIdMemberArray items;
    // Member sets are kept in ascending ID order (not in a hash table's
    // order), so rows, picker and confirmation list the members the same
    // way on every run.
    for (WORD id : Group()->m_mapMembers)
    {
        wxString name;
        // A member whose entry is no longer stored gives no row.
        if (GetStoredName(id, name))
            items.push_back({id, name});
    }
    return items;
}

void CAioGroupForm::PrepareMembership()
{
    if (m_dwReloaded)
        return;
    // The flag is set before the reload, so a later call never reloads, even when this one found
    // nothing to copy.
    m_dwReloaded = 1;
    // An OK press whose "ID is taken" question was cancelled has already
    // written the new ID into the group: reloading by that ID would bring in
    // another group's members.
    const WORD id = IsFax() ? m_initialFax.GetId() : m_initialEmail.GetId();
    try
    {
        if (IsFax())
        {
            CAdrGroupAioFax stored;
            if (m_pBook->GetAioFaxGroup(id, &stored) == ADR_FOUND)
                m_pFax->Copy(&stored);
        }
        else
        {
            CAdrGroupAioEmail stored;
            if (m_pBook->GetAioEmailGroup(id, &stored) == ADR_FOUND)
                m_pEmail->Copy(&stored);
        }
    }
    catch (int&)
    {
        // A stored group always carries a valid ID; nothing to recover.
    }
}

void CAioGroupForm::SetMembers(const CIdMemberArray& chosen)
{
    CAdrGroup* pGroup = Group();
    // Clearing first makes the choice replace the members; items past the capacity are dropped.
    pGroup->m_mapMembers.clear();
    const size_t count = std::min(chosen.size(), static_cast<size_t>(GetCapacity()));
    for (size_t i = 0; i < count; ++i)
        pGroup->AddMember(chosen[i].id);
}

bool CAioGroupForm::IsUnchanged() const
{
    try
    {
        // An int thrown while comparing counts as a change, so OnOk then asks its questions.
        return IsFax() ? m_pFax->IsEqual(&m_initialFax) != 0
                       : m_pEmail->IsEqual(&m_initialEmail) != 0;
    }
    catch (int&)
    {
        return false;
    }
}

bool CAioGroupForm::CheckGroupRequiredFields() const
{
    // ID comes before name in the message.
    return CheckRequiredFields({{m_strId, IDS_GROUP_ID}, {m_strName, IDS_GROUP_NAME}});
}

CEntryOkResult CAioGroupForm::OnOk(const ConfirmFn& confirm)
{
    // The box has already been shown; {} means not accepted and no control to select.
    if (!CheckGroupRequiredFields())
        return {};
    const int idValue = EntryIdValue(m_strId);
    // E.g. "0", "-3" or an empty number fail; the box shows the range up to GetMaxId.
    if (!IsEntryIdInRange(idValue, GetMaxId()))
    {
        ShowIdRangeError(GetMaxId());
        return {false, IDC_ID_EDIT};
    }
    if (!IsValidEntryName(m_strName))
    {
        ShowInvalidCharsError(IDS_GROUP_NAME, IDS_HINT_PRINTABLE);
        return {false, IDC_GROUP_NAME_EDIT};
    }

    CAdrGroup* pGroup = Group();
    try
    {
        // SetId may throw an int, which sends the user back to the ID edit.
        pGroup->SetId(static_cast<WORD>(idValue));
    }
    catch (int&)
    {
        return {false, IDC_ID_EDIT}; // the range was checked above
    }
    pGroup->m_strName = m_strName;

    const WORD wInitialId = IsFax() ? m_initialFax.GetId() : m_initialEmail.GetId();
    // Asks only when the ID changed and another stored group already has it; Cancel leaves the new
    // ID written in the group, which is why PrepareMembership reloads by the initial ID.
    if (pGroup->GetId() != wInitialId && IsGroupStored(pGroup->GetId()) &&
        VlrMessageBox(IDS_ID_TAKEN, wxOK | wxCANCEL) != wxID_OK)
        return {};

    // An unchanged group is accepted without further questions.
    if (!IsUnchanged())
    {
        const CIdMemberArray members = GetMembers();
        // With no stored members an information box asks; OK there accepts an empty group.
        if (members.empty())
        {
            if (VlrMessageBox(IDS_NO_MEMBERS, wxOK | wxCANCEL | wxICON_INFORMATION) != wxID_OK)
                return {};
        }
        else if (!confirm || !confirm(m_strName, members))
            return {};
    }
    return {true, 0};
}
