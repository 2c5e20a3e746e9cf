#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "app/shares/ScanShares.h"
#include "res/StringIds.h"
#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>

namespace
{
class ScanShares : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_shares = CFakeShareService();
        m_shares.accounts = {"scan", "alice"};
        m_shares.shares = {{"IPC$", ""}, {"Scans", m_scans, {"scan"}}};
        m_shares.folderAccess[m_scans] = {"alice", "scan"};
    }

    // A real folder in the test's own folder, so that folders are what the
    // file system says they are.
    std::string Folder(const std::string& name) const
    {
        std::filesystem::create_directories(m_dir / name);
        return m_dir / name;
    }
    std::string Link(const std::string& name, const std::string& target) const
    {
        std::filesystem::create_directory_symlink(target, m_dir / name);
        return m_dir / name;
    }

    TestFolder m_dir;
    const std::string m_scans = Folder("Scans");
    CFakeShareService m_shares;
    MsgRecorder m_boxes;
};

// A share service whose shared folder is swapped for another while the share
// is being deleted.
class CSwappingShareService : public CFakeShareService
{
public:
    std::function<void()> onDelete;
    int DeleteShare(const std::string& name) override
    {
        if (onDelete)
            onDelete();
        return CFakeShareService::DeleteShare(name);
    }
};

// Texts compared under a locale that knows letters beyond ASCII.
class ScopedUtf8Locale
{
public:
    ScopedUtf8Locale() : m_old(std::setlocale(LC_ALL, nullptr))
    {
        m_ok = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
    }
    ~ScopedUtf8Locale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool Ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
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
              (std::vector<std::string>{"DeleteShare scans", "Revoke " + m_scans + "|scan"}));
    EXPECT_EQ(m_shares.folderAccess[m_scans], std::vector<std::string>{"alice"});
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
        {"the user's own account", "DESKPC", "alice", TRUE, {"DeleteShare Scans"}, {IDS_UNSHARED}},
        {"the administrator",
         "DESKPC",
         "Administrator",
         TRUE,
         {"DeleteShare Scans"},
         {IDS_UNSHARED}},
        {"root", "DESKPC", "root", TRUE, {"DeleteShare Scans"}, {IDS_UNSHARED}},
        // Account names are case-sensitive: these are other accounts.
        {"another account than the user's",
         "DESKPC",
         "Alice",
         FALSE,
         {"DeleteShare Scans", "Revoke " + m_scans + "|Alice"},
         {}},
        {"another account than root",
         "DESKPC",
         "Root",
         FALSE,
         {"DeleteShare Scans", "Revoke " + m_scans + "|Root"},
         {}},
        {"another computer's share", "server7", "scan", TRUE, {}, {IDS_UNSHARED}},
        {"by this computer's address",
         "192.168.1.20",
         "scan",
         FALSE,
         {"DeleteShare Scans", "Revoke " + m_scans + "|scan"},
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
    // The folder's access is the account's as long as one of its shares is,
    // whatever path that share names it by.
    const std::string other = Folder("Other");
    Link("alias", m_scans);
    struct Case
    {
        const char* what;
        std::vector<ShareEntry> more;
        bool revoked;
    } cases[] = {
        {"the same path with a trailing slash", {{"Too", m_scans + "/", {"scan"}}}, false},
        {"a symlink to the folder", {{"Too", m_dir / "alias", {"scan"}}}, false},
        {"a path through a symlink", {{"Too", m_dir / "alias/../Scans", {"scan"}}}, false},
        {"another folder", {{"Too", other, {"scan"}}}, true},
        {"the folder for another account", {{"Too", m_scans, {"alice"}}}, true},
        {"the folder for the account in another case", {{"Too", m_scans, {"Scan"}}}, true},
        {"a folder that is gone", {{"Too", m_dir / "gone", {"scan"}}}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        m_shares.shares.insert(m_shares.shares.end(), c.more.begin(), c.more.end());
        EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", "scan", FALSE), 0);
        EXPECT_EQ(m_shares.CallsOf("Revoke"),
                  c.revoked ? std::vector<std::string>{"Revoke " + m_scans + "|scan"}
                            : std::vector<std::string>{});
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ScanShares, UnsharingTakesAccessOnlyFromTheFolderTheShareHeld)
{
    // A share whose folder was swapped for a symlink to a folder that another
    // share still holds: that folder keeps the account's access.
    const std::string old = Link("Old", m_scans);
    m_shares.shares.push_back({"Old", old, {"scan"}});
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Old", "scan", FALSE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"DeleteShare Old"});

    // A share whose folder is gone takes nothing from anywhere.
    m_shares.calls.clear();
    m_shares.shares.push_back({"Gone", m_dir / "Gone", {"scan"}});
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Gone", "scan", FALSE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"DeleteShare Gone"});

    // The folder swapped for a symlink to another folder while the share is
    // taken away: the other folder is not the share's to take from.
    CSwappingShareService swapping;
    const std::string moving = Folder("Moving"), elsewhere = Folder("Elsewhere");
    swapping.shares = {{"Moving", moving, {"scan"}}};
    swapping.onDelete = [&]
    {
        std::filesystem::rename(moving, m_dir / "Moved");
        Link("Moving", elsewhere);
    };
    EXPECT_EQ(UnshareFolderForScanner(swapping, "DESKPC", "Moving", "scan", FALSE), 0);
    EXPECT_EQ(swapping.calls, std::vector<std::string>{"DeleteShare Moving"});
}

TEST_F(ScanShares, ShareNamesDifferingBeyondAsciiLettersAreOtherShares)
{
    ScopedUtf8Locale locale;
    ASSERT_TRUE(locale.Ok());
    const std::string upper = Folder("Écrits"), lower = Folder("écrits");
    m_shares.shares.push_back({"Écrits", upper, {"scan"}});
    const wxString name = wxString::FromUTF8("écrits");

    EXPECT_EQ(ShareFolderForScanner(m_shares, wxString::FromUTF8(lower), name, "scan"), 0);
    EXPECT_EQ(m_shares.CallsOf("AddShare").size(), 1u);
    EXPECT_EQ(GetSharePath(m_shares, "DESKPC", name), wxString::FromUTF8(lower));

    m_shares.calls.clear();
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", name, "scan", FALSE), 0);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare écrits", "Revoke " + lower + "|scan"}));
    // ASCII letters still match in any case.
    EXPECT_EQ(GetSharePath(m_shares, "DESKPC", wxString::FromUTF8("ÉCRITS")),
              wxString::FromUTF8(upper));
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

