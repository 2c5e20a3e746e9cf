// The folder sharing for the scanner against the real Samba tools and the
// real access lists: a private Samba configuration (its own user-share,
// password, lock and state folders in a temporary folder), its own smbd on
// the loopback interface of a network namespace of its own, and a
// throw-away account. Nothing of the machine's own Samba, shares or accounts
// is used or touched. It needs root (creating accounts, user shares for
// another account, namespaces); otherwise it skips.
#include "AclRights.h"
#include "ChildProcess.h"
#include "LinuxShareService.h"
#include "MsgRecorder.h"
#include "OwnNamespaces.h"
#include "PrivateSambaConfig.h"
#include "PrivateSmbd.h"
#include "PosixAcl.h"
#include "app/shares/LocalDataFile.h"
#include "app/shares/ScanShares.h"
#include "app/shares/ShareSync.h"
#include "data/AdrHistoryRecord.h"

#include "tests/app/TestFolder.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <pwd.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
std::string RunOutput(const std::vector<std::string>& args)
{
    ChildResult r = RunTool(DefaultToolFolders(), args);
    EXPECT_TRUE(r.bStarted) << args[0] << " is missing (scripts/deps installs samba and acl)";
    return r.strOutput;
}

// Whether the account can make a file in the folder, tried as the account.
bool CanWriteAs(const std::string& account, const std::string& folder)
{
    const struct passwd* pw = getpwnam(account.c_str());
    if (!pw)
        return ADD_FAILURE() << "no account " << account, false;
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;
    const std::string probe = folder + "/probe";
    const pid_t child = fork();
    if (child == 0)
    {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(2);
        const int fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        _exit(fd >= 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    unlink(probe.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "cannot act as " << account;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A run that is to be killed (the kill test) hears here that the account,
// a share and the temporary folders stand: their names go to the file
// descriptor in VLR_SAMBA_READY_FD, and the run waits until the descriptor
// in VLR_SAMBA_HOLD_FD reaches its end.
void HoldWhenAsked(const std::string& account, const std::vector<std::string>& folders)
{
    const char* ready = std::getenv("VLR_SAMBA_READY_FD");
    const char* hold = std::getenv("VLR_SAMBA_HOLD_FD");
    if (!ready || !hold)
        return;
    std::string line = account;
    for (const auto& folder : folders)
        line += "\t" + folder;
    line += "\n";
    const int readyFd = std::atoi(ready), holdFd = std::atoi(hold);
    EXPECT_EQ(write(readyFd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    close(readyFd);
    char byte;
    while (read(holdFd, &byte, 1) > 0 || errno == EINTR)
    {
    }
}

// Runs `work` in a child process once `become` made it someone else, and
// answers its exit code; -1 when it could not.
int InChild(const std::function<bool()>& become, const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(become() ? work() : 120);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `work` in a child process as another user (uid and gid `id`, no
// supplementary groups) and answers its exit code; -1 when it could not.
int AsOtherUser(uid_t id, const std::function<int()>& work)
{
    return InChild(
        [id] {
            return setgroups(0, nullptr) == 0 && setresgid(id, id, id) == 0 &&
                   setresuid(id, id, id) == 0;
        },
        work);
}

// An account of the tests' own, with a private group as Debian makes one
// (useradd -U), and no home folder; removed again with its group.
struct LocalUser
{
    explicit LocalUser(const std::string& prefix)
    {
        std::random_device random;
        name = prefix + std::to_string(random() % 1000000);
        ChildResult r =
            RunTool(DefaultToolFolders(), {"useradd", "-U", "-M", "-s", "/usr/sbin/nologin", name});
        const struct passwd* pw = r.nExitCode == 0 ? getpwnam(name.c_str()) : nullptr;
        EXPECT_NE(pw, nullptr) << "useradd " << name;
        if (pw)
        {
            uid = pw->pw_uid;
            gid = pw->pw_gid;
        }
    }
    ~LocalUser() { EXPECT_EQ(RunTool(DefaultToolFolders(), {"userdel", name}).nExitCode, 0); }
    LocalUser(const LocalUser&) = delete;
    LocalUser& operator=(const LocalUser&) = delete;

    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Runs `work` in a child process as the user, with their groups and
// Debian's umask 002, and answers its exit code; -1 when it could not.
int AsUser(const LocalUser& user, const std::function<int()>& work)
{
    return InChild(
        [&]
        {
            umask(002);
            return initgroups(user.name.c_str(), user.gid) == 0 &&
                   setresgid(user.gid, user.gid, user.gid) == 0 &&
                   setresuid(user.uid, user.uid, user.uid) == 0;
        },
        work);
}

// What sharing a folder for the scanner did, run as another user.
struct SharedAs
{
    int result = -2;
    std::vector<unsigned> ids;
    std::string text; // of the first message
};

SharedAs ShareAs(const LocalUser& user, IShareService& service, const std::string& path,
                 const std::string& name, const std::string& account)
{
    TestFolder answer;
    chmod(answer.Path().c_str(), 0777);
    const std::string file = answer / "answer";
    const int exit = AsUser(user,
                            [&]
                            {
                                MsgRecorder boxes;
                                const int r = ShareFolderForScanner(service, path, name, account);
                                std::ofstream out(file);
                                out << r << "\n";
                                for (unsigned id : boxes.Ids())
                                    out << id << " ";
                                out << "\n";
                                if (!boxes.Shown().empty())
                                    out << boxes.Shown()[0].text.utf8_str();
                                return out ? 0 : 1;
                            });
    EXPECT_EQ(exit, 0);
    SharedAs shared;
    std::ifstream in(file);
    std::string ids;
    in >> shared.result;
    in.ignore();
    std::getline(in, ids);
    std::istringstream list(ids);
    for (unsigned id; list >> id;)
        shared.ids.push_back(id);
    std::getline(in, shared.text, '\0');
    return shared;
}

// A record of this computer for server 1, automatic and shared, and the book
// with its server entry, linked in a history as at start-up.
struct RecordedShare
{
    CAdrShareData record;
    CAdrMemberAioServer server;
};

RecordedShare MakeRecord(const std::string& name, const std::string& folder,
                         const std::string& account)
{
    RecordedShare r;
    r.record.m_bShared = 1;
    r.record.m_bAutoShare = 1;
    r.record.m_strHostName =
        wxString::FromUTF8(CLinuxShareService().GetLocalComputerName().c_str());
    r.record.m_strShareName = wxString::FromUTF8(name.c_str());
    r.record.m_strLocalPath = wxString::FromUTF8(folder.c_str());
    r.record.m_strLoginName = wxString::FromUTF8(account.c_str());
    r.record.m_strPassword = "Scan-pw 1";
    r.record.m_wServerId = 1;
    r.server.SetId(1);
    r.server.SetName("PC");
    r.server.m_strServerName = r.record.m_strHostName;
    r.server.m_strShareName = r.record.m_strShareName;
    r.server.m_strLoginName = r.record.m_strLoginName;
    r.server.m_strPassword = r.record.m_strPassword;
    return r;
}

// One history step that puts the server entry (back) into the book, linked
// to its record as a read or a restore links it.
void PutServer(CAdrHistory& history, const CAdrMemberAioServer& server)
{
    CAdrData book;
    book.SetAioServer(&server, nullptr);
    CAdrHistoryRecord step(history);
    ASSERT_EQ(history.LinkSharesToServers(&book), 1);
    ASSERT_EQ(history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
    ASSERT_EQ(step.End(), 1);
}

// The history as loaded at start-up: the record, and its server entry in
// the book.
void Load(CAdrHistory& history, const RecordedShare& recorded)
{
    history.AddShareData(&recorded.record);
    PutServer(history, recorded.server);
}

// A record and its server entry under another ID.
RecordedShare MakeRecordFor(WORD id, const std::string& name, const std::string& folder,
                            const std::string& account)
{
    RecordedShare r = MakeRecord(name, folder, account);
    r.record.m_wServerId = id;
    r.server.SetId(id);
    return r;
}

// The history as loaded at start-up with several records, each with its
// server entry in the book.
void LoadAll(CAdrHistory& history, std::initializer_list<RecordedShare> recorded)
{
    CAdrData book;
    for (const auto& r : recorded)
    {
        history.AddShareData(&r.record);
        book.SetAioServer(&r.server, nullptr);
    }
    CAdrHistoryRecord step(history);
    ASSERT_EQ(history.LinkSharesToServers(&book), 1);
    ASSERT_EQ(history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
    ASSERT_EQ(step.End(), 1);
}

// One history step that adds server entries bound to new records to be
// shared, as the server dialog binds a record to its entry.
void AddServers(CAdrHistory& history, std::initializer_list<RecordedShare> added)
{
    CAdrData book;
    ASSERT_EQ(history.GetCurrent(&book), 1);
    for (const auto& r : added)
    {
        CAdrShareData record = r.record;
        record.m_bShared = 0;
        book.SetAioServer(&r.server, &record);
    }
    CAdrHistoryRecord step(history);
    ASSERT_EQ(history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
    ASSERT_EQ(step.End(), 1);
}

void DeleteServer(CAdrHistory& history, int answer, WORD id = 1)
{
    MsgRecorder boxes(answer);
    CAdrHistoryRecord step(history);
    ASSERT_EQ(history.RecordDelete(ADRK_AIOSERVER, id), 1);
    ASSERT_EQ(step.End(), 1);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_CONFIRM_UNSHARE});
}

// A save whose device gives the server entries back as sent.
void Save(CAdrHistory& history, CShareSync& sync)
{
    CAdrData sent;
    ASSERT_EQ(history.GetCurrent(&sent), 1);
    CAdrHistoryRecord step(history);
    CAdrData answer;
    CAdrData::Copy(&answer, &sent, ADRK_AIOSERVER);
    sync.SyncShareRecords(&answer);
    history.GetPendingData()->RemoveAll(ADRK_AIOSERVER);
    ASSERT_EQ(history.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &answer), 1);
    history.SetMergeSections(ADRSEC_ALL);
    step.End();
}

std::size_t ShareRecords(const CAdrHistory& history)
{
    CAdrArray<CAdrShareData> list;
    history.GetShareList(&list);
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const auto& r) { return r != nullptr; }));
}

class SambaShares : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!OwnNamespacesMissing().empty())
            return;
        s_env = new Env;
        s_env->Set();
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
        m_folder = m_temp / "Scans";
        m_other = m_temp / "Other";
        // The scanner's account passes through to the shared folders, as it
        // must to reach them over a share.
        ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
        ASSERT_EQ(mkdir(m_folder.c_str(), 0750), 0);
        ASSERT_EQ(mkdir(m_other.c_str(), 0750), 0);
    }
    void TearDown() override
    {
        // No share of a test outlives it, whatever it left.
        if (!s_env)
            return;
        if (m_bGroupShares)
        {
            EXPECT_EQ(chown((s_env->folder / "usershares").c_str(), 0, 0), 0);
            EXPECT_EQ(chmod(s_env->folder.Path().c_str(), 0700), 0);
        }
        DeleteEveryShare(Service(), s_env->folder);
    }

    static CLinuxShareService& Service() { return s_env->service; }
    // Sharing the folder is refused, and the user is told which folder on
    // the way it was and why.
    static void ExpectRefused(const std::string& path, const std::string& refused, unsigned message)
    {
        MsgRecorder boxes;
        EXPECT_EQ(ShareFolderForScanner(Service(), path, "VlrRefused", Account()), -1);
        ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{message});
        EXPECT_EQ(boxes.Shown()[0].text,
                  VlrFormat(VlrLoadString(message), {wxString::FromUTF8(refused)}));
    }
    // Lets the group's members add user shares (Samba's user-share folder
    // is writable by one group; they read its configuration) until the end
    // of the test.
    void LetGroupShare(gid_t gid)
    {
        ASSERT_EQ(chmod(s_env->folder.Path().c_str(), 0711), 0);
        ASSERT_EQ(chmod(s_env->strConfig.c_str(), 0644), 0);
        const std::string folder = s_env->folder / "usershares";
        ASSERT_EQ(chown(folder.c_str(), 0, gid), 0);
        ASSERT_EQ(chmod(folder.c_str(), 01770), 0);
        m_bGroupShares = true;
    }
    static const std::string& Account() { return s_env->strAccount; }
    static std::string Net(std::initializer_list<std::string> args)
    {
        std::vector<std::string> line{"net", "-s", s_env->strConfig};
        line.insert(line.end(), args);
        return RunOutput(line);
    }
    static std::vector<ShareEntry> Shares()
    {
        std::vector<ShareEntry> shares;
        EXPECT_EQ(Service().ListOwnShares(shares), SHARE_OK);
        return shares;
    }
    // The folder of the share that Samba takes the name to, whoever added
    // it; empty where there is none.
    static std::string SharePathOf(const std::string& name)
    {
        ShareEntry found;
        return Service().FindShare(name, found) == SHARE_OK ? found.strPath : std::string();
    }
    static std::string Getfacl(const std::string& path)
    {
        return RunOutput({"getfacl", "-p", "--omit-header", path});
    }
    // What a save that unshared the record's folder leaves: its message
    // alone, no share, no access to the folder, no record.
    void ExpectUnshared(const MsgRecorder& boxes, const CAdrHistory& history) const
    {
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED});
        EXPECT_TRUE(Shares().empty());
        EXPECT_FALSE(CanWriteAs(Account(), m_folder));
        EXPECT_EQ(ShareRecords(history), 0u);
    }

    struct Env
    {
        void Set()
        {
            // Shares of the site's own: Samba serves them before any user
            // share of the same name.
            WritePrivateSambaConfig(
                folder, strConfig,
                "[homes]\n  browseable = no\n[Site Scans]\n  path = " + strSiteFolder + "\n");
            mkdir(strSiteFolder.c_str(), 0750);
            if (!smbd.Start(strConfig, strFailure))
                return;
            // The account the scanner signs in with, made as the program
            // makes it: a system account with a Samba password (in the
            // private password database).
            MsgRecorder boxes;
            if (CreateScanServiceUser(service, strAccount, "Scan-pw 1") != 0)
                strFailure = "the throw-away account could not be made";
            else
                bCreated = true;
        }
        ~Env()
        {
            if (bCreated || service.AccountExists(strAccount))
            {
                EXPECT_EQ(RunTool(DefaultToolFolders(), {"userdel", strAccount}).nExitCode, 0);
            }
        }

        static std::string ThrowAwayName()
        {
            std::random_device random;
            return "vlrscan" + std::to_string(random() % 1000000);
        }

        TestFolder folder;
        std::string strConfig = folder / "smb.conf";
        std::string strSiteFolder = folder / "Site";
        std::string strAccount = ThrowAwayName();
        std::string strFailure;
        bool bCreated = false;
        CLinuxShareService service{DefaultToolFolders(), strConfig};
        PrivateSmbd smbd;
    };
    static Env* s_env;

    TestFolder m_temp;
    std::string m_folder, m_other;
    bool m_bGroupShares = false;
};
SambaShares::Env* SambaShares::s_env = nullptr;
} // namespace

