// The document's front: the commands the program, the views and the tests
// call, over a private state (CDocState) and the parts that do the work with
// one job each: the device connection with save and re-read
// (CDocConnection), the file commands (CDocFileCommands), copy, paste and
// drop (CDocClipboard) and new, edit and delete (CDocEntryRoads). The enabling
// rules, undo and redo, sort and search forwarding and the settings commands
// stay here.
//
// CVelloranDoc is this core with the framework's document around it. The
// collaborators come in through the constructor, so that tests drive the
// core with a fake device-link library, a local data file in a temporary
// folder, a fake share service and hooks of their own.
#pragma once

#include "app/doc/DocClipboard.h"
#include "app/doc/DocConnection.h"
#include "app/doc/DocEntryRoads.h"
#include "app/doc/DocFileCommands.h"
#include "app/doc/DocState.h"

#include <utility>
#include <vector>

class IShareService;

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
    // columns, then the connection's start-up (CDocConnection::RunStartup).
    // False when the program must end.
    bool RunStartup(int nConnectType, const wxString& strDeviceAddress);

    // The default column table and order.
    void InitColumnData();

    // ---- what the views and the shell read ----
    const CColumnTable& GetColumns() const { return m_state.m_columns; }
    const CAdrHistory& GetHistory() const { return m_state.m_history; }
    // The current snapshot; null while the history is empty.
    const CAdrData* GetCurrentBook() const { return m_state.m_history.GetCurrentData(); }
    const CUserInfo& GetUserInfo() const { return m_state.m_userInfo; }
    const _CONNECTINFO& GetConnectInfo() const { return m_state.m_connect; }
    const _SCANUSERINFO& GetScanUser() const { return m_state.m_scanUser; }
    const CAdrClipData& GetClipboard() const { return m_state.m_clipboard; }
    bool IsOnline() const { return m_state.m_bOnline != 0; }
    // Set once the device's book was read or written; never cleared.
    bool IsDeviceDataLoaded() const { return m_state.m_bDeviceDataLoaded != 0; }
    // Device changes not yet saved.
    bool IsDeviceDataModified() const { return m_state.m_bDeviceDataModified != 0; }
    bool IsFaxSectionAvailable() const { return m_state.m_bFaxSectionAvailable != 0; }
    bool IsEmailSectionAvailable() const { return m_state.m_bEmailSectionAvailable != 0; }

    // ---- the device connection (CDocConnection) ----
    WORD ConnectAtStartup(CAdrData* data, BOOL ask)
    {
        return m_connection.ConnectAtStartup(data, ask);
    }
    BOOL SelectConnection(_CONNECTINFO* pInfo) { return m_connection.SelectConnection(pInfo); }
    WORD ConnectAndRead(CAdrData* data) { return m_connection.ConnectAndRead(data); }
    void ShowDeviceError(WORD status) { m_connection.ShowDeviceError(status); }
    void LoadLocalData() { m_connection.LoadLocalData(); }
    void ResetLocalData() { m_connection.ResetLocalData(); }
    void CheckAutoShares() { m_connection.CheckAutoShares(); }
    static bool IsReadSuccess(WORD status) { return CDocConnection::IsReadSuccess(status); }
    void OnFileSave() { m_connection.OnFileSave(); }
    WORD SaveToDevice() { return m_connection.SaveToDevice(); }
    WORD WriteToDevice(CAdrData& book) { return m_connection.WriteToDevice(book); }
    void OnFileCheckForUpdatedInformation() { m_connection.CheckForUpdatedInformation(); }
    WORD CheckForUpdatedInformation() { return m_connection.CheckForUpdatedInformation(); }
    void SaveLocalData() { m_connection.SaveLocalData(); }
    void SyncShareRecords(CAdrData* pSaved) { m_connection.SyncShareRecords(pSaved); }

    // Asked before the main window closes: TRUE when it may close. With
    // unsaved device changes the user is asked whether to save them first.
    BOOL SaveModifiedPrompt();
    // The changed mark of one entry of the current snapshot; 0 without a
    // snapshot or entry. `kindIndex`: 0 fax speed dial, 1 e-mail address,
    // 2 server, 3 PC-fax speed dial, 4 fax group, 5 e-mail group, 6 PC-fax
    // group.
    int GetEntryState(AdrEntryKey key, WORD kindIndex) const;

    // ---- document commands: enabling rules, undo and redo, sort and search
    // forwarding, the settings commands (DocCommands.cpp); the table that
    // pairs each command with its rule is DocCommandTable.cpp.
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

    // ---- the file commands (CDocFileCommands) ----
    void OnFileImport() { m_fileCommands.OnFileImport(); }
    void OnFileExport() { m_fileCommands.OnFileExport(); }
    void OnFileBackupAddressBook() { m_fileCommands.OnFileBackupAddressBook(); }
    void OnFileRestoreAddressBook() { m_fileCommands.OnFileRestoreAddressBook(); }

    // ---- copy, paste and drop (CDocClipboard) ----
    bool CanCopy() const { return m_copyPaste.CanCopy(); }
    bool CanPaste() const { return m_copyPaste.CanPaste(); }
    void OnEditCopy() { m_copyPaste.OnEditCopy(); }
    void OnEditPaste() { m_copyPaste.OnEditPaste(); }
    BOOL CopyToClipboard(CAdrClipData* pClip) { return m_copyPaste.CopyToClipboard(pClip); }
    BOOL Paste(const CAdrClipData* pSource, WORD nodeType)
    {
        return m_copyPaste.Paste(pSource, nodeType);
    }
    BOOL DropMembersOnGroup(const CAdrClipData* pSource, AdrEntryKey groupKey)
    {
        return m_copyPaste.DropMembersOnGroup(pSource, groupKey);
    }
    BOOL AddMembersToFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey)
    {
        return m_copyPaste.AddMembersToFaxGroup(memberIds, groupKey);
    }
    BOOL AddMembersToEmailGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey)
    {
        return m_copyPaste.AddMembersToEmailGroup(memberIds, groupKey);
    }
    BOOL AddMembersToPcFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey)
    {
        return m_copyPaste.AddMembersToPcFaxGroup(memberIds, groupKey);
    }
    void DropSelectionOnGroup(AdrEntryKey groupKey) { m_copyPaste.DropSelectionOnGroup(groupKey); }
    void DropSelectionOnNode(WORD nodeType) { m_copyPaste.DropSelectionOnNode(nodeType); }

    // ---- new, edit and delete (CDocEntryRoads) ----
    bool CanNewDeviceEntry() const { return m_roads.CanNewDeviceEntry(); }
    bool CanEdit() const { return m_roads.CanEdit(); }
    bool CanDelete() const { return m_roads.CanDelete(); }
    void OnToolNewFaxMember() { m_roads.OnToolNewFaxMember(); }
    void OnToolNewEmail() { m_roads.OnToolNewEmail(); }
    void OnToolNewServer() { m_roads.OnToolNewServer(); }
    void OnToolNewFaxGroup() { m_roads.OnToolNewFaxGroup(); }
    void OnToolNewPcFaxGroup() { m_roads.OnToolNewPcFaxGroup(); }
    void OnToolEdit() { m_roads.OnToolEdit(); }
    bool EditEntry(AdrEntryKey key) { return m_roads.EditEntry(key); }
    BOOL EditFaxMember(CAdrMemberAioFax* pEntry) { return m_roads.EditFaxMember(pEntry); }
    BOOL EditEmailMember(CAdrMemberAioEmail* pEntry) { return m_roads.EditEmailMember(pEntry); }
    BOOL EditServer(CAdrMemberAioServer* pEntry) { return m_roads.EditServer(pEntry); }
    BOOL EditFaxGroup(CAdrGroupAioFax* pGroup) { return m_roads.EditFaxGroup(pGroup); }
    BOOL EditEmailGroup(CAdrGroupAioEmail* pGroup) { return m_roads.EditEmailGroup(pGroup); }
    BOOL EditPcFaxMember(CAdrMemberPcFax* pEntry) { return m_roads.EditPcFaxMember(pEntry); }
    BOOL EditPcFaxGroup(CAdrGroupPcFax* pGroup) { return m_roads.EditPcFaxGroup(pGroup); }
    void OnEditDelete() { m_roads.OnEditDelete(); }
    void DeleteEntries(const std::vector<AdrEntryKey>& keys) { m_roads.DeleteEntries(keys); }

    // ---- the main window's ports ----
    // The views while they exist; null without a main window.
    void SetViews(IDocViews* pViews) { m_state.m_pViews = pViews; }
    IDocViews* GetViews() const { return m_state.m_pViews; }
    void SetEntryDialogs(IEntryDialogs* pDialogs) { m_state.m_pEntryDialogs = pDialogs; }

private:
    // Tests set up state the commands would take many steps to reach.
    friend class CDocCoreTestAccess;

    CDocState m_state;
    CDocConnection m_connection{m_state};
    CDocFileCommands m_fileCommands{m_state, m_connection};
    CDocClipboard m_copyPaste{m_state};
    CDocEntryRoads m_roads{m_state};
};
