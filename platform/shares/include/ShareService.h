// The network shares, local accounts and folder access lists of this
// computer, as far as the folder sharing for the scanner needs them. The
// program uses VlrSystemShareService(); tests use CFakeShareService
// (fake/FakeShareService.h).
//
// Texts are UTF-8. A password is handed only to CreateAccount, which never
// puts it on a command line, in a log or in an error text.
#pragma once

#include <string>
#include <vector>

enum SHARE_RESULT : int
{
    SHARE_OK = 0,
    SHARE_ACCESS_DENIED = 1, // the system refused the caller
    SHARE_NOT_FOUND = 2,     // no such share, account or folder
    SHARE_BAD_NAME = 3,      // a name, path or text this service refuses to pass on
    SHARE_UNAVAILABLE = 4,   // the sharing service or its tools are missing
    SHARE_FAILED = 5,        // anything else
    // The folder, or a folder on the way to it, is a symlink, belongs to
    // someone else or can be changed by others; or changing its access list
    // would change its mode bits.
    SHARE_NOT_SAFE = 6,
    // Changing the folder's access list would clear its setgid bit: its
    // owner, who runs this program, is not in its group.
    SHARE_CLEARS_SETGID = 7,
};

// Why a folder was refused with SHARE_NOT_SAFE.
enum SHARE_REFUSAL : int
{
    REFUSAL_NONE = 0,
    REFUSAL_SYMLINK = 1, // the folder, or one on the way to it, is a symlink
    REFUSAL_OWNER = 2,   // it belongs to another user (on the way: to neither them nor root)
    // Others can add, remove or rename its entries: it is writable by
    // everyone, or by a group that holds anyone but its owner.
    REFUSAL_WRITABLE = 3,
    // It is sticky and others can write it (like /tmp): a folder in it, once
    // gone, can be made again under its name by anyone.
    REFUSAL_STICKY = 4,
    REFUSAL_SETGID = 5,     // writing its access list would clear its setgid bit
    REFUSAL_NOT_FOLDER = 6, // something other than a folder is on the way
};

struct ShareRefusal
{
    int nReason = REFUSAL_NONE;
    std::string strFolder; // the folder the reason is about
};

struct ShareEntry
{
    std::string strName;
    std::string strPath;
    // The accounts the share lets in, to read or with full control, by name
    // without a domain; not "Everyone".
    std::vector<std::string> arrAccounts = {};
    // The share's folder cannot be read (renamed or deleted); `strPath` is
    // still the path it was made for, where the service can tell it.
    bool bUnreadable = false;
    // The running user added the share. A share another user added, or one
    // of the sharing service's own configuration, is never theirs to change
    // or delete. A service that cannot tell whose a share is fails the
    // listing or look-up rather than answer false.
    bool bOwn = false;
};

class IShareService
{
public:
    virtual ~IShareService() = default;

    // The shares the running user added, every one, read from what the
    // sharing service keeps for that user (on Samba: the user-share files
    // the user owns, with the name and path each holds), never from the
    // order in which it lists shares; other users' shares are not listed and
    // cost next to nothing. A share whose folder cannot be read (renamed,
    // deleted, a link to nothing) is listed with `bUnreadable` and the path
    // it was made for. Every entry has `bOwn`. SHARE_ACCESS_DENIED when the
    // caller may not list them; SHARE_FAILED, with nothing listed, when the
    // service's answer was not whole (its tools hung or said too much) or it
    // cannot tell whose a share is.
    [[nodiscard]] virtual int ListOwnShares(std::vector<ShareEntry>& shares) = 0;
    // The share that the sharing service takes `name` to name, whatever
    // letter case or spelling it sees as the same, a share of its own
    // configuration included (on Samba: every section of smb.conf and
    // "IPC$"): SHARE_OK with it in
    // `found` (one that cannot be read has `bUnreadable`); SHARE_NOT_FOUND
    // when there is none; SHARE_BAD_NAME for a name no share can have;
    // SHARE_FAILED, never SHARE_NOT_FOUND, when the answer was not whole or
    // did not tell whose the share is.
    [[nodiscard]] virtual int FindShare(const std::string& name, ShareEntry& found) = 0;
    // Shares the folder `path` as `name` with the remark; only `account` may
    // use the share, with the right to read, write and delete its files.
    // Refused (SHARE_NOT_SAFE) unless the folder is the running user's and
    // nobody else can make the path name another folder, now or once a
    // folder on it is gone (no folder on the way lies in a sticky folder
    // that others can write). A share that cannot be found again as the
    // running user's once made is removed again (SHARE_BAD_NAME).
    [[nodiscard]] virtual int AddShare(const std::string& name, const std::string& path,
                                       const std::string& remark, const std::string& account) = 0;
    // The share that FindShare finds for that name.
    [[nodiscard]] virtual int DeleteShare(const std::string& name) = 0;