TEST_F(SambaShares, TheScanAccountIsASystemAndSambaAccount)
{
    EXPECT_TRUE(Service().AccountExists(Account()));
    EXPECT_NE(RunOutput({"pdbedit", "-s", s_env->strConfig, "-L"}).find(Account() + ":"),
              std::string::npos);
    MsgRecorder boxes;
    EXPECT_EQ(CreateScanServiceUser(Service(), Account(), "again"), -1); // it exists
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SCANUSER_FAILED});
}

TEST_F(SambaShares, AShareIsForTheAccountAloneAndNeverRepointed)
{
    ASSERT_EQ(Service().AddShare("Vlr Scans", m_folder, "For the scanner", Account()), SHARE_OK);
    const std::string info = Net({"usershare", "info", "--long"});
    // The account alone, with full control, as Samba's <domain>\<name>.
    const std::string acl = "usershare_acl=";
    const std::size_t aclAt = info.find(acl), nameAt = info.find("\\" + Account() + ":F,\n");
    ASSERT_NE(aclAt, std::string::npos) << info;
    ASSERT_NE(nameAt, std::string::npos) << info;
    EXPECT_EQ(info.substr(0, aclAt) + info.substr(nameAt), "[Vlr Scans]\npath=" + m_folder +
                                                               "\ncomment=For the scanner\n\\" +
                                                               Account() + ":F,\nguest_ok=n\n\n");
    EXPECT_EQ(info.substr(aclAt + acl.size(), nameAt - aclAt - acl.size()).find(','),
              std::string::npos);
    auto shares = Shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].strName, "Vlr Scans");
    EXPECT_EQ(shares[0].strPath, m_folder);

    // Samba itself would move the share to the other folder.
    EXPECT_EQ(Service().AddShare("VLR SCANS", m_other, "x", Account()), SHARE_FAILED);
    EXPECT_EQ(Net({"usershare", "info", "--long"}), info);

    ASSERT_EQ(Service().DeleteShare("Vlr Scans"), SHARE_OK);
    EXPECT_EQ(Net({"usershare", "list", "--long"}), "");
}

TEST_F(SambaShares, TheScannersFolderIsSharedAndUnsharedWithItsAccess)
{
    MsgRecorder boxes;
    const std::string unshared = Getfacl(m_folder);
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrScan", Account()), 0);
    EXPECT_EQ(GetShareNameForPath(Service(), m_folder + "/"), "VlrScan");
    // The same folder by another spelling of its path is shared too.
    ASSERT_EQ(symlink(m_folder.c_str(), (m_temp / "Alias").c_str()), 0);
    EXPECT_EQ(GetShareNameForPath(Service(), m_temp / "Alias"), "VlrScan");
    EXPECT_EQ(GetShareNameForPath(Service(), m_temp.Path() + "/./Scans"), "VlrScan");
    std::string acl = Getfacl(m_folder);
    EXPECT_NE(acl.find("\nuser:" + Account() + ":rwx\n"), std::string::npos) << acl;
    // A folder without a default list is given none.
    EXPECT_EQ(acl.find("default:"), std::string::npos) << acl;

    // A share of that name in any case is done for its own folder, and
    // taken for another, which it stays.
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder + "/", "vlrscan", Account()), 0);
    EXPECT_TRUE(boxes.Ids().empty());
    ASSERT_EQ(ShareFolderForScanner(Service(), m_other, "vlrscan", Account()), -1);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NAME_TAKEN});
    EXPECT_EQ(GetShareNameForPath(Service(), m_other), "");
    EXPECT_EQ(GetShareNameForPath(Service(), m_folder), "VlrScan");
    boxes.Clear();

    // This computer's share goes, and with it the account's access: the
    // folder is as it was before.
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    ASSERT_EQ(
        UnshareFolderForScanner(Service(), host.Upper(), "vlrSCAN", m_folder, Account(), TRUE), 0);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED});
    EXPECT_EQ(Net({"usershare", "list", "--long"}), "");
    acl = Getfacl(m_folder);
    EXPECT_EQ(acl, unshared);

    // Once more: nothing is left to remove, and nothing is said to be
    // disabled.
    boxes.Clear();
    EXPECT_EQ(UnshareFolderForScanner(Service(), host, "VlrScan", m_folder, Account(), TRUE), 0);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(Getfacl(m_folder), acl);
}

