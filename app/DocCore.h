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

#include "AdrClipData.h"
#include "AdrData.h"
#include "AdrHistory.h"
#include "AdrInputOutput.h"
#include "AdrTypes.h"
#include "ColumnTable.h"
#include "ConnectInfo.h"
#include "DocViews.h"
#include "DocServices.h"
#include "LocalDataFile.h"
#include "ScanUserInfo.h"
#include "UserInfo.h"

#include <vector>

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

    // The local data file into the scan-service account and the share list.
    void LoadLocalData();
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
};
