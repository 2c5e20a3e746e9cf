#include "AdrTestUtil.h"
#include "MsgRecorder.h"
#include "data/AdrHistory.h"
#include "data/AdrHistoryRecord.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

namespace
{
// A record that matches MakeServer(id, ..., share).
CAdrShareData ShareOf(WORD serverId, const wxString& share = "scans", bool shared = true)
{
    CAdrShareData s = MakeShare(serverId, 0, shared);
    s.m_strShareName = share;
    return s;
}

// What the share synchronisation of a save looks up for a table value: the
// first record of the list with that number.
const CAdrShareData* Named(const CAdrArray<CAdrShareData>& list, WORD seq)
{
    if (seq == 0)
        return nullptr;
    for (const auto& p : list)
        if (p && p->m_wSeq == seq)
            return p.get();
    return nullptr;
}

class AdrShares : public ::testing::Test
{
protected:
    CAdrArray<CAdrShareData> List() const
    {
        CAdrArray<CAdrShareData> list;
        m_history.GetShareList(&list);
        return list;
    }
    // Commits a book with its shares linked, as the start-up does.
    void Start(CAdrData& book)
    {
        CAdrHistoryRecord record(m_history);
        ASSERT_EQ(m_history.LinkSharesToServers(&book), 1);
        ASSERT_EQ(m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book), 1);
        ASSERT_EQ(record.End(), 1);
    }

    CAdrHistory m_history;
};
} // namespace

TEST_F(AdrShares, TheShareListIsCopiedInAndOutWithItsGaps)
{
    EXPECT_EQ(m_history.GetShareList(nullptr), 0);
    EXPECT_EQ(m_history.SetShareList(nullptr), 0);
    CAdrShareData a = ShareOf(1, "a");
    m_history.AddShareData(&a);
    m_history.AddShareData(nullptr);

    CAdrArray<CAdrShareData> out;
    out.push_back(std::make_unique<CAdrShareData>()); // replaced, not appended to
    ASSERT_EQ(m_history.GetShareList(&out), 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->m_strShareName, "a");
    EXPECT_EQ(out[1], nullptr);
    out[0]->m_strShareName = "changed"; // a copy
    EXPECT_EQ(List()[0]->m_strShareName, "a");

    out.push_back(nullptr);
    ASSERT_EQ(m_history.SetShareList(&out), 1);
    CAdrArray<CAdrShareData> back = List();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0]->m_strShareName, "changed");
}

TEST_F(AdrShares, LinkingNumbersTheListAndBindsMatchingRecords)
{
    CAdrShareData a = ShareOf(1), b = ShareOf(2), mixedCase = ShareOf(3, "Scans"),
                  first = ShareOf(4), second = ShareOf(4);
    second.m_strHostName = "other";
    for (const CAdrShareData* p :
         {&a, static_cast<CAdrShareData*>(nullptr), &b, &mixedCase, &first, &second})
        m_history.AddShareData(p);

    CAdrData book;
    for (WORD id = 1; id <= 5; ++id)
    {
        CAdrMemberAioServer server = MakeServer(id);
        // Server 5 holds a record that no longer matches anything: it goes.
        CAdrShareData stale = ShareOf(5, "old");
        book.SetAioServer(&server, id == 5 ? &stale : nullptr);
    }

    EXPECT_EQ(m_history.LinkSharesToServers(&book), 0); // needs an open record
    CAdrHistoryRecord record(m_history);
    ASSERT_EQ(m_history.LinkSharesToServers(&book), 1);

    CAdrArray<CAdrShareData> list = List();
    EXPECT_EQ(list[0]->m_wSeq, 1);
    EXPECT_EQ(list[2]->m_wSeq, 2);
    EXPECT_EQ(list[5]->m_wSeq, 5);

    const CTblMap& table = *m_history.GetPendingTable();
    EXPECT_EQ(table.GetValue(1), 1);
    EXPECT_EQ(table.GetValue(2), 2);
    EXPECT_EQ(table.GetValue(3), 0); // share names compare case-sensitively
    EXPECT_EQ(table.GetValue(4), 4); // the first match in list order wins
    EXPECT_EQ(table.GetValue(5), 0);

    ASSERT_NE(book.m_mapShareData.Lookup(4), nullptr);
    EXPECT_EQ(book.m_mapShareData.Lookup(4)->m_wSeq, 4);
    EXPECT_EQ(book.m_mapShareData.Lookup(4)->m_strHostName, "pc");
    EXPECT_EQ(book.m_mapShareData.Lookup(3), nullptr);
    EXPECT_EQ(book.m_mapShareData.Lookup(5), nullptr);
}

