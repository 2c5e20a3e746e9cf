// One whole address book in memory: every kind of entry in an owning map from
// ID to entry, the e-mail subject and body, and the folder-share records bound
// to the server entries.
//
// Every snapshot of the history, every copy a view or dialog works on, the
// clipboard and every exchange with the device or a file is a CAdrData. It has
// no assignment: a book is copied with CAdrData::Copy and a kind mask, which
// overlays the source's entries by ID and never removes one.
#pragma once

#include "data/AdrGroup.h"
#include "data/AdrKind.h"
#include "data/AdrMap.h"
#include "data/AdrMember.h"
#include "data/AdrShareData.h"
#include "data/AdrSubComm.h"
#include "data/AdrTypes.h"

// Results of the look-ups.
constexpr int ADR_FOUND = 0;
constexpr int ADR_NULL_OUT = 2;
constexpr int ADR_NOT_FOUND = 4;

// ID modes of GetFreeId and CountFreeIds.
constexpr WORD ADR_ID_LOWEST_FREE = 0; // the smallest ID not in use
constexpr WORD ADR_ID_ABOVE_TOP = 1;   // one above the highest ID in use (any non-zero mode)

class CAdrData
{
public:
    CAdrData() = default;
    ~CAdrData() = default;
    CAdrData(const CAdrData&) = delete;
    CAdrData& operator=(const CAdrData&) = delete;

    // Each stores its own copy of the entry under the entry's ID, replacing
    // what was there. A null entry, an ID outside the kind's range or an entry
    // the kind's copy refuses throws 2, and the book is left as it was.
    void SetAioFaxMember(const CAdrMemberAioFax* pEntry);
    void SetAioEmailMember(const CAdrMemberAioEmail* pEntry);
    void SetPcFaxMember(const CAdrMemberPcFax* pEntry);
    void SetAioFaxGroup(const CAdrGroupAioFax* pEntry);
    void SetAioEmailGroup(const CAdrGroupAioEmail* pEntry);
    void SetPcFaxGroup(const CAdrGroupPcFax* pEntry);
    // Stores the server entry; a bound record is stored beside it (bound to
    // the entry's ID), a null or unbound one removes the record under that ID.
    void SetAioServer(const CAdrMemberAioServer* pEntry, const CAdrShareData* pRecord);
    void SetSubComm(const CAdrSubComm* pSubComm);

    // ADR_FOUND with a copy in `pOut`, ADR_NULL_OUT for a null `pOut`,
    // ADR_NOT_FOUND (and `pOut` untouched) when the ID is not held.
    int GetAioFaxMember(WORD id, CAdrMemberAioFax* pOut) const;
    int GetAioEmailMember(WORD id, CAdrMemberAioEmail* pOut) const;
    int GetPcFaxMember(WORD id, CAdrMemberPcFax* pOut) const;
    int GetAioFaxGroup(WORD id, CAdrGroupAioFax* pOut) const;
    int GetAioEmailGroup(WORD id, CAdrGroupAioEmail* pOut) const;
    int GetPcFaxGroup(WORD id, CAdrGroupPcFax* pOut) const;
    // As above; `pOutRecord` (may be null) receives the bound record when one
    // is stored and is otherwise left untouched.
    int GetAioServer(WORD id, CAdrMemberAioServer* pOut, CAdrShareData* pOutRecord) const;
    void GetSubComm(CAdrSubComm* pOut) const;

    // Deletes one entry of any of the seven entry kinds (a server entry with
    // its share record); an ID not held or another kind changes nothing.
    void Remove(WORD kind, WORD id);
    // Empties one device kind before the device exchange fills it again. The
    // PC-fax kinds and any other value change nothing.
    void RemoveAll(WORD kind);

    // Overlays src's entries of the masked kinds onto dst by ID, ascending;
    // server entries bring their share record (or its absence) along. Never
    // removes an entry. A null src throws 2.
    static void Copy(CAdrData* dst, const CAdrData* src, WORD kinds);
    // Stores again, with the changed mark set, every entry of `data` that
    // `base` lacks or holds differently. A server entry stored again loses its
    // share record. Equal entries keep their mark. A null base throws 2.
    static void MarkChangedEntries(CAdrData* data, const CAdrData* base);
    // The ID a new entry of the kind gets, or -1 (no room, or a kind without
    // automatic IDs, such as ADRK_PCFAX).
    static int GetFreeId(WORD mode, const CAdrData* data, WORD kind);
    // How many new entries of the kind can still get an ID (0 for
    // ADRK_PCFAXGROUP and kinds without IDs).
    static int CountFreeIds(WORD mode, const CAdrData* data, WORD kind);

    // 1 when two books hold the same entries, ID by ID, in one part.
    static BOOL IsEqualAioFax(const CAdrData* a, const CAdrData* b);    // speed dials, groups
    static BOOL IsEqualAioEmail(const CAdrData* a, const CAdrData* b);  // addresses, groups
    static BOOL IsEqualAioServer(const CAdrData* a, const CAdrData* b); // not the share records
    static BOOL IsEqualPcFax(const CAdrData* a, const CAdrData* b);     // speed dials, groups
    static BOOL IsEqualSubComm(const CAdrData* a, const CAdrData* b);

    CAdrMap<CAdrMemberAioFax> m_mapAioFax;
    CAdrMap<CAdrMemberAioEmail> m_mapAioEmail;
    CAdrMap<CAdrMemberAioServer> m_mapAioServer;
    CAdrMap<CAdrMemberPcFax> m_mapPcFax;
    CAdrMap<CAdrGroupAioFax> m_mapAioFaxGroup;
    CAdrMap<CAdrGroupAioEmail> m_mapAioEmailGroup;
    CAdrMap<CAdrGroupPcFax> m_mapPcFaxGroup;
    CAdrSubComm m_subComm;
    // Server entry ID -> the bound folder-share record; present only beside a
    // server entry of the same ID, with m_wServerId equal to its key.
    CAdrMap<CAdrShareData> m_mapShareData;
};