TEST_F(SambaShares, AShareWhoseFolderIsGoneStopsNoOtherShare)
{
    // Alone, the broken share ends net's listing with 255 whatever the
    // order of its files.
    const std::string gone = m_temp / "Gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0750), 0);
    ASSERT_EQ(Service().AddShare("VlrGone", gone, "x", Account()), SHARE_OK);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    // Listed as the user's, of the path it was made for.
    auto listed = [&]
    {
        std::vector<ShareEntry> shares;
        EXPECT_EQ(Service().ListOwnShares(shares), SHARE_OK);
        std::vector<std::string> names;
        for (const auto& share : shares)
            names.push_back(share.strName + "=" + share.strPath +
                            (share.bUnreadable ? " (unreadable)" : ""));
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(listed(), std::vector<std::string>{"VlrGone=" + gone + " (unreadable)"});

    // Other folders are still shared and listed beside it; its name stays
    // taken.
    MsgRecorder boxes;
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrScans", Account()), 0);
    ASSERT_EQ(Service().AddShare("VlrOther", m_other, "x", Account()), SHARE_OK);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(Service().AddShare("VLRGONE", m_other, "x", Account()), SHARE_FAILED);
    EXPECT_EQ(listed(), (std::vector<std::string>{"VlrGone=" + gone + " (unreadable)",
                                                  "VlrOther=" + m_other, "VlrScans=" + m_folder}));

    // The broken share itself can be removed.
    ASSERT_EQ(Service().DeleteShare("VlrGone"), SHARE_OK);
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(SambaShares, SharingForRootLeavesTheFolderAsItWas)
{
    // Unsharing keeps root's entries, so sharing must add none.
    MsgRecorder boxes;
    const std::string unshared = Getfacl(m_folder);
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrRoot", "root"), 0);
    EXPECT_EQ(GetShareNameForPath(Service(), m_folder), "VlrRoot");
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    ASSERT_EQ(UnshareFolderForScanner(Service(), host, "VlrRoot", m_folder, "root", FALSE), 0);
    EXPECT_EQ(GetShareNameForPath(Service(), m_folder), "");
    EXPECT_EQ(Getfacl(m_folder), unshared);
    EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(SambaShares, AtStartOnlyAShareThatIsGoneIsOfferedBack)
{
    // A book whose server entry is bound to an automatic share of the folder.
    const RecordedShare recorded = MakeRecord("VlrStart", m_folder, Account());
    CAdrHistory history;
    Load(history, recorded);
    _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};
    CShareSync sync(history, user, Service());

    MsgRecorder boxes(wxID_YES);
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrStart", Account()), 0);
    sync.CheckAutoShares(TRUE);
    EXPECT_TRUE(boxes.Ids().empty()); // shared: nothing to ask

    ASSERT_EQ(Service().DeleteShare("VlrStart"), SHARE_OK);
    sync.CheckAutoShares(TRUE);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_RESTORE_SHARE});
    EXPECT_EQ(GetShareNameForPath(Service(), m_folder), "VlrStart");
}

TEST_F(SambaShares, SharingGivesTheAccountItsAccessAndUnsharingGivesTheFolderBack)
{
    // nobody tries the folders as the user's other entries would.
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const std::string account = "u:" + Account();
    struct Case
    {
        const char* what;
        std::vector<std::vector<std::string>> setUp; // setfacl's arguments, or "chmod" and a mode
        int shares;                                  // of the folder for the account
    } cases[] = {
        {"a folder without lists", {}, 1},
        {"a folder open to all", {{"chmod", "0755"}}, 1},
        // The mask is narrower than the entries: nobody and the owning group
        // may not write, and must not come to.
        {"a narrow mask", {{"chmod", "0770"}, {"-m", "u:nobody:rwx"}, {"chmod", "0750"}}, 1},
        {"a default list of the user's, of base entries", {{"-d", "-m", "o::r-x"}}, 1},
        {"an entry of the user's for the account", {{"-m", account + ":r-x"}}, 1},
        {"two shares of the folder",
         {{"chmod", "0770"}, {"-m", "u:nobody:rwx"}, {"chmod", "0750"}},
         2},
    };
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string folder = m_temp / ("Case" + std::to_string(++n));
        ASSERT_EQ(mkdir(folder.c_str(), 0750), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0750), 0);
        for (const auto& step : c.setUp)
        {
            if (step[0] == "chmod")
                ASSERT_EQ(chmod(folder.c_str(), std::stoi(step[1], nullptr, 8)), 0);
            else
            {
                std::vector<std::string> args{"setfacl"};
                args.insert(args.end(), step.begin(), step.end());
                args.push_back(folder);
                ChildResult r = RunTool(DefaultToolFolders(), args);
                ASSERT_TRUE(r.bStarted && r.nExitCode == 0) << step[1];
            }
        }
        const std::string before = Getfacl(folder);
        const bool nobodyWrote = CanWriteAs("nobody", folder);

        MsgRecorder boxes;
        std::vector<wxString> names;
        for (int i = 0; i < c.shares; ++i)
        {
            names.push_back(wxString::Format("VlrCase%d_%d", n, i));
            ASSERT_EQ(ShareFolderForScanner(Service(), folder, names.back(), Account()), 0);
        }
        if (n == 1)
        {
            HoldWhenAsked(Account(), {m_temp.Path(), s_env->folder.Path()});
        }
        // The account may write; everyone else may do what they did before.
        const std::string during = Getfacl(folder);
        EXPECT_TRUE(CanWriteAs(Account(), folder)) << during;
        EXPECT_EQ(CanWriteAs("nobody", folder), nobodyWrote) << during;
        auto rights = EffectiveRights(during);
        EXPECT_EQ(rights["user:" + Account()], "rwx") << during;
        for (const auto& [who, was] : EffectiveRights(before))
        {
            if (who != "user:" + Account() && who != "default:user:" + Account())
            {
                EXPECT_EQ(rights[who], was) << who << "\n" << during;
            }
        }

        // While one of its shares stands, the account keeps the folder; with
        // the last the account's entries go and everyone else may do what
        // they did before (bits above a narrow mask are not kept).
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            ASSERT_EQ(UnshareFolderForScanner(Service(), host, names[i], folder, Account(), FALSE),
                      0);
            if (i + 1 < names.size())
            {
                EXPECT_TRUE(CanWriteAs(Account(), folder)) << Getfacl(folder);
            }
        }
        const std::string after = Getfacl(folder);
        EXPECT_EQ(after.find(Account()), std::string::npos) << after;
        auto was = EffectiveRights(before);
        was.erase("user:" + Account());
        was.erase("default:user:" + Account());
        EXPECT_EQ(EffectiveRights(after), was) << after;
        EXPECT_EQ(CanWriteAs("nobody", folder), nobodyWrote);
        EXPECT_TRUE(boxes.Ids().empty());
        EXPECT_TRUE(Shares().empty());
    }
}

TEST_F(SambaShares, OnlyAFolderNobodyElseCanPointElsewhereIsSharedOrOpened)
{
    // Another account, by a uid of its own (it needs no name).
    constexpr uid_t kOther = 43210;
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const std::string secret = m_temp / "Secret";
    ASSERT_EQ(mkdir(secret.c_str(), 0700), 0);
    const std::string secretAcl = Getfacl(secret);
    // A folder of the other account's with the record's folder in it: the
    // other account swaps that folder for a symlink to root's own.
    const std::string planted = m_temp / "Theirs";
    ASSERT_EQ(mkdir(planted.c_str(), 0755), 0);
    ASSERT_EQ(chown(planted.c_str(), kOther, kOther), 0);
    const std::string swapped = planted + "/Scans";
    ASSERT_EQ(
        AsOtherUser(kOther, [&] { return symlink(secret.c_str(), swapped.c_str()) == 0 ? 0 : 1; }),
        0);
    // A folder of root's own that anyone may change, and a symlink of root's.
    const std::string open = m_temp / "Open";
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    ASSERT_EQ(mkdir((open + "/Scans").c_str(), 0750), 0);
    ASSERT_EQ(symlink(secret.c_str(), (m_temp / "Link").c_str()), 0);
    // The other account's own folder.
    const std::string theirs = m_temp / "TheirScans";
    ASSERT_EQ(mkdir(theirs.c_str(), 0750), 0);
    ASSERT_EQ(chown(theirs.c_str(), kOther, kOther), 0);

    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    // The user is told which folder on the way was refused, and why.
    const struct
    {
        std::string path, refused;
        unsigned message;
    } cases[] = {
        {swapped, planted, IDS_SHARE_REFUSED_OWNER},
        {open + "/Scans", open, IDS_SHARE_REFUSED_WRITABLE},
        {m_temp / "Link", m_temp / "Link", IDS_SHARE_REFUSED_LINK},
        {theirs, theirs, IDS_SHARE_REFUSED_OWNER},
    };
    for (const auto& [path, refused, message] : cases)
    {
        SCOPED_TRACE(path);
        const std::string before = Getfacl(path);
        ExpectRefused(path, refused, message);
        EXPECT_TRUE(Shares().empty());
        EXPECT_EQ(Service().GrantFolderAccess(path, Account()), SHARE_NOT_SAFE);
        EXPECT_EQ(Getfacl(path), before);
        EXPECT_EQ(Getfacl(secret), secretAcl);
    }

    // The record's folder swapped for a symlink while the program runs: the
    // offer at start shares nothing.
    ASSERT_EQ(mkdir((m_temp / "Mine").c_str(), 0755), 0);
    ASSERT_EQ(chown((m_temp / "Mine").c_str(), kOther, kOther), 0);
    const std::string mine = m_temp / "Mine/Scans";
    ASSERT_EQ(mkdir(mine.c_str(), 0750), 0);
    RecordedShare recorded = MakeRecord("VlrStart", mine, Account());
    CAdrHistory history;
    Load(history, recorded);
    ASSERT_EQ(AsOtherUser(kOther,
                          [&]
                          {
                              return rename(mine.c_str(), (m_temp / "Mine/Away").c_str()) == 0 &&
                                             symlink(secret.c_str(), mine.c_str()) == 0
                                         ? 0
                                         : 1;
                          }),
              0);
    _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};
    CShareSync sync(history, user, Service());
    MsgRecorder boxes(wxID_YES);
    sync.CheckAutoShares(TRUE);
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_RESTORE_SHARE, IDS_SHARE_REFUSED_OWNER}));
    EXPECT_TRUE(Shares().empty());
    EXPECT_EQ(Getfacl(secret), secretAcl);
    EXPECT_FALSE(CanWriteAs(Account(), secret));
}

