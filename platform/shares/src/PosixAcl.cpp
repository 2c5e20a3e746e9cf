#include "PosixAcl.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
constexpr std::uint32_t kAclVersion = 2;
constexpr char kAccessAttr[] = "system.posix_acl_access";
constexpr char kDefaultAttr[] = "system.posix_acl_default";
constexpr std::size_t kMaxAclBytes = 64 * 1024;

std::uint32_t Get32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

bool IsKnownTag(std::uint16_t tag)
{
    switch (tag)
    {
    case ACL_TAG_USER_OBJ:
    case ACL_TAG_USER:
    case ACL_TAG_GROUP_OBJ:
    case ACL_TAG_GROUP:
    case ACL_TAG_MASK:
    case ACL_TAG_OTHER:
        return true;
    default:
        return false;
    }
}

bool IsGroupClass(std::uint16_t tag)
{
    return tag == ACL_TAG_USER || tag == ACL_TAG_GROUP_OBJ || tag == ACL_TAG_GROUP;
}

// The kernel wants the entries by tag, named ones by ID.
void Sort(std::vector<AclEntry>& acl)
{
    std::sort(acl.begin(), acl.end(),
              [](const AclEntry& a, const AclEntry& b)
              { return a.wTag != b.wTag ? a.wTag < b.wTag : a.dwId < b.dwId; });
}

void SetMask(std::vector<AclEntry>& acl)
{
    std::uint16_t perm = 0;
    bool named = false;
    for (const auto& e : acl)
    {
        if (IsGroupClass(e.wTag))
            perm |= e.wPerm;
        named = named || e.wTag == ACL_TAG_USER || e.wTag == ACL_TAG_GROUP;
    }
    acl.erase(std::remove_if(acl.begin(), acl.end(),
                             [](const AclEntry& e) { return e.wTag == ACL_TAG_MASK; }),
              acl.end());
    if (named)
        acl.push_back({ACL_TAG_MASK, perm, ACL_NO_ID});
    Sort(acl);
}

bool HasUser(const std::vector<AclEntry>& acl, std::uint32_t uid)
{
    return std::any_of(acl.begin(), acl.end(),
                       [uid](const AclEntry& e)
                       { return e.wTag == ACL_TAG_USER && e.dwId == uid; });
}

int ErrnoResult(int error)
{
    switch (error)
    {
    case EACCES:
    case EPERM:
        return SHARE_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
        return SHARE_NOT_FOUND;
    case ENOTSUP:
        return SHARE_UNAVAILABLE;
    default:
        return SHARE_FAILED;
    }
}

// Reads one list of the folder: `present` false when it has none.
int ReadAcl(int fd, const char* attr, std::vector<AclEntry>& acl, bool& present)
{
    acl.clear();
    present = false;
    std::vector<std::uint8_t> bytes(kMaxAclBytes);
    ssize_t n = fgetxattr(fd, attr, bytes.data(), bytes.size());
    if (n < 0)
        return errno == ENODATA ? SHARE_OK : ErrnoResult(errno);
    if (!DecodeAcl(bytes.data(), static_cast<std::size_t>(n), acl))
        return SHARE_FAILED;
    present = true;
    return SHARE_OK;
}

int WriteAcl(int fd, const char* attr, const std::vector<AclEntry>& acl)
{
    std::vector<std::uint8_t> bytes = EncodeAcl(acl);
    if (fsetxattr(fd, attr, bytes.data(), bytes.size(), 0) != 0)
        return ErrnoResult(errno);
    return SHARE_OK;
}

int OpenFolder(const std::string& path, int& fd)
{
    fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? ErrnoResult(errno) : SHARE_OK;
}

class FdGuard
{
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    ~FdGuard()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;

private:
    int m_fd;
};
} // namespace

bool DecodeAcl(const void* data, std::size_t size, std::vector<AclEntry>& acl)
{
    acl.clear();
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (!p || size < 4 || (size - 4) % 8 != 0 || Get32(p) != kAclVersion)
        return false;
    for (std::size_t off = 4; off < size; off += 8)
    {
        AclEntry e;
        e.wTag = static_cast<std::uint16_t>(p[off] | p[off + 1] << 8);
        e.wPerm = static_cast<std::uint16_t>(p[off + 2] | p[off + 3] << 8);
        e.dwId = Get32(p + off + 4);
        if (!IsKnownTag(e.wTag) || e.wPerm > ACL_PERM_RWX)
        {
            acl.clear();
            return false;
        }
        acl.push_back(e);
    }
    return true;
}

