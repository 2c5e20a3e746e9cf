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

    // Only while online. Every share of the running user's that a record of
    // the share list names (bound or not, whatever its host, its folder
    // there or gone) is held to the rule sharing follows (HoldToRule). Then,
    // for each server entry of the current snapshot whose bound record's
    // folder is not shared under the record's name, asks (message
    // IDS_RESTORE_SHARE) whether to share it again for the scan-service
    // account, re-creating that account first when it was made for the
    // scanner and has gone. Where Samba does not answer, the check stops at
    // once with message IDS_SHARES_UNCHECKED. The user's shares are listed
    // once.
    void CheckAutoShares(BOOL bOnline);

    // After a successful save, inside the save's open history record: brings
    // the shares and the history's share list in line with the server
    // entries of `pSaved` (the device's answer), which receives the records
    // as they end up, and forgets the scan-service account when no automatic
    // share uses it and it no longer exists. A record whose unsharing failed
    // is unbound and kept while shared; the next save that no entry leads to
    // it (after a restart, say) unshares it again, with message
    // IDS_UNSHARE_RETRY_FAILED when that fails. A record that merely matches
    // no saved entry keeps its share. The standing share of an unchanged
    // entry is held to the rule sharing follows. The shares are listed once;
    // where Samba stops answering, the entries not reached yet are left as
    // they are and message IDS_SHARES_NOT_SYNCED says so. Null data, or no
    // open record, does nothing.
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
    // Every record of the list with the record's share name and folder is
    // not shared now.
    static void MarkShareGone(CAdrArray<CAdrShareData>& list, const CAdrShareData& record);
    enum class Held
    {
        NotShared,  // no share of the user's is the record's
        Kept,       // its share stands (a failure to complete it has been said)
        Removed,    // sharing would refuse it now: it was removed, and said so
        Unanswered, // Samba did not answer
    };
    // Holds the user's own share that the record names to the rule sharing
    // follows: one of a folder that another user owns now (message
    // IDS_SHARE_FOLDER_TAKEN), or that sharing would refuse now (a symlink
    // on the way, a folder in a sticky folder that others can write, a gone
    // folder that anyone could make again: IDS_SHARE_NO_LONGER_SAFE), is
    // removed, leaving that folder's access alone. A folder that passes and
    // no longer lets the share's account in gets its access back.
    Held HoldToRule(const CAdrShareData& record);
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
