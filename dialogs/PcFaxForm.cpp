/*
 * Backs the PC-fax speed-dial and group dialogs with plain data. The member form holds the edited
 * texts and the IDs of the groups that hold the entry. The group form holds the name and edits the
 * caller's group's members directly. Both forms read the book only to look up names and
 * memberships, probing every ID in turn. A group dialog calls PrepareMembership before each member
 * choice, SetMembers when a choice is confirmed, and OnOk at the end. The member form writes its
 * entry only once OnOk passes.
 */
#include "dialogs/PcFaxForm.h"

#include "data/AdrData.h"
#include "data/AdrValidation.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/DlgIds.h"

#include <algorithm>
#include <ctime>

namespace
{
// Highest speed-dial ID probed by the duplicate scan and by GetSelectable.
constexpr WORD PCFAX_MAX_ID = 500;

bool FormatNameCaption(unsigned formatId, const wxString& name, wxString& caption)
{
    const wxString format = VlrLoadString(formatId);
    if (format.empty())
        return false;
    caption = format;
    // Only the first %s is replaced. An empty format string returns false and leaves the caption
    // untouched.
    caption.Replace("%s", name, false);
    return true;
}
} // namespace

std::int64_t PcFaxNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

CPcFaxMemberForm::CPcFaxMemberForm(const CAdrData* pBook, CAdrMemberPcFax* pEntry)
    : m_pBook(pBook), m_pEntry(pEntry), m_wInitialId(pEntry->GetId())
{
}

bool CPcFaxMemberForm::GetGroupName(WORD id, wxString& name) const
{
    CAdrGroupPcFax group;
    if (m_pBook->GetPcFaxGroup(id, &group) != ADR_FOUND)
        return false;
    name = group.GetName();
    return true;
}

void CPcFaxMemberForm::Init()
{
    m_strName = m_pEntry->GetName();
    m_strFaxNumber = m_pEntry->GetFaxNumber();
    m_strExtraText1 = m_pEntry->GetExtraText1();
    m_strExtraText2 = m_pEntry->GetExtraText2();

    m_arrGroupIds.clear();
    CAdrMemberPcFax stored;
    const WORD wId = m_pEntry->GetId();
    // When the ID's stored entry is missing or carries another name, the entry starts in no group.
    if (m_pBook->GetPcFaxMember(wId, &stored) != ADR_FOUND || stored.GetName() != m_strName)
        return;
    for (WORD id = 1; id <= CAdrGroupPcFax::MAX_ID; ++id)
    {
        CAdrGroupPcFax group;
        if (m_pBook->GetPcFaxGroup(id, &group) == ADR_FOUND && group.IsMember(wId))
            m_arrGroupIds.push_back(id);
    }
}

bool CPcFaxMemberForm::GetCaption(wxString& caption) const
{
    return FormatNameCaption(IDS_PCFAX_CAPTION, m_strName, caption);
}

CIdMemberArray CPcFaxMemberForm::GetStoredGroups() const
{
    CIdMemberArray groups;
    for (WORD id = 1; id <= CAdrGroupPcFax::MAX_ID; ++id)
    {
        wxString name;
        if (GetGroupName(id, name))
            groups.push_back({id, name});
    }
    return groups;
}

CIdMemberArray CPcFaxMemberForm::GetChosenGroups() const
{
    CIdMemberArray groups;
    for (WORD id : m_arrGroupIds)
    {
        wxString name;
        if (GetGroupName(id, name))
            groups.push_back({id, name});
    }
    return groups;
}

void CPcFaxMemberForm::SetChosenGroups(const CIdMemberArray& groups)
{
    m_arrGroupIds.clear();
    for (const auto& group : groups)
        m_arrGroupIds.push_back(group.id);
}

void CPcFaxMemberForm::GetGroupIds(std::vector<WORD>& out) const
{
    out.insert(out.end(), m_arrGroupIds.begin(), m_arrGroupIds.end());
}

CEntryOkResult CPcFaxMemberForm::OnOk()
{
    if (!CheckRequiredFields({{m_strName, IDS_COLUMN_NAME}, {m_strFaxNumber, IDS_FAX_NUMBER}}))
        return {};
    // Each faulty text returns false together with the ID of the edit control that the fault
    // belongs to.
    switch (CheckMemberTexts(m_strName, m_strFaxNumber, true))
    {
    case MEMBER_NAME_FAULT:
        return {false, IDC_NAME_EDIT};
    case MEMBER_THIRD_FAULT:
        return {false, IDC_FAX_EDIT};
    case MEMBER_TEXTS_OK:
        break;
    }
    for (WORD id = 1; id <= PCFAX_MAX_ID; ++id)
    {
        CAdrMemberPcFax stored;
        // Both name and fax number must match. Yes stops the scan at the first match; No refuses
        // OK with nothing written.
        if (id == m_wInitialId || m_pBook->GetPcFaxMember(id, &stored) != ADR_FOUND)
            continue;
        if (stored.GetName() == m_strName && stored.GetFaxNumber() == m_strFaxNumber)
        {
            if (VlrMessageBox(IDS_SAME_FAX, wxYES_NO) != wxID_YES)
                return {};
            break;
        }
    }

    m_pEntry->SetName(m_strName);
    m_pEntry->m_strFaxNumber = m_strFaxNumber;
    m_pEntry->m_strExtraText1 = m_strExtraText1;
    m_pEntry->m_strExtraText2 = m_strExtraText2;
    m_pEntry->m_wCommMode = 0;
    m_pEntry->m_tUpdatedOn = PcFaxNow();
    return {true, 0};
}

