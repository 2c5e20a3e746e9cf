// Writes that replace a file whole: a reader, and a crash at any moment,
// finds the old contents or the new, never a mix, and a writer killed on the
// way leaves no copy of the new contents that outlives the next write into
// the same folder. The store, backups and the local data file hold
// passwords; they all go this way.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// Replaces the file at `path` (its folder must exist) by `size` bytes of
// `data` with `mode`, to which the umask applies unless the mode is
// owner-only. Where `path` is a symbolic link (or a chain of them), the file
// it names is replaced, in that file's own folder, and the link stays; a
// second hard link to the old file keeps the old contents. A link in a sticky
// folder that everyone may write, as the file's name or as a folder on the
// way to it, is followed only where the kernel would follow it: it is the
// user's own or the folder owner's; any other fails the write. On FAT, exFAT
// and NTFS, which keep no modes per file (they refuse the owner-only mode, to
// the owner they give every file or to another user they let write, or say
// yes and ignore it), the file takes the mode of the volume; anywhere else
// the mode the file got is checked, and a file that cannot be made owner-only
// is not written. The bytes go to a file without a name in the same folder,
// are flushed to disk, take a temporary name and then the file's own, and the
// folder is flushed. Where the file system has no unnamed files, the
// temporary is named from the start. False: the old file is as it was and no
// temporary is left.
//
// Each write, once its own temporary exists, removes what killed writers left
// in the folder: files owned by this user, with no other name, not held by a
// writer still at work, whose name proves that this user's writer made them.
// Mostly that name is ".<file>.vlrtmp-<n>", where n (hexadecimal) is the
// file's own inode number, known only once the file exists. FAT, exFAT and
// FUSE volumes number their files anew at each mount, so there the name is
// ".<file>.vlrtmp-<nonce>-<tag>": a random nonce and a keyed hash of the
// file's name and the nonce, under a key that the user's data folder keeps
// (velloran/temporaries.key, owner-only, made at its first use, and made anew
// where it is missing, a link, not the user's alone or not a key; a folder
// there is moved aside whole, or removed where it is the user's and empty;
// temporaries named under the lost key then stay). Where the volume gives the
// writer's own new file another owner, as a stick mounted for another user
// shows every file as that user's, owners tell nothing of who made a file,
// and there a name the key proves is proof enough, whoever the volume says
// owns the file. A file that a writer with another key made, whatever its
// name, is never taken, nor, where owners tell, one that anyone else made.
// Where the user has no data folder of their own to keep the key in (under
// another user's HOME), the temporary on such a volume takes an inode name,
// and one that a killed writer leaves there stays.
[[nodiscard]] bool VlrReplaceFile(const std::string& path, const void* data, std::size_t size,
                                  mode_t mode);

// The steps of a replacement, in order.
enum class VlrReplaceStep
{
    Created,  // the temporary exists, empty
    Written,  // the bytes are in it and on disk
    Named,    // it has its temporary name
    Replaced, // it has the file's name
};

// For tests: `afterStep` (null for none) is called after each step,
// `namedOnly` makes every write take the road of a file system without
// unnamed files, `changeMode` (null: fchmod) stands in for fchmod, and
// `keyedNames` names temporaries by the key in every folder, as on a volume
// that numbers its files anew.
void VlrSetReplaceFileTestHooks(void (*afterStep)(VlrReplaceStep), bool namedOnly,
                                int (*changeMode)(int, mode_t) = nullptr, bool keyedNames = false);
