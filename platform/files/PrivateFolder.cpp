#include "PrivateFolder.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
VlrFolderState StateOf(const struct stat& st)
{
    if (!S_ISDIR(st.st_mode))
        return VlrFolderState::Failed;
    if (st.st_uid != ::geteuid())
        return VlrFolderState::OtherUsers;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 ? VlrFolderState::UsersAlone
                                                   : VlrFolderState::OthersMayWrite;
}

// A folder in which this user may make a level of its own: the user's, or a
// shared one whose sticky bit keeps others from taking what is made there.
bool MayMakeIn(const struct stat& parent)
{
    return S_ISDIR(parent.st_mode) &&
           (parent.st_uid == ::geteuid() || (parent.st_mode & S_ISVTX) != 0);
}

std::string Parent(const std::string& folder)
{
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

std::string WithoutTrailingSlashes(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

VlrFolderState Probe(const std::string& folder, bool make)
{
    if (folder.empty())
        return VlrFolderState::Failed;
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0)
        return StateOf(st);
    if (errno != ENOENT)
        return VlrFolderState::Failed;
    const std::string parent = Parent(folder);
    if (parent == folder)
        return VlrFolderState::Failed;
    struct stat parentSt;
    if (::stat(parent.c_str(), &parentSt) == 0)
    {
        if (!S_ISDIR(parentSt.st_mode))
            return VlrFolderState::Failed;
        if (!MayMakeIn(parentSt))
            return VlrFolderState::OtherUsers;
    }
    else
    {
        if (errno != ENOENT)
            return VlrFolderState::Failed;
        const VlrFolderState above = Probe(parent, make);
        if (above == VlrFolderState::Failed || above == VlrFolderState::OtherUsers)
            return above;
    }
    if (!make)
        return VlrFolderState::UsersAlone;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return VlrFolderState::Failed;
    return ::stat(folder.c_str(), &st) == 0 ? StateOf(st) : VlrFolderState::Failed;
}
} // namespace

VlrFolderState VlrFolderStateOf(const std::string& folder)
{
    return Probe(WithoutTrailingSlashes(folder), false);
}

VlrFolderState VlrMakePrivateFolder(const std::string& folder)
{
    return Probe(WithoutTrailingSlashes(folder), true);
}
