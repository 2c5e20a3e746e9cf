// POSIX access lists of a folder, read and written as the kernel keeps them
// in the extended attributes system.posix_acl_access and
// system.posix_acl_default: a 4-byte version 2, then 8-byte entries
// {tag, permissions, id}, all little-endian, sorted by tag and id.
#pragma once

#include "ShareService.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

constexpr std::uint16_t ACL_TAG_USER_OBJ = 0x01;
constexpr std::uint16_t ACL_TAG_USER = 0x02;
constexpr std::uint16_t ACL_TAG_GROUP_OBJ = 0x04;
constexpr std::uint16_t ACL_TAG_GROUP = 0x08;
constexpr std::uint16_t ACL_TAG_MASK = 0x10;
constexpr std::uint16_t ACL_TAG_OTHER = 0x20;
constexpr std::uint16_t ACL_PERM_RWX = 7;
constexpr std::uint32_t ACL_NO_ID = 0xFFFFFFFFu;

struct AclEntry
{
    std::uint16_t wTag = 0;
    std::uint16_t wPerm = 0;
    std::uint32_t dwId = ACL_NO_ID;
    bool operator==(const AclEntry&) const = default;
};

// False for a wrong version, a size that is not whole entries, an unknown
// tag or permission bits above rwx.
bool DecodeAcl(const void* data, std::size_t size, std::vector<AclEntry>& acl);
std::vector<std::uint8_t> EncodeAcl(const std::vector<AclEntry>& acl);
// The three entries that stand for the permission bits of `mode`.
std::vector<AclEntry> AclFromMode(mode_t mode);

// Adds a named-user entry and sets the mask to what the group class needs.
// False, with the list unchanged, when the list names the user already.
bool AclAddUser(std::vector<AclEntry>& acl, std::uint32_t uid, std::uint16_t perm);
// Removes the user's named entry; the mask then covers what is left of the
// group class, and goes when no named entry is left. False when the list has
// no entry for the user.
bool AclRemoveUser(std::vector<AclEntry>& acl, std::uint32_t uid);

// SHARE_* results. Granting gives the user rwx on the folder and, through
// its default list, on what is created in it; a folder whose access list
// names the user already is left untouched.
int GrantUserOnFolder(const std::string& path, std::uint32_t uid);
int RevokeUserOnFolder(const std::string& path, std::uint32_t uid);
