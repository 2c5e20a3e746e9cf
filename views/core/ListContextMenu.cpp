/*
 * Turns the selected row keys and the book into a CListMenuPlan. PlanSelectionMenu reads each
 * key's kind byte, checks that speed-dial and e-mail rows still exist in the book, and decides
 * Edit, Copy and whether a membership popup applies. It then fills the popup's group IDs and names
 * from the book's group map of the chosen kind. GetGroupKeyOfCommand maps a popup command back to
 * a group through those same arrays, so a command must be resolved against the plan that built its
 * menu.
 */
#include "views/core/ListContextMenu.h"

namespace
{
// Each kind is shifted into the member byte, so it compares directly with what RowKindBits returns
// for a member key.
constexpr int KIND_FAX = ADRK_AIOFAX << 16;
constexpr int KIND_EMAIL = ADRK_AIOEMAIL << 16;
constexpr int KIND_SERVER = ADRK_AIOSERVER << 16;
constexpr int KIND_PCFAX = ADRK_PCFAX << 16;

// The row's kind bits: its member kind, else its group kind; 0 for neither.
int RowKindBits(AdrEntryKey key)
{
    // A key with both bytes set counts as its member kind.
    if (key & 0x00FF0000)
        return static_cast<int>(key & 0x00FF0000);
    return static_cast<int>(key & 0xFF000000);
}

// Whether the member the key names is in the book; servers and groups are
// not looked up here.
bool MemberExists(const CAdrData& book, int kind, WORD id)
{
    switch (kind)
    {
    case KIND_FAX:
        return book.m_mapAioFax.Lookup(id) != nullptr;
    case KIND_EMAIL:
        return book.m_mapAioEmail.Lookup(id) != nullptr;
    case KIND_PCFAX:
        return book.m_mapPcFax.Lookup(id) != nullptr;
    default:
        return true;
    }
}

// Only fax, e-mail and PC-fax speed dials get a membership popup; servers and groups never do.
bool IsAddableKind(int kind)
{
    return kind == KIND_FAX || kind == KIND_EMAIL || kind == KIND_PCFAX;
}

template <class TMap> void ListGroups(const TMap& groups, CListMenuPlan& plan)
{
    for (const auto& [id, pGroup] : groups)
    {
        // The cap keeps the commands within 36001..36500; groups past it, in the map's order, are
        // left out.
        if (plan.m_arrMenuGroupIds.size() >= size_t(MEMBERSHIP_MAX_GROUPS))
            break;
        plan.m_arrMenuGroupIds.push_back(id);
        plan.m_arrMenuGroupNames.Add(pGroup->GetName());
    }
}

void ListGroupsOfKind(const CAdrData& book, CListMenuPlan& plan)
{
    // Any other kind, 0 included, lists no group, so HasMembershipPopup stays false.
    switch (plan.m_nMenuKind)
    {
    case KIND_FAX:
        ListGroups(book.m_mapAioFaxGroup, plan);
        break;
    case KIND_EMAIL:
        ListGroups(book.m_mapAioEmailGroup, plan);
        break;
    case KIND_PCFAX:
        ListGroups(book.m_mapPcFaxGroup, plan);
        break;
    default:
        break;
    }
}

// A fax row next to a PC-fax row still counts as one kind.
bool AreFaxAndPcFax(int a, int b)
{
    return (a == KIND_FAX && b == KIND_PCFAX) || (a == KIND_PCFAX && b == KIND_FAX);
}
} // namespace

AdrEntryKey CListMenuPlan::GetGroupKeyOfCommand(int id) const
{
    // Example: command 36003 gives index 2, the third listed group.
    const int index = id - ID_MEMBERSHIP_FIRST;
    if (index < 0 || size_t(index) >= m_arrMenuGroupIds.size() || !IsAddableKind(m_nMenuKind))
        return 0;
    // A member kind shifted left by 8 bits is the kind of its groups.
    const WORD groupKind = static_cast<WORD>((m_nMenuKind >> 16) << 8);
    // Worked: m_nMenuKind 0x00010000 shifts down to 0x0001 and up to 0x0100, which is paired with
    // the listed ID.
    return MakeAdrEntryKey(groupKind, m_arrMenuGroupIds[index]);
}

CListMenuPlan PlanSelectionMenu(const CAdrData& book, const std::vector<AdrEntryKey>& selected)
{
    CListMenuPlan plan;
    if (selected.empty())
        return plan;

    // One row: Edit and Copy stay enabled, a server row records its kind without groups, and a
    // group row or a row of no kind shows the menu with no popup.
    if (selected.size() == 1)
    {
        const AdrEntryKey key = selected.front();
        const int kind = RowKindBits(key);
        if (kind == KIND_SERVER)
            plan.m_nMenuKind = kind;
        else if (IsAddableKind(kind))
        {
            // A member missing from the book leaves bShow false, so no menu is shown.
            if (!MemberExists(book, kind, AdrKeyId(key)))
                return plan;
            plan.m_nMenuKind = kind;
            plan.m_arrMenuMemberIds.push_back(AdrKeyId(key));
            ListGroupsOfKind(book, plan);
        }
        plan.bShow = true;
        return plan;
    }

    // Several rows: Edit is off, and any row of no kind or any missing member gives no menu.
    plan.bEditEnabled = false;
    bool bOneKind = true, bMembersOnly = true;
    int previous = 0;
    std::vector<std::pair<int, WORD>> members; // kind and ID, in list order
    for (AdrEntryKey key : selected)
    {
        const int kind = RowKindBits(key);
        if (kind == 0)
            return plan;
        if (AdrKeyIsGroup(key) && !AdrKeyIsMember(key))
            bMembersOnly = false;
        if (IsAddableKind(kind))
        {
            if (!MemberExists(book, kind, AdrKeyId(key)))
                return plan;
            members.emplace_back(kind, AdrKeyId(key));
        }
        // Only neighbouring rows are compared: fax, PC-fax, fax stays one kind, while fax then
        // e-mail clears both flags.
        if (previous != 0 && previous != kind && !AreFaxAndPcFax(previous, kind))
            bOneKind = bMembersOnly = false;
        previous = kind;
    }
    plan.bCopyEnabled = bOneKind;
    if (bMembersOnly)
    {
        // The last row's kind wins: for fax then PC-fax rows only the PC-fax ID goes in, and
        // PC-fax groups are listed.
        plan.m_nMenuKind = previous;
        for (const auto& [kind, id] : members)
            if (kind == previous)
                plan.m_arrMenuMemberIds.push_back(id);
        ListGroupsOfKind(book, plan);
    }
    plan.bShow = true;
    return plan;
}

wxString MenuLabelOfName(const wxString& name)
{
    wxString label = name;
    // A wx menu reads a single & as a mnemonic prefix; doubled, it shows as itself, so "A&B"
    // becomes "A&&B".
    label.Replace("&", "&&");
    return label;
}
