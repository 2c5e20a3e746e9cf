#include "app/shares/ShareSync.h"

#include "app/shares/ScanShares.h"
#include "data/AdrMember.h"
#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <algorithm>
#include <memory>

namespace
{

// The position of the first record of the list with that number; -1 for
// number 0 or none.
long FindBySeq(const CAdrArray<CAdrShareData>& list, WORD seq)
{
    if (seq == 0)
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] && list[i]->m_wSeq == seq)
            return static_cast<long>(i);
    }
    return -1;
}

// The user chose to keep the folder of that record shared when its server
// entry was deleted.
bool IsKept(const CTblMap& table, WORD seq)
{
    for (WORD i = 0; i < table.m_wExtraCount; ++i)
    {
        if (table.GetValue(static_cast<WORD>(table.m_wFirstExtraKey + i)) == seq)
            return true;
    }
    return false;
}
} // namespace

CShareSync::CShareSync(CAdrHistory& history, _SCANUSERINFO& scanUser, IShareService& shares)
    : m_history(history), m_scanUser(scanUser), m_shares(shares)
{
}

bool CShareSync::UsesScanUser(const CAdrShareData& record) const
{
    return record.m_bAutoShare != 0 && record.m_strLoginName == m_scanUser.strScanUserName &&
           record.m_strPassword == m_scanUser.strScanUserPassword;
}

int CShareSync::ShareFolder(const wxString& path, const wxString& shareName,
                            const wxString& account)
{
    return ShareFolderForScanner(m_shares, path, shareName, account);
}

int CShareSync::UnshareFolder(const wxString& host, const wxString& shareName,
                              const wxString& localPath, const wxString& account, BOOL bReport)
{
    return UnshareFolderForScanner(m_shares, host, shareName, localPath, account, bReport);
}

BOOL CShareSync::CreateShare(CAdrShareData* pRecord)
{
    if (!pRecord)
        return FALSE;
    if (pRecord->m_bAutoShare == 0 || pRecord->m_bShared != 0)
        return TRUE;
    if (ShareFolder(pRecord->m_strLocalPath, pRecord->m_strShareName, pRecord->m_strLoginName) != 0)
        return FALSE;
    pRecord->m_bShared = 1;
    return TRUE;
}

BOOL CShareSync::RemoveShare(CAdrShareData* pRecord)
{
    if (!pRecord)
        return FALSE;
    if (pRecord->m_bAutoShare == 0)
        return TRUE;
    return Withdraw(*pRecord) ? TRUE : FALSE;
}

bool CShareSync::Withdraw(CAdrShareData& record)
{
    if (record.m_bShared == 0)
        return true;
    if (UnshareFolder(record.m_strHostName, record.m_strShareName, record.m_strLocalPath,
                      record.m_strLoginName, TRUE) != 0)
        return false;
    record.m_bShared = 0;
    return true;
}

void CShareSync::MarkUnshared(WORD seq, bool bKept)
{
    CAdrArray<CAdrShareData> list;
    m_history.GetShareList(&list);
    const long at = FindBySeq(list, seq);
    if (at < 0)
        return;
    CAdrShareData& record = *list[static_cast<std::size_t>(at)];
    if (bKept)
        record.m_bShareGone = true;
    else
        record.m_bShared = 0;
    m_history.SetShareList(&list);
}

void CShareSync::MarkShareGone(CAdrArray<CAdrShareData>& list, const CAdrShareData& record)
{
    // Compared by value: `record` may be a member of the list.
    const wxString name = record.m_strShareName, path = record.m_strLocalPath;
    for (auto& p : list)
    {
        if (p && p->m_strShareName == name && p->m_strLocalPath == path)
            p->m_bShared = 0;
    }
}

