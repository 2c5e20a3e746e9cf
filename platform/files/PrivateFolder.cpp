#include "PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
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

// A folder in which this user may make a level of its own: the user's, or
// one of root's whose sticky bit keeps others from taking what is made there
// (as /tmp). The owner of a sticky folder may still move any entry in it, so
// another user's sticky folder does not count.
bool MayMakeIn(const struct stat& parent)
{
    return S_ISDIR(parent.st_mode) && (parent.st_uid == ::geteuid() ||
                                       (parent.st_uid == 0 && (parent.st_mode & S_ISVTX) != 0));
}

bool OtherUsers(uid_t uid)
{
    return uid != 0 && uid != ::geteuid();
}

// Whether a level of the absolute `path`, taken as written (links not
// followed), belongs to another user: that user may rename it and put a
// link in its place, so what the path names would be theirs to choose.
bool LevelOfOtherUsers(const std::string& path)
{
    if (path.empty() || path.front() != '/')
        return false;
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string level = path.substr(0, slash);
        struct stat st;
        if (::lstat(level.c_str(), &st) == 0 && OtherUsers(st.st_uid))
            return true;
        if (slash == std::string::npos)
            return false;
    }
}

// Whether the existing `folder` is reached through another user's folder or
// link: along its path as written, or along the path its links lead to.
bool ReachedThroughOtherUsers(const std::string& folder)
{
    if (LevelOfOtherUsers(folder))
        return true;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                     &std::free);
    return !real || LevelOfOtherUsers(real.get());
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
        return S_ISDIR(st.st_mode) && ReachedThroughOtherUsers(folder) ? VlrFolderState::OtherUsers
                                                                       : StateOf(st);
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
        if (ReachedThroughOtherUsers(parent) || !MayMakeIn(parentSt))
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