TEST_F(AdrShares, ADeletedServerKeepsItsLinkAndAKeptShareIsListed)
{
    CAdrShareData a = ShareOf(1), b = ShareOf(2);
    m_history.AddShareData(&a);
    m_history.AddShareData(&b);
    CAdrData book;
    CAdrMemberAioServer one = MakeServer(1), two = MakeServer(2);
    book.SetAioServer(&one, nullptr);
    book.SetAioServer(&two, nullptr);
    Start(book);

    MsgRecorder boxes(wxID_NO); // keep the folder shared
    CAdrHistoryRecord record(m_history);
    ASSERT_EQ(m_history.RecordDelete(ADRK_AIOSERVER, 1), 1);
    const CTblMap& table = *m_history.GetPendingTable();
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_CONFIRM_UNSHARE});
    EXPECT_EQ(table.m_wExtraCount, 1);
    EXPECT_EQ(table.GetValue(table.m_wFirstExtraKey), 1);

    // Linking the saved book leaves the deleted entry's link for the share
    // synchronisation to find.
    ASSERT_EQ(m_history.LinkSharesToServers(m_history.GetPendingData()), 1);
    EXPECT_EQ(table.GetValue(1), 1);
    EXPECT_EQ(table.GetValue(2), 2);
}

TEST_F(AdrShares, RenumberingNeverTurnsAStaleLinkIntoALinkToAnUnrelatedShare)
{
    // Shares A (server 1) and B (server 2); the user deletes server 1 and
    // lets its share go.
    CAdrShareData a = ShareOf(1, "a-share"), b = ShareOf(2, "b-share");
    m_history.AddShareData(&a);
    m_history.AddShareData(&b);
    CAdrData book;
    CAdrMemberAioServer one = MakeServer(1, "one", "a-share"),
                        two = MakeServer(2, "two", "b-share");
    book.SetAioServer(&one, nullptr);
    book.SetAioServer(&two, nullptr);
    Start(book);

    MsgRecorder boxes(wxID_YES);
    {
        CAdrHistoryRecord record(m_history);
        ASSERT_EQ(m_history.RecordDelete(ADRK_AIOSERVER, 1), 1);
        ASSERT_EQ(record.End(), 1);
    }

    // The save: its synchronisation removes A's share and its record, puts
    // the list back and links again; B is now number 1.
    CAdrHistoryRecord save(m_history);
    CAdrArray<CAdrShareData> working = List();
    ASSERT_EQ(Named(working, m_history.GetPendingTable()->GetValue(1)), working[0].get());
    working.DeleteAt(0);
    ASSERT_EQ(m_history.SetShareList(&working), 1);
    ASSERT_EQ(m_history.LinkSharesToServers(m_history.GetPendingData()), 1);
    CAdrArray<CAdrShareData> list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_wSeq, 1);
    const CTblMap& table = *m_history.GetPendingTable();
    EXPECT_EQ(table.GetValue(2), 1);
    // Server 1 is gone: its old number must not now name B, or the next
    // save would take B for the deleted entry's share and remove it.
    EXPECT_EQ(Named(list, table.GetValue(1)), nullptr);
}

TEST_F(AdrShares, AKeptShareStaysNamedAfterTheListIsRenumbered)
{
    CAdrShareData gone = ShareOf(3, "gone"), kept = ShareOf(1, "kept"), other = ShareOf(2, "other");
    for (const CAdrShareData* p : {&gone, &kept, &other})
        m_history.AddShareData(p);
    CAdrData book;
    CAdrMemberAioServer one = MakeServer(1, "one", "kept"), two = MakeServer(2, "two", "other");
    book.SetAioServer(&one, nullptr);
    book.SetAioServer(&two, nullptr);
    Start(book); // gone 1, kept 2, other 3

    MsgRecorder boxes(wxID_NO);
    CAdrHistoryRecord record(m_history);
    ASSERT_EQ(m_history.RecordDelete(ADRK_AIOSERVER, 1), 1); // kept: extra list holds 2
    CAdrArray<CAdrShareData> working = List();
    working.DeleteAt(0); // "gone" leaves the list
    ASSERT_EQ(m_history.SetShareList(&working), 1);
    ASSERT_EQ(m_history.LinkSharesToServers(m_history.GetPendingData()), 1);

    CAdrArray<CAdrShareData> list = List();
    const CTblMap& table = *m_history.GetPendingTable();
    EXPECT_EQ(Named(list, table.GetValue(table.m_wFirstExtraKey)), list[0].get());
    EXPECT_EQ(list[0]->m_strShareName, "kept");
    EXPECT_EQ(Named(list, table.GetValue(1)), list[0].get());
    EXPECT_EQ(Named(list, table.GetValue(2)), list[1].get());
}

TEST_F(AdrShares, AListLoadedAfreshLeavesTheTableAsItWas)
{
    CAdrShareData a = ShareOf(1), b = ShareOf(2);
    m_history.AddShareData(&a);
    m_history.AddShareData(&b);
    CAdrData book;
    CAdrMemberAioServer one = MakeServer(1), two = MakeServer(2);
    book.SetAioServer(&one, nullptr);
    book.SetAioServer(&two, nullptr);
    Start(book);

    // A re-read of the local data file, as its reader fills the list:
    // records come back unnumbered, and the device no longer holds server 1.
    CAdrArray<CAdrShareData> none;
    ASSERT_EQ(m_history.SetShareList(&none), 1);
    m_history.AddShareData(&a);
    m_history.AddShareData(&b);
    CAdrHistoryRecord record(m_history);
    CAdrData device;
    device.SetAioServer(&two, nullptr);
    ASSERT_EQ(m_history.LinkSharesToServers(&device), 1);
    EXPECT_EQ(m_history.GetPendingTable()->GetValue(1), 1);
    EXPECT_EQ(m_history.GetPendingTable()->GetValue(2), 2);
}
