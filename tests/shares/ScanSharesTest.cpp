#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "app/shares/ScanShares.h"
#include "app/shares/ShareListSnapshot.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace

TEST_F(ScanShares, SharingAddsTheShareForTheAccountAndOpensTheFolderToIt)
{
    EXPECT_EQ(ShareFolderForScanner(m_shares, "/home/u/New", "NewScans", "scan"), 0);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"AddShare NewScans|/home/u/New|Sharing for the scanner to "
                                        "save the scanned images to PC|scan",
                                        "Grant /home/u/New|scan"}));
    EXPECT_TRUE(m_boxes.Shown().empty());

    // Shared all the same where the account may not pass a folder on the
    // way, and the user is told which, as the program asks: through the
    // share list it keeps.
    m_shares.folderNotPassed = "/home/u";
    CShareListSnapshot listed(m_shares);
    EXPECT_EQ(ShareFolderForScanner(listed, "/home/u/Other", "OtherScans", "scan"), 0);
    ASSERT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NOT_PASSED});
    EXPECT_NE(m_boxes.Shown()[0].text.Find("setfacl -m u:scan:x /home/u"), wxNOT_FOUND);
    EXPECT_EQ(m_shares.CallsOf("AddShare").size(), 2u);
}

TEST_F(ScanShares, AShareOfThatNameIsDoneForItsFolderAndTakenForAnother)
{
    // The same folder by another spelling of its path: done.
    Link("alias", m_scans);
    m_shares.folderAccess[m_dir / "alias/"] = {"scan"};
    EXPECT_EQ(ShareFolderForScanner(m_shares, m_dir / "alias/", "SCANS", "scan"), 0);
    EXPECT_TRUE(m_shares.calls.empty());
    EXPECT_TRUE(m_boxes.Shown().empty());

    // The folder was made again under its standing share: it gets the
    // account's access it lacks, and only that.
    m_shares.folderAccess.clear();
    EXPECT_EQ(ShareFolderForScanner(m_shares, m_scans, "SCANS", "scan"), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"Grant " + m_scans + "|scan"});
    EXPECT_TRUE(m_boxes.Shown().empty());
    m_shares.calls.clear();
    m_shares.folderAccess.clear();
    m_shares.nGrantResult = SHARE_FAILED;
    EXPECT_EQ(ShareFolderForScanner(m_shares, m_scans, "SCANS", "scan"), -1);
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SHARE_FAILED});
    EXPECT_EQ(m_shares.CallsOf("DeleteShare").size(), 0u);
    m_shares.nGrantResult = SHARE_OK;
    m_shares.calls.clear();
    m_boxes.Clear();

    // Another folder: the share stays someone else's, and the user hears why.
    const std::string other = Folder("Other");
    EXPECT_EQ(ShareFolderForScanner(m_shares, other, "SCANS", "scan"), -1);
    EXPECT_TRUE(m_shares.calls.empty());
    ASSERT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NAME_TAKEN});
    EXPECT_NE(m_boxes.Shown()[0].text.Find(wxString::FromUTF8(other)), wxNOT_FOUND);
}