TEST_F(ScanShares, AFolderAccessThatCannotBeTakenBackIsReported)
{
    // The share is gone, but the account may still reach the folder: saying
    // "disabled" would hide that.
    m_shares.nRevokeResult = SHARE_FAILED;
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", "scan", TRUE), -1);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare Scans", "Revoke " + m_scans + "|scan"}));
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_UNSHARE_FAILED});
}

TEST_F(ScanShares, AShareWhoseFolderIsGoneCanStillBeUnshared)
{
    // The listing leaves it out; it takes no folder's access with it.
    m_shares.unreadableShares = {"moved"};
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Moved", "scan", TRUE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"DeleteShare Moved"});
    EXPECT_TRUE(m_shares.unreadableShares.empty());
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED});

    // Another computer's share of that name is not this one's to delete.
    m_shares.calls.clear();
    m_shares.unreadableShares = {"moved"};
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "server7", "Moved", "scan", FALSE), 0);
    EXPECT_TRUE(m_shares.calls.empty());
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

    EXPECT_EQ(GetShareNameForPath(m_shares, m_scans), "Scans");
    EXPECT_EQ(GetShareNameForPath(m_shares, m_scans + "/"), "Scans");
    EXPECT_EQ(GetShareNameForPath(m_shares, m_dir / "scans"), ""); // another folder on Linux
    EXPECT_EQ(GetShareNameForPath(m_shares, ""), "");              // IPC$ holds no folder
    m_shares.nEnumResult = SHARE_ACCESS_DENIED;
    EXPECT_EQ(GetShareNameForPath(m_shares, m_scans), "");
    m_shares.nEnumResult = SHARE_OK;

    EXPECT_EQ(GetSharePath(m_shares, "deskpc", "SCANS"), m_scans);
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
