// Folder sharing for the scanner on this computer: sharing a folder for the
// scan-service account, taking a share away again, creating that account,
// and the look-ups they need. Each failure shows its own message and
// returns -1; 0 is success.
#pragma once

#include "data/AdrTypes.h"
#include "ShareService.h"

#include <wx/string.h>

// Shares `path` as `shareName` for `account` and gives the account access to
// the folder. A share that the share service takes to have that name counts
// as done and is not touched when the running user added it and it serves
// this folder (device and inode); the folder is then only given the
// account's access where its access lists do not name the account (a folder
// made again under its standing share). Any other share of the name is left
// alone and a message says so: IDS_SHARE_NAME_TAKEN for another folder's,
// IDS_SHARE_NAME_OTHERS for another user's or the service's configuration's
// share of this folder. A folder the service refuses (one that
// others can change or point elsewhere) is named, with why, by one of the
// IDS_SHARE_REFUSED_* messages where the service says which it was, else
// IDS_SHARE_FAILED, as is any other failure; a share added before the
// folder's access failed is removed again. A share the account cannot reach
// (a folder on the way it may not pass) stands, and IDS_SHARE_NOT_PASSED
// names that folder.
[[nodiscard]] int ShareFolderForScanner(IShareService& shares, const wxString& path,
                                        const wxString& shareName, const wxString& account);
// Deletes the running user's own share of that name that serves
// `localPath` (device and inode; for a folder that is gone, the same path),
// whatever host the record names: never another user's share, one of
// Samba's configuration or a share of another folder. Message
// IDS_UNSHARE_FAILED when that fails or the shares cannot be looked up.
// Then takes access to the record's folder back, whatever became of the
// share, from the accounts the deleted share let in (`account` where no
// share was deleted or Samba could not name them), except for the current
// user, "Administrator" and "root" (names as written) and while another
// share of the user's of the folder lets the account in: message
// IDS_UNSHARE_FAILED when that fails. In place of IDS_UNSHARED, with the
// path: IDS_ACCESS_UNCHECKED when no folder is there or the way to it
// passes a symlink, IDS_ACCESS_KEPT_SETGID when the change would clear the
// folder's setgid bit, IDS_ACCESS_PATH_UNUSABLE for a path the share
// service refuses, IDS_ACCESS_NOT_AT_PATH when the folder there did not
// name the account while shared for it. With `bReport`, and an account
// named, only what happened is said: IDS_UNSHARED where the share was
// deleted or the account's access taken back, IDS_UNSHARED_NOT_OURS where
// the access was taken back and a share of that name that is not the
// record's stands; nothing where nothing of the record stood.
[[nodiscard]] int UnshareFolderForScanner(IShareService& shares, const wxString& host,
                                          const wxString& shareName, const wxString& localPath,
                                          const wxString& account, BOOL bReport);
// The running user's own share of that name (as made, or as Samba takes the
// name) that serves the folder at `path` (device and inode; for a folder
// that is gone, the same path): SHARE_OK with it in `own`, SHARE_NOT_FOUND
// where there is none (`pOthers` then says whether a share of that name that
// is not it stands), or the failure of looking. Asks the share service's
// listing of the user's own shares, then Samba for another spelling.
[[nodiscard]] int FindOwnShare(IShareService& shares, const wxString& shareName,
                               const wxString& path, ShareEntry& own, bool* pOthers = nullptr);
// The user's own share `own` of the folder at `path` stands: each account it
// lets in that the folder's access lists do not name (a folder made again
// under its share) is given its access, as sharing gives it; the current
// user and "root" need none, and an account Samba could not name is left
// out. 0, or -1 with the failure said as sharing says it.
[[nodiscard]] int RestoreStandingAccess(IShareService& shares, const ShareEntry& own,
                                        const wxString& path);
// Message IDS_SCANUSER_FAILED on failure.
[[nodiscard]] int CreateScanServiceUser(IShareService& shares, const wxString& name,
                                        const wxString& password);
// FALSE for an empty name.
BOOL AccountExists(IShareService& shares, const wxString& name);
// The name of the running user's first share of the folder; empty when there
// is none, when the shares cannot be listed, and for "IPC$". Folders compare by
// device and inode, so another spelling of the path is the same folder.
wxString GetShareNameForPath(IShareService& shares, const wxString& path);
// Whether the folder at `path` is there and shared, by a share the running
// user added, under the name that the share service takes `shareName` to be
// (asked only where the listing has no such share of exactly that name).
// `pLooked`, when given, receives SHARE_OK where the service could answer,
// else its failure: false then means only that nobody could tell.
bool IsSharedAs(IShareService& shares, const wxString& path, const wxString& shareName,
                int* pLooked = nullptr);
// Whether a folder, not a symlink, is at `path` and a user other than the
// running one owns it.
bool IsAnotherUsersFolder(const wxString& path);
// The message that names a folder the share service refused for `reason`
// (a SHARE_REFUSAL) and why; 0 for none.
unsigned ShareRefusalMessage(int reason);
// The folder of this computer's share that the share service takes to have
// that name, for the local host only; empty otherwise. `pListed`, when given,
// receives the result of looking (SHARE_OK when there was none to find or
// nothing was looked up).
wxString GetSharePath(IShareService& shares, const wxString& host, const wxString& shareName,
                      int* pListed = nullptr);
// The host is this computer's name or its address (any letter case).
BOOL IsLocalHost(IShareService& shares, const wxString& host);