TEST_F(SambaShares, ShareNamesAreTheSameExactlyWhenSambaTakesThemAsTheSame)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    struct Case
    {
        const char* shared; // the name the folder is shared under
        const char* asked;  // the name a record gives
        bool same;
    } cases[] = {
        {"écrits", "Écrits", true},
        {"ΣΟΦΟΣ", "σοφοσ", true},
        // Samba lowers letter by letter: a final sigma is another letter,
        // and ß is no "ss".
        {"ΣΟΦΟΣ", "σοφος", false},
        {"straße", "STRASSE", false},
        {"straße", "STRAßE", true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.shared) + " / " + c.asked);
        const std::string first = m_temp / ("First" + std::to_string(++n));
        const std::string second = m_temp / ("Second" + std::to_string(n));
        ASSERT_EQ(mkdir(first.c_str(), 0750), 0);
        ASSERT_EQ(mkdir(second.c_str(), 0750), 0);
        const wxString shared = wxString::FromUTF8(c.shared), asked = wxString::FromUTF8(c.asked);
        MsgRecorder boxes;
        ASSERT_EQ(ShareFolderForScanner(Service(), first, shared, Account()), 0);
        EXPECT_EQ(GetSharePath(Service(), host, asked), c.same ? wxString(first) : wxString());

        // The same name for another folder is taken and re-points nothing.
        EXPECT_EQ(ShareFolderForScanner(Service(), second, asked, Account()), c.same ? -1 : 0);
        EXPECT_EQ(boxes.Ids(),
                  c.same ? std::vector<unsigned>{IDS_SHARE_NAME_TAKEN} : std::vector<unsigned>{});
        EXPECT_EQ(GetShareNameForPath(Service(), first), shared);
        EXPECT_EQ(CanWriteAs(Account(), second), !c.same);

        // Unsharing either record leaves no access behind.
        ASSERT_EQ(UnshareFolderForScanner(Service(), host, asked, second, Account(), FALSE), 0);
        ASSERT_EQ(UnshareFolderForScanner(Service(), host, shared, first, Account(), FALSE), 0);
        EXPECT_TRUE(Shares().empty());
        EXPECT_FALSE(CanWriteAs(Account(), first));
        EXPECT_FALSE(CanWriteAs(Account(), second));
    }
}

TEST_F(SambaShares, AnotherFoldersShareOfTheNameIsNeverDeleted)
{
    // Another user's share of the record's name for their own folder.
    ASSERT_EQ(Service().AddShare("VlrTheirs", m_other, "x", Account()), SHARE_OK);
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    MsgRecorder boxes;
    EXPECT_EQ(ShareFolderForScanner(Service(), m_folder, "vlrtheirs", Account()), -1);
    // Nothing of the record stood: nothing is said to have been taken away.
    EXPECT_EQ(UnshareFolderForScanner(Service(), host, "vlrtheirs", m_folder, Account(), TRUE), 0);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NAME_TAKEN});
    // Where the record's folder still let the account in, its access goes,
    // and the user learns that the share of that name stays.
    ASSERT_EQ(RunTool(DefaultToolFolders(), {"setfacl", "-m", "u:" + Account() + ":rwx", m_folder})
                  .nExitCode,
              0);
    boxes.Clear();
    EXPECT_EQ(UnshareFolderForScanner(Service(), host, "vlrtheirs", m_folder, Account(), TRUE), 0);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED_NOT_OURS});
    EXPECT_EQ(Getfacl(m_folder).find("user:" + Account() + ":"), std::string::npos);
    ASSERT_EQ(Shares().size(), 1u);
    EXPECT_EQ(Shares()[0].strPath, m_other);
}

TEST_F(SambaShares, ASetgidFolderOfAnOwnerOutsideItsGroupIsNotOpened)
{
    constexpr uid_t kOwner = 43220;
    constexpr gid_t kGroup = 43221;
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const std::string folder = m_temp / "Setgid";
    ASSERT_EQ(mkdir(folder.c_str(), 0750), 0);
    ASSERT_EQ(chown(folder.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), 02750), 0);
    const std::string before = Getfacl(folder);
    const uid_t scan = getpwnam(Account().c_str())->pw_uid;
    // The owner shares it: refused, and the folder keeps its mode.
    EXPECT_EQ(AsOtherUser(kOwner, [&] { return GrantUserOnFolder(folder, scan); }),
              SHARE_CLEARS_SETGID);
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02750u);
    EXPECT_EQ(Getfacl(folder), before);
    // Root keeps the bit when it writes the list; a member would too.
    ASSERT_EQ(chown(folder.c_str(), 0, kGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), 02750), 0);
    EXPECT_EQ(GrantUserOnFolder(folder, scan), SHARE_OK);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 02000, 02000u);
    EXPECT_EQ(RevokeUserOnFolder(folder, scan), SHARE_OK);
}

// The share service with a revoke that fails once, as a busy or refusing
// file system would.
class CRevokeFailsOnce : public CLinuxShareService
{
public:
    using CLinuxShareService::CLinuxShareService;
    bool bFail = true;
    int RevokeFolderAccess(const std::string& path, const std::string& account) override
    {
        if (std::exchange(bFail, false))
            return SHARE_FAILED;
        return CLinuxShareService::RevokeFolderAccess(path, account);
    }
};

TEST_F(SambaShares, AccessThatWasNotTakenBackIsNeverReportedAsTakenBack)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    MsgRecorder boxes;
    // The folder renamed while shared: the share goes, and the access that
    // stays with the renamed folder is said to be unchecked, with the path.
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrMoved", Account()), 0);
    const std::string renamed = m_temp / "Renamed";
    ASSERT_EQ(rename(m_folder.c_str(), renamed.c_str()), 0);
    EXPECT_EQ(UnshareFolderForScanner(Service(), host, "VlrMoved", m_folder, Account(), TRUE), 0);
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_ACCESS_UNCHECKED});
    EXPECT_NE(boxes.Shown()[0].text.Find(wxString::FromUTF8(m_folder)), wxNOT_FOUND);
    EXPECT_EQ(Net({"usershare", "list"}), "");

    // A revoke that fails once: reported; the retry, with the share gone,
    // still takes the access back before it says so.
    boxes.Clear();
    CRevokeFailsOnce failing(DefaultToolFolders(), s_env->strConfig);
    ASSERT_EQ(ShareFolderForScanner(failing, m_other, "VlrRetry", Account()), 0);
    EXPECT_EQ(UnshareFolderForScanner(failing, host, "VlrRetry", m_other, Account(), TRUE), -1);
    EXPECT_TRUE(CanWriteAs(Account(), m_other));
    EXPECT_EQ(UnshareFolderForScanner(failing, host, "VlrRetry", m_other, Account(), TRUE), 0);
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_UNSHARE_FAILED, IDS_UNSHARED}));
    EXPECT_FALSE(CanWriteAs(Account(), m_other));
    EXPECT_EQ(Getfacl(m_other).find(Account()), std::string::npos);
}

// The share service with a grant that fails, as a refusing file system would.
class CGrantFails : public CLinuxShareService
{
public:
    using CLinuxShareService::CLinuxShareService;
    int GrantFolderAccess(const std::string&, const std::string&) override { return SHARE_FAILED; }
};

TEST_F(SambaShares, AFailedGrantLeavesNoShareBehind)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    CGrantFails failing(DefaultToolFolders(), s_env->strConfig);
    MsgRecorder boxes;
    EXPECT_EQ(ShareFolderForScanner(failing, m_folder, "VlrGrant", Account()), -1);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_FAILED});
    EXPECT_TRUE(Shares().empty());
    // Sharing again is sharing afresh, with the access.
    boxes.Clear();
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrGrant", Account()), 0);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_TRUE(CanWriteAs(Account(), m_folder));
}

