// The document's state and its window-free decisions: the column layout,
// the device exchange, the edit history, the settings, the scan-service
// account and the flags that enable commands, with the start-up connection
// and the messages of failed device exchanges.
//
// CVelloranDoc is this core with the framework's document around it. The
// collaborators come in through the constructor, so that tests drive the
// core with a fake device-link library, a local data file in a temporary
// folder, a fake share service and hooks of their own.
#pragma once

#include "data/AdrClipData.h"
#include "data/AdrData.h"
#include "data/AdrHistory.h"
#include "data/AdrInputOutput.h"
#include "data/AdrTypes.h"
#include "app/core/ColumnTable.h"
#include "app/doc/ConnectInfo.h"
#include "app/doc/DocViews.h"
#include "app/doc/DocServices.h"
#include "app/doc/EntryDialogs.h"
#include "app/shares/LocalDataFile.h"
#include "app/shares/ScanUserInfo.h"
#include "app/core/UserInfo.h"

#include <utility>
#include <vector>

class CAdrHistoryRecord;
class IShareService;

// A device read while "Config" switches device use off; the number is the
// one that file exchanges use for a failed export.
inline constexpr WORD ADRIO_DEVICE_UNUSED = 9;

class CDocCore
{
public:
    CDocCore(const DlnkApi& api, DWORD languageId, const CLocalDataFile& localData,
             IShareService& shares, CDocServices services);
    // Stores the column layout.
    virtual ~CDocCore();
    CDocCore(const CDocCore&) = delete;
    CDocCore& operator=(const CDocCore&) = delete;

    // The document's side of start-up once the help book is handed over:
    // columns, connection settings from the command line (`nConnectType`
    // CONNECT_NONE when it gave none) or the settings, the device's book,
    // and with it the local data file, the first snapshot and the folder
    // share check. False when the program must end: the device could not be
    // read (reported) or its password request was cancelled (silent).
    bool RunStartup(int nConnectType, const wxString& strDeviceAddress);

    // The default column table and order.
    void InitColumnData();

    // Reads the device's book into `data` at start, asking for the
    // connection first when `ask` is set. ADRIO_CANCELLED when the program
    // must end; ADRIO_DEVICE_UNUSED leaves it running offline.
    WORD ConnectAtStartup(CAdrData* data, BOOL ask);
    // The connection type dialog's road: a type not given becomes USB.
    // FALSE only for a null record.
    BOOL SelectConnection(_CONNECTINFO* pInfo);
    // Reads the device's book into `data`, after "Config" and "DebugFlag"
    // allow it. At start a failure is ADRIO_STARTUP_FAILED with nothing
    // shown; later it is reported and the document goes offline.
    WORD ConnectAndRead(CAdrData* data);
    // The message of a failed device or file exchange, if it has one.
    void ShowDeviceError(WORD status);

    // The local data file into the scan-service account and the share list;
    // a defective file is reset.
    void LoadLocalData();
    // The reaction to a defective local data file: it is reported, the
    // account and the share list are forgotten and the file is deleted.
    void ResetLocalData();
    // Offers to restore automatic folder shares that have gone.
    void CheckAutoShares();

    static bool IsReadSuccess(WORD status);

    // Asked before the main window closes: TRUE when it may close. With
    // unsaved device changes the user is asked whether to save them first.
    BOOL SaveModifiedPrompt();
    // The changed mark of one entry of the current snapshot; 0 without a
    // snapshot or entry. `kindIndex`: 0 fax speed dial, 1 e-mail address,
    // 2 server, 3 PC-fax speed dial, 4 fax group, 5 e-mail group, 6 PC-fax
    // group.
    int GetEntryState(AdrEntryKey key, WORD kindIndex) const;

    // ---- document commands: enabling rules, undo and redo, sort and search
    // forwarding, save, re-read and the file commands (DocCommands.cpp,
    // DocSave.cpp, DocFileCommands.cpp); the table that pairs each command
    // with its rule is DocCommandTable.cpp.
    bool CanSave() const;                       // Save and the toolbar's New button
    bool CanBackupRestore() const;              // Backup and Restore
    bool CanCheckForUpdatedInformation() const; // any connection but offline
    bool CanUseConnection() const;              // connected by USB or network
    bool CanUndo() const;
    bool CanRedo() const;
    // View > Sort: enabled while the command's column is shown; checked
    // while the list is sorted by it (never without views).
    bool CanSortBy(unsigned command) const;
    bool IsSortedBy(unsigned command) const;

    // Undo and redo move the history's current index, then refill the list.
    void OnEditUndo();
    void OnEditRedo();
    void OnViewSort(unsigned command);
    void OnEditSearch();
    void OnFileEnvironmentalSettings();
    void OnViewCustomizeView();
    // The list's header, left to right: each shown column's key and width
    // become the column order and widths.
    void GetColumnsFromListView(const std::vector<std::pair<WORD, int>>& shown);

    // Writes the device part of the current book and records the device's
    // answer as the device part of the whole history.
    void OnFileSave();
    // The save of the close and backup questions; the write's status
    // (ADRIO_DELAYED_START counts as written).
    WORD SaveToDevice();
    // The device exchange of a save: `book`'s device kinds become the
    // device's answer. ADRIO_CANCELLED while device use is off.
    WORD WriteToDevice(CAdrData& book);

    // Reads the device's book again in place of the device part of the
    // history, after asking when device changes are unsaved.
    void OnFileCheckForUpdatedInformation();
    WORD CheckForUpdatedInformation();
    void OnFileImport();
    void OnFileExport();
    void OnFileBackupAddressBook();
    void OnFileRestoreAddressBook();

