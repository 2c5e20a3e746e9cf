#include "PosixAcl.h"

#include "../app/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace
{
constexpr std::uint32_t kScanUid = 43210;
constexpr std::uint32_t kOtherUid = 43211;

std::vector<AclEntry> Minimal(std::uint16_t user, std::uint16_t group, std::uint16_t other)
{
    return {{ACL_TAG_USER_OBJ, user, ACL_NO_ID},
            {ACL_TAG_GROUP_OBJ, group, ACL_NO_ID},
            {ACL_TAG_OTHER, other, ACL_NO_ID}};
}

// The folder's list, or none when it has none (or the file system keeps none).
bool ReadList(const std::string& path, const char* attr, std::vector<AclEntry>& acl)
{
    std::vector<std::uint8_t> bytes(4096);
    ssize_t n = getxattr(path.c_str(), attr, bytes.data(), bytes.size());
    return n >= 0 && DecodeAcl(bytes.data(), static_cast<std::size_t>(n), acl);
}

bool WriteList(const std::string& path, const char* attr, const std::vector<AclEntry>& acl)
{
    auto bytes = EncodeAcl(acl);
    return setxattr(path.c_str(), attr, bytes.data(), bytes.size(), 0) == 0;
}

class FolderAcl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder / "Scans";
        ASSERT_EQ(mkdir(m_path.c_str(), 0750), 0);
        chmod(m_path.c_str(), 0750);
        // A file system without access lists cannot show anything here.
        if (!WriteList(m_path, "system.posix_acl_access", Minimal(7, 5, 0)) &&
            (errno == ENOTSUP || errno == EOPNOTSUPP))
            GTEST_SKIP() << "no POSIX access lists on " << m_folder.Path();
    }

    TestFolder m_folder;
    std::string m_path;
};
} // namespace

TEST(PosixAcl, TheKernelsBytesAreReadAndWrittenAndOddOnesRefused)
{
    std::vector<AclEntry> acl = Minimal(7, 5, 0);
    ASSERT_TRUE(AclAddUser(acl, kScanUid, ACL_PERM_RWX));
    std::vector<std::uint8_t> bytes = EncodeAcl(acl);
    // version 2, then user_obj, user 43210, group_obj, mask, other
    const std::vector<std::uint8_t> expected = {2,    0, 0, 0,                         //
                                                0x01, 0, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
                                                0x02, 0, 7, 0, 0xCA, 0xA8, 0x00, 0x00, //
                                                0x04, 0, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
                                                0x10, 0, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
                                                0x20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);
    std::vector<AclEntry> back;
    ASSERT_TRUE(DecodeAcl(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back, acl);

    std::vector<std::uint8_t> wrongVersion = bytes, partial = bytes, badTag = bytes,
                              badPerm = bytes;
    wrongVersion[0] = 1;
    partial.pop_back();
    badTag[4] = 0x40;
    badPerm[6] = 8;
    for (const auto& b : {wrongVersion, partial, badTag, badPerm})
        EXPECT_FALSE(DecodeAcl(b.data(), b.size(), back));
    EXPECT_TRUE(back.empty());
}

TEST(PosixAcl, AddingAndRemovingAUserKeepsTheMaskRight)
{
    std::vector<AclEntry> acl = Minimal(7, 5, 0);
    ASSERT_TRUE(AclAddUser(acl, kOtherUid, 4));
    ASSERT_TRUE(AclAddUser(acl, kScanUid, ACL_PERM_RWX));
    // Named users by ID, the mask covering the whole group class.
    EXPECT_EQ(acl[1].dwId, kScanUid);
    EXPECT_EQ(acl[2].dwId, kOtherUid);
    EXPECT_EQ(acl[4], (AclEntry{ACL_TAG_MASK, 7, ACL_NO_ID}));

    // A user the list names already, even without rights, is left alone.
    std::vector<AclEntry> denied = Minimal(7, 5, 0);
    ASSERT_TRUE(AclAddUser(denied, kScanUid, 0));
    std::vector<AclEntry> before = denied;
    EXPECT_FALSE(AclAddUser(denied, kScanUid, ACL_PERM_RWX));
    EXPECT_EQ(denied, before);

    ASSERT_TRUE(AclRemoveUser(acl, kScanUid));
    EXPECT_EQ(acl[3], (AclEntry{ACL_TAG_MASK, 5, ACL_NO_ID})); // r-x of group and r-- of the other
    ASSERT_TRUE(AclRemoveUser(acl, kOtherUid));
    EXPECT_EQ(acl, Minimal(7, 5, 0)); // no named entry: no mask
    EXPECT_FALSE(AclRemoveUser(acl, kOtherUid));
}

TEST_F(FolderAcl, GrantingGivesTheUserTheFolderAndWhatIsMadeInIt)
{
    ASSERT_EQ(GrantUserOnFolder(m_path, kScanUid), SHARE_OK);
    std::vector<AclEntry> access, inherited;
    ASSERT_TRUE(ReadList(m_path, "system.posix_acl_access", access));
    ASSERT_TRUE(ReadList(m_path, "system.posix_acl_default", inherited));
    std::vector<AclEntry> expected = Minimal(7, 5, 0);
    AclAddUser(expected, kScanUid, ACL_PERM_RWX);
    EXPECT_EQ(access, expected);
    EXPECT_EQ(inherited, expected);
    struct stat st;
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0770u); // the group bits show the mask

    // Granting again changes nothing; revoking takes the user out of both.
    ASSERT_EQ(GrantUserOnFolder(m_path, kScanUid), SHARE_OK);
    ASSERT_TRUE(ReadList(m_path, "system.posix_acl_access", access));
    EXPECT_EQ(access, expected);
    ASSERT_EQ(RevokeUserOnFolder(m_path, kScanUid), SHARE_OK);
    ASSERT_TRUE(ReadList(m_path, "system.posix_acl_default", inherited));
    EXPECT_EQ(inherited, Minimal(7, 5, 0));
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    if (ReadList(m_path, "system.posix_acl_access", access))
    {
        EXPECT_EQ(access, Minimal(7, 5, 0));
    }
}

TEST_F(FolderAcl, AFolderThatNamesTheUserAlreadyIsLeftAsItIs)
{
    std::vector<AclEntry> readOnly = Minimal(7, 5, 0);
    AclAddUser(readOnly, kScanUid, 4);
    ASSERT_TRUE(WriteList(m_path, "system.posix_acl_access", readOnly));

    ASSERT_EQ(GrantUserOnFolder(m_path, kScanUid), SHARE_OK);
    std::vector<AclEntry> access, inherited;
    ASSERT_TRUE(ReadList(m_path, "system.posix_acl_access", access));
    EXPECT_EQ(access, readOnly);
    EXPECT_FALSE(ReadList(m_path, "system.posix_acl_default", inherited));
}

TEST_F(FolderAcl, AMissingFolderIsReported)
{
    EXPECT_EQ(GrantUserOnFolder(m_path + "/none", kScanUid), SHARE_NOT_FOUND);
    EXPECT_EQ(RevokeUserOnFolder(m_path + "/none", kScanUid), SHARE_NOT_FOUND);
    // Revoking a user the folder does not name is no failure.
    EXPECT_EQ(RevokeUserOnFolder(m_path, kScanUid), SHARE_OK);
}
