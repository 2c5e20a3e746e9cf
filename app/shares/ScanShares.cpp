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
    unsigned id = 0;
    switch (refusal.nReason)
    {
    case REFUSAL_SYMLINK:
        id = IDS_SHARE_REFUSED_LINK;
        break;
    case REFUSAL_OWNER:
        id = IDS_SHARE_REFUSED_OWNER;
        break;
    case REFUSAL_WRITABLE:
        id = IDS_SHARE_REFUSED_WRITABLE;
        break;
    case REFUSAL_STICKY:
        id = IDS_SHARE_REFUSED_STICKY;
        break;
    case REFUSAL_SETGID:
        id = IDS_SHARE_REFUSED_SETGID;
        break;
    case REFUSAL_NOT_FOLDER:
        id = IDS_SHARE_REFUSED_NOT_FOLDER;
        break;
    default:
        return Fail(IDS_SHARE_FAILED);
    }
    VlrMessageBoxText(VlrFormat(VlrLoadString(id), {FromUtf8(refusal.strFolder)}), wxOK, id);
    return -1;
}

int FailWith(IShareService& shares, int result)
{
    return result == SHARE_NOT_SAFE ? FailRefused(shares) : Fail(IDS_SHARE_FAILED);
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
        if (existing.bOwn && SharesFolder(existing, path))
            return 0;
        VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_SHARE_NAME_TAKEN), {shareName, path}), wxOK,
                          IDS_SHARE_NAME_TAKEN);
        return -1;
    }
    // Any other look-up failure leaves the name to be tried: adding makes
    // sure of it again.
    if (found == SHARE_ACCESS_DENIED)
        return Fail(IDS_SHARE_FAILED);
    if (!AccountExists(shares, account))
        return Fail(IDS_SHARE_FAILED);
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
    return 0;
}

int UnshareFolderForScanner(IShareService& shares, const wxString& host, const wxString& shareName,
                            const wxString& localPath, const wxString& account, BOOL bReport)
{
    const bool local = IsLocalHost(shares, host) != FALSE;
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
        if (found == SHARE_OK && share.bOwn && SharesFolder(share, localPath) &&
            shares.DeleteShare(share.strName) != SHARE_OK)
            return Fail(IDS_UNSHARE_FAILED);
    }
    if (account.empty())
        return 0;
    // Account names are case-sensitive here. "root" is this system's
    // counterpart of "Administrator": its access to the folder is never the
    // scanner's to take away. The folder of a record of another computer is
    // not here.
    const bool keepAccess = !local || account == FromUtf8(shares.GetCurrentUserName()) ||
                            account == "Administrator" || account == "root";
    if (!keepAccess)
    {
        // Taken back at the record's folder whatever became of the share:
        // removing the account's entry widens nobody's access, and a share
        // of the folder still standing for the account keeps it.
        const std::optional<FolderId> folder = IdentifyFolder(Utf8(localPath));
        if (!folder || !AnotherShareLetsIn(shares, *folder, account))
        {
            const int revoked = shares.RevokeFolderAccess(Utf8(localPath), Utf8(account));
            if (revoked == SHARE_NOT_FOUND || revoked == SHARE_NOT_SAFE ||
                revoked == SHARE_BAD_NAME)
            {
                VlrMessageBoxText(VlrFormat(VlrLoadString(IDS_ACCESS_UNCHECKED), {localPath}),
                                  wxOK | wxICON_INFORMATION, IDS_ACCESS_UNCHECKED);
                return 0;
            }
            if (revoked != SHARE_OK)
                return Fail(IDS_UNSHARE_FAILED);
        }
    }
    if (bReport)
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