TEST_F(SambaShares, YesToDisablingAKeptShareBoundAgainRemovesIt)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    RecordedShare recorded = MakeRecord("VlrKept", m_folder, Account());
    CAdrHistory history;
    Load(history, recorded);
    _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};
    CShareSync sync(history, user, Service());
    MsgRecorder boxes;
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrKept", Account()), 0);

    // Deleted, and kept shared ("No"); the save keeps it.
    DeleteServer(history, wxID_NO);
    Save(history, sync);
    EXPECT_EQ(Shares().size(), 1u);
    EXPECT_EQ(ShareRecords(history), 1u);
    // The entry back (a restore); deleted again, and "Yes".
    PutServer(history, recorded.server);
    DeleteServer(history, wxID_YES);
    boxes.Clear();
    Save(history, sync);
    ExpectUnshared(boxes, history);
}

TEST_F(SambaShares, TheAccountARecoveryGaveAccessIsTheOneThatLosesIt)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    // The record's login is no account of this computer; the recovery at
    // start shares for the scan-service account.
    RecordedShare recorded = MakeRecord("VlrLogin", m_folder, "scanner");
    CAdrHistory history;
    Load(history, recorded);
    _SCANUSERINFO user{0, wxString::FromUTF8(Account().c_str()), "Scan-pw 1"};
    CShareSync sync(history, user, Service());
    MsgRecorder boxes(wxID_YES);
    sync.CheckAutoShares(TRUE);
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_RESTORE_SHARE});
    ASSERT_TRUE(CanWriteAs(Account(), m_folder));

    DeleteServer(history, wxID_YES);
    boxes.Clear();
    Save(history, sync);
    ExpectUnshared(boxes, history);
    EXPECT_EQ(Getfacl(m_folder).find(Account()), std::string::npos);
}

// The share service with a delete that fails while asked to, as a refusing
// Samba would.
class CDeleteFails : public CLinuxShareService
{
public:
    using CLinuxShareService::CLinuxShareService;
    bool bFail = true;
    int DeleteShare(const std::string& name) override
    {
        return bFail ? SHARE_FAILED : CLinuxShareService::DeleteShare(name);
    }
};

TEST_F(SambaShares, AShareThatCouldNotBeRemovedGoesAtTheFirstSaveAfterARestart)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const RecordedShare recorded = MakeRecord("VlrLeft", m_folder, Account());
    _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};
    CDeleteFails failing(DefaultToolFolders(), s_env->strConfig);
    const CLocalDataFile file(DlnkLibraryCodec(), wxString::FromUTF8(m_temp / "Velloran"),
                              "MopTurn");
    {
        CAdrHistory history;
        Load(history, recorded);
        MsgRecorder boxes;
        ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrLeft", Account()), 0);
        DeleteServer(history, wxID_YES);
        CShareSync sync(history, user, failing);
        Save(history, sync);
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARE_FAILED});
        ASSERT_EQ(ShareRecords(history), 1u);
        ASSERT_TRUE(file.Save(user, history));
    }

    // The next start: the device's book has no entry for the record.
    CAdrHistory history;
    _SCANUSERINFO loaded;
    ASSERT_EQ(file.Load(loaded, history), LOCALDATA_LOADED);
    {
        CAdrData book;
        CAdrHistoryRecord step(history);
        ASSERT_EQ(history.LinkSharesToServers(&book), 1);
        ASSERT_EQ(history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
        ASSERT_EQ(step.End(), 1);
    }
    // A save that still cannot remove it says so, and keeps the record.
    MsgRecorder boxes;
    {
        CShareSync sync(history, loaded, failing);
        Save(history, sync);
    }
    ASSERT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_UNSHARE_FAILED, IDS_UNSHARE_RETRY_FAILED}));
    EXPECT_NE(boxes.Shown()[1].text.Find(wxString::FromUTF8(m_folder)), wxNOT_FOUND);
    EXPECT_EQ(ShareRecords(history), 1u);
    EXPECT_TRUE(CanWriteAs(Account(), m_folder));

    // The next one removes the share and the access.
    failing.bFail = false;
    boxes.Clear();
    {
        CShareSync sync(history, loaded, failing);
        Save(history, sync);
    }
    ExpectUnshared(boxes, history);
}

TEST_F(SambaShares, AccessLeftBehindIsReportedWithWhatHappened)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    MsgRecorder boxes;
    // The shared folder renamed and a new one made at its path: the renamed
    // folder keeps the access, and the message says where to look.
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrSwapped", Account()), 0);
    const std::string renamed = m_temp / "Renamed";
    ASSERT_EQ(rename(m_folder.c_str(), renamed.c_str()), 0);
    ASSERT_EQ(mkdir(m_folder.c_str(), 0750), 0);
    EXPECT_EQ(UnshareFolderForScanner(Service(), host, "VlrSwapped", m_folder, Account(), TRUE), 0);
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_ACCESS_NOT_AT_PATH});
    EXPECT_NE(boxes.Shown()[0].text.Find(wxString::FromUTF8(m_folder)), wxNOT_FOUND);
    EXPECT_TRUE(Shares().empty());
    EXPECT_TRUE(CanWriteAs(Account(), renamed));
    EXPECT_EQ(Service().RevokeFolderAccess(renamed, Account()), SHARE_OK);

    // A folder whose name holds a line break: nothing changes there, and
    // the message says why.
    boxes.Clear();
    const std::string broken = m_temp / "Line\nBreak";
    ASSERT_EQ(mkdir(broken.c_str(), 0750), 0);
    EXPECT_EQ(UnshareFolderForScanner(Service(), host, "VlrBroken", broken, Account(), TRUE), 0);
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_ACCESS_PATH_UNUSABLE});

    // A setgid folder of its owner outside its group: taking the access
    // back would clear the bit.
    constexpr uid_t kOwner = 43220;
    constexpr gid_t kGroup = 43221;
    const std::string setgid = m_temp / "Setgid";
    ASSERT_EQ(mkdir(setgid.c_str(), 0750), 0);
    const uid_t scan = getpwnam(Account().c_str())->pw_uid;
    ASSERT_EQ(GrantUserOnFolder(setgid, scan), SHARE_OK);
    ASSERT_EQ(chown(setgid.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(chmod(setgid.c_str(), 02750), 0);
    EXPECT_EQ(AsOtherUser(kOwner, [&] { return RevokeUserOnFolder(setgid, scan); }),
              SHARE_CLEARS_SETGID);
    struct stat st;
    ASSERT_EQ(stat(setgid.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 02000, 02000u);
    EXPECT_EQ(RevokeUserOnFolder(setgid, scan), SHARE_OK);
}

TEST_F(SambaShares, AFolderWritableByItsOwnersPrivateGroupAloneIsShared)
{
    // A user of a default Debian desktop: a private group, umask 002, and so
    // a ~/Documents that the group may write.
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    LocalUser user("vlrpriv");
    LocalUser mate("vlrmate");
    const std::string home = m_temp / ("home-" + user.name);
    // (Open to others, as before Debian 12: sharing gives the account the
    // shared folder only, not the way to it.)
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(chown(home.c_str(), user.uid, user.gid), 0);
    const std::string documents = home + "/Documents";
    const std::string scans = documents + "/Scans", more = documents + "/More",
                      later = documents + "/Later";
    ASSERT_EQ(AsUser(user,
                     [&]
                     {
                         return mkdir(documents.c_str(), 0777) == 0 &&
                                        mkdir(scans.c_str(), 0777) == 0 &&
                                        mkdir(more.c_str(), 0777) == 0 &&
                                        mkdir(later.c_str(), 0777) == 0
                                    ? 0
                                    : 1;
                     }),
              0);
    struct stat st;
    ASSERT_EQ(stat(documents.c_str(), &st), 0);
    ASSERT_EQ(st.st_mode & 0777, 0775u);
    LetGroupShare(user.gid);

    SharedAs shared = ShareAs(user, Service(), scans, "VlrPrivate", Account());
    EXPECT_EQ(shared.result, 0) << shared.text;
    EXPECT_TRUE(shared.ids.empty()) << shared.text;
    EXPECT_EQ(SharePathOf("VlrPrivate"), scans);
    EXPECT_TRUE(CanWriteAs(Account(), scans));

    // A home that only its owner may enter (as Debian 12 makes them): the
    // share stands, but the account cannot reach it, and the user is told
    // which folder stops it.
    ASSERT_EQ(chmod(home.c_str(), 0700), 0);
    shared = ShareAs(user, Service(), later, "VlrLater", Account());
    EXPECT_EQ(shared.result, 0) << shared.text;
    EXPECT_EQ(shared.ids, std::vector<unsigned>{IDS_SHARE_NOT_PASSED});
    EXPECT_NE(shared.text.find("may not pass through " + home + " "), std::string::npos)
        << shared.text;
    EXPECT_FALSE(CanWriteAs(Account(), later));
    ASSERT_EQ(chmod(home.c_str(), 0755), 0);

    // Where the group bits are the mask of an access list that lets
    // another user write, or the group has another member, that user could
    // put another folder in place of the shared one: refused, naming the
    // folder they can change.
    const std::string sharer = mate.name + "x";
    const struct
    {
        std::vector<std::string> step;
        bool refused; // sharing is tried after it
    } others[] = {
        {{"setfacl", "-m", "u:" + mate.name + ":rwx", documents}, true},
        {{"setfacl", "-b", documents}, false},
        // An account whose primary group it is, which the member list
        // leaves out.
        {{"useradd", "-M", "-N", "-g", user.name, "-s", "/usr/sbin/nologin", sharer}, true},
        {{"userdel", sharer}, false},
        {{"usermod", "-a", "-G", user.name, mate.name}, true},
    };
    for (const auto& [step, refused] : others)
    {
        SCOPED_TRACE(step[0] + " " + step[1]);
        ChildResult r = RunTool(DefaultToolFolders(), step);
        ASSERT_TRUE(r.bStarted && r.nExitCode == 0);
        if (!refused)
            continue;
        shared = ShareAs(user, Service(), more, "VlrMore", Account());
        EXPECT_EQ(shared.result, -1);
        EXPECT_EQ(shared.ids, std::vector<unsigned>{IDS_SHARE_REFUSED_WRITABLE});
        EXPECT_EQ(shared.text, VlrFormat(VlrLoadString(IDS_SHARE_REFUSED_WRITABLE),
                                         {wxString::FromUTF8(documents)})
                                   .utf8_str());
        EXPECT_EQ(SharePathOf("VlrMore"), "");
        EXPECT_FALSE(CanWriteAs(Account(), more));
    }
}

TEST_F(SambaShares, NoFolderInAStickyFolderIsSharedNorAnotherUsersShareTouched)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    // A folder every user can make folders in, as /tmp is: root's folders
    // there are refused, also further down, and the user is told where.
    const std::string sticky = m_temp / "Sticky";
    ASSERT_EQ(mkdir(sticky.c_str(), 0755), 0);
    ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
    const std::string scans = sticky + "/Scans", deep = sticky + "/Deep";
    ASSERT_EQ(mkdir(scans.c_str(), 0750), 0);
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((deep + "/Scans").c_str(), 0750), 0);
    for (const std::string& path : {scans, deep + "/Scans"})
    {
        SCOPED_TRACE(path);
        ExpectRefused(path, sticky, IDS_SHARE_REFUSED_STICKY);
        EXPECT_EQ(Service().GrantFolderAccess(path, Account()), SHARE_NOT_SAFE);
        EXPECT_TRUE(Shares().empty());
        EXPECT_FALSE(CanWriteAs(Account(), path));
    }

    // The record's folder gone; another user makes a folder of its name
    // and shares it under the record's share name.
    ASSERT_EQ(rmdir(scans.c_str()), 0);
    LocalUser other("vlrother");
    LetGroupShare(other.gid);
    ASSERT_EQ(AsUser(other,
                     [&]
                     {
                         if (mkdir(scans.c_str(), 0750) != 0)
                             return 1;
                         ChildResult r = RunTool(DefaultToolFolders(),
                                                 {"net", "-s", s_env->strConfig, "usershare", "add",
                                                  "VlrSticky", scans, "theirs", Account() + ":F",
                                                  "guest_ok=n"});
                         return r.nExitCode == 0 ? 0 : 2;
                     }),
              0);
    const std::string theirs = Net({"usershare", "info", "--long"});
    ASSERT_NE(theirs.find("path=" + scans + "\n"), std::string::npos) << theirs;
    const std::string folderAcl = Getfacl(scans);

    // Sharing the record again grants nothing there, and unsharing it
    // leaves that user's share as it is.
    MsgRecorder boxes;
    EXPECT_EQ(ShareFolderForScanner(Service(), scans, "VlrSticky", Account()), -1);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NAME_OTHERS});
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    EXPECT_EQ(UnshareFolderForScanner(Service(), host, "VlrSticky", scans, Account(), FALSE), 0);
    EXPECT_EQ(Net({"usershare", "info", "--long"}), theirs);
    EXPECT_EQ(Getfacl(scans), folderAcl);
    EXPECT_FALSE(CanWriteAs(Account(), scans));
}