CShareSync::Held CShareSync::HoldToRule(const CAdrShareData& record)
{
    ShareEntry own;
    const int found = FindOwnShare(m_shares, record.m_strShareName, record.m_strLocalPath, own);
    if (found == SHARE_NOT_FOUND)
        return Held::NotShared;
    if (found != SHARE_OK)
        return found == SHARE_UNAVAILABLE ? Held::NotShared : Held::Unanswered;
    // The share may be older than the rule that sharing follows now (made
    // by an earlier version, or its folder's parent made sticky since), or
    // the folder at its path may have been replaced by a link or by
    // another user's folder, or be gone where anyone may make it again:
    // Samba looks the path up again at every connection, so the standing
    // share is held to the rule that made it.
    const bool othersFolder = IsAnotherUsersFolder(record.m_strLocalPath);
    wxString reason;
    if (!othersFolder)
    {
        const int checked =
            m_shares.CheckShareFolder(std::string(record.m_strLocalPath.utf8_str()));
        // A folder that is gone where only the user can make it again
        // keeps its share, as Samba does.
        if (checked == SHARE_NOT_FOUND)
            return Held::Kept;
        if (checked == SHARE_OK)
        {
            // A folder made again under its share lets the account in again;
            // a failure has said so, and the share stands.
            (void)RestoreStandingAccess(m_shares, own, record.m_strLocalPath);
            return Held::Kept;
        }
        if (checked != SHARE_NOT_SAFE)
            return Held::Kept;
        const ShareRefusal refusal = m_shares.GetLastRefusal();
        const unsigned id = ShareRefusalMessage(refusal.nReason);
        reason = id == 0 ? VlrLoadString(IDS_SHARE_FAILED)
                         : VlrFormat(VlrLoadString(id), {wxString::FromUTF8(refusal.strFolder)});
    }
    // No account named: the access given went with the folder that was
    // shared, and a folder reached through a link or owned by another user
    // is not the program's to change. A failure has said so, and the share
    // and the record stand.
    if (UnshareFolder(record.m_strHostName, record.m_strShareName, record.m_strLocalPath,
                      wxString(), FALSE) != 0)
        return m_shares.HasStalled() ? Held::Unanswered : Held::Kept;
    if (othersFolder)
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_SHARE_FOLDER_TAKEN),
                                    {record.m_strLocalPath, record.m_strShareName}),
                          wxOK | wxICON_WARNING, IDS_SHARE_FOLDER_TAKEN);
    else
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_SHARE_NO_LONGER_SAFE),
                                    {record.m_strLocalPath, record.m_strShareName, reason}),
                          wxOK | wxICON_WARNING, IDS_SHARE_NO_LONGER_SAFE);
    return Held::Removed;
}