TEST_F(ScanShares, EachFailureOfSharingIsReportedOnce)
{
    struct Case
    {
        const char* what;
        int enumResult, addResult, grantResult;
        const char* account;
        std::vector<std::string> calls;
        unsigned box = IDS_SHARE_FAILED;
    } cases[] = {
        {"the shares may not be listed", SHARE_ACCESS_DENIED, SHARE_OK, SHARE_OK, "scan", {}},
        // Named, with the folder.
        {"no such account", SHARE_OK, SHARE_OK, SHARE_OK, "nobody", {}, IDS_SHARE_NO_ACCOUNT},
        {"the share is refused", SHARE_OK, SHARE_FAILED, SHARE_OK, "scan", {"AddShare"}},
        // A share without the account's access is no share for the scanner.
        {"the folder is refused",
         SHARE_OK,
         SHARE_OK,
         SHARE_NOT_SAFE,
         "scan",
         {"AddShare", "Grant", "DeleteShare"}},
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
        ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{c.box});
        if (c.box == IDS_SHARE_NO_ACCOUNT)
        {
            EXPECT_EQ(boxes.Shown()[0].text,
                      VlrFormat(VlrLoadString(IDS_SHARE_NO_ACCOUNT), {"/home/u/New", c.account}));
        }
        std::vector<std::string> kinds;
        for (const auto& call : shares.calls)
            kinds.push_back(call.substr(0, call.find(' ')));
        EXPECT_EQ(kinds, c.calls);
        EXPECT_TRUE(shares.shares.empty());
    }

    // A share that cannot be removed again is said to stand.
    {
        CFakeShareService shares;
        shares.accounts = {"scan"};
        shares.nGrantResult = SHARE_FAILED;
        shares.nDeleteResult = SHARE_FAILED;
        MsgRecorder boxes;
        EXPECT_EQ(ShareFolderForScanner(shares, "/home/u/New", "New", "scan"), -1);
        EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_SHARE_FAILED, IDS_UNSHARE_FAILED}));
    }

    // A listing that fails otherwise leaves the name to be tried.
    CFakeShareService shares;
    shares.accounts = {"scan"};
    shares.nEnumResult = SHARE_UNAVAILABLE;
    EXPECT_EQ(ShareFolderForScanner(shares, "/home/u/New", "New", "scan"), 0);
}

TEST_F(ScanShares, AShareAnotherUserAddedIsNeverTheRecords)
{
    // Of the record's very folder, yet not the running user's share.
    m_shares.othersShares = {"Scans"};
    EXPECT_EQ(ShareFolderForScanner(m_shares, m_scans, "scans", "scan"), -1);
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NAME_OTHERS});
    m_boxes.Clear();
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "deskpc", "scans", m_scans, "scan", FALSE), 0);
    EXPECT_TRUE(m_shares.CallsOf("AddShare").empty());
    EXPECT_TRUE(m_shares.CallsOf("DeleteShare").empty());
    EXPECT_EQ(m_shares.shares.size(), 2u);
    // Nor does it count as the record's share at start-up.
    EXPECT_FALSE(IsSharedAs(m_shares, m_scans, "Scans"));
}

TEST_F(ScanShares, ARefusedFolderIsNamedWithWhy)
{
    const std::pair<int, unsigned> cases[] = {
        {REFUSAL_SYMLINK, IDS_SHARE_REFUSED_LINK},
        {REFUSAL_OWNER, IDS_SHARE_REFUSED_OWNER},
        {REFUSAL_WRITABLE, IDS_SHARE_REFUSED_WRITABLE},
        {REFUSAL_STICKY, IDS_SHARE_REFUSED_STICKY},
        {REFUSAL_SETGID, IDS_SHARE_REFUSED_SETGID},
        {REFUSAL_NOT_FOLDER, IDS_SHARE_REFUSED_NOT_FOLDER},
        // The service cannot say: the bare message.
        {REFUSAL_NONE, IDS_SHARE_FAILED},
    };
    for (const auto& [reason, message] : cases)
    {
        for (const bool atGrant : {false, true})
        {
            SCOPED_TRACE(std::to_string(reason) + (atGrant ? " at granting" : " at adding"));
            CFakeShareService shares;
            shares.accounts = {"scan"};
            (atGrant ? shares.nGrantResult : shares.nAddResult) = SHARE_NOT_SAFE;
            shares.refusal = {reason, "/home/u/Documents"};
            MsgRecorder boxes;
            // As the program asks: through the share list it keeps for a
            // check or a save.
            CShareListSnapshot listed(shares);
            EXPECT_EQ(ShareFolderForScanner(listed, "/home/u/Documents/Scans", "New", "scan"), -1);
            ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{message});
            EXPECT_EQ(boxes.Shown()[0].text.Find("/home/u/Documents") != wxNOT_FOUND,
                      message != IDS_SHARE_FAILED);
            EXPECT_TRUE(shares.shares.empty());
        }
    }
}

