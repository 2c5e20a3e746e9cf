// POSIX access lists of a folder through libacl: a named-user entry with rwx
// given to the scan account on the folder and on its default list (what is
// created in the folder inherits it), and taken back again.
//
// Granting takes nothing from anyone and gives nobody else anything: where
// the folder's mask was narrower than rwx, the mask widens for the user and
// every other entry of the group class (the owning group, named users and
// groups) is cut to what the former mask let through. The ledger keeps the
// lists as they were and as granting set them; revoking the last user
// granted there puts back the former lists, with whatever others changed in
// the meantime kept.
#pragma once

#include "FolderAccessLedger.h"
#include "ShareService.h"

#include <cstdint>
#include <string>

// SHARE_* results. The user gets rwx in both lists, whatever they said of
// the user before; granting again changes nothing. Root (uid 0), which passes
// every check, is given nothing. SHARE_UNAVAILABLE when the ledger is not
// kept: a grant that could not be taken back is not made.
int GrantUserOnFolder(const std::string& path, std::uint32_t uid, CFolderAccessLedger& ledger);
// Takes back what granting gave the user. While other users granted there
// remain, they keep their access and the mask stays wide for them. A folder
// the ledger knows nothing of for the user (granted before it was kept) only
// loses the user's named entries; the mask stays, so that nobody's access
// grows. SHARE_OK when the lists do not name the user.
int RevokeUserOnFolder(const std::string& path, std::uint32_t uid, CFolderAccessLedger& ledger);
