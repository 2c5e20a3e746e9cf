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

// A share of the folder still standing lets the account in: the folder's
// access is still the account's. Shares that cannot be listed keep nothing.
bool AnotherShareLetsIn(IShareService& shares, const FolderId& folder, const wxString& account)
{
    std::vector<ShareEntry> list;
    if (shares.EnumShares(list) != SHARE_OK)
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
    Done,
    Said, // not taken back, and a message has said why and what to do
    Failed,
};

// Takes the account's access to the record's folder back, whatever became
// of the share: removing the account's entry widens nobody's access, and a
// share of the folder still standing for the account keeps it. The
// current user, "Administrator" and "root" keep theirs.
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
        return AccessTaken::Done;
    const std::string path = Utf8(localPath), name = Utf8(account);
    const std::optional<FolderId> folder = IdentifyFolder(path);
    if (folder && AnotherShareLetsIn(shares, *folder, account))
        return AccessTaken::Done;
    // A folder that did not name the account while shared for it is not
    // where its access went.
    const bool named = !shareStood || shares.FolderNamesAccount(path, name);
    const int revoked = shares.RevokeFolderAccess(path, name);
    auto say = [&](unsigned id, std::initializer_list<VlrFormatArg> args)
    {
        VlrMessageBoxText(VlrFormat(VlrLoadString(id), args), wxOK | wxICON_INFORMATION, id);
        return AccessTaken::Said;
    };
    switch (revoked)
    {
    case SHARE_OK:
        return named || !folder ? AccessTaken::Done : say(IDS_ACCESS_NOT_AT_PATH, {localPath});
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
    const bool local = IsLocalHost(shares, host) != FALSE;
    // The accounts the record's share let in: the ones that sharing gave the
    // folder to, which need not be the record's login (a recovery at start
    // shares for the scan-service account).
    std::vector<std::string> granted;
    // A share of that name stands that is not the record's: the name is
    // still served, so the sharing is not said to be disabled.
    bool othersShare = false;
    if (local)
    {
        ShareEntry share;
        const int found = shares.FindShare(Utf8(shareName), share);
        // A share that may still stand is never reported as disabled: the
        // caller would forget a share it did not remove. No share can have
        // a name the service refuses.
        if (found != SHARE_OK && found != SHARE_NOT_FOUND && found != SHARE_BAD_NAME)
            return Fail(IDS_UNSHARE_FAILED);
        // A share of that name for another folder is not this one's, nor
        // one that another user added or Samba's configuration holds.
        if (found == SHARE_OK && share.bOwn && SharesFolder(share, localPath))
        {
            if (shares.DeleteShare(share.strName) != SHARE_OK)
                return Fail(IDS_UNSHARE_FAILED);
            granted = share.arrAccounts;
        }
        else if (found == SHARE_OK)
            othersShare = true;
    }
    if (account.empty())
        return 0;
    // The folder of a record of another computer is not here. Where the
    // share is gone, the record's account is the one it was made for.
    if (local)
    {
        const bool shareStood = !granted.empty();
        if (!shareStood)
            granted.push_back(Utf8(account));
        bool said = false;
        for (const auto& name : granted)
        {
            const AccessTaken taken = TakeAccessBack(shares, localPath, FromUtf8(name), shareStood);
            if (taken == AccessTaken::Failed)
                return Fail(IDS_UNSHARE_FAILED);
            said = said || taken == AccessTaken::Said;
        }
        if (said)
            return 0;
    }
    if (bReport && othersShare)
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_UNSHARED_NOT_OURS), {localPath, shareName}),
                          wxOK | wxICON_INFORMATION, IDS_UNSHARED_NOT_OURS);
    else if (bReport)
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
    if (!wanted || shares.EnumShares(list) != SHARE_OK)
        return wxString();
    for (const auto& share : list)
    {
        if (IdentifyFolder(share.strPath) != wanted)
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
    const std::optional<FolderId> folder = IdentifyFolder(Utf8(path));
    if (!folder)
        return false;
    // The listing holds the name as the share was made, which is the
    // record's name for a share the program made: no need to ask Samba.
    std::vector<ShareEntry> list;
    if (shares.EnumShares(list) == SHARE_OK &&
        std::any_of(list.begin(), list.end(),
                    [&](const ShareEntry& share) {
                        return share.bOwn && FromUtf8(share.strName) == shareName &&
                               SharesFolder(share, path);
                    }))
        return true;
    ShareEntry share;
    const int found = shares.FindShare(Utf8(shareName), share);
    if (pLooked && found != SHARE_OK && found != SHARE_NOT_FOUND && found != SHARE_BAD_NAME)
        *pLooked = found;
    return found == SHARE_OK && !share.bUnreadable && share.bOwn && SharesFolder(share, path);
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
