// Keeps the automatic folder shares for the scanner in step with the server
// entries: at start-up it offers to restore a share that has gone, after a
// save it creates, re-creates or removes shares as the saved entries require
// and rewrites the history's share list.
//
// The document holds the history, the scan-service account and the online
// flag; it builds one of these around them for each call:
//   CShareSync(m_history, m_scanUser, VlrSystemShareService()).CheckAutoShares(m_bOnline);
#pragma once

#include "data/AdrHistory.h"
#include "app/shares/ScanUserInfo.h"
#include "app/shares/ShareListSnapshot.h"

class CShareSync
{
public:
    CShareSync(CAdrHistory& history, _SCANUSERINFO& scanUser, IShareService& shares);

    // Only while online: for each server entry of the current snapshot whose
    // bound record's folder is not shared under the record's name, asks
    // (message IDS_RESTORE_SHARE) whether to share it again for the
    // scan-service account, re-creating that account first when it was made
    // for the scanner and has gone. A record's own share of a folder that
    // another user now owns is removed, the record marked not shared, and
    // message IDS_SHARE_FOLDER_TAKEN says so; one whose folder sharing would
    // refuse now (a symlink on the way, a folder in a sticky folder that
    // others can write) is removed the same way, with message
    // IDS_SHARE_NO_LONGER_SAFE. Where Samba does not answer, the check stops
    // with message IDS_SHARES_UNCHECKED and changes nothing. The shares are
    // listed once.
    void CheckAutoShares(BOOL bOnline);

    // After a successful save, inside the save's open history record: brings
    // the shares and the history's share list in line with the server
    // entries of `pSaved` (the device's answer), which receives the records
    // as they end up, and forgets the scan-service account when no automatic
    // share uses it and it no longer exists. A record whose unsharing failed
    // is unbound and kept while shared; the next save that no entry leads to
    // it (after a restart, say) unshares it again, with message
    // IDS_UNSHARE_RETRY_FAILED when that fails. A record that merely matches
    // no saved entry keeps its share. The shares are listed once. Null data,
    // or no open record, does nothing.
    void SyncShareRecords(CAdrData* pSaved);

    // Shares an automatic record's folder unless it is shared now. FALSE when
    // sharing failed (reported) or the record is null.
    BOOL CreateShare(CAdrShareData* pRecord);
    // Takes an automatic record's share away when it is shared now. FALSE
    // when that failed (reported) or the record is null.
    BOOL RemoveShare(CAdrShareData* pRecord);

    [[nodiscard]] int ShareFolder(const wxString& path, const wxString& shareName,
                                  const wxString& account);
    [[nodiscard]] int UnshareFolder(const wxString& host, const wxString& shareName,
                                    const wxString& localPath, const wxString& account,
                                    BOOL bReport);

private:
    // Takes the record's share away when it is shared now, automatic or not
    // (reported); false when that failed.
    bool Withdraw(CAdrShareData& record);
    // The share list's record with that number is not shared now; with
    // `bKept`, the record says it is shared, and the user chose not to share
    // its folder again: its share is gone.
    void MarkUnshared(WORD seq, bool bKept);
    // Removes the record's share of a folder that another user owns now, or
    // that sharing would refuse now, leaving that folder's access alone, and
    // says so.
    void WithdrawIfNoLongerSafe(const CAdrShareData& record);
    // Marks an automatic record whose share could not be removed as left
    // behind: unbound, still shared.
    static void LeaveBehind(CAdrShareData& record);
    // Unshares the left-behind records of the working list that the loop
    // over the entries did not reach (`visited` numbers).
    void RetryLeftShares(CAdrArray<CAdrShareData>& work, const std::vector<WORD>& visited,
                         const CTblMap& table);
    // The record is automatic and made out for the scan-service account.
    bool UsesScanUser(const CAdrShareData& record) const;

    CAdrHistory& m_history;
    _SCANUSERINFO& m_scanUser;
    CShareListSnapshot m_shares;
};
