#include "app/shares/ScanShares.h"

#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

wxString WithoutTrailingSlash(wxString path)
{
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    return path;
}

int Fail(unsigned stringId)
{
    VlrMessageBox(stringId, wxOK);
    return -1;
}

// A folder the service would not share or open: the user is told which
// folder on the path it was and why, where the service says.
int FailRefused(IShareService& shares)
{
    const ShareRefusal refusal = shares.GetLastRefusal();
    const unsigned id = ShareRefusalMessage(refusal.nReason);
    if (id == 0)
        return Fail(IDS_SHARE_FAILED);
    VlrMessageBoxText(VlrFormat(VlrLoadString(id), {FromUtf8(refusal.strFolder)}), wxOK, id);
    return -1;
}

int FailWith(IShareService& shares, int result)
{
    return result == SHARE_NOT_SAFE || result == SHARE_CLEARS_SETGID ? FailRefused(shares)
                                                                     : Fail(IDS_SHARE_FAILED);
}

// A folder by device and inode: a symlink to it or a path written another
// way is the same folder, and a path swapped for another folder is not.
using FolderId = std::pair<dev_t, ino_t>;

std::optional<FolderId> IdentifyFolder(const std::string& path)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return FolderId(st.st_dev, st.st_ino);
}

// Whether the share serves the folder at `path`: the same folder where both
// are there; where neither is (a share whose folder was moved or deleted),
// the same path.
bool SharesFolder(const ShareEntry& share, const wxString& path)
{
    const std::optional<FolderId> shared = IdentifyFolder(share.strPath);
    const std::optional<FolderId> folder = IdentifyFolder(Utf8(path));
    if (shared || folder)
        return shared == folder;
    return !share.strPath.empty() &&
           WithoutTrailingSlash(FromUtf8(share.strPath)) == WithoutTrailingSlash(path);
}

} // namespace

int FindOwnShare(IShareService& shares, const wxString& shareName, const wxString& path,
                 ShareEntry& own, bool* pOthers)
{
    if (pOthers)
        *pOthers = false;
    own = ShareEntry{};
    std::vector<ShareEntry> list;
    const int listed = shares.ListOwnShares(list);
    if (listed == SHARE_OK)
    {
        // The name as the program made the share is the one its file holds.
        for (const auto& share : list)
        {
            if (FromUtf8(share.strName) == shareName && SharesFolder(share, path))
            {
                own = share;
                return SHARE_OK;
            }
        }
    }
    else if (listed != SHARE_UNAVAILABLE)
        return listed;
    // Another spelling that Samba takes as the same name (a record written
    // on another computer, say): Samba says which share it is, and whose.
    ShareEntry found;
    const int r = shares.FindShare(Utf8(shareName), found);
    if (r == SHARE_NOT_FOUND || r == SHARE_BAD_NAME)
        return SHARE_NOT_FOUND;
    if (r != SHARE_OK)
        return r;
    if (found.bOwn && SharesFolder(found, path))
    {
        own = found;
        return SHARE_OK;
    }
    if (pOthers)
        *pOthers = true;
    return SHARE_NOT_FOUND;
}

namespace
{
// A share of the user's of the folder still standing lets the account in:
// the folder's access is still the account's. Another user's share of it
// keeps nothing (anyone in the share group can write one). Shares that
// cannot be listed keep nothing.
bool AnotherShareLetsIn(IShareService& shares, const FolderId& folder, const wxString& account)
{
    std::vector<ShareEntry> list;
    if (shares.ListOwnShares(list) != SHARE_OK)
        return false;
    const std::string name = Utf8(account);
    return std::any_of(list.begin(), list.end(),
                       [&](const ShareEntry& share)
                       {
                           return std::find(share.arrAccounts.begin(), share.arrAccounts.end(),
                                            name) != share.arrAccounts.end() &&
                                  IdentifyFolder(share.strPath) == folder;
                       });
}
} // namespace

