// POSIX access lists of a folder through libacl: a named-user entry given to
// the scan account on the folder and on its default list (what is created in
// the folder inherits it), and taken away again.
#pragma once

#include "ShareService.h"

#include <cstdint>
#include <string>

// SHARE_* results. Granting gives the user rwx on the folder and, through
// its default list, on what is created in it; a folder whose access list
// names the user already, with whatever permissions, is left untouched, and
// so is every folder for root (uid 0).
int GrantUserOnFolder(const std::string& path, std::uint32_t uid);
// Takes the user's named entry out of the folder's access and default
// lists; the mask then covers what is left of the group class, and goes when
// no named entry is left. A default list left with base entries only goes
// too. SHARE_OK when the lists do not name the user.
int RevokeUserOnFolder(const std::string& path, std::uint32_t uid);
