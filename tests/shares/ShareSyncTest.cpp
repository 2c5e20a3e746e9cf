#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "app/shares/ShareSync.h"
#include "data/AdrHistoryRecord.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace
{
CAdrShareData Rec(WORD serverId, const wxString& share, const wxString& folder,
                  const wxString& login = "scan")
{
    CAdrShareData r;
    r.m_bShared = 1;
    r.m_bAutoShare = 1;
    r.m_strHostName = "DESKPC";
    r.m_strShareName = share;
    r.m_strLocalPath = folder;
    r.m_strPath = "in";
    r.m_strLoginName = login;
    r.m_strPassword = "pw";
    r.m_wServerId = serverId;
    return r;
}

// The server entry that the record serves.
CAdrMemberAioServer ServerFor(const CAdrShareData& r)
{
    CAdrMemberAioServer s;
    s.SetId(r.m_wServerId);
    s.SetName("Srv");
    s.m_strServerName = r.m_strHostName;
    s.m_strShareName = r.m_strShareName;
    s.m_strPath = r.m_strPath;
    s.m_strLoginName = r.m_strLoginName;
    s.m_strPassword = r.m_strPassword;
    return s;
}

class ShareSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_shares.accounts = {"scan"};
        m_user = {1, "scan", "pw"};
    }

    CShareSync Sync() { return CShareSync(m_history, m_user, m_shares); }

    // A real folder, for an unsharing that takes the account's access back:
    // the access of a folder that is gone is nobody's to take.
    wxString Folder(const std::string& name) const
    {
        std::filesystem::create_directories(m_dir / name);
        return wxString::FromUTF8(m_dir / name);
    }

    // The start-up: the records as loaded, their folders shared when the
    // record says so, a book with a server entry for each, linked.
    void Start(std::initializer_list<CAdrShareData> records)
    {
        CAdrData book;
        for (const auto& r : records)
        {
            m_history.AddShareData(&r);
            if (r.m_bShared)
            {
                const std::string login(r.m_strLoginName.utf8_str());
                m_shares.shares.push_back({std::string(r.m_strShareName.utf8_str()),
                                           std::string(r.m_strLocalPath.utf8_str()),
                                           {login}});
                m_shares.folderAccess[std::string(r.m_strLocalPath.utf8_str())] = {login};
            }
            CAdrMemberAioServer server = ServerFor(r);
            book.SetAioServer(&server, nullptr);
        }
        CAdrHistoryRecord record(m_history);
        ASSERT_EQ(m_history.LinkSharesToServers(&book), 1);
        ASSERT_EQ(m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
        ASSERT_EQ(record.End(), 1);
    }

    void DeleteServer(WORD id, int answer)
    {
        MsgRecorder boxes(answer);
        CAdrHistoryRecord record(m_history);
        ASSERT_EQ(m_history.RecordDelete(ADRK_AIOSERVER, id), 1);
        ASSERT_EQ(record.End(), 1);
    }

    // A save whose device gives the server entries back unchanged: they keep
    // their records. `tweak` may change the pending table and the answer
    // before the synchronisation.
    void Save(const std::function<void(CTblMap&, CAdrData&)>& tweak = nullptr)
    {
        CAdrData sent;
        ASSERT_EQ(m_history.GetCurrent(&sent), 1);
        CAdrHistoryRecord record(m_history);
        ASSERT_TRUE(record.IsOpen());
        CAdrData answer;
        CAdrData::Copy(&answer, &sent, ADRK_AIOSERVER);
        if (tweak)
            tweak(*m_history.GetPendingTable(), answer);
        Sync().SyncShareRecords(&answer);
        m_history.GetPendingData()->RemoveAll(ADRK_AIOSERVER);
        ASSERT_EQ(m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &answer), 1);
        m_history.SetMergeSections(ADRSEC_ALL);
        record.End();
    }

    CAdrArray<CAdrShareData> List() const
    {
        CAdrArray<CAdrShareData> list;
        m_history.GetShareList(&list);
        return list;
    }
    // The record bound to server `id` in the current snapshot; unbound when none.
    CAdrShareData BoundTo(WORD id) const
    {
        CAdrShareData r;
        CAdrMemberAioServer server;
        m_history.GetCurrentData()->GetAioServer(id, &server, &r);
        return r;
    }

    TestFolder m_dir;
    CAdrHistory m_history;
    _SCANUSERINFO m_user;
    CFakeShareService m_shares;
};
} // namespace