unsigned ShareRefusalMessage(int reason)
{
    switch (reason)
    {
    case REFUSAL_SYMLINK:
        return IDS_SHARE_REFUSED_LINK;
    case REFUSAL_OWNER:
        return IDS_SHARE_REFUSED_OWNER;
    case REFUSAL_WRITABLE:
        return IDS_SHARE_REFUSED_WRITABLE;
    case REFUSAL_STICKY:
        return IDS_SHARE_REFUSED_STICKY;
    case REFUSAL_SETGID:
        return IDS_SHARE_REFUSED_SETGID;
    case REFUSAL_NOT_FOLDER:
        return IDS_SHARE_REFUSED_NOT_FOLDER;
    default:
        return 0;
    }
}

namespace
{
// Samba serves the share as the account, which must pass through every
// folder on the way: a home folder of mode 0700 stops it.
void WarnIfNotPassed(IShareService& shares, const wxString& path, const wxString& account)
{
    if (const wxString blocked = FromUtf8(shares.FolderNotPassed(Utf8(path), Utf8(account)));
        !blocked.empty())
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_SHARE_NOT_PASSED),
                                    {path, account, blocked, account, blocked}),
                          wxOK | wxICON_WARNING, IDS_SHARE_NOT_PASSED);
}

// The folder's own share stands. The folder at its path may have been
// deleted and made again since (the share follows the path), and the new
// one does not let the account in: it is given the access it lacks.
int CompleteStandingShare(IShareService& shares, const wxString& path, const wxString& account)
{
    if (shares.FolderNamesAccount(Utf8(path), Utf8(account)))
        return 0;
    if (int granted = shares.GrantFolderAccess(Utf8(path), Utf8(account)); granted != SHARE_OK)
        return FailWith(shares, granted);
    WarnIfNotPassed(shares, path, account);
    return 0;
}
} // namespace

int RestoreStandingAccess(IShareService& shares, const ShareEntry& own, const wxString& path)
{
    // Accounts that Samba could not name (it prints an unknown one by its
    // SID) are none the program can give access to.
    const std::string self = shares.GetCurrentUserName();
    for (const auto& name : own.arrAccounts)
    {
        if (name == self || name == "root" || !shares.AccountExists(name))
            continue;
        if (CompleteStandingShare(shares, path, FromUtf8(name)) != 0)
            return -1;
    }
    return 0;
}

int ShareFolderForScanner(IShareService& shares, const wxString& path, const wxString& shareName,
                          const wxString& account)
{
    ShareEntry existing;
    const int found = shares.FindShare(Utf8(shareName), existing);
    if (found == SHARE_OK)
    {
        // The folder's own share is done; a share of that name for another
        // folder, or one another user added or Samba's configuration holds,
        // is someone else's and stays as it is.
        const bool sameFolder = SharesFolder(existing, path);
        if (existing.bOwn && sameFolder)
            return CompleteStandingShare(shares, path, account);
        const unsigned id = sameFolder ? IDS_SHARE_NAME_OTHERS : IDS_SHARE_NAME_TAKEN;
        VlrMessageBoxText(VlrFormat(VlrLoadString(id), {shareName, path}), wxOK, id);
        return -1;
    }
    // Any other look-up failure leaves the name to be tried: adding makes
    // sure of it again.
    if (found == SHARE_ACCESS_DENIED)
        return Fail(IDS_SHARE_FAILED);
    // Samba cannot name an account it does not know in the share's access
    // list: the user is told which account is missing.
    if (!AccountExists(shares, account))
    {
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_SHARE_NO_ACCOUNT), {path, account}), wxOK,
                          IDS_SHARE_NO_ACCOUNT);
        return -1;
    }
    if (int added = shares.AddShare(Utf8(shareName), Utf8(path),
                                    Utf8(VlrLoadString(IDS_SHARE_REMARK)), Utf8(account));
        added != SHARE_OK)
        return FailWith(shares, added);
    if (int granted = shares.GrantFolderAccess(Utf8(path), Utf8(account)); granted != SHARE_OK)
    {
        // A share without the account's access would pass for done the next
        // time: it goes, and a share that cannot go is said to stand.
        FailWith(shares, granted);
        if (shares.DeleteShare(Utf8(shareName)) != SHARE_OK)
            VlrMessageBox(IDS_UNSHARE_FAILED, wxOK);
        return -1;
    }
    WarnIfNotPassed(shares, path, account);
    return 0;
}

