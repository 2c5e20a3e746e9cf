// Share names that Samba lowers otherwise than the C library does, against
// the real Samba tools: an smbd of its own in the tests' own namespaces
// (OwnNamespaces.h), with a private configuration and user-share folder.
// Samba keeps "STRAẞE" in a file named "straẞe", "İstanbul" in "İstanbul" and
// "ǅemal" in "ǅemal"; the C library would lower them to "straße",
// "istanbul" and "ǆemal". It needs root (namespaces); otherwise it skips.
#include "LinuxShareService.h"
#include "MsgRecorder.h"
#include "OwnNamespaces.h"
#include "PrivateSambaConfig.h"
#include "PrivateSmbd.h"
#include "app/shares/ScanShares.h"

#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class SambaNames : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (OwnNamespacesMissing().empty())
            s_env = new Env;
    }
    static void TearDownTestSuite()
    {
        delete s_env;
        s_env = nullptr;
    }

    void SetUp() override
    {
        if (!s_env)
            GTEST_SKIP() << OwnNamespacesMissing();
        ASSERT_TRUE(s_env->strFailure.empty()) << s_env->strFailure;
    }
    void TearDown() override
    {
        if (s_env)
            DeleteEveryShare(Service(), s_env->folder);
    }

    static CLinuxShareService& Service() { return s_env->service; }
    static wxString Host() { return wxString::FromUTF8(Service().GetLocalComputerName().c_str()); }
    // What unsharing the record of that name and folder does, as a save does
    // it: only a share that is the running user's is removed.
    static int Unshare(const std::string& name, const std::string& folder)
    {
        MsgRecorder boxes;
        return UnshareFolderForScanner(Service(), Host(), wxString::FromUTF8(name.c_str()),
                                       wxString::FromUTF8(folder.c_str()), wxString(), FALSE);
    }

    struct Env
    {
        Env()
        {
            // A site's share with a letter that Samba upper-cases its own way.
            WritePrivateSambaConfig(folder, strConfig, "[GROẞ]\n  path = " + folder.Path() + "\n");
            smbd.Start(strConfig, strFailure);
        }

        TestFolder folder;
        std::string strConfig = folder / "smb.conf";
        std::string strFailure;
        CLinuxShareService service{DefaultToolFolders(), strConfig};
        PrivateSmbd smbd;
    };
    static Env* s_env;

    TestFolder m_temp;
};
SambaNames::Env* SambaNames::s_env = nullptr;

// Each name, and the name of the file Samba keeps its share in.
const struct
{
    std::string name, file;
} kNames[] = {{"STRAẞE", "straẞe"}, {"İstanbul", "İstanbul"}, {"ǅemal", "ǅemal"}};
} // namespace

TEST_F(SambaNames, TheUsersShareIsTheirsAndUnsharingRemovesIt)
{
    // Also where its folder is gone and Samba cannot read the share.
    for (const auto& [name, file] : kNames)
    {
        for (const bool gone : {false, true})
        {
            SCOPED_TRACE(name + (gone ? ", folder gone" : ""));
            const std::string folder = m_temp / name;
            ASSERT_EQ(mkdir(folder.c_str(), 0750), 0);
            ASSERT_EQ(Service().AddShare(name, folder, "r", "root"), SHARE_OK);
            if (gone)
            {
                ASSERT_EQ(rmdir(folder.c_str()), 0);
            }

            ShareEntry found;
            ASSERT_EQ(Service().FindShare(name, found), SHARE_OK);
            EXPECT_EQ(found.strName, name);
            EXPECT_EQ(found.strPath, folder);
            EXPECT_EQ(found.bUnreadable, gone);
            EXPECT_TRUE(found.bOwn);
            std::vector<ShareEntry> shares;
            ASSERT_EQ(Service().ListOwnShares(shares), SHARE_OK);
            ASSERT_EQ(shares.size(), 1u);
            EXPECT_TRUE(shares[0].bOwn);
            EXPECT_EQ(shares[0].strName, name);
            EXPECT_EQ(shares[0].strPath, folder);
            EXPECT_EQ(shares[0].bUnreadable, gone);

            ASSERT_EQ(Unshare(name, folder), 0);
            EXPECT_EQ(Service().FindShare(name, found), SHARE_NOT_FOUND);
            rmdir(folder.c_str());
        }
    }
}

TEST_F(SambaNames, ASectionOfTheConfigurationIsNamedAsSambaComparesNames)
{
    // Samba upper-cases letter by letter: "groẞ" is its "GROẞ", "groß" is
    // not (the C library would lower "GROẞ" to "groß").
    ShareEntry found;
    ASSERT_EQ(Service().FindShare("groẞ", found), SHARE_OK);
    EXPECT_EQ(found.strName, "GROẞ");
    EXPECT_FALSE(found.bOwn);
    EXPECT_EQ(Service().FindShare("groß", found), SHARE_NOT_FOUND);
}
