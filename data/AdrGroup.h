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
    // Takes ID (range-checked, a throw ends the copy here), name and the
    // members 1..memberMaxId of the source, without the capacity test.
    void CopyCommon(const CAdrGroup* pSrc, WORD memberMaxId);
    void CopyMarkFrom(const CAdrGroup* pSrc) { m_bChanged = pSrc->m_bChanged; }
    // ID, name and the members 1..memberMaxId; throws 2 for a null other.
    BOOL IsEqualCommon(const CAdrGroup* pOther, WORD memberMaxId) const;
};

class CAdrGroupAioFax : public CAdrGroup
{
public:
    static constexpr WORD KIND = ADRK_AIOFAXGROUP;
    static constexpr WORD MAX_ID = 6;
    static constexpr WORD CAPACITY = 99;
    static constexpr WORD MEMBER_MAX_ID = 99;

    CAdrGroupAioFax() = default;
    // Default construction, then Copy; a refused copy is swallowed.
    explicit CAdrGroupAioFax(const CAdrGroup* pSrc);

    void SetId(WORD id) override;
    void AddMember(WORD memberId) override { AddBelowCapacity(memberId, CAPACITY); }
    WORD GetFreeMemberCount() const override;
    // Throws 2 for a null source or an ID outside the range.
    void Copy(const CAdrGroup* pSrc);
    // Throws 2 for a null other; compares ID, name and members 1-99.
    BOOL IsEqual(const CAdrGroup* pOther) const;
};

class CAdrGroupAioEmail : public CAdrGroup
{
public:
    static constexpr WORD KIND = ADRK_AIOEMAILGROUP;
    static constexpr WORD MAX_ID = 10;
    static constexpr WORD CAPACITY = 10;
    static constexpr WORD MEMBER_MAX_ID = 20;

    CAdrGroupAioEmail() = default;
    explicit CAdrGroupAioEmail(const CAdrGroup* pSrc);

    void SetId(WORD id) override;
    void AddMember(WORD memberId) override { AddBelowCapacity(memberId, CAPACITY); }
    WORD GetFreeMemberCount() const override;
    void Copy(const CAdrGroup* pSrc);
    BOOL IsEqual(const CAdrGroup* pOther) const;
};

class CAdrGroupPcFax : public CAdrGroup
{
public:
    static constexpr WORD KIND = ADRK_PCFAXGROUP;
    static constexpr WORD MAX_ID = 500;
    static constexpr WORD CAPACITY = 30;
    static constexpr WORD MEMBER_MAX_ID = 500;

    CAdrGroupPcFax() = default;
    explicit CAdrGroupPcFax(const CAdrGroup* pSrc);

    void SetId(WORD id) override;
    void AddMember(WORD memberId) override { AddBelowCapacity(memberId, CAPACITY); }
    WORD GetFreeMemberCount() const override;
    // Also takes the updated-on time when the source is a PC-fax group.
    void Copy(const CAdrGroup* pSrc);
    // The updated-on time is not compared.
    BOOL IsEqual(const CAdrGroup* pOther) const;
    wxString GetUpdatedOnText() const;

    std::int64_t m_tUpdatedOn = 0; // seconds since 1970-01-01 UTC; 0 = never
};