namespace
{
enum class AccessTaken
{
    Taken,   // the folder named the account, and no longer does
    Nothing, // there was nothing to take back, or it is still needed
    Said,    // not taken back, and a message has said why and what to do
    Failed,
};

// Takes the account's access to the record's folder back, whatever became
// of the share: removing the account's entry widens nobody's access, and a
// share of the user's of the folder still standing for the account keeps
// it. The current user, "Administrator" and "root" keep theirs.
// `shareStood`: the record's share of the folder was there until now, so the
// folder at the path should name the account.
AccessTaken TakeAccessBack(IShareService& shares, const wxString& localPath,
                           const wxString& account, bool shareStood)
{
    // Account names are case-sensitive here. "root" is this system's
    // counterpart of "Administrator": its access to the folder is never the
    // scanner's to take away.
    if (account == FromUtf8(shares.GetCurrentUserName()) || account == "Administrator" ||
        account == "root")
        return AccessTaken::Nothing;
    const std::string path = Utf8(localPath), name = Utf8(account);
    const std::optional<FolderId> folder = IdentifyFolder(path);
    if (folder && AnotherShareLetsIn(shares, *folder, account))
        return AccessTaken::Nothing;
    const bool named = shares.FolderNamesAccount(path, name);
    const int revoked = shares.RevokeFolderAccess(path, name);
    auto say = [&](unsigned id, std::initializer_list<VlrFormatArg> args)
    {
        VlrMessageBoxText(VlrFormat(VlrLoadString(id), args), wxOK | wxICON_INFORMATION, id);
        return AccessTaken::Said;
    };
    switch (revoked)
    {
    case SHARE_OK:
        if (named)
            return AccessTaken::Taken;
        // A folder that did not name the account while shared for it is not
        // where its access went.
        return shareStood && folder ? say(IDS_ACCESS_NOT_AT_PATH, {localPath})
                                    : AccessTaken::Nothing;
    case SHARE_CLEARS_SETGID:
        return say(IDS_ACCESS_KEPT_SETGID, {account, localPath});
    case SHARE_BAD_NAME:
        return say(IDS_ACCESS_PATH_UNUSABLE, {localPath});
    case SHARE_NOT_FOUND:
    case SHARE_NOT_SAFE:
        return say(IDS_ACCESS_UNCHECKED, {localPath});
    default:
        return AccessTaken::Failed;
    }
}
} // namespace

int UnshareFolderForScanner(IShareService& shares, const wxString& host, const wxString& shareName,
                            const wxString& localPath, const wxString& account, BOOL bReport)
{
    // What this computer holds decides, not the host the record names: the
    // address a computer had when the record was written is no proof that
    // the share of that name and folder here is not the record's.
    (void)host;
    ShareEntry own;
    // A share of that name stands that is not the record's: the name is
    // still served, so the sharing is not said to be disabled.
    bool othersShare = false;
    const int found = FindOwnShare(shares, shareName, localPath, own, &othersShare);
    // A share that may still stand is never reported as disabled: the
    // caller would forget a share it did not remove.
    if (found != SHARE_OK && found != SHARE_NOT_FOUND)
        return Fail(IDS_UNSHARE_FAILED);
    const bool removed = found == SHARE_OK;
    if (removed && shares.DeleteShare(own.strName) != SHARE_OK)
        return Fail(IDS_UNSHARE_FAILED);
    if (account.empty())
        return 0;
    // The accounts the record's share let in: the ones that sharing gave the
    // folder to, which need not be the record's login (a recovery at start
    // shares for the scan-service account). Where the share is gone, or
    // Samba could not name them, the record's account is the one it was
    // made for.
    std::vector<std::string> granted = removed ? own.arrAccounts : std::vector<std::string>();
    const bool shareStood = removed && !own.bUnreadable && !granted.empty();
    if (granted.empty())
        granted.push_back(Utf8(account));
    bool said = false, taken = false;
    for (const auto& name : granted)
    {
        const AccessTaken result = TakeAccessBack(shares, localPath, FromUtf8(name), shareStood);
        if (result == AccessTaken::Failed)
            return Fail(IDS_UNSHARE_FAILED);
        said = said || result == AccessTaken::Said;
        taken = taken || result == AccessTaken::Taken;
    }
    // Only what happened is said: nothing at all where nothing of the
    // record stood.
    if (said || !bReport)
        return 0;
    if (removed)
        VlrMessageBox(IDS_UNSHARED, wxOK | wxICON_INFORMATION);
    else if (taken && othersShare)
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_UNSHARED_NOT_OURS), {localPath, shareName}),
                          wxOK | wxICON_INFORMATION, IDS_UNSHARED_NOT_OURS);
    else if (taken)
        VlrMessageBox(IDS_UNSHARED, wxOK | wxICON_INFORMATION);
    return 0;
}