TEST_F(SambaShares, AtStartAShareWhoseFolderAnotherUserMadeAgainIsRemoved)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    // Root's share of a folder in a sticky folder, as an earlier version
    // made it, with the account's access.
    const std::string sticky = m_temp / "Sticky";
    ASSERT_EQ(mkdir(sticky.c_str(), 0755), 0);
    ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
    const std::string scans = sticky + "/Scans";
    ASSERT_EQ(mkdir(scans.c_str(), 0750), 0);
    Net({"usershare", "add", "VlrTaken", scans, "ours", Account() + ":F", "guest_ok=n"});
    ASSERT_EQ(GetShareNameForPath(Service(), scans), "VlrTaken");
    ASSERT_EQ(RunTool(DefaultToolFolders(), {"setfacl", "-m", "u:" + Account() + ":rwx", scans})
                  .nExitCode,
              0);

    // A cleaner removes it; another user makes a folder of that name and
    // lets the scanner's account in themselves.
    ASSERT_EQ(rmdir(scans.c_str()), 0);
    LocalUser other("vlrtaker");
    ASSERT_EQ(AsUser(other,
                     [&]
                     {
                         if (mkdir(scans.c_str(), 0750) != 0)
                             return 1;
                         return RunTool(DefaultToolFolders(),
                                        {"setfacl", "-m", "u:" + Account() + ":rx", scans})
                                            .nExitCode == 0
                                    ? 0
                                    : 2;
                     }),
              0);
    const std::string folderAcl = Getfacl(scans);

    const RecordedShare recorded = MakeRecord("VlrTaken", scans, Account());
    CAdrHistory history;
    Load(history, recorded);
    _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};
    CShareSync sync(history, user, Service());
    MsgRecorder boxes(wxID_NO);
    sync.CheckAutoShares(TRUE);

    // The share is gone and the user is told once; that user's folder keeps
    // its owner and access list, and the record no longer says shared.
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_FOLDER_TAKEN});
    EXPECT_EQ(boxes.Shown()[0].text, VlrFormat(VlrLoadString(IDS_SHARE_FOLDER_TAKEN),
                                               {wxString::FromUTF8(scans), "VlrTaken"}));
    EXPECT_TRUE(Shares().empty());
    EXPECT_EQ(Net({"usershare", "list"}), "");
    EXPECT_EQ(Getfacl(scans), folderAcl);
    struct stat st;
    ASSERT_EQ(stat(scans.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, other.uid);
    CAdrArray<CAdrShareData> list;
    history.GetShareList(&list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_bShared, 0);
    EXPECT_EQ(rmdir(scans.c_str()), 0);
}

TEST_F(SambaShares, NamesOfSambasOwnConfigurationAreTaken)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    // The site's own share of the very folder is not the record's either.
    struct Case
    {
        const char* name;
        std::string path;
        unsigned message; // the site's share of the very folder is said to be so
    } cases[] = {{"homes", m_folder, IDS_SHARE_NAME_TAKEN},
                 {"HOMES", m_folder, IDS_SHARE_NAME_TAKEN},
                 {"IPC$", m_folder, IDS_SHARE_NAME_TAKEN},
                 {"ipc$", m_folder, IDS_SHARE_NAME_TAKEN},
                 {"site scans", m_folder, IDS_SHARE_NAME_TAKEN},
                 {"Site Scans", s_env->strSiteFolder, IDS_SHARE_NAME_OTHERS}};
    for (const auto& [name, path, message] : cases)
    {
        SCOPED_TRACE(name);
        MsgRecorder boxes;
        EXPECT_EQ(ShareFolderForScanner(Service(), path, name, Account()), -1);
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{message});
        EXPECT_TRUE(Shares().empty());
        EXPECT_FALSE(CanWriteAs(Account(), path));
        // Unsharing a record of that name removes nothing and fails nothing,
        // and says nothing: nothing of the record stood.
        boxes.Clear();
        EXPECT_EQ(UnshareFolderForScanner(Service(), host, name, path, Account(), TRUE), 0);
        EXPECT_TRUE(boxes.Ids().empty());
    }
    // Any other name is free.
    MsgRecorder boxes;
    EXPECT_EQ(ShareFolderForScanner(Service(), m_folder, "Site Scans 2", Account()), 0);
    EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(SambaShares, ASaveNeverRemovesAShareWhoseEntryChangedElsewhere)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    struct Case
    {
        const char* what;
        std::function<void(CAdrMemberAioServer&)> change;
    } cases[] = {
        {"its password", [](CAdrMemberAioServer& s) { s.m_strPassword = "Changed-pw 2"; }},
        {"its share name", [](CAdrMemberAioServer& s) { s.m_strShareName = "VlrRenamed"; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This home shares the folder of the device's server entry and keeps
        // the record in its local data file.
        const CLocalDataFile home(DlnkLibraryCodec(), wxString::FromUTF8(m_temp / "HomeA"),
                                  "MopTurn");
        const RecordedShare recorded = MakeRecord("VlrKept", m_folder, Account());
        _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};
        {
            CAdrHistory history;
            Load(history, recorded);
            MsgRecorder boxes;
            ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrKept", Account()), 0);
            ASSERT_TRUE(home.Save(user, history));
        }
        const std::string acl = Getfacl(m_folder);
        ASSERT_NE(acl.find("user:" + Account() + ":rwx"), std::string::npos) << acl;

        // The other home (its own local data file, no record of this share)
        // changes the entry and saves it to the device they share.
        CAdrMemberAioServer onDevice = recorded.server;
        c.change(onDevice);

        // This home starts again, reads the device and saves another change,
        // twice: the share, the account's access and the record stand, and
        // nothing is said.
        CAdrHistory history;
        _SCANUSERINFO loaded;
        ASSERT_EQ(home.Load(loaded, history), LOCALDATA_LOADED);
        PutServer(history, onDevice);
        MsgRecorder boxes;
        for (int save = 0; save < 2; ++save)
        {
            CShareSync sync(history, loaded, Service());
            Save(history, sync);
        }
        EXPECT_TRUE(boxes.Ids().empty());
        ASSERT_EQ(Shares().size(), 1u);
        EXPECT_EQ(Shares()[0].strName, "VlrKept");
        EXPECT_EQ(Getfacl(m_folder), acl);
        EXPECT_TRUE(CanWriteAs(Account(), m_folder));
        EXPECT_EQ(ShareRecords(history), 1u);

        ASSERT_EQ(UnshareFolderForScanner(Service(), recorded.record.m_strHostName, "VlrKept",
                                          m_folder, Account(), FALSE),
                  0);
    }
}

