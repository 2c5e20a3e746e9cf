// The edit history: the whole address book as at most 10 snapshots with a
// current one, and one record at a time that turns a change into a new
// snapshot.
//
// A record is opened and closed only through CAdrHistoryRecord
// (AdrHistoryRecord.h), which discards a record that its owner leaves without
// ending it, on every return and every exception: an open record refuses
// every later one, so none may outlive its command.
//
// Between opening and ending, the record operations below put changes into
// the pending data (a copy of the current snapshot). Ending commits it as the
// newest snapshot when something was recorded. After a device read or write
// the caller sets merge sections first: the device's answer then replaces the
// current snapshot, and older snapshots take the device's entries as the
// device has them, so that undo never brings back what the device has
// replaced or deleted.
#pragma once

#include "data/AdrArray.h"
#include "data/AdrData.h"
#include "data/AdrKind.h"
#include "data/AdrShareData.h"
#include "data/AdrTypes.h"
#include "data/TblMap.h"

#include <memory>

// Modes of RecordBulk.
constexpr WORD ADR_BULK_PLAIN = 0;        // take the sections as they are (start-up)
constexpr WORD ADR_BULK_MARK_CHANGES = 1; // mark what differs from the current snapshot
constexpr WORD ADR_BULK_FROM_DEVICE = 2;  // clear the changed marks of the sections

class CAdrHistory
{
public:
    static constexpr int MAX_SNAPSHOTS = 10;

    CAdrHistory() = default;
    virtual ~CAdrHistory() = default;
    CAdrHistory(const CAdrHistory&) = delete;
    CAdrHistory& operator=(const CAdrHistory&) = delete;

    // The current snapshot itself; null while the history is empty.
    const CAdrData* GetCurrentData() const;
    // Overlays the whole current snapshot onto `pOut` and returns 1; 0 with
    // `pOut` untouched while the history is empty.
    int GetCurrent(CAdrData* pOut) const;

    BOOL CanUndo() const { return m_nCurrent > 0; }
    void Undo();
    BOOL CanRedo() const;
    void Redo();

    int GetSnapshotCount() const { return static_cast<int>(m_arrData.size()); }
    int GetCurrentIndex() const { return m_nCurrent; }
    // Snapshot `index` (0 = oldest) and its share link table; null outside.
    const CAdrData* GetSnapshot(int index) const;
    const CTblMap* GetTable(int index) const;

    // ---- within an open record ----
    bool IsRecordOpen() const { return m_nRecordState > 0; }
    // 0 no record open; 1 opened with nothing recorded; 1 + successful records.
    int GetRecordState() const { return m_nRecordState; }
    // The data set and share link table being recorded; null while no record
    // is open. Callers may remove kinds from the data before a RecordBulk.
    CAdrData* GetPendingData() { return m_pPending.get(); }
    CTblMap* GetPendingTable() { return m_pPendingTable.get(); }
    // The device sections that the coming commit merges (AdrSection bits).
    void SetMergeSections(WORD sections) { m_wMergeSections = sections; }

    // Each stores a copy of the entry, marked changed, in the pending data
    // (replacing the entry of the same ID) and returns 1; 0 when no record
    // is open or the entry is refused (null, ID out of range).
    int RecordPcFaxMember(const CAdrMemberPcFax* pEntry);
    int RecordPcFaxGroup(const CAdrGroupPcFax* pEntry);
    int RecordAioFaxMember(const CAdrMemberAioFax* pEntry);
    int RecordAioFaxGroup(const CAdrGroupAioFax* pEntry);
    int RecordAioEmailMember(const CAdrMemberAioEmail* pEntry);
    int RecordAioEmailGroup(const CAdrGroupAioEmail* pEntry);
    int RecordAioServer(const CAdrMemberAioServer* pEntry, const CAdrShareData* pRecord);
    // For an edit that changed a server entry's ID: stores the edited entry
    // under its new ID, removes the old ID and moves the old ID's share link
    // to the new one.
    int RecordAioServerIdChange(const CAdrMemberAioServer* pEdited,
                                const CAdrMemberAioServer* pBefore, const CAdrShareData* pRecord);
    // Overlays whole sections (AdrSection bits; all three means every kind)
    // of `source` onto the pending data, then marks or clears by `mode`.
    int RecordBulk(WORD sections, WORD mode, const CAdrData* source);
    // Deletes one entry with its traces: a member leaves every group of its
    // book, a group's members are marked changed. Deleting a server entry
    // whose folder is shared asks (string IDS_CONFIRM_UNSHARE) whether to stop sharing: Cancel
    // deletes nothing and returns 0; No keeps the share (its record goes to
    // the pending table's extra list). An ID not held still counts as a
    // record.
    int RecordDelete(WORD kind, WORD id);

