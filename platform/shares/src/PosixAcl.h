// POSIX access lists of a folder through libacl: the scan account's
// named-user entry, rwx, in the folder's access list and, where the folder
// has one, in its default list; and taken out again.
//
// Nothing is kept between granting and revoking: each works from the lists
// as the folder has them at that moment, so that no stored record can ever
// decide who gets access. Neither step gives anyone but the account more
// effective access than they had, in the folder or in what is made there.
#pragma once

#include "ShareService.h"

#include <cstdint>
#include <string>
#include <sys/acl.h>
#include <vector>

// How a folder's default list is written: acl_set_file, unless a test puts
// in one that fails.
using DefaultListWriter = int (*)(const char* path, acl_type_t type, acl_t acl);

// SHARE_* results. The user's entry becomes rwx in the access list, and in
// the default list where the folder has one (none is made). A mask that must
// widen to rwx first cuts the list's other group-class entries to what it
// let through. Granting again changes nothing. Root (uid 0), which passes
// every check, is given nothing. A failure leaves both lists as they were.
// The folder is opened by OpenFolderSafely (SafeFolder.h) and must be the
// running user's; a folder whose setgid bit the write would clear is
// refused (SHARE_CLEARS_SETGID). Which folder a SHARE_NOT_SAFE or
// SHARE_CLEARS_SETGID refused and why goes to `pRefusal` when given.
[[nodiscard]] int GrantUserOnFolder(const std::string& path, std::uint32_t uid,
                                    DefaultListWriter writeDefault = acl_set_file,
                                    ShareRefusal* pRefusal = nullptr);
// Takes the user's entries out of both lists; each mask becomes what the
// remaining group-class entries use, never wider than it is, and an access
// list that then says no more than the permission bits is left as those bits.
// Root's entries are never taken. SHARE_OK when the lists do not name the
// user. A failure leaves both lists as they were. The folder may be anyone's
// but is reached without a symlink; the setgid rule is as for granting.
[[nodiscard]] int RevokeUserOnFolder(const std::string& path, std::uint32_t uid,
                                     DefaultListWriter writeDefault = acl_set_file,
                                     ShareRefusal* pRefusal = nullptr);
// Whether either list of the folder, reached as for revoking, has an entry
// of the user; false where it cannot be read.
bool UserNamedOnFolder(const std::string& path, std::uint32_t uid);
// The first folder above the last part of `path`, from the root down, that
// the user with these groups may not pass through (no search right, by its
// access list or mode); empty when the user may pass them all. Root passes
// everything.
std::string FirstFolderNotPassed(const std::string& path, std::uint32_t uid,
                                 const std::vector<std::uint32_t>& gids);