std::vector<std::uint8_t> EncodeAcl(const std::vector<AclEntry>& acl)
{
    std::vector<std::uint8_t> out;
    Put32(out, kAclVersion);
    for (const auto& e : acl)
    {
        Put16(out, e.wTag);
        Put16(out, e.wPerm);
        Put32(out, e.wTag == ACL_TAG_USER || e.wTag == ACL_TAG_GROUP ? e.dwId : ACL_NO_ID);
    }
    return out;
}

std::vector<AclEntry> AclFromMode(mode_t mode)
{
    return {{ACL_TAG_USER_OBJ, static_cast<std::uint16_t>((mode >> 6) & 7), ACL_NO_ID},
            {ACL_TAG_GROUP_OBJ, static_cast<std::uint16_t>((mode >> 3) & 7), ACL_NO_ID},
            {ACL_TAG_OTHER, static_cast<std::uint16_t>(mode & 7), ACL_NO_ID}};
}

bool AclAddUser(std::vector<AclEntry>& acl, std::uint32_t uid, std::uint16_t perm)
{
    if (HasUser(acl, uid))
        return false;
    acl.push_back({ACL_TAG_USER, static_cast<std::uint16_t>(perm & ACL_PERM_RWX), uid});
    SetMask(acl);
    return true;
}

bool AclRemoveUser(std::vector<AclEntry>& acl, std::uint32_t uid)
{
    auto it =
        std::find_if(acl.begin(), acl.end(),
                     [uid](const AclEntry& e) { return e.wTag == ACL_TAG_USER && e.dwId == uid; });
    if (it == acl.end())
        return false;
    acl.erase(it);
    SetMask(acl);
    return true;
}

int GrantUserOnFolder(const std::string& path, std::uint32_t uid)
{
    int fd = -1;
    if (int r = OpenFolder(path, fd); r != SHARE_OK)
        return r;
    FdGuard guard(fd);
    struct stat st;
    if (fstat(fd, &st) != 0)
        return ErrnoResult(errno);

    std::vector<AclEntry> access;
    bool present = false;
    if (int r = ReadAcl(fd, kAccessAttr, access, present); r != SHARE_OK)
        return r;
    if (!present)
        access = AclFromMode(st.st_mode);
    // The list as it stands before the change seeds a new default list, so
    // that what is created in the folder gets the folder's own access.
    std::vector<AclEntry> seed;
    for (const auto& e : access)
    {
        if (e.wTag == ACL_TAG_USER_OBJ || e.wTag == ACL_TAG_GROUP_OBJ || e.wTag == ACL_TAG_OTHER)
            seed.push_back(e);
    }
    if (!AclAddUser(access, uid, ACL_PERM_RWX))
        return SHARE_OK;

    std::vector<AclEntry> inherited;
    if (int r = ReadAcl(fd, kDefaultAttr, inherited, present); r != SHARE_OK)
        return r;
    if (!present)
        inherited = seed;
    bool inheritChanged = AclAddUser(inherited, uid, ACL_PERM_RWX);

    if (int r = WriteAcl(fd, kAccessAttr, access); r != SHARE_OK)
        return r;
    return inheritChanged ? WriteAcl(fd, kDefaultAttr, inherited) : SHARE_OK;
}

int RevokeUserOnFolder(const std::string& path, std::uint32_t uid)
{
    int fd = -1;
    if (int r = OpenFolder(path, fd); r != SHARE_OK)
        return r;
    FdGuard guard(fd);
    for (const char* attr : {kAccessAttr, kDefaultAttr})
    {
        std::vector<AclEntry> acl;
        bool present = false;
        if (int r = ReadAcl(fd, attr, acl, present); r != SHARE_OK)
            return r;
        if (present && AclRemoveUser(acl, uid))
        {
            if (int r = WriteAcl(fd, attr, acl); r != SHARE_OK)
                return r;
        }
    }
    return SHARE_OK;
}