void CShareSync::CheckAutoShares(BOOL bOnline)
{
    const CAdrData* pData = m_history.GetCurrentData();
    if (!bOnline || !pData)
        return;
    CShareListSnapshot::Scope listed(m_shares);
    // Samba did not answer (a tool that hung or said too much): no question
    // may say a share is gone that may stand, and every further look-up
    // fails at once. Without Samba at all, nothing is shared, and the
    // questions stand.
    auto unanswered = [&] { VlrMessageBox(IDS_SHARES_UNCHECKED, wxOK | wxICON_WARNING); };
    std::vector<ShareEntry> own;
    if (const int r = m_shares.ListOwnShares(own); r != SHARE_OK && r != SHARE_UNAVAILABLE)
        return unanswered();

    // Every share of the user's that a record names is held to the rule,
    // whether an entry is bound to the record or not (a record left behind,
    // an entry changed on another computer, a share kept when its entry was
    // deleted), whatever host the record names, and also where its folder
    // is gone.
    CAdrArray<CAdrShareData> records;
    m_history.GetShareList(&records);
    std::vector<const CAdrShareData*> removed;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const CAdrShareData* p = records[i].get();
        auto sameShare = [&](const CAdrShareData* q) {
            return q && q->m_strShareName == p->m_strShareName &&
                   q->m_strLocalPath == p->m_strLocalPath;
        };
        if (!p || std::any_of(records.begin(), records.begin() + static_cast<long>(i),
                              [&](const auto& q) { return sameShare(q.get()); }))
            continue;
        const Held held = HoldToRule(*p);
        if (held == Held::Unanswered || m_shares.HasStalled())
            return unanswered();
        if (held == Held::Removed)
        {
            removed.push_back(p);
            CAdrArray<CAdrShareData> list;
            m_history.GetShareList(&list);
            MarkShareGone(list, *p);
            m_history.SetShareList(&list);
        }
    }

    for (WORD id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
    {
        CAdrMemberAioServer server;
        CAdrShareData record;
        if (pData->GetAioServer(id, &server, &record) != ADR_FOUND || !record.IsBound())
            continue;
        // Said once already: sharing would refuse it now.
        if (std::any_of(removed.begin(), removed.end(),
                        [&](const CAdrShareData* p)
                        {
                            return p->m_strShareName == record.m_strShareName &&
                                   p->m_strLocalPath == record.m_strLocalPath;
                        }))
            continue;
        // By the record's name: another record's share of the same folder
        // does not stand for this one.
        int looked = SHARE_OK;
        const bool shared =
            IsSharedAs(m_shares, record.m_strLocalPath, record.m_strShareName, &looked);
        if ((looked != SHARE_OK && looked != SHARE_UNAVAILABLE) || m_shares.HasStalled())
            return unanswered();
        if (shared)
            continue;
        wxString question = VlrFormat(VlrLoadString(IDS_RESTORE_SHARE), {record.m_strShareName});
        if (VlrMessageBoxText(question, wxYES_NO, IDS_RESTORE_SHARE) != wxID_YES)
        {
            // Still shared as far as the record knows (the account's access
            // may stand), but no question may say the share is there.
            MarkUnshared(record.m_wSeq, true);
            continue;
        }
        // Without the account there is nobody to share the folder for: its
        // own message says why, and sharing would only add another.
        if (m_scanUser.bScanUserCreated == 1 &&
            !AccountExists(m_shares, m_scanUser.strScanUserName) &&
            CreateScanServiceUser(m_shares, m_scanUser.strScanUserName,
                                  m_scanUser.strScanUserPassword) != 0)
            continue;
        // A failure has shown its message; the record says from now on that
        // the folder is not shared (no later question claims it is), and the
        // offer comes again at the next start. Where the record's own share
        // still stands (its folder gone), the record stays shared, so that
        // deleting its entry removes that share.
        ShareEntry own;
        if (ShareFolder(record.m_strLocalPath, record.m_strShareName, m_scanUser.strScanUserName) !=
                0 &&
            FindOwnShare(m_shares, record.m_strShareName, record.m_strLocalPath, own) ==
                SHARE_NOT_FOUND)
            MarkUnshared(record.m_wSeq, false);
        if (m_shares.HasStalled())
            return unanswered();
    }
}

