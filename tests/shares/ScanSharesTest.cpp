#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "app/shares/ScanShares.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

namespace
{
class ScanShares : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_shares.accounts = {"scan", "alice"};
        m_shares.shares = {{"IPC$", ""}, {"Scans", "/home/u/Scans", {"scan"}}};
        m_shares.folderAccess["/home/u/Scans"] = {"alice", "scan"};
    }

    CFakeShareService m_shares;
    MsgRecorder m_boxes;
};
} // namespace

TEST_F(ScanShares, SharingAddsTheShareForTheAccountAndOpensTheFolderToIt)
{
    EXPECT_EQ(ShareFolderForScanner(m_shares, "/home/u/New", "NewScans", "scan"), 0);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"AddShare NewScans|/home/u/New|Sharing for the scanner to "
                                        "save the scanned images to PC|scan",
                                        "Grant /home/u/New|scan"}));
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ScanShares, AShareOfThatNameInAnyCaseIsLeftAlone)
{
    EXPECT_EQ(ShareFolderForScanner(m_shares, "/elsewhere", "SCANS", "scan"), 0);
    EXPECT_TRUE(m_shares.calls.empty());
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ScanShares, EachFailureOfSharingIsReportedOnce)
{
    struct Case
    {
        const char* what;
        int enumResult, addResult, grantResult;
        const char* account;
        std::vector<std::string> calls;
    } cases[] = {
        {"the shares may not be listed", SHARE_ACCESS_DENIED, SHARE_OK, SHARE_OK, "scan", {}},
        {"no such account", SHARE_OK, SHARE_OK, SHARE_OK, "nobody", {}},
        {"the share is refused", SHARE_OK, SHARE_FAILED, SHARE_OK, "scan", {"AddShare"}},
        // The share stays when the folder's access cannot be changed.
        {"the folder is refused", SHARE_OK, SHARE_OK, SHARE_FAILED, "scan", {"AddShare", "Grant"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFakeShareService shares;
        shares.accounts = {"scan"};
        shares.nEnumResult = c.enumResult;
        shares.nAddResult = c.addResult;
        shares.nGrantResult = c.grantResult;
        MsgRecorder boxes;
        EXPECT_EQ(ShareFolderForScanner(shares, "/home/u/New", "New", c.account), -1);
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_FAILED});
        std::vector<std::string> kinds;
        for (const auto& call : shares.calls)
            kinds.push_back(call.substr(0, call.find(' ')));
        EXPECT_EQ(kinds, c.calls);
        EXPECT_EQ(shares.shares.size(), c.grantResult == SHARE_FAILED ? 1u : 0u);
    }

    // A listing that fails otherwise leaves the name to be tried.
    CFakeShareService shares;
    shares.accounts = {"scan"};
    shares.nEnumResult = SHARE_UNAVAILABLE;
    EXPECT_EQ(ShareFolderForScanner(shares, "/home/u/New", "New", "scan"), 0);
}

TEST_F(ScanShares, UnsharingDeletesTheShareAndTheAccountsEntryAndSaysSo)
{
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "deskpc", "scans", "scan", TRUE), 0);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare scans", "Revoke /home/u/Scans|scan"}));
    EXPECT_EQ(m_shares.folderAccess["/home/u/Scans"], std::vector<std::string>{"alice"});
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].stringId, IDS_UNSHARED);
    EXPECT_EQ(m_boxes.Shown()[0].style, wxOK | wxICON_INFORMATION);
}