TEST_F(ShareSync, ASaveThatChangesNoShareTouchesNothing)
{
    Start({Rec(1, "scans", "/home/u/Scans")});
    MsgRecorder boxes;
    Save();
    EXPECT_TRUE(m_shares.calls.empty());
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(List().size(), 1u);
    EXPECT_TRUE(BoundTo(1).IsBound());
    EXPECT_EQ(m_user.strScanUserName, "scan");
}

TEST_F(ShareSync, ADeletedServerEntryTakesItsShareAlong)
{
    const wxString scans = Folder("Scans");
    Start({Rec(1, "scans", scans), Rec(2, "other", "/home/u/Other")});
    DeleteServer(1, wxID_YES);
    MsgRecorder boxes;
    Save();
    EXPECT_EQ(m_shares.calls, (std::vector<std::string>{
                                  "DeleteShare scans", "Revoke " + scans.utf8_string() + "|scan"}));
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED});
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_strShareName, "other");
    // The other entry is still bound to its record under its new number.
    EXPECT_EQ(BoundTo(2).m_strShareName, "other");
    EXPECT_EQ(m_history.GetTable(m_history.GetCurrentIndex())->GetValue(2), 1);
}

TEST_F(ShareSync, AShareTheUserKeptOutlivesTheEntryAndEveryLaterSave)
{
    Start({Rec(1, "scans", "/home/u/Scans")});
    DeleteServer(1, wxID_NO);
    MsgRecorder boxes;
    Save();
    Save();
    EXPECT_TRUE(m_shares.calls.empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(m_shares.shares.size(), 1u);
    for (const auto& r : List())
        EXPECT_EQ(r->m_bAutoShare, 0);
}

TEST_F(ShareSync, AShareThatCannotBeRemovedIsTriedAgainNextTime)
{
    Start({Rec(1, "scans", "/home/u/Scans")});
    DeleteServer(1, wxID_YES);
    m_shares.nDeleteResult = SHARE_ACCESS_DENIED;
    MsgRecorder boxes;
    Save();
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARE_FAILED});
    ASSERT_EQ(List().size(), 1u);
    EXPECT_EQ(List()[0]->m_bShared, 1);

    // No entry leads to it any more, and none can be bound to it again.
    EXPECT_FALSE(List()[0]->IsBound());

    m_shares.nDeleteResult = SHARE_OK;
    Save();
    EXPECT_EQ(m_shares.CallsOf("DeleteShare").size(), 2u);
    EXPECT_TRUE(List().empty());
}