TEST_F(SambaShares, AtStartAShareThatSharingWouldRefuseNowIsRemoved)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    // A folder every user can make folders in, as /tmp is, and a folder
    // there that root owns and everyone may write, as /tmp itself.
    const std::string sticky = m_temp / "Sticky", drop = m_temp / "Drop";
    for (const std::string& folder : {sticky, drop})
    {
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    }
    const std::string scans = sticky + "/Scans";
    LocalUser other("vlrplanter");
    struct Case
    {
        const char* what;
        bool planted; // the folder deleted, another user's link in its place
    } cases[] = {{"a link another user put in the folder's place", true},
                 {"the folder, shared before such folders were refused", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Root's share of its folder there with the account's access, as an
        // earlier version made it.
        ASSERT_EQ(mkdir(scans.c_str(), 0750), 0);
        Net({"usershare", "add", "VlrSticky", scans, "ours", Account() + ":F", "guest_ok=n"});
        ASSERT_EQ(GetShareNameForPath(Service(), scans), "VlrSticky");
        ASSERT_EQ(RunTool(DefaultToolFolders(), {"setfacl", "-m", "u:" + Account() + ":rwx", scans})
                      .nExitCode,
                  0);
        if (c.planted)
        {
            ASSERT_EQ(rmdir(scans.c_str()), 0);
            ASSERT_EQ(
                AsUser(other, [&] { return symlink(drop.c_str(), scans.c_str()) == 0 ? 0 : 1; }),
                0);
        }
        const std::string target = c.planted ? drop : scans;
        const std::string acl = Getfacl(target);

        const RecordedShare recorded = MakeRecord("VlrSticky", scans, Account());
        CAdrHistory history;
        Load(history, recorded);
        _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};
        MsgRecorder boxes(wxID_NO);
        {
            CShareSync sync(history, user, Service());
            sync.CheckAutoShares(TRUE);
        }

        // The share is gone and the user is told once, with why; the folder
        // there keeps its access list, and the record no longer says shared.
        ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NO_LONGER_SAFE});
        EXPECT_NE(boxes.Shown()[0].text.Find(wxString::FromUTF8(scans)), wxNOT_FOUND);
        EXPECT_TRUE(Shares().empty());
        EXPECT_EQ(Net({"usershare", "list"}), "");
        EXPECT_EQ(Getfacl(target), acl);
        CAdrArray<CAdrShareData> list;
        history.GetShareList(&list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->m_bShared, 0);

        // The next start offers it back, and sharing says why it may not be.
        boxes.Clear();
        boxes.Answer(wxID_YES);
        {
            CShareSync sync(history, user, Service());
            sync.CheckAutoShares(TRUE);
        }
        ASSERT_EQ(boxes.Ids().size(), 2u);
        EXPECT_EQ(boxes.Ids()[0], static_cast<unsigned>(IDS_RESTORE_SHARE));
        EXPECT_TRUE(Shares().empty());
        ASSERT_EQ(c.planted ? unlink(scans.c_str()) : rmdir(scans.c_str()), 0);
    }
}

TEST_F(SambaShares, ASaveThatMakesAndRemovesSharesOfOneFolderLeavesTheAccessItNeeds)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    const wxString host = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    auto aclNames = [&](const std::string& folder)
    { return Getfacl(folder).find("user:" + Account() + ":") != std::string::npos; };
    const RecordedShare x = MakeRecordFor(1, "VlrX", m_other, Account()),
                        a = MakeRecordFor(3, "VlrA", m_folder, Account());
    CAdrHistory history;
    LoadAll(history, {x, a});
    _SCANUSERINFO user{0, a.record.m_strLoginName, a.record.m_strPassword};
    {
        MsgRecorder boxes;
        ASSERT_EQ(ShareFolderForScanner(Service(), m_other, "VlrX", Account()), 0);
        ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrA", Account()), 0);
    }

    // One save: entry 1's share goes (the share list is read then), entry 2
    // gets a new share of the folder, and entry 3's share of it goes. The
    // account keeps the folder for the new share.
    DeleteServer(history, wxID_YES, 1);
    DeleteServer(history, wxID_YES, 3);
    AddServers(history, {MakeRecordFor(2, "VlrB", m_folder, Account())});
    MsgRecorder boxes;
    {
        CShareSync sync(history, user, Service());
        Save(history, sync);
    }
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_UNSHARED, IDS_UNSHARED}));
    ASSERT_EQ(Shares().size(), 1u);
    EXPECT_EQ(Shares()[0].strName, "VlrB");
    EXPECT_TRUE(aclNames(m_folder));
    EXPECT_TRUE(CanWriteAs(Account(), m_folder));
    EXPECT_FALSE(aclNames(m_other));

    // Another save makes two more; the one after removes all three: once
    // both shares of the folder are gone, so is the account's access.
    AddServers(history, {MakeRecordFor(1, "VlrY", m_other, Account()),
                         MakeRecordFor(4, "VlrC", m_folder, Account())});
    {
        CShareSync sync(history, user, Service());
        Save(history, sync);
    }
    ASSERT_EQ(Shares().size(), 3u);
    for (WORD id : {1, 2, 4})
        DeleteServer(history, wxID_YES, id);
    boxes.Clear();
    {
        CShareSync sync(history, user, Service());
        Save(history, sync);
    }
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>(3, IDS_UNSHARED));
    EXPECT_TRUE(Shares().empty());
    EXPECT_FALSE(aclNames(m_folder));
    EXPECT_FALSE(CanWriteAs(Account(), m_folder));
    EXPECT_EQ(ShareRecords(history), 0u);
}

TEST_F(SambaShares, AFolderMadeAgainUnderItsShareGetsTheAccountsAccessBack)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    MsgRecorder boxes;
    ASSERT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrAgain", Account()), 0);
    ASSERT_EQ(rmdir(m_folder.c_str()), 0);
    ASSERT_EQ(mkdir(m_folder.c_str(), 0750), 0);
    ASSERT_FALSE(CanWriteAs(Account(), m_folder));

    EXPECT_EQ(ShareFolderForScanner(Service(), m_folder, "VlrAgain", Account()), 0);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(Shares().size(), 1u);
    EXPECT_TRUE(CanWriteAs(Account(), m_folder));
}

namespace
{
// How the folder of a recorded share was changed before the program starts.
enum class Tamper
{
    None,
    // The parent made sticky and writable by all (as /tmp), then:
    Link,         // another user's link in the folder's place, to a folder he reads
    OthersFolder, // another user's own folder in its place
    Gone,         // the folder deleted
    Dangling,     // another user's link to nothing in its place
    // In a parent only the user may change:
    MadeAgain, // the folder deleted and made again
    GoneHere,  // the folder deleted
    // Another member of the share group, in Samba's user-share folder:
    VariantBefore, // a case variant of the share's file, for his folder, made first
    VariantAfter,  // the same, made after the user's share
    Junk,          // a thousand files of his
    // Samba's tools hang (an include of a dead mount).
    Hang,
};

// What the user meets after the start or the save.
struct Met
{
    std::vector<unsigned> ids;
    bool shareStands;  // the record's share
    bool accessAtPath; // the folder (or whatever) at the record's path names the account
    std::size_t records;
    bool recordShared; // the first record says shared
};

// Makes `count` share files of the user's own in Samba's user-share folder,
// as that user: `first` with `text`, the rest "junk<n>".
void WriteShareFilesAs(uid_t id, const std::string& folder, const std::string& first,
                       const std::string& text, int count)
{
    ASSERT_EQ(AsOtherUser(id,
                          [&]
                          {
                              for (int i = 0; i < count; ++i)
                              {
                                  const std::string name =
                                      i == 0 ? first : "junk" + std::to_string(i);
                                  std::ofstream out(folder + "/" + name);
                                  out << (i == 0 ? text : "sharename=" + name + "\npath=/\n");
                                  if (!out)
                                      return 1;
                              }
                              return 0;
                          }),
              0);
}
} // namespace