TEST_F(ScanShares, UnsharingDeletesTheShareAndTheAccountsEntryAndSaysSo)
{
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "deskpc", "scans", m_scans, "scan", TRUE), 0);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare Scans", "Revoke " + m_scans + "|scan"}));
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
        // The host a record names is no proof: this computer's share of
        // its name and folder is the record's.
        {"a record naming another computer",
         "server7",
         "scan",
         TRUE,
         {"DeleteShare Scans", "Revoke " + m_scans + "|scan"},
         {IDS_UNSHARED}},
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
        // The share was made for the case's account.
        m_shares.shares[1].arrAccounts = {c.account};
        m_shares.folderAccess[m_scans] = {c.account};
        m_shares.calls.clear();
        MsgRecorder boxes;
        EXPECT_EQ(UnshareFolderForScanner(m_shares, c.host, "Scans", m_scans, c.account, c.report),
                  0);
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
        EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", m_scans, "scan", FALSE), 0);
        EXPECT_EQ(m_shares.CallsOf("Revoke"),
                  c.revoked ? std::vector<std::string>{"Revoke " + m_scans + "|scan"}
                            : std::vector<std::string>{});
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ScanShares, UnsharingNeverTouchesAShareOfAnotherFolder)
{
    // The record's share was replaced by someone else's of the same name:
    // theirs stays, and the account's access to the record's folder goes.
    const std::string other = Folder("Other");
    m_shares.shares = {{"Scans", other, {"scan"}}};
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "scans", m_scans, "scan", TRUE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"Revoke " + m_scans + "|scan"});
    EXPECT_EQ(m_shares.shares.size(), 1u);
    ASSERT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED_NOT_OURS});
    EXPECT_EQ(m_boxes.Shown()[0].text,
              VlrFormat(VlrLoadString(IDS_UNSHARED_NOT_OURS), {m_scans, "scans"}));

    // The record's folder is the share's by another spelling of its path.
    m_shares.calls.clear();
    Link("alias", other);
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", m_dir / "alias", "scan", FALSE),
              0);
    EXPECT_EQ(m_shares.CallsOf("DeleteShare"), std::vector<std::string>{"DeleteShare Scans"});
}

TEST_F(ScanShares, AccessIsTakenBackAtTheRecordsFolderOrSaidToBeUnchecked)
{
    // The folder was moved while shared: the share (its folder unreadable
    // now) goes, and the user learns that the access could not be checked.
    const std::string moved = m_dir / "Moved";
    m_shares.shares.clear();
    m_shares.unreadableShares = {"moved"};
    m_shares.unreadablePaths["moved"] = moved;
    for (int result : {SHARE_NOT_FOUND, SHARE_NOT_SAFE})
    {
        m_shares.folderResults[moved] = result;
        MsgRecorder boxes;
        EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Moved", moved, "scan", TRUE), 0);
        ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_ACCESS_UNCHECKED});
        EXPECT_NE(boxes.Shown()[0].text.Find(wxString::FromUTF8(moved)), wxNOT_FOUND);
    }
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare moved", "Revoke " + moved + "|scan",
                                        "Revoke " + moved + "|scan"}));
    EXPECT_TRUE(m_shares.unreadableShares.empty());

    // A share of that name whose folder is gone, but not the record's path,
    // is another folder's.
    m_shares.calls.clear();
    m_shares.unreadableShares = {"moved"};
    m_shares.unreadablePaths["moved"] = m_dir / "Elsewhere";
    m_shares.folderResults.clear();
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Moved", moved, "scan", FALSE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"Revoke " + moved + "|scan"});

    // The host the record names changes none of it.
    m_shares.calls.clear();
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "server7", "Moved", moved, "scan", FALSE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"Revoke " + moved + "|scan"});
}