    // The account and the share list into the local data file.
    void SaveLocalData();
    // Brings the folder shares in line with the saved server entries.
    void SyncShareRecords(CAdrData* pSaved);

    CColumnTable m_columns; // m_arrColumns and m_arrColumnOrder
    CAdrInputOutput m_io;
    CAdrHistory m_history;
    CUserInfo m_userInfo;
    BOOL m_bDeviceDataModified = 0;
    BOOL m_bOnline = 0;
    BOOL m_bDeviceDataLoaded = 0; // never cleared
    _SCANUSERINFO m_scanUser;
    _CONNECTINFO m_connect;
    BOOL m_bFaxSectionAvailable = 1;
    BOOL m_bEmailSectionAvailable = 1;

    CDocServices m_services;

    // ---- copy, paste and drop (DocClipboard.cpp) ----
    // The internal clipboard; nothing goes to the system clipboard.
    CAdrClipData m_clipboard;
    // Copy: the list is the active view and its selection is of one kind.
    bool CanCopy() const;
    // Paste: the clipboard holds entries for the tree's selected node.
    bool CanPaste() const;
    void OnEditCopy();
    void OnEditPaste();
    // Empties the pair, then fills it with the current snapshot and copies
    // of the selected rows' entries. FALSE without a pair, a snapshot or a
    // list.
    BOOL CopyToClipboard(CAdrClipData* pClip);
    // Pastes copies of the chosen entries (of `m_clipboard` when `pSource` is
    // null) under new IDs into the section of the node type, as one history
    // step. FALSE without a main window or when the history refused.
    BOOL Paste(const CAdrClipData* pSource, WORD nodeType);
    // Adds the chosen members of the group's member kind (of `m_clipboard`
    // when `pSource` is null) to the group; always TRUE.
    BOOL DropMembersOnGroup(const CAdrClipData* pSource, AdrEntryKey groupKey);
    // Adds the members with the given IDs to the group as one history step.
    // IDs already in the group, and IDs with no entry in the book, are
    // skipped. When the group has no room for the rest, the user is told so
    // and nothing is added. TRUE when the group gained members.
    BOOL AddMembersToFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    BOOL AddMembersToEmailGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    BOOL AddMembersToPcFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    // The list's drop, after its drag ended on an accepting group row or tree
    // node: the selected rows become a payload of their own (the clipboard
    // is left alone) that goes to the group or is pasted onto the node.
    void DropSelectionOnGroup(AdrEntryKey groupKey);
    void DropSelectionOnNode(WORD nodeType);

    // The main window's views while they exist; null without a main window.
    void SetViews(IDocViews* pViews) { m_pViews = pViews; }
    IDocViews* GetViews() const { return m_pViews; }

private:
    // The device's book as the first snapshot, with the local data file's
    // share records bound to its server entries.
    void RecordFirstSnapshot(CAdrData& data);
    void ResetNodeImages();
    // Status 7 outside start-up: the caution, unless the user switched it off.
    void NoteNotReady(const _CONFIGDATA& config);
    // The save's record: the device's answer in place of the device part,
    // share bindings kept, and the local data file rewritten.
    void RecordSavedBook(const CAdrData& sent, CAdrData& answer, WORD status, bool bShowDelayed);
    void RefreshAfterSave();
    // Import and restore: `book` as one undoable step with its changes
    // marked. False when the history refused it.
    bool RecordFileBook(CAdrData& book, bool bLinkShares, CAdrData& before);
    // Empties the five device kinds of the record being built, before the
    // device's or a file's book takes their place.
    void RemovePendingDeviceKinds();

    // ---- copy, paste and drop (DocClipboard.cpp) ----
    // The ID mode of "Config": ADR_ID_LOWEST_FREE or ADR_ID_ABOVE_TOP.
    WORD GetIdAssignMode() const;
    BOOL PasteFaxEntries(const CAdrData& before, const CAdrClipData& source);
    BOOL PasteEmailEntries(const CAdrData& before, const CAdrClipData& source);
    BOOL PasteServerEntries(const CAdrData& before, const CAdrClipData& source);
    // After a committed step: shows the changed kind's node (unless the root
    // or that node is selected; 0 leaves the tree alone) and brings the list
    // in step with the change.
    void ShowRecordedChange(WORD kindNode, const CAdrData& before);
    template <class TGroup>
    BOOL AddMembersToGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey);
    template <class TMember> BOOL PasteFamily(const CAdrData& before, const CAdrClipData& source);

    CLocalDataFile m_localData;
    IShareService& m_shares;
    IDocViews* m_pViews = nullptr;

    // ---- New, edit and delete of entries (DocEditRoads.cpp, DocGroupRoads.cpp,
    // DocPcFaxRoads.cpp, DocDelete.cpp) ----
public:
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

    // Delete: asks (string IDS_CONFIRM_DELETE), then deletes the selected rows' entries as
    // one step. DeleteEntries is the part after the question.
    void OnEditDelete();
    void DeleteEntries(const std::vector<AdrEntryKey>& keys);

    void SetEntryDialogs(IEntryDialogs* pDialogs) { m_pEntryDialogs = pDialogs; }

private:
    // The ID mode of New for device entries, from "Config".
    WORD GetNewIdMode() const;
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
    template <class TEntry> void NewDeviceEntry(WORD kind, BOOL (CDocCore::*road)(TEntry*));

    IEntryDialogs* m_pEntryDialogs = VlrGetEntryDialogs();
};