TEST_F(SambaShares, EveryShareARecordNamesIsHeldToOneRule)
{
    ASSERT_EQ(chmod(m_temp.Path().c_str(), 0711), 0);
    LocalUser other("vlrmember");
    LetGroupShare(other.gid);
    const std::string usershares = s_env->folder / "usershares";
    // Samba's tools for the hanging row: each logs its start and hangs.
    TestFolder hanging;
    for (const char* tool : {"net", "testparm"})
    {
        hanging.Write(tool,
                      "#!/bin/sh\necho \"$0\" >> \"$(dirname \"$0\")/started\"\nsleep 1000\n");
        ASSERT_EQ(chmod((hanging / tool).c_str(), 0755), 0);
    }
    const wxString here = wxString::FromUTF8(Service().GetLocalComputerName().c_str());
    enum Action
    {
        Start,
        Unshare, // the entry deleted with Yes to its question, and saved
        // A start with Yes to the recovery, then the entry deleted and saved
        StartThenUnshare,
    };
    const struct
    {
        const char* what;
        bool bound;     // an entry of the book is bound to the record
        bool otherHost; // the record names the address this computer once had
        Tamper tamper;
        Action action;
        Met met;
    } rows[] = {
        {"bound, safe", true, false, Tamper::None, Start, {{}, true, true, 1, true}},
        {"entry changed elsewhere, a link put in its place",
         false,
         false,
         Tamper::Link,
         Start,
         {{IDS_SHARE_NO_LONGER_SAFE}, false, false, 1, false}},
        {"entry changed elsewhere, another user's folder in its place",
         false,
         false,
         Tamper::OthersFolder,
         Start,
         {{IDS_SHARE_FOLDER_TAKEN}, false, false, 1, false}},
        {"another host's text, a link put in its place",
         true,
         true,
         Tamper::Link,
         Start,
         {{IDS_SHARE_NO_LONGER_SAFE}, false, false, 1, false}},
        // Unshared before the recovery could be offered.
        {"gone in a sticky parent",
         true,
         false,
         Tamper::Gone,
         Start,
         {{IDS_SHARE_NO_LONGER_SAFE}, false, false, 1, false}},
        {"a link to nothing in a sticky parent",
         true,
         false,
         Tamper::Dangling,
         Start,
         {{IDS_SHARE_NO_LONGER_SAFE}, false, false, 1, false}},
        {"entry changed elsewhere, made again",
         false,
         false,
         Tamper::MadeAgain,
         Start,
         {{}, true, true, 1, true}},
        {"bound, made again", true, false, Tamper::MadeAgain, Start, {{}, true, true, 1, true}},
        // The recovery fails (no folder), but the share stands: it goes
        // with the entry.
        {"bound, gone, recovery failed, unshared",
         true,
         false,
         Tamper::GoneHere,
         StartThenUnshare,
         {{IDS_RESTORE_SHARE, IDS_SHARE_FAILED, IDS_ACCESS_UNCHECKED}, false, false, 0, false}},
        {"another host's text, unshared",
         true,
         true,
         Tamper::None,
         Unshare,
         {{IDS_UNSHARED}, false, false, 0, false}},
        {"another member's case variant first, unshared",
         true,
         false,
         Tamper::VariantBefore,
         Unshare,
         {{IDS_UNSHARED}, false, false, 0, false}},
        {"another member's case variant after, unshared",
         true,
         false,
         Tamper::VariantAfter,
         Unshare,
         {{IDS_UNSHARED}, false, false, 0, false}},
        {"another member's junk files",
         true,
         false,
         Tamper::Junk,
         Start,
         {{}, true, true, 1, true}},
        {"a tool that hangs",
         true,
         false,
         Tamper::Hang,
         Start,
         {{IDS_SHARES_UNCHECKED}, true, true, 1, true}},
    };
    bool hisListedFirst = false;
    int row = 0;
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.what);
        const std::string base = m_temp / ("row" + std::to_string(++row));
        const std::string later = base + "/Later", scans = later + "/Scans";
        const std::string pub = base + "/Pub", his = base + "/His";
        ASSERT_EQ(mkdir(base.c_str(), 0711), 0);
        ASSERT_EQ(mkdir(later.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(scans.c_str(), 0750), 0);
        ASSERT_EQ(mkdir(pub.c_str(), 0755), 0);
        ASSERT_EQ(chmod(pub.c_str(), 0777), 0);
        ASSERT_EQ(mkdir(his.c_str(), 0755), 0);
        ASSERT_EQ(chown(his.c_str(), other.uid, other.gid), 0);
        const std::string variant = "#VERSION 2\npath=" + his +
                                    "\ncomment=\nusershare_acl=S-1-1-0:F\nguest_ok=n\n"
                                    "sharename=VlrLater\n";

        MsgRecorder setup;
        if (r.tamper == Tamper::VariantBefore)
        {
            WriteShareFilesAs(other.uid, usershares, "VlrLater", variant, 1);
            // Sharing would take the name for his: made as Samba makes it.
            Net({"usershare", "add", "VlrLater", scans, "ours", Account() + ":F", "guest_ok=n"});
            ASSERT_EQ(
                RunTool(DefaultToolFolders(), {"setfacl", "-m", "u:" + Account() + ":rwx", scans})
                    .nExitCode,
                0);
        }
        else
        {
            ASSERT_EQ(ShareFolderForScanner(Service(), scans, "VlrLater", Account()), 0)
                << (setup.Shown().empty() ? "" : setup.Shown()[0].text.utf8_str().data());
        }
        ASSERT_TRUE(setup.Ids().empty());
        if (r.tamper == Tamper::VariantAfter)
            WriteShareFilesAs(other.uid, usershares, "VlrLater", variant, 1);
        if (r.tamper == Tamper::VariantBefore || r.tamper == Tamper::VariantAfter)
        {
            const std::string listed = Net({"usershare", "info", "--long", "VlrLater"});
            ASSERT_NE(listed.find("path=" + his), std::string::npos) << listed;
            hisListedFirst =
                hisListedFirst || listed.find("path=" + his) < listed.find("path=" + scans);
        }
        if (r.tamper == Tamper::Junk)
            WriteShareFilesAs(other.uid, usershares, "junk0", "junk", 1000);

        RecordedShare recorded = MakeRecord("VlrLater", scans, Account());
        if (r.otherHost)
            recorded.record.m_strHostName = "192.0.2.7";
        // Changed on another computer: the entry no longer leads to it.
        if (!r.bound)
            recorded.server.m_strShareName = "VlrElsewhere";
        CAdrHistory history;
        Load(history, recorded);
        _SCANUSERINFO user{0, recorded.record.m_strLoginName, recorded.record.m_strPassword};

        switch (r.tamper)
        {
        case Tamper::Link:
        case Tamper::OthersFolder:
        case Tamper::Gone:
        case Tamper::Dangling:
            ASSERT_EQ(chmod(later.c_str(), 01777), 0);
            ASSERT_EQ(rmdir(scans.c_str()), 0);
            ASSERT_EQ(AsOtherUser(other.uid,
                                  [&]
                                  {
                                      switch (r.tamper)
                                      {
                                      case Tamper::Link:
                                          return symlink(pub.c_str(), scans.c_str());
                                      case Tamper::Dangling:
                                          return symlink((base + "/nowhere").c_str(),
                                                         scans.c_str());
                                      case Tamper::OthersFolder:
                                          return mkdir(scans.c_str(), 0777) == 0
                                                     ? chmod(scans.c_str(), 0777)
                                                     : 1;
                                      default:
                                          return 0;
                                      }
                                  }),
                      0);
            break;
        case Tamper::MadeAgain:
            ASSERT_EQ(rmdir(scans.c_str()), 0);
            ASSERT_EQ(mkdir(scans.c_str(), 0750), 0);
            break;
        case Tamper::GoneHere:
            ASSERT_EQ(rmdir(scans.c_str()), 0);
            break;
        default:
            break;
        }

        MsgRecorder boxes(wxID_YES);
        std::vector<unsigned> ids;
        if (r.action != Unshare)
        {
            CLinuxShareService stalling({hanging.Path()}, s_env->strConfig,
                                        std::chrono::seconds(1));
            CShareSync sync(history, user,
                            r.tamper == Tamper::Hang ? static_cast<IShareService&>(stalling)
                                                     : Service());
            sync.CheckAutoShares(TRUE);
            ids = boxes.Ids();
        }
        if (r.action != Start)
        {
            // The question asked is the one for a shared folder.
            DeleteServer(history, wxID_YES);
            boxes.Clear();
            CShareSync sync(history, user, Service());
            Save(history, sync);
            const std::vector<unsigned> saved = boxes.Ids();
            ids.insert(ids.end(), saved.begin(), saved.end());
        }

        Met met{ids, false, Getfacl(scans).find("user:" + Account() + ":") != std::string::npos,
                ShareRecords(history), false};
        for (const auto& share : Shares())
            met.shareStands = met.shareStands || share.strName == "VlrLater";
        CAdrArray<CAdrShareData> list;
        history.GetShareList(&list);
        met.recordShared = !list.empty() && list[0] && list[0]->m_bShared != 0;
        EXPECT_EQ(met.ids, r.met.ids);
        EXPECT_EQ(met.shareStands, r.met.shareStands);
        EXPECT_EQ(met.accessAtPath, r.met.accessAtPath);
        EXPECT_EQ(met.records, r.met.records);
        EXPECT_EQ(met.recordShared, r.met.recordShared);
        if (r.met.accessAtPath)
        {
            EXPECT_TRUE(CanWriteAs(Account(), scans));
        }
        // Nothing of his is touched: his link's or folder's target, his file.
        EXPECT_EQ(Getfacl(pub).find("user:" + Account() + ":"), std::string::npos);
        EXPECT_EQ(Getfacl(his).find("user:" + Account() + ":"), std::string::npos);
        if (r.tamper == Tamper::VariantBefore || r.tamper == Tamper::VariantAfter)
        {
            struct stat st;
            EXPECT_EQ(lstat((usershares + "/VlrLater").c_str(), &st), 0);
        }
        if (r.tamper == Tamper::Hang)
        {
            // One time limit: the first listing, both of its tools side by
            // side, and nothing after.
            std::ifstream started(hanging / "started");
            std::string line;
            int count = 0;
            while (std::getline(started, line))
                ++count;
            EXPECT_EQ(count, 2);
        }

        // His files go with every share of the row.
        DeleteEveryShare(Service(), s_env->folder);
    }
    // On this file system one of the orders listed his first.
    EXPECT_TRUE(hisListedFirst);
}