    // Gives `account` read, write and execute access to the folder, and to
    // what is created in it where the folder says what that inherits, whatever
    // the folder's access list said of the account before; nobody else gains
    // any access. Granting what was granted changes nothing. A failure changes
    // nothing. The folder is held to AddShare's rule (SHARE_NOT_SAFE); one
    // whose setgid bit the change would clear is refused (SHARE_CLEARS_SETGID).
    [[nodiscard]] virtual int GrantFolderAccess(const std::string& path,
                                                const std::string& account) = 0;
    // Takes every entry of the account off the folder, and nothing from anyone
    // else; worked out from the folder as it is now, not from what granting
    // did. SHARE_OK when the folder does not name the account. A failure
    // changes nothing. SHARE_NOT_FOUND where no folder is at the path,
    // SHARE_NOT_SAFE where the path passes a symlink, and SHARE_CLEARS_SETGID
    // as for granting.
    [[nodiscard]] virtual int RevokeFolderAccess(const std::string& path,
                                                 const std::string& account) = 0;
    // Whether the folder's access lists hold an entry of the account; false
    // also where the folder cannot be reached as RevokeFolderAccess reaches
    // it, or the account is unknown.
    virtual bool FolderNamesAccount(const std::string& path, const std::string& account) = 0;

    // False for an empty name.
    virtual bool AccountExists(const std::string& name) = 0;
    // A local account that can reach this computer's shares with the password.
    [[nodiscard]] virtual int CreateAccount(const std::string& name, const std::string& password,
                                            const std::string& comment) = 0;

    // The first folder on the way to `path` (not the folder itself) that the
    // account may not pass through, so that it cannot reach the folder over
    // the share; empty where it may pass them all or the service cannot
    // tell.
    virtual std::string FolderNotPassed(const std::string& path, const std::string& account)
    {
        (void)path;
        (void)account;
        return std::string();
    }

    // Whether the folder at `path` passes AddShare's rule as it stands now
    // (no symlink on the way, the running user's folder, nobody else able to
    // make the path name another folder): SHARE_OK; SHARE_NOT_SAFE, with
    // GetLastRefusal saying which folder and why; SHARE_NOT_FOUND where no
    // folder is there; SHARE_BAD_NAME for a path this service refuses.
    [[nodiscard]] virtual int CheckShareFolder(const std::string& path) = 0;

    // While held, the sharing service's own configuration is asked for once
    // and its answer used for every look-up until it is let go: a start-up
    // check or a save looks up every record, and nothing it does changes that
    // configuration. An answer that failed is not kept.
    virtual void HoldConfiguration(bool bHold) { (void)bHold; }
    // While held, whether one of the service's tools did not answer in time
    // or whole: every further call of the hold then fails at once (a start-up
    // check or a save waits one time limit, not one per call). Forgotten when
    // the hold ends.
    virtual bool HasStalled() const { return false; }

    // Which folder the last AddShare, GrantFolderAccess or CheckShareFolder
    // that ended with SHARE_NOT_SAFE refused and why; REFUSAL_NONE where the service cannot
    // tell, and after any other result.
    virtual ShareRefusal GetLastRefusal() const { return {}; }

    // The user this program runs as; empty when unknown.
    virtual std::string GetCurrentUserName() = 0;
    // This computer's name; empty when unknown.
    virtual std::string GetLocalComputerName() = 0;
    // The first IPv4 address of this computer's host name in dotted form;
    // empty when it has none.
    virtual std::string GetLocalIPAddress() = 0;
};

// This computer's share service: Samba user shares and POSIX access lists.
IShareService& VlrSystemShareService();