TEST_F(ScanShares, AccessLeftToTheAccountIsReportedWithItsReason)
{
    // The share stood for the folder: each way its access may be left says
    // why, with the path.
    struct Case
    {
        const char* what;
        int revoked;
        bool named; // the folder's list names the account
        unsigned box;
    } cases[] = {
        {"a setgid folder outside the user's group", SHARE_CLEARS_SETGID, true,
         IDS_ACCESS_KEPT_SETGID},
        {"a path the service refuses", SHARE_BAD_NAME, true, IDS_ACCESS_PATH_UNUSABLE},
        {"another folder in the shared one's place", SHARE_OK, false, IDS_ACCESS_NOT_AT_PATH},
        {"the folder that was shared", SHARE_OK, true, IDS_UNSHARED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        m_shares.folderResults[m_scans] = c.revoked;
        if (!c.named)
            m_shares.folderAccess[m_scans] = {"alice"};
        MsgRecorder boxes;
        EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", m_scans, "scan", TRUE), 0);
        ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{c.box});
        if (c.box != IDS_UNSHARED)
        {
            EXPECT_NE(boxes.Shown()[0].text.Find(wxString::FromUTF8(m_scans)), wxNOT_FOUND);
        }
        EXPECT_TRUE(m_shares.CallsOf("DeleteShare").size() == 1);
    }
}

TEST_F(ScanShares, TheAccountTheShareWasMadeForIsTheOneThatLosesAccess)
{
    // The share lets the scan-service account in; the record names another
    // login (a recovery at start shares for the scan-service account).
    m_shares.folderAccess[m_scans] = {"alice", "scan", "other"};
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", m_scans, "recordlogin", TRUE),
              0);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare Scans", "Revoke " + m_scans + "|scan"}));
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED});
    // With the share gone, the record's account is all there is to go by.
    m_shares.calls.clear();
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", m_scans, "other", FALSE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"Revoke " + m_scans + "|other"});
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
        EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", m_scans, "scan", TRUE), -1);
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARE_FAILED});
        EXPECT_TRUE(m_shares.CallsOf("Revoke").empty());
    }
}

TEST_F(ScanShares, ARecordWhoseShareNameNoShareCanHaveIsUnsharedAtItsFolder)
{
    // A name from a damaged or foreign data file: there is no such share,
    // and the account's access still goes.
    m_shares.shares.clear();
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "bad:name", m_scans, "scan", TRUE), 0);
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"Revoke " + m_scans + "|scan"});
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED});
}

TEST_F(ScanShares, AFolderAccessThatCannotBeTakenBackIsReported)
{
    // The share is gone, but the account may still reach the folder: saying
    // "disabled" would hide that.
    m_shares.nRevokeResult = SHARE_FAILED;
    EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "Scans", m_scans, "scan", TRUE), -1);
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{"DeleteShare Scans", "Revoke " + m_scans + "|scan"}));
    EXPECT_EQ(m_boxes.Ids(), std::vector<unsigned>{IDS_UNSHARE_FAILED});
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
    // The same folder by another spelling of its path.
    Link("alias", m_scans);
    EXPECT_EQ(GetShareNameForPath(m_shares, m_dir / "alias"), "Scans");
    EXPECT_EQ(GetShareNameForPath(m_shares, m_dir.Path() + "//./Scans"), "Scans");
    EXPECT_EQ(GetShareNameForPath(m_shares, ""), ""); // IPC$ holds no folder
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

TEST_F(ScanShares, UnsharingSaysOnlyWhatHappened)
{
    // Another folder's share of the record's name stands; what the
    // record's folder holds decides what is said.
    const std::string other = Folder("Other");
    const struct
    {
        const char* what;
        const char* account;
        bool folderNamesIt;
        bool anotherShareOfIt; // one of the user's, for the account
        std::vector<unsigned> boxes;
    } cases[] = {
        {"the access was taken back", "scan", true, false, {IDS_UNSHARED_NOT_OURS}},
        {"the account is the user's own", "alice", true, false, {}},
        {"another share of the folder keeps it in", "scan", true, true, {}},
        {"the folder did not name it", "scan", false, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        m_shares.shares = {{"Scans", other, {"scan"}}};
        if (c.anotherShareOfIt)
            m_shares.shares.push_back({"Mine", m_scans, {"scan"}});
        m_shares.folderAccess[m_scans] =
            c.folderNamesIt ? std::vector<std::string>{c.account} : std::vector<std::string>{};
        MsgRecorder boxes;
        EXPECT_EQ(UnshareFolderForScanner(m_shares, "DESKPC", "scans", m_scans, c.account, TRUE),
                  0);
        EXPECT_EQ(boxes.Ids(), c.boxes);
        EXPECT_TRUE(m_shares.CallsOf("DeleteShare").empty());
    }
}