TEST_F(ShareSync, AShareWhoseEntryChangedElsewhereStandsThroughEverySave)
{
    // The entry was changed on another computer, on the device or by a
    // restored backup: its record matches it no more after a read.
    const wxString scans = Folder("Scans");
    Start({Rec(1, "scans", scans), Rec(2, "named", Folder("Named"))});
    for (WORD id : {1, 2})
    {
        CAdrMemberAioServer server = ServerFor(Rec(id, id == 1 ? "scans" : "named", scans));
        if (id == 1)
            server.m_strPassword = "changed";
        else
            server.m_strShareName = "renamed";
        CAdrData book;
        ASSERT_EQ(m_history.GetCurrent(&book), 1);
        book.SetAioServer(&server, nullptr);
        CAdrHistoryRecord step(m_history);
        ASSERT_EQ(m_history.LinkSharesToServers(&book), 1);
        ASSERT_EQ(m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
        ASSERT_EQ(step.End(), 1);
    }

    MsgRecorder boxes;
    Save();
    Save();
    EXPECT_TRUE(m_shares.calls.empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(m_shares.shares.size(), 2u);
    ASSERT_EQ(List().size(), 2u);
    for (const auto& r : List())
        EXPECT_EQ(r->m_bShared, 1);
}

TEST_F(ShareSync, ANewlyBoundRecordGetsItsShare)
{
    Start({});
    CAdrShareData fresh = Rec(3, "fresh", "/home/u/Fresh");
    fresh.m_bShared = 0;
    MsgRecorder boxes;
    Save(
        [&](CTblMap& table, CAdrData& answer)
        {
            table[3] = 0;
            CAdrMemberAioServer server = ServerFor(fresh);
            answer.SetAioServer(&server, &fresh);
        });
    EXPECT_EQ(m_shares.CallsOf("AddShare").size(), 1u);
    EXPECT_EQ(m_shares.CallsOf("Grant"), std::vector<std::string>{"Grant /home/u/Fresh|scan"});
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_bShared, 1);
    EXPECT_EQ(list[0]->m_wSeq, 1);
    EXPECT_EQ(BoundTo(3).m_bShared, 1);

    // When sharing fails, the record stays out of the list.
    CAdrShareData other = Rec(4, "other", "/home/u/Other");
    other.m_bShared = 0;
    m_shares.nAddResult = SHARE_FAILED;
    Save(
        [&](CTblMap& table, CAdrData& answer)
        {
            table[4] = 0;
            CAdrMemberAioServer server = ServerFor(other);
            answer.SetAioServer(&server, &other);
        });
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_FAILED});
    EXPECT_EQ(List().size(), 1u);
}

TEST_F(ShareSync, ANewShareIsNeverTakenForTheDeletedEntrysOldOne)
{
    // Server 3 was the only shared entry; the user deletes it, letting its
    // share go, and adds server 4 with a new automatic share.
    Start({Rec(3, "old", "/home/u/Old")});
    DeleteServer(3, wxID_YES);
    {
        CAdrShareData fresh = Rec(4, "fresh", "/home/u/Fresh");
        fresh.m_bShared = 0;
        CAdrMemberAioServer server = ServerFor(fresh);
        CAdrHistoryRecord record(m_history);
        ASSERT_EQ(m_history.RecordAioServer(&server, &fresh), 1);
        ASSERT_EQ(record.End(), 1);
    }
    MsgRecorder boxes;
    Save();
    Save();
    EXPECT_EQ(m_shares.CallsOf("DeleteShare"), std::vector<std::string>{"DeleteShare old"});
    ASSERT_EQ(m_shares.shares.size(), 1u);
    EXPECT_EQ(m_shares.shares[0].strName, "fresh");
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_strShareName, "fresh");
    EXPECT_EQ(list[0]->m_bShared, 1);
    EXPECT_EQ(BoundTo(4).m_bShared, 1);
    EXPECT_EQ(m_history.GetTable(m_history.GetCurrentIndex())->GetValue(3), 0);
}

TEST_F(ShareSync, UndoPastASaveNeverRemovesAnUnrelatedShare)
{
    Start({Rec(1, "a", "/home/u/A"), Rec(2, "b", "/home/u/B")});
    {
        // A PC-fax edit keeps the first snapshot alive through the save.
        CAdrMemberPcFax pc;
        pc.SetId(1);
        pc.SetName("Pc");
        pc.m_strFaxNumber = "9";
        CAdrHistoryRecord record(m_history);
        ASSERT_EQ(m_history.RecordPcFaxMember(&pc), 1);
        ASSERT_EQ(record.End(), 1);
    }
    DeleteServer(1, wxID_YES);
    MsgRecorder boxes;
    Save();
    ASSERT_TRUE(m_history.CanUndo());
    m_history.Undo();
    // The undone step's server entries are the device's: the deleted entry
    // stays deleted, the other keeps its share.
    ASSERT_FALSE(BoundTo(1).IsBound());
    ASSERT_EQ(BoundTo(2).m_bShared, 1);
    m_shares.calls.clear();
    Save();

    // B is left alone, and A, whose sharing the user stopped, stays unshared.
    EXPECT_TRUE(m_shares.calls.empty());
    ASSERT_EQ(m_shares.shares.size(), 1u);
    EXPECT_EQ(m_shares.shares[0].strName, "b");
    EXPECT_EQ(BoundTo(2).m_bShared, 1);
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_strShareName, "b");
    EXPECT_EQ(list[0]->m_bShared, 1);
}