int CreateScanServiceUser(IShareService& shares, const wxString& name, const wxString& password)
{
    std::string secret = Utf8(password);
    int result =
        shares.CreateAccount(Utf8(name), secret, Utf8(VlrLoadString(IDS_SCANUSER_COMMENT)));
    if (!secret.empty())
        explicit_bzero(secret.data(), secret.size());
    return result == SHARE_OK ? 0 : Fail(IDS_SCANUSER_FAILED);
}

BOOL AccountExists(IShareService& shares, const wxString& name)
{
    return !name.empty() && shares.AccountExists(Utf8(name)) ? TRUE : FALSE;
}

wxString GetShareNameForPath(IShareService& shares, const wxString& path)
{
    std::vector<ShareEntry> list;
    const std::optional<FolderId> wanted = IdentifyFolder(Utf8(path));
    if (!wanted || shares.ListOwnShares(list) != SHARE_OK)
        return wxString();
    for (const auto& share : list)
    {
        if (share.bUnreadable || IdentifyFolder(share.strPath) != wanted)
            continue;
        wxString name = FromUtf8(share.strName);
        return name.CmpNoCase("IPC$") == 0 ? wxString() : name;
    }
    return wxString();
}

bool IsSharedAs(IShareService& shares, const wxString& path, const wxString& shareName,
                int* pLooked)
{
    if (pLooked)
        *pLooked = SHARE_OK;
    ShareEntry own;
    const int found = FindOwnShare(shares, shareName, path, own);
    if (pLooked && found != SHARE_OK && found != SHARE_NOT_FOUND)
        *pLooked = found;
    return found == SHARE_OK && !own.bUnreadable && IdentifyFolder(Utf8(path));
}

bool IsAnotherUsersFolder(const wxString& path)
{
    struct stat st;
    const std::string name = Utf8(path);
    return !name.empty() && lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid != geteuid();
}

wxString GetSharePath(IShareService& shares, const wxString& host, const wxString& shareName,
                      int* pListed)
{
    if (pListed)
        *pListed = SHARE_OK;
    ShareEntry share;
    if (!IsLocalHost(shares, host))
        return wxString();
    const int found = shares.FindShare(Utf8(shareName), share);
    if (pListed)
        *pListed = found == SHARE_NOT_FOUND ? SHARE_OK : found;
    return found == SHARE_OK ? FromUtf8(share.strPath) : wxString();
}

BOOL IsLocalHost(IShareService& shares, const wxString& host)
{
    if (host.empty())
        return FALSE;
    wxString name = FromUtf8(shares.GetLocalComputerName());
    if (!name.empty() && host.CmpNoCase(name) == 0)
        return TRUE;
    wxString address = FromUtf8(shares.GetLocalIPAddress());
    return !address.empty() && host.CmpNoCase(address) == 0 ? TRUE : FALSE;
}
