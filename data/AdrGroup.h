// Group entries: a named set of member IDs of one member kind, with the
// group kind's own ID range and member capacity.
//
// Members are kept in ascending ID order: every operation that lists them
// (the membership difference, the device records) yields them that way.
#pragma once

#include "data/AdrKind.h"
#include "data/AdrMemberSet.h"
#include "data/AdrTypes.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CAdrGroup
{
public:
    virtual ~CAdrGroup() = default;

    // Stores the ID when it lies in the kind's range, else throws 2.
    virtual void SetId(WORD id) = 0;
    // Adds a member while the group holds fewer than its capacity; a full
    // group ignores the call (callers check GetFreeMemberCount first). The ID
    // is not range-checked.
    virtual void AddMember(WORD memberId) = 0;
    virtual WORD GetFreeMemberCount() const = 0;
    void RemoveMember(WORD memberId) { m_mapMembers.erase(memberId); }
    bool IsMember(WORD memberId) const { return m_mapMembers.count(memberId) != 0; }
    WORD GetMemberCount() const { return static_cast<WORD>(m_mapMembers.size()); }

    WORD GetId() const { return m_wId; }
    wxString GetName() const { return m_strName; }
    wxString GetIdText() const;
    // String IDS_MEMBER_COUNT "(%d)" with the member count; empty without the string.
    wxString GetMemberCountText() const;

    // Empties `out`, then fills it with the members of `group` that `other`
    // lacks, followed by the members of `other` that `group` lacks, each in
    // ascending order. With a null group `out` is left as it was and 0 is
    // returned; otherwise 1.
    static int GetMembershipDifference(const CAdrGroup* group, const CAdrGroup* other,
                                       std::vector<WORD>& out);

    BOOL m_bChanged = 0;
    WORD m_wId = 0;
    wxString m_strName;
    CAdrMemberSet m_mapMembers; // the member IDs, ascending

protected:
    CAdrGroup() = default;
    CAdrGroup(const CAdrGroup&) = default;
    CAdrGroup& operator=(const CAdrGroup&) = default;

    static void CheckId(WORD id, WORD maxId);
    void AddBelowCapacity(WORD memberId, WORD capacity);
    WORD FreeBelow(WORD capacity) const;
    // Throws 2 for a null source; a copy onto itself does nothing. Else takes
    // ID (range-checked, a throw ends the copy here), name, the members
    // 1..memberMaxId of the source without the capacity test, and the mark.
    void CopyCommon(const CAdrGroup* pSrc, WORD memberMaxId);
    // ID, name and the members 1..memberMaxId; throws 2 for a null other.
    BOOL IsEqualCommon(const CAdrGroup* pOther, WORD memberMaxId) const;
};

// What the group kinds share, read from the kind's own constants: the ID
// range, the capacity, the copy and compare over the kind's member range and
// the constructors' copy that swallows a refusal.
template <class Kind> class CAdrGroupOf : public CAdrGroup
{
public:
    void SetId(WORD id) override
    {
        CheckId(id, Kind::MAX_ID);
        m_wId = id;
    }
    void AddMember(WORD memberId) override { AddBelowCapacity(memberId, Kind::CAPACITY); }
    WORD GetFreeMemberCount() const override { return FreeBelow(Kind::CAPACITY); }
    // Throws 2 for a null source or an ID outside the range (nothing copied).
    void Copy(const CAdrGroup* pSrc) { CopyCommon(pSrc, Kind::MEMBER_MAX_ID); }
    // Throws 2 for a null other; compares ID, name and the members in the
    // kind's member range.
    BOOL IsEqual(const CAdrGroup* pOther) const
    {
        return IsEqualCommon(pOther, Kind::MEMBER_MAX_ID);
    }

protected:
    // For the constructors that take a source; called from the kind's own
    // constructor body, once its members exist, so that the kind's own Copy
    // runs. A refused copy is swallowed.
    template <class Source> void CopyIgnoringRefusal(const Source* pSrc)
    {
        try
        {
            static_cast<Kind*>(this)->Copy(pSrc);
        }
        catch (int&)
        {
        }
    }
};

class CAdrGroupAioFax : public CAdrGroupOf<CAdrGroupAioFax>
{
public:
    static constexpr WORD KIND = ADRK_AIOFAXGROUP;
    static constexpr WORD MAX_ID = 6;
    static constexpr WORD CAPACITY = 99;
    static constexpr WORD MEMBER_MAX_ID = 99;

    CAdrGroupAioFax() = default;
    // Default construction, then Copy; a refused copy is swallowed.
    explicit CAdrGroupAioFax(const CAdrGroup* pSrc) { CopyIgnoringRefusal(pSrc); }
};

class CAdrGroupAioEmail : public CAdrGroupOf<CAdrGroupAioEmail>
{
public:
    static constexpr WORD KIND = ADRK_AIOEMAILGROUP;
    static constexpr WORD MAX_ID = 10;
    static constexpr WORD CAPACITY = 10;
    static constexpr WORD MEMBER_MAX_ID = 20;

    CAdrGroupAioEmail() = default;
    explicit CAdrGroupAioEmail(const CAdrGroup* pSrc) { CopyIgnoringRefusal(pSrc); }
};

class CAdrGroupPcFax : public CAdrGroupOf<CAdrGroupPcFax>
{
public:
    static constexpr WORD KIND = ADRK_PCFAXGROUP;
    static constexpr WORD MAX_ID = 500;
    static constexpr WORD CAPACITY = 30;
    static constexpr WORD MEMBER_MAX_ID = 500;

    CAdrGroupPcFax() = default;
    explicit CAdrGroupPcFax(const CAdrGroup* pSrc) { CopyIgnoringRefusal(pSrc); }

    // The shared copy, and the updated-on time when the source is a PC-fax
    // group. The compare leaves the time out.
    void Copy(const CAdrGroup* pSrc);
    wxString GetUpdatedOnText() const;

    std::int64_t m_tUpdatedOn = 0; // seconds since 1970-01-01 UTC; 0 = never
};