    // Give the entry the free ID that GetFreeId(mode) finds in the pending
    // data; 0 when none is free. The entry is not stored.
    int AssignFreeAioFaxId(CAdrMemberAioFax* pEntry, WORD mode);
    int AssignFreeAioEmailId(CAdrMemberAioEmail* pEntry, WORD mode);
    int AssignFreeAioServerId(CAdrMemberAioServer* pEntry, WORD mode);
    int AssignFreeAioFaxGroupId(CAdrGroupAioFax* pEntry, WORD mode);
    int AssignFreeAioEmailGroupId(CAdrGroupAioEmail* pEntry, WORD mode);

    // Clears the changed marks of the device entries of the sections; PC-fax
    // entries keep theirs.
    static void ClearChangedMarks(CAdrData* data, WORD sections);

    // ---- folder-share records (AdrHistoryShares.cpp) ----
    // Appends a copy of the record to the share list; null stays null.
    void AddShareData(const CAdrShareData* pRecord);
    // 0 for a null target; otherwise replaces the target's elements by copies
    // of the share list (null stays null) and returns 1.
    int GetShareList(CAdrArray<CAdrShareData>* pOut) const;
    // Replaces the share list by copies of the given one; 0 for a null list.
    // Records that carry a number keep it until the next linking, which
    // moves every table value naming it along with them.
    int SetShareList(const CAdrArray<CAdrShareData>* pList);
    // Within an open record: numbers the share list 1, 2, ... (null elements
    // get no number), binds every server entry of `data` to the first record
    // that matches it and puts the record's number into the pending table
    // (0 and no record when none matches). Every other table value, in every
    // snapshot's table too, keeps naming the record it named before the
    // numbering, or none when that record has left the list; after
    // AddShareData (a list loaded afresh) the values stay as they are. 0 when
    // no record is open or `data` is null.
    int LinkSharesToServers(CAdrData* data);
    // 1 when the record is bound to the entry's ID and repeats its share
    // name, path, login name and password exactly; 0 otherwise (null too).
    static int IsShareOfServer(const CAdrShareData* pRecord, const CAdrMemberAioServer* pServer);

private:
    friend class CAdrHistoryRecord;

    // 0 when a record is already open; else opens one on a copy of the
    // current snapshot and its table.
    int BeginRecord();
    // Commits when something was recorded (returns 1; `pOut`, when given,
    // first receives the snapshot that was current before); otherwise drops
    // the record and returns 0.
    int EndRecord(CAdrData* pOut);
    // Drops an open record without committing anything.
    void AbandonRecord();
    void Commit();
    void FoldDeviceData();
    void DropSnapshot(int index);

    int m_nCurrent = -1;
    CAdrArray<CAdrData> m_arrData;  // oldest first
    CAdrArray<CTblMap> m_arrTables; // one per snapshot, same index
    int m_nRecordState = 0;
    std::unique_ptr<CAdrData> m_pPending;
    std::unique_ptr<CTblMap> m_pPendingTable;
    WORD m_wMergeSections = 0;
    // The folder-share records in the order of the local data file; null
    // elements allowed. Snapshot tables refer to them by sequence number.
    CAdrArray<CAdrShareData> m_arrShareData;
    // Filled record by record from the local data file since the last
    // numbering: its records carry no earlier numbers to follow.
    bool m_bShareListLoaded = false;
};