TEST_F(ScanShares, UnsharingLeavesWhatItMustNotTouch)
{
    struct Case
    {
        const char* what;
        const char* host;
        const char* account;
        BOOL report;
        std::vector<std::string> calls;
        std::vector<unsigned> boxes;
    } cases[] = {
        {"the user's own account", "DESKPC", "Alice", TRUE, {"DeleteShare Scans"}, {IDS_UNSHARED}},
        {"the administrator",
         "DESKPC",
         "administrator",
         TRUE,
         {"DeleteShare Scans"},
         {IDS_UNSHARED}},
        {"root", "DESKPC", "root", TRUE, {"DeleteShare Scans"}, {IDS_UNSHARED}},
        {"another computer's share", "server7", "scan", TRUE, {}, {IDS_UNSHARED}},
        {"by this computer's address",
         "192.168.1.20",
         "scan",
         FALSE,
         {"DeleteShare Scans", "Revoke /home/u/Scans|scan"},
         {}},
        {"no account named", "DESKPC", "", TRUE, {"DeleteShare Scans"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        m_shares.calls.clear();
        MsgRecorder boxes;
        EXPECT_EQ(UnshareFolderForScanner(m_shares, c.host, "Scans", c.account, c.report), 0);
        EXPECT_EQ(m_shares.calls, c.calls);
        EXPECT_EQ(boxes.Ids(), c.boxes);
    }
}

TEST_F(ScanShares, TheAccountKeepsTheFolderWhileAnotherShareOfItLetsTheAccountIn)
{
    // The folder's access is the account's as long as one of its shares is.
    m_shares.shares.push_back({"Scans Too", "/home/u/Scans/", {"scan"}});
    m_shares.shares.push_back({"Elsewhere", "/home/u/Other", {"scan"}});
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "scans too", "scan", FALSE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"DeleteShare scans too"});
    EXPECT_EQ(GetSharePath(m_shares, "DESKPC", "Scans Too"), "");

    // Shares of the folder for other accounts do not keep it.
    m_shares.shares.push_back({"For Alice", "/home/u/Scans", {"alice"}});
    m_shares.calls.clear();
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", "scan", FALSE), 0);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare Scans", "Revoke /home/u/Scans|scan"}));
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ScanShares, AShareThatCannotBeDeletedOrListedIsReported)
{
    for (bool listed : {true, false})
    {
        SCOPED_TRACE(listed ? "delete refused" : "shares not listed");
        SetUp();
        MsgRecorder boxes;
        m_shares.nDeleteResult = listed ? SHARE_ACCESS_DENIED : SHARE_OK;
        m_shares.nEnumResult = listed ? SHARE_OK : SHARE_FAILED;
        EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", "scan", TRUE), -1);
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARE_FAILED});
        EXPECT_TRUE(m_shares.CallsOf("Revoke").empty());
    }
}

TEST_F(ScanShares, TheScanServiceAccountIsCreatedWithItsPassword)
{
    EXPECT_EQ(CreateScanServiceUser(m_shares, "scanner", "pw1"), 0);
    EXPECT_TRUE(m_shares.CreatedWithPassword("scanner", "pw1"));
    EXPECT_EQ(
        m_shares.CallsOf("CreateAccount"),
        std::vector<std::string>{
            "CreateAccount scanner|Account for the scanner to save the scanned images to PC"});
    EXPECT_TRUE(m_boxes.Shown().empty());

    m_shares.nCreateAccountResult = SHARE_ACCESS_DENIED;
    EXPECT_EQ(CreateScanServiceUser(m_shares, "other", "pw"), -1);
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SCANUSER_FAILED});
}

TEST_F(ScanShares, LookUps)
{
    EXPECT_TRUE(AccountExists(m_shares, "scan"));
    EXPECT_FALSE(AccountExists(m_shares, ""));
    EXPECT_FALSE(AccountExists(m_shares, "nobody"));

    EXPECT_EQ(GetShareNameForPath(m_shares, "/home/u/Scans"), "Scans");
    EXPECT_EQ(GetShareNameForPath(m_shares, "/home/u/Scans/"), "Scans");
    EXPECT_EQ(GetShareNameForPath(m_shares, "/home/u/scans"), ""); // another folder on Linux
    EXPECT_EQ(GetShareNameForPath(m_shares, ""), "");              // IPC$ holds no folder
    m_shares.nEnumResult = SHARE_ACCESS_DENIED;
    EXPECT_EQ(GetShareNameForPath(m_shares, "/home/u/Scans"), "");
    m_shares.nEnumResult = SHARE_OK;

    EXPECT_EQ(GetSharePath(m_shares, "deskpc", "SCANS"), "/home/u/Scans");
    EXPECT_EQ(GetSharePath(m_shares, "server7", "Scans"), "");
    EXPECT_EQ(GetSharePath(m_shares, "deskpc", "none"), "");
    // Whether the shares could be listed, for unsharing to tell "none" from
    // "unknown"; another computer's are never listed.
    int listed = SHARE_FAILED;
    EXPECT_EQ(GetSharePath(m_shares, "server7", "Scans", &listed), "");
    EXPECT_EQ(listed, SHARE_OK);
    m_shares.nEnumResult = SHARE_ACCESS_DENIED;
    EXPECT_EQ(GetSharePath(m_shares, "deskpc", "Scans", &listed), "");
    EXPECT_EQ(listed, SHARE_ACCESS_DENIED);
    m_shares.nEnumResult = SHARE_OK;

    EXPECT_TRUE(IsLocalHost(m_shares, "DeskPC"));
    EXPECT_TRUE(IsLocalHost(m_shares, "192.168.1.20"));
    EXPECT_FALSE(IsLocalHost(m_shares, "192.168.1.2"));
    EXPECT_FALSE(IsLocalHost(m_shares, ""));
    m_shares.strIPAddress.clear();
    m_shares.strComputerName.clear();
    EXPECT_FALSE(IsLocalHost(m_shares, ""));
}
