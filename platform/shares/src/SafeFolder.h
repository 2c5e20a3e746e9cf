// Opening a folder that is to be shared or opened to the scan account as
// the folder its path names now and will go on naming: a path that another
// user can change may be a symlink, or lead through one, by the time a
// privileged process opens it, and Samba looks the path up again at every
// connection.
#pragma once

#include "ShareService.h"

#include <string>
#include <sys/types.h>

// The folder's identity, which a symlink or another spelling of its path
// does not change.
struct FolderIdentity
{
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FolderIdentity& other) const
    {
        return dev == other.dev && ino == other.ino;
    }
};

enum class FolderOwner
{
    Running, // the folder must belong to the user this program runs as
    Anyone,  // taking access away: whoever owns the folder
};

// Opens `path` (absolute; no "..") component by component from "/" without
// following a symlink anywhere. Every folder on the way must belong to the
// running user or root and must not let anyone else add, remove or rename
// its entries: not writable by others, nor by its group unless that group
// holds nobody but the folder's owner (the owner's own primary group, no
// other member, no access list), unless sticky (a sticky folder lets only an
// entry's owner move it, and the next folder's owner is checked in turn).
// So nobody but the running user or root can make the path name another
// folder later. With FolderOwner::Running the folder itself must belong to
// the running user too, and no folder on the way may lie in a sticky folder
// that others can write: once it is gone, anyone could make its name again.
//
// SHARE_OK with `fd` open for reading (close it); SHARE_NOT_FOUND when a
// folder on the way is missing; SHARE_NOT_SAFE for a symlink, a folder of
// someone else or one that others can change, with the folder and the reason
// in `pRefusal` when given; other SHARE_* results for other failures.
[[nodiscard]] int OpenFolderSafely(const std::string& path, FolderOwner owner, int& fd,
                                   FolderIdentity* pIdentity = nullptr,
                                   ShareRefusal* pRefusal = nullptr);

// The identity of the folder that `path` names when opened as above.
[[nodiscard]] int IdentifyFolderSafely(const std::string& path, FolderOwner owner,
                                       FolderIdentity& identity, ShareRefusal* pRefusal = nullptr);
