#include "app/shares/ScanShares.h"

#include "res/MsgHook.h"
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

// The listed share with that name, as the share service compares names;
// false when the list cannot be had or holds none.
bool FindShare(IShareService& shares, const wxString& name, ShareEntry& found, int* pResult)
{
    std::vector<ShareEntry> list;
    int result = shares.EnumShares(list);
    if (pResult)
        *pResult = result;
    if (result != SHARE_OK)
        return false;
    for (const auto& share : list)
    {
        if (SameShareName(share.strName, Utf8(name)))
        {
            found = share;
            return true;
        }
    }
    return false;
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
// A share of this computer that the listing left out because its folder
// was renamed or deleted: it can hold no folder's access, but it still
// takes its name and can still be removed.
bool IsBrokenShare(IShareService& shares, const wxString& host, const wxString& shareName)
{
    std::vector<ShareEntry> list;
    std::vector<std::string> unreadable;
    if (!IsLocalHost(shares, host) || shares.EnumShares(list, &unreadable) != SHARE_OK)
        return false;
    return std::any_of(unreadable.begin(), unreadable.end(),
                       [&](const std::string& name)
                       { return SameShareName(name, Utf8(shareName)); });
}
} // namespace

int ShareFolderForScanner(IShareService& shares, const wxString& path, const wxString& shareName,
                          const wxString& account)
{
    ShareEntry existing;
    int listed = SHARE_OK;
    if (FindShare(shares, shareName, existing, &listed))
        return 0;
    // Any other listing failure leaves the name to be tried.
    if (listed == SHARE_ACCESS_DENIED)
        return Fail(IDS_SHARE_FAILED);
    if (!AccountExists(shares, account))
        return Fail(IDS_SHARE_FAILED);
    if (shares.AddShare(Utf8(shareName), Utf8(path), Utf8(VlrLoadString(IDS_SHARE_REMARK)),
                        Utf8(account)) != SHARE_OK)
        return Fail(IDS_SHARE_FAILED);
    if (shares.GrantFolderAccess(Utf8(path), Utf8(account)) != SHARE_OK)
        return Fail(IDS_SHARE_FAILED);
    return 0;
}

int UnshareFolderForScanner(IShareService& shares, const wxString& host, const wxString& shareName,
                            const wxString& account, BOOL bReport)
{
    int listed = SHARE_OK;
    const wxString path = GetSharePath(shares, host, shareName, &listed);
    // The folder is the one the share held, identified while it still does.
    const std::optional<FolderId> folder = IdentifyFolder(Utf8(path));
    if (!path.empty() || (listed == SHARE_OK && IsBrokenShare(shares, host, shareName)))
    {
        if (shares.DeleteShare(Utf8(shareName)) != SHARE_OK)
            return Fail(IDS_UNSHARE_FAILED);
    }
    // Shares that cannot be listed may still stand: reporting them as
    // disabled would have the caller forget a share it never removed.
    else if (listed != SHARE_OK)
        return Fail(IDS_UNSHARE_FAILED);
    if (account.empty())
        return 0;
    // Account names are case-sensitive here. "root" is this system's
    // counterpart of "Administrator": its access to the folder is never the
    // scanner's to take away.
    bool keepAccess = account == FromUtf8(shares.GetCurrentUserName()) ||
                      account == "Administrator" || account == "root";
    // Without a share, or with a folder that is gone, there is no folder to
    // find; a path that has come to name another folder meanwhile is left
    // alone, since that folder's access was never the share's.
    if (!keepAccess && folder && !AnotherShareLetsIn(shares, *folder, account) &&
        IdentifyFolder(Utf8(path)) == folder &&
        shares.RevokeFolderAccess(Utf8(path), Utf8(account)) != SHARE_OK)
        return Fail(IDS_UNSHARE_FAILED);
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
    if (shares.EnumShares(list) != SHARE_OK)
        return wxString();
    const wxString wanted = WithoutTrailingSlash(path);
    for (const auto& share : list)
    {
        if (WithoutTrailingSlash(FromUtf8(share.strPath)) != wanted)
            continue;
        wxString name = FromUtf8(share.strName);
        return SameShareName(share.strName, "IPC$") ? wxString() : name;
    }
    return wxString();
}

wxString GetSharePath(IShareService& shares, const wxString& host, const wxString& shareName,
                      int* pListed)
{
    if (pListed)
        *pListed = SHARE_OK;
    ShareEntry share;
    if (!IsLocalHost(shares, host) || !FindShare(shares, shareName, share, pListed))
        return wxString();
    return FromUtf8(share.strPath);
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
