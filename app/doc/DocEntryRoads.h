// New, edit and delete of entries: the commands' enabling, the free ID of a
// new entry, and the roads that run an entry's dialog on a copy of the book
// and record what changed as one history step.
#pragma once

#include "app/doc/DocState.h"

#include <vector>

class CAdrHistoryRecord;

class CDocEntryRoads
{
public:
    explicit CDocEntryRoads(CDocState& state);
    CDocEntryRoads(const CDocEntryRoads&) = delete;
    CDocEntryRoads& operator=(const CDocEntryRoads&) = delete;

    // Enabling rules: New of a device entry while the device is in use; Edit
    // with exactly one row selected in the active list; Delete with any.
    bool CanNewDeviceEntry() const;
    bool CanEdit() const;
    bool CanDelete() const;

    // The New commands: a fresh entry with the next ID that "Config" asks
    // for (PC-fax groups: always the smallest free one) through its road;
    // string IDS_MAX_DATA_EXCEEDED when no ID is free.
    void OnToolNewFaxMember();
    void OnToolNewEmail();
    void OnToolNewServer();
    void OnToolNewFaxGroup();
    void OnToolNewPcFaxGroup();

    // Edit: the selected row's entry through the road of its kind, then the
    // detail pane. EditEntry is one row's part: false when the command stops
    // there (a key of no kind, an entry not in the book).
    void OnToolEdit();
    bool EditEntry(AdrEntryKey key);

    // The roads: the entry's dialog on a copy of the current snapshot, and
    // after OK what changed (the entry and the memberships it changes) as
    // one history step. FALSE only when no dialog could be shown.
    BOOL EditFaxMember(CAdrMemberAioFax* pEntry);
    BOOL EditEmailMember(CAdrMemberAioEmail* pEntry);
    BOOL EditServer(CAdrMemberAioServer* pEntry);
    BOOL EditFaxGroup(CAdrGroupAioFax* pGroup);
    BOOL EditEmailGroup(CAdrGroupAioEmail* pGroup);
    BOOL EditPcFaxMember(CAdrMemberPcFax* pEntry);
    BOOL EditPcFaxGroup(CAdrGroupPcFax* pGroup);

    // Delete: asks (string IDS_CONFIRM_DELETE), then deletes the selected
    // rows' entries as one step. DeleteEntries is the part after the
    // question.
    void OnEditDelete();
    void DeleteEntries(const std::vector<AdrEntryKey>& keys);

private:
    // After a committed step: a tree node that lists `node`'s kind, then the
    // rows brought in step with the snapshot `before`.
    void ShowRecordedStep(const CAdrData& before, WORD node);
    // Ends an edit road's record: the entry's old ID goes when it took a new
    // one; a committed step then sets the device flag (device kinds), drops
    // the old row and shows the step.
    void EndEditRecord(CAdrHistoryRecord& record, WORD kind, WORD oldId, WORD newId, WORD node);
    // The shared roads of the device member and group kinds; `TKind` names
    // the kind's entry, maps, recorders and dialog.
    template <class TKind> BOOL EditMemberRoad(typename TKind::Entry* pEntry);
    template <class TKind> BOOL EditGroupRoad(typename TKind::Group* pGroup);
    template <class TEntry> void NewDeviceEntry(WORD kind, BOOL (CDocEntryRoads::*road)(TEntry*));

    CDocState& m_state;
};
