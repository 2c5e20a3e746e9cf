// Folder sharing for the scanner on this computer: sharing a folder for the
// scan-service account, taking a share away again, creating that account,
// and the look-ups they need. Each failure shows its own message and
// returns -1; 0 is success.
#pragma once

#include "data/AdrTypes.h"
#include "ShareService.h"

#include <wx/string.h>

// Shares `path` as `shareName` for `account` and gives the account access to
// the folder. A share of that name (SameShareName) already present counts as
// done and is not touched. Message IDS_SHARE_FAILED on failure; a share added
// before the folder's access failed stays.
int ShareFolderForScanner(IShareService& shares, const wxString& path, const wxString& shareName,
                          const wxString& account);
// Deletes the share when it is one of this computer's (GetSharePath, or a
// share whose folder is gone; message IDS_UNSHARE_FAILED when that fails, or
// when this computer's shares cannot be listed), then takes back the
// account's access to the shared folder (message IDS_UNSHARE_FAILED when
// that fails), except for the current user, "Administrator" and "root"
// (names as written), while another share of the same folder (by device and
// inode) lets the account in, and when the share's path no longer names the
// folder it held.
// With `bReport`, and an account named, message IDS_UNSHARED follows.
int UnshareFolderForScanner(IShareService& shares, const wxString& host, const wxString& shareName,
                            const wxString& account, BOOL bReport);
// Message IDS_SCANUSER_FAILED on failure.
int CreateScanServiceUser(IShareService& shares, const wxString& name, const wxString& password);
// FALSE for an empty name.
BOOL AccountExists(IShareService& shares, const wxString& name);
// The name of this computer's first share of the folder; empty when there is
// none, when the shares cannot be listed, and for "IPC$". Folder paths
// compare exactly (Linux paths are case-sensitive), a trailing "/" aside.
wxString GetShareNameForPath(IShareService& shares, const wxString& path);
// The folder of this computer's share with that name (SameShareName), for
// the local host only; empty otherwise. `pListed`, when given, receives the
// result of listing the shares (SHARE_OK when none were listed).
wxString GetSharePath(IShareService& shares, const wxString& host, const wxString& shareName,
                      int* pListed = nullptr);
// The host is this computer's name or its address (any letter case).
BOOL IsLocalHost(IShareService& shares, const wxString& host);