void CShareSync::SyncShareRecords(CAdrData* pSaved)
{
    const CTblMap* pPending = m_history.GetPendingTable();
    if (!pSaved || !pPending)
        return;
    // A copy: relinking at the end rewrites the pending table.
    const CTblMap table(*pPending);
    CShareListSnapshot::Scope listed(m_shares);
    CAdrArray<CAdrShareData> work;
    std::vector<WORD> visited;
    m_history.GetShareList(&work);
    bool keepAccount = false;

    bool stalled = false;
    for (WORD id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
    {
        // Samba stopped answering: the entries not reached keep their list
        // entries as they are, and the next save tries them again.
        if (m_shares.HasStalled())
        {
            stalled = true;
            break;
        }
        long oldAt = FindBySeq(work, table.GetValue(id));
        CAdrMemberAioServer server;
        CAdrShareData cur;
        bool bound = pSaved->GetAioServer(id, &server, &cur) == ADR_FOUND && cur.IsBound();

        if (oldAt < 0)
        {
            // The list holds no record of this share, so none of ours stands:
            // a shared mark here is a copy from before the share went (an
            // undo past the save that removed it). A share of that name made
            // since counts as done when sharing.
            if (bound && cur.m_bAutoShare != 0)
                cur.m_bShared = 0;
            if (bound && CreateShare(&cur))
            {
                pSaved->SetAioServer(&server, &cur);
                keepAccount = keepAccount || UsesScanUser(cur);
                auto added = std::make_unique<CAdrShareData>(cur);
                // A new member of the list: the number it carried belongs to
                // another record, and relinking gives it its own.
                added->m_wSeq = 0;
                work.push_back(std::move(added));
            }
            continue;
        }

        CAdrShareData& old = *work[static_cast<std::size_t>(oldAt)];
        visited.push_back(old.m_wSeq);
        if (bound)
        {
            // Whether a share stands is what the list says (a failed
            // recovery cleared it there), not the copy in the data.
            cur.m_bShared = old.m_bShared;
            const bool changed = !cur.IsEqual(&old, CAdrShareData::SHARE_CMP_CONTENT);
            if (changed && !RemoveShare(&old))
            {
                // The old share stands. Where the entry matches it no more,
                // relinking will not lead the entry back to it: it is left
                // behind for a later save to remove. Otherwise the entry
                // stays bound to it, and the next save tries again.
                if (!CAdrHistory::IsShareOfServer(&old, &server))
                    LeaveBehind(old);
                keepAccount = keepAccount || UsesScanUser(old);
                continue;
            }
            if (changed)
            {
                // Whether a share stands now is what the list says, not the
                // copy in the data: a share just removed is made again.
                cur.m_bShared = old.m_bShared;
                if (CreateShare(&cur))
                {
                    pSaved->SetAioServer(&server, &cur);
                    WORD seq = old.m_wSeq;
                    old = cur;
                    old.m_wSeq = seq;
                }
            }
            else if (old.m_bShared != 0 && HoldToRule(old) == Held::Removed)
            {
                // Sharing would refuse the standing share now: it went, as
                // at start, and the next start offers it back.
                MarkShareGone(work, old);
                cur.m_bShared = 0;
                pSaved->SetAioServer(&server, &cur);
            }
            if (cur.m_wServerId != old.m_wServerId)
                old.m_wServerId = cur.m_wServerId;
            keepAccount = keepAccount || UsesScanUser(cur);
        }
        else if (IsKept(table, old.m_wSeq))
        {
            // The folder stays shared, and no later save takes it away.
            old.m_bAutoShare = 0;
        }
        // The entry is gone or uses the share no more, and the user did not
        // keep it (a kept share is no longer automatic, but a Yes to the
        // question when its entry came back and went again still removes
        // it). The record leaves only with its share.
        else if (Withdraw(old))
        {
            work.DeleteAt(static_cast<std::size_t>(oldAt));
        }
        else
        {
            LeaveBehind(old);
        }
    }

    if (!stalled && !m_shares.HasStalled())
        RetryLeftShares(work, visited, table);
    if (stalled || m_shares.HasStalled())
        VlrMessageBox(IDS_SHARES_NOT_SYNCED, wxOK | wxICON_WARNING);

    if (!keepAccount && !AccountExists(m_shares, m_scanUser.strScanUserName))
        m_scanUser.Clear();
    m_history.SetShareList(&work);
    m_history.LinkSharesToServers(pSaved);
}

void CShareSync::LeaveBehind(CAdrShareData& record)
{
    // No entry is bound to it any more: nothing can bind it again, and the
    // local data file keeps it for as long as it is shared.
    if (record.m_bAutoShare != 0 && record.m_bShared != 0)
        record.m_wServerId = 0;
}

void CShareSync::RetryLeftShares(CAdrArray<CAdrShareData>& work, const std::vector<WORD>& visited,
                                 const CTblMap& table)
{
    // Only a record whose own unsharing failed is unbound and still shared:
    // a record that merely matches no saved entry may serve an entry that
    // was changed on another computer, on the device or by a restored
    // backup, and its share is left alone. (Number 0 is a record this save
    // added; a record the loop reached has been tried already.)
    auto servedByBound = [&](const CAdrShareData& left)
    {
        return std::any_of(work.begin(), work.end(),
                           [&](const auto& p)
                           {
                               return p && p->IsBound() && p->m_bShared != 0 &&
                                      p->m_strShareName.CmpNoCase(left.m_strShareName) == 0 &&
                                      p->m_strLocalPath == left.m_strLocalPath;
                           });
    };
    for (std::size_t i = 0; i < work.size();)
    {
        CAdrShareData* p = work[i].get();
        if (!p || p->IsBound() || p->m_wSeq == 0 || p->m_bAutoShare == 0 || p->m_bShared == 0 ||
            std::find(visited.begin(), visited.end(), p->m_wSeq) != visited.end() ||
            IsKept(table, p->m_wSeq))
        {
            ++i;
            continue;
        }
        // An entry made since with the same share took the share over: it
        // is that record's now.
        if (servedByBound(*p) || Withdraw(*p))
        {
            work.DeleteAt(i);
            continue;
        }
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_UNSHARE_RETRY_FAILED),
                                    {p->m_strLocalPath, p->m_strShareName}),
                          wxOK, IDS_UNSHARE_RETRY_FAILED);
        ++i;
    }
}