TEST_F(ShareSync, AChangedRecordIsSharedAgainAsItNowReads)
{
    Start({Rec(1, "scans", "/home/u/Scans")});
    // The list learned of another folder than the one the entry's copy names.
    CAdrArray<CAdrShareData> list = List();
    const wxString old = Folder("Old");
    list[0]->m_strLocalPath = old;
    m_shares.shares = {{"scans", old.utf8_string(), {"scan"}}};
    m_shares.folderAccess[old.utf8_string()] = {"scan"};
    ASSERT_EQ(m_history.SetShareList(&list), 1);

    MsgRecorder boxes;
    Save();
    EXPECT_EQ(m_shares.calls,
              (std::vector<std::string>{
                  "DeleteShare scans", "Revoke " + old.utf8_string() + "|scan",
                  "AddShare scans|/home/u/Scans|Sharing for the scanner to save the scanned "
                  "images to PC|scan",
                  "Grant /home/u/Scans|scan"}));
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARED});
    list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_strLocalPath, "/home/u/Scans");
    EXPECT_EQ(list[0]->m_bShared, 1);
    EXPECT_EQ(m_shares.shares.size(), 1u);
}

TEST_F(ShareSync, TheAccountIsForgottenOnlyWhenGoneAndUnused)
{
    struct Case
    {
        const char* what;
        bool exists;
        const char* login;
        bool kept;
    } cases[] = {
        {"gone and unused", false, "other", false},
        {"gone but an automatic share uses it", false, "scan", true},
        {"still there", true, "other", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAdrHistory history;
        _SCANUSERINFO user{1, "scan", "pw"};
        CFakeShareService shares;
        if (c.exists)
            shares.accounts = {"scan"};
        CAdrShareData r = Rec(1, "scans", "/home/u/Scans", c.login);
        history.AddShareData(&r);
        CAdrData book;
        CAdrMemberAioServer server = ServerFor(r);
        book.SetAioServer(&server, nullptr);
        CAdrHistoryRecord record(history);
        ASSERT_EQ(history.LinkSharesToServers(&book), 1);
        CShareSync(history, user, shares).SyncShareRecords(&book);
        EXPECT_EQ(user.bScanUserCreated, c.kept ? 1 : 0);
        EXPECT_EQ(user.strScanUserName, c.kept ? "scan" : "");
        EXPECT_EQ(user.strScanUserPassword.empty(), !c.kept);
    }
}

TEST_F(ShareSync, OutsideASaveOrWithoutDataNothingHappens)
{
    Start({Rec(1, "scans", "/home/u/Scans")});
    m_shares.accounts.clear();
    CAdrData data;
    Sync().SyncShareRecords(&data); // no open record
    {
        CAdrHistoryRecord record(m_history);
        Sync().SyncShareRecords(nullptr);
    }
    EXPECT_EQ(m_user.strScanUserName, "scan");
    EXPECT_EQ(List().size(), 1u);
}

TEST_F(ShareSync, CreatingAndRemovingLeaveRecordsThatNeedNothing)
{
    CShareSync sync = Sync();
    EXPECT_FALSE(sync.CreateShare(nullptr));
    EXPECT_FALSE(sync.RemoveShare(nullptr));
    CAdrShareData manual = Rec(1, "scans", "/x");
    manual.m_bAutoShare = 0;
    CAdrShareData shared = Rec(1, "scans", "/x");
    CAdrShareData unshared = Rec(1, "scans", "/x");
    unshared.m_bShared = 0;
    EXPECT_TRUE(sync.CreateShare(&manual));
    EXPECT_TRUE(sync.CreateShare(&shared));
    EXPECT_TRUE(sync.RemoveShare(&manual));
    EXPECT_TRUE(sync.RemoveShare(&unshared));
    EXPECT_TRUE(m_shares.calls.empty());
}

TEST_F(ShareSync, AtStartTheUserIsOfferedAGoneShareBack)
{
    // Server 1's folder is shared, server 2's is not.
    const wxString gone = Folder("Gone");
    Start({Rec(1, "scans", Folder("Scans")), Rec(2, "gone", gone, "recordlogin")});
    m_shares.shares.pop_back();
    m_shares.accounts.clear(); // the account made for the scanner has gone too

    {
        MsgRecorder boxes(wxID_NO);
        Sync().CheckAutoShares(FALSE);
        EXPECT_TRUE(boxes.Shown().empty());
        Sync().CheckAutoShares(TRUE);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].stringId, IDS_RESTORE_SHARE);
        EXPECT_EQ(boxes.Shown()[0].style, wxYES_NO);
        EXPECT_TRUE(boxes.Shown()[0].text.StartsWith("gone was automatically shared by Fastrig"));
        EXPECT_TRUE(m_shares.calls.empty());
    }

    MsgRecorder boxes(wxID_YES);
    Sync().CheckAutoShares(TRUE);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_RESTORE_SHARE});
    EXPECT_TRUE(m_shares.CreatedWithPassword("scan", "pw"));
    // Shared for the scan-service account, whatever the record's login.
    EXPECT_EQ(m_shares.CallsOf("Grant"),
              std::vector<std::string>{"Grant " + std::string(gone.utf8_str()) + "|scan"});

    // Once shared again, nothing is asked.
    boxes.Clear();
    Sync().CheckAutoShares(TRUE);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ShareSync, AnAccountThatCannotBeMadeAgainIsReportedOnce)
{
    Start({Rec(1, "gone", "/home/u/Gone")});
    m_shares.shares.clear();
    m_shares.accounts.clear();
    m_shares.nCreateAccountResult = SHARE_ACCESS_DENIED;
    MsgRecorder boxes(wxID_YES);
    Sync().CheckAutoShares(TRUE);
    // Without the account nothing is shared for it, and no second message
    // says so.
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_RESTORE_SHARE, IDS_SCANUSER_FAILED}));
    EXPECT_TRUE(m_shares.CallsOf("AddShare").empty());

    // An account that was not made for the scanner is never made.
    m_user.bScanUserCreated = 0;
    m_shares.calls.clear();
    boxes.Clear();
    Sync().CheckAutoShares(TRUE);
    EXPECT_TRUE(m_shares.CallsOf("CreateAccount").empty());
    // The message names the account that is missing.
    ASSERT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_RESTORE_SHARE, IDS_SHARE_NO_ACCOUNT}));
    EXPECT_EQ(boxes.Shown()[1].text, VlrFormat(VlrLoadString(IDS_SHARE_NO_ACCOUNT),
                                               {"/home/u/Gone", m_user.strScanUserName}));
}

