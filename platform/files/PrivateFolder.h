// The folders the program's private files live in (settings, the local data
// file, the simulated device's store): made owner-only, and never made or
// written inside a folder of another user, such as the home folder of the
// user whose environment a `su` without "-" kept.
#pragma once

#include <string>

enum class VlrFolderState
{
    UsersAlone,     // the running user's, and nobody else may write it
    OthersMayWrite, // the running user's, but its group or others may write it
    OtherUsers,     // it, or the folder it would be made in, is another user's
    Failed,         // not a folder, or it cannot be made
};

// The state of `folder` as it is; for a missing one, the state it would have
// when made: OtherUsers when the nearest level that exists belongs to
// another user (root's shared sticky folders such as /tmp excepted), else
// UsersAlone. A folder reached through a folder or link of another user,
// as written or where its links lead, is OtherUsers too: that user could
// make the path name another folder. Nothing is made.
VlrFolderState VlrFolderStateOf(const std::string& folder);

// Makes every missing level of `folder` with mode 0700, each only inside a
// folder of the user (or a shared sticky one); levels that exist are left
// as they are. The state of `folder` afterwards.
VlrFolderState VlrMakePrivateFolder(const std::string& folder);