CPcFaxGroupForm::CPcFaxGroupForm(const CAdrData* pBook, CAdrGroupPcFax* pGroup)
    : m_pBook(pBook), m_pGroup(pGroup), m_initial(pGroup)
{
}

bool CPcFaxGroupForm::GetMemberName(WORD id, wxString& name) const
{
    CAdrMemberPcFax stored;
    if (m_pBook->GetPcFaxMember(id, &stored) != ADR_FOUND)
        return false;
    name = stored.GetName();
    return true;
}

void CPcFaxGroupForm::Init()
{
    m_strName = m_pGroup->GetName();
}

bool CPcFaxGroupForm::GetCaption(wxString& caption) const
{
    return FormatNameCaption(IDS_PCFAX_GROUP_CAPTION, m_strName, caption);
}

CIdMemberArray CPcFaxGroupForm::GetSelectable() const
{
    CIdMemberArray items;
    for (WORD id = 1; id <= PCFAX_MAX_ID; ++id)
    {
        wxString name;
        if (GetMemberName(id, name))
            items.push_back({id, name});
    }
    return items;
}

CIdMemberArray CPcFaxGroupForm::GetMembers() const
{
    CIdMemberArray items;
    // In ascending ID order, as the member set keeps them, rather than a
    // hash table's order, so every run lists the members the same way.
    for (WORD id : m_pGroup->m_mapMembers)
    {
        wxString name;
        if (GetMemberName(id, name))
            items.push_back({id, name});
    }
    return items;
}

void CPcFaxGroupForm::PrepareMembership()
{
    // Runs once per form. The flag is set before the lookup, so a group that is not stored is
    // never looked up again and keeps the members it has.
    if (m_dwReloaded)
        return;
    m_dwReloaded = 1;
    CAdrGroupPcFax stored;
    if (m_pBook->GetPcFaxGroup(m_pGroup->GetId(), &stored) != ADR_FOUND)
        return;
    try
    {
        m_pGroup->Copy(&stored);
    }
    catch (int&)
    {
        // A stored group always carries a valid ID; nothing to recover.
    }
}

void CPcFaxGroupForm::SetMembers(const CIdMemberArray& chosen)
{
    m_pGroup->m_mapMembers.clear();
    // Items past CAPACITY are dropped, in the order the choice lists them.
    const size_t count = std::min(chosen.size(), static_cast<size_t>(CAdrGroupPcFax::CAPACITY));
    for (size_t i = 0; i < count; ++i)
        m_pGroup->AddMember(chosen[i].id);
}

CEntryOkResult CPcFaxGroupForm::OnOk(const ConfirmFn& confirm)
{
    if (!CheckRequiredFields({{m_strName, IDS_GROUP_NAME}}))
        return {};
    if (!IsValidEntryName(m_strName))
    {
        ShowInvalidCharsError(IDS_GROUP_NAME, IDS_HINT_PRINTABLE);
        return {false, IDC_GROUP_NAME_EDIT};
    }
    // The name and change time are written to the caller's group before the comparison. They stay
    // written even when OK is refused below.
    m_pGroup->m_strName = m_strName;
    m_pGroup->m_tUpdatedOn = PcFaxNow();

    bool bEqual = false;
    try
    {
        // An exception from IsEqual leaves bEqual false, so the group is handled as changed and
        // goes through confirmation.
        bEqual = m_pGroup->IsEqual(&m_initial) != 0;
    }
    catch (int&)
    {
    }
    if (bEqual)
        return {true, 0};

    const CIdMemberArray members = GetMembers();
    // Members that are no longer stored do not count, so a group whose members are all gone gets
    // the no-members question.
    if (members.empty())
    {
        if (VlrMessageBox(IDS_NO_MEMBERS, wxOK | wxCANCEL | wxICON_INFORMATION) != wxID_OK)
            return {};
    }
    else if (!confirm || !confirm(m_strName, members))
        return {};
    return {true, 0};
}