TEST_F(ShareSync, AfterAFailedRecoveryTheFolderIsNotCalledShared)
{
    const wxString folder = Folder("Gone");
    Start({Rec(1, "gone", folder)});
    m_shares.shares.clear();
    m_shares.nAddResult = SHARE_FAILED;
    {
        MsgRecorder boxes(wxID_YES);
        Sync().CheckAutoShares(TRUE);
        EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_RESTORE_SHARE, IDS_SHARE_FAILED}));
    }
    // A save in between neither shares again nor says anything.
    {
        MsgRecorder boxes;
        m_shares.calls.clear();
        Save();
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(m_shares.calls.empty());
    }
    // Deleting the entry asks nothing: there is no share to disable.
    MsgRecorder boxes(wxID_NO);
    CAdrHistoryRecord record(m_history);
    ASSERT_EQ(m_history.RecordDelete(ADRK_AIOSERVER, 1), 1);
    ASSERT_EQ(record.End(), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ShareSync, AfterADeclinedRecoveryTheDeleteQuestionSaysTheShareIsGone)
{
    const wxString folder = Folder("Gone");
    Start({Rec(1, "gone", folder)});
    m_shares.shares.clear();
    {
        MsgRecorder boxes(wxID_NO);
        Sync().CheckAutoShares(TRUE);
        EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_RESTORE_SHARE});
    }
    // The question names the access that is left, and Yes takes it away.
    MsgRecorder boxes(wxID_YES);
    {
        CAdrHistoryRecord record(m_history);
        ASSERT_EQ(m_history.RecordDelete(ADRK_AIOSERVER, 1), 1);
        ASSERT_EQ(record.End(), 1);
    }
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_CONFIRM_UNSHARE_GONE});
    EXPECT_TRUE(boxes.Shown()[0].text.StartsWith(folder + " is no longer shared as gone"));
    boxes.Clear();
    Save();
    EXPECT_EQ(m_shares.CallsOf("Revoke"),
              std::vector<std::string>{"Revoke " + folder.utf8_string() + "|scan"});
    EXPECT_TRUE(List().empty());
}

TEST_F(ShareSync, AtStartAShareOfAFolderAnotherUserOwnsNowIsRemoved)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    const wxString taken = Folder("Taken");
    ASSERT_EQ(chown(taken.utf8_str(), 65534, 65534), 0);
    Start({Rec(1, "taken", taken), Rec(2, "scans", Folder("Scans"))});

    // A removal that fails says so alone, and the record stays shared.
    m_shares.nDeleteResult = SHARE_ACCESS_DENIED;
    MsgRecorder boxes(wxID_YES);
    Sync().CheckAutoShares(TRUE);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_UNSHARE_FAILED});
    EXPECT_EQ(List()[0]->m_bShared, 1);

    // The share goes, and nothing of that user's folder is changed.
    m_shares.nDeleteResult = SHARE_OK;
    m_shares.calls.clear();
    boxes.Clear();
    Sync().CheckAutoShares(TRUE);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_FOLDER_TAKEN});
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"DeleteShare taken"});
    EXPECT_EQ(List()[0]->m_bShared, 0);
    EXPECT_EQ(List()[1]->m_bShared, 1);
}

TEST_F(ShareSync, EachRecordOfAFolderIsOfferedBackUnderItsOwnName)
{
    const wxString folder = Folder("Scans");
    Start({Rec(1, "scans", folder), Rec(2, "second", folder)});
    m_shares.shares.pop_back();
    MsgRecorder boxes(wxID_NO);
    Sync().CheckAutoShares(TRUE);
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_RESTORE_SHARE});
    EXPECT_TRUE(boxes.Shown()[0].text.StartsWith("second was automatically shared"));
}

TEST_F(ShareSync, TheSharesAreListedOncePerCheckAndOncePerSave)
{
    std::vector<CAdrShareData> records;
    for (WORD id = 1; id <= 5; ++id)
    {
        const std::string name = "scans" + std::to_string(id);
        records.push_back(Rec(id, name, Folder(name)));
    }
    Start({records[0], records[1], records[2], records[3], records[4]});
    MsgRecorder boxes(wxID_YES);
    Sync().CheckAutoShares(TRUE);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(m_shares.nEnumCalls, 1);
    // Samba's configuration is asked for once as well, and let go after.
    EXPECT_EQ(m_shares.nHoldCalls, 1);
    EXPECT_FALSE(m_shares.bConfigurationHeld);

    for (WORD id = 1; id <= 5; ++id)
        DeleteServer(id, wxID_YES);
    m_shares.nEnumCalls = 0;
    boxes.Clear();
    Save();
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>(5, IDS_UNSHARED));
    EXPECT_EQ(m_shares.nEnumCalls, 1);
    EXPECT_EQ(m_shares.nHoldCalls, 2);
    EXPECT_FALSE(m_shares.bConfigurationHeld);
    EXPECT_TRUE(m_shares.shares.empty());
    EXPECT_TRUE(List().empty());
}

TEST_F(ShareSync, AtStartAShareThatSharingWouldRefuseNowIsRemoved)
{
    const wxString scans = Folder("Scans");
    Start({Rec(1, "scans", scans), Rec(2, "kept", Folder("Kept"))});
    m_shares.folderChecks[scans.utf8_string()] = SHARE_NOT_SAFE;
    m_shares.refusal = {REFUSAL_STICKY, "/srv/drop"};
    MsgRecorder boxes(wxID_NO);
    Sync().CheckAutoShares(TRUE);

    // Said once, with why; the folder's access is not touched.
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARE_NO_LONGER_SAFE});
    EXPECT_EQ(boxes.Shown()[0].text,
              VlrFormat(VlrLoadString(IDS_SHARE_NO_LONGER_SAFE),
                        {scans, "scans",
                         VlrFormat(VlrLoadString(IDS_SHARE_REFUSED_STICKY), {"/srv/drop"})}));
    EXPECT_EQ(m_shares.calls, std::vector<std::string>{"DeleteShare scans"});
    EXPECT_EQ(List()[0]->m_bShared, 0);
    EXPECT_EQ(List()[1]->m_bShared, 1);
}

TEST_F(ShareSync, AtStartSambaThatDoesNotAnswerIsSaidOnceAndNothingIsOffered)
{
    Start({Rec(1, "scans", Folder("Scans")), Rec(2, "other", Folder("Other"))});
    // The listing fails, and so does the look-up by name (a tool that hung
    // or said too much): one message, no question, no change.
    m_shares.nEnumResult = SHARE_FAILED;
    MsgRecorder boxes(wxID_YES);
    Sync().CheckAutoShares(TRUE);
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARES_UNCHECKED});
    EXPECT_TRUE(m_shares.calls.empty());
    for (const auto& r : List())
        EXPECT_EQ(r->m_bShared, 1);

    // Without Samba at all nothing is shared: each record is offered back.
    m_shares.nEnumResult = SHARE_UNAVAILABLE;
    MsgRecorder no(wxID_NO);
    Sync().CheckAutoShares(TRUE);
    EXPECT_EQ(no.Ids(), std::vector<unsigned>(2, IDS_RESTORE_SHARE));
}

TEST_F(ShareSync, ASaveStopsAtTheFirstSambaThatDoesNotAnswerAndSaysSoOnce)
{
    Start({Rec(1, "scans", Folder("Scans")), Rec(2, "other", Folder("Other"))});
    std::vector<bool> busy;
    const VlrBusyHandler before = VlrSetBusyHandler([&](bool b) { busy.push_back(b); });
    // Both entries lose their shares; Samba hung already (at the listing).
    for (WORD id : {1, 2})
        DeleteServer(id, wxID_YES);
    m_shares.nEnumResult = SHARE_FAILED;
    m_shares.bStalled = true;
    MsgRecorder boxes;
    Save();
    VlrSetBusyHandler(before);
    // One word, and no step tried: the records stand as they were for the
    // next save to try again.
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SHARES_NOT_SYNCED});
    EXPECT_TRUE(m_shares.calls.empty());
    EXPECT_EQ(List().size(), 2u);
    for (const auto& r : List())
        EXPECT_EQ(r->m_bShared, 1);
    // The user saw the program wait, and no longer does.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(ShareSync, AFailedRecoveryOfAShareThatStillStandsKeepsTheRecordShared)
{
    // The folder is gone, its share stands in Samba; sharing it again fails.
    const std::string gone = m_dir / "Gone";
    Start({Rec(1, "gone", wxString::FromUTF8(gone))});
    m_shares.shares.clear();
    m_shares.unreadableShares = {"gone"};
    m_shares.unreadablePaths["gone"] = gone;
    m_shares.folderAccess.erase(gone);
    m_shares.folderResults[gone] = SHARE_NOT_FOUND;
    {
        MsgRecorder boxes(wxID_YES);
        Sync().CheckAutoShares(TRUE);
        EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_RESTORE_SHARE, IDS_SHARE_FAILED}));
    }
    EXPECT_EQ(List()[0]->m_bShared, 1);
    // Deleting the entry with Yes removes the share at the save.
    DeleteServer(1, wxID_YES);
    MsgRecorder boxes;
    Save();
    EXPECT_EQ(m_shares.CallsOf("DeleteShare"), std::vector<std::string>{"DeleteShare gone"});
    EXPECT_TRUE(m_shares.unreadableShares.empty());
    EXPECT_TRUE(List().empty());
}
