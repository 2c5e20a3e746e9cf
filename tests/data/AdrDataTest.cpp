/*
 * Unit tests for CAdrData, an address book held as maps keyed by entry id, one per kind of entry,
 * with a share record kept beside a server under the same id and one subject/body record. Entries
 * go in through the Set methods as copies, and come out through Get methods that answer ADR_FOUND,
 * ADR_NOT_FOUND or ADR_NULL_OUT. Refused input throws an int rather than returning a code. The
 * static helpers compare, copy, mark or count ids across two books or one kind, and each test pins
 * the rules one helper keeps.
 */
#include "data/AdrData.h"
#include "AdrTestUtil.h"

#include <gtest/gtest.h>

TEST(AdrData, StoresOwnCopiesAndLooksThemUp)
{
    CAdrData data;
    CAdrMemberAioFax fax = MakeFax(7, "Seven");
    data.SetAioFaxMember(&fax);
    // The rename happens after the Set, and the lookup below still gives "Seven", so the book kept
    // its own copy.
    fax.SetName("Changed later");

    CAdrMemberAioFax out = MakeFax(1, "untouched");
    // A null out pointer is reported even for id 7, which is present.
    EXPECT_EQ(data.GetAioFaxMember(7, nullptr), ADR_NULL_OUT);
    // A miss leaves the out object exactly as it was.
    EXPECT_EQ(data.GetAioFaxMember(8, &out), ADR_NOT_FOUND);
    EXPECT_EQ(out.GetName(), "untouched");
    EXPECT_EQ(data.GetAioFaxMember(7, &out), ADR_FOUND);
    EXPECT_EQ(out.GetName(), "Seven");

    // Refused entries never land in the book.
    CAdrMemberAioFax noId;
    // A default-built entry and a null pointer are both refused by a thrown int, not by a return
    // code.
    EXPECT_THROW(data.SetAioFaxMember(&noId), int);
    EXPECT_THROW(data.SetAioFaxMember(nullptr), int);
    CAdrMemberAioServer odd = MakeServer(2);
    // A type value the server setter refuses, so neither the server nor a share record is stored.
    odd.m_wType = 9;
    EXPECT_THROW(data.SetAioServer(&odd, nullptr), int);
    // One fax from the first Set and no server: none of the throws above changed the maps.
    EXPECT_EQ(data.m_mapAioFax.size(), 1u);
    EXPECT_TRUE(data.m_mapAioServer.empty());
    EXPECT_THROW(data.SetSubComm(nullptr), int);
    EXPECT_THROW(data.GetSubComm(nullptr), int);
}

TEST(AdrData, ServerKeepsOnlyABoundShareRecordUnderItsOwnId)
{
    CAdrData data;
    CAdrMemberAioServer server = MakeServer(3);
    CAdrShareData share = MakeShare(5, 1, true); // bound elsewhere: rebound to 3
    data.SetAioServer(&server, &share);
    // The record is stored under the server's id 3, and its own server id is rewritten from 5 to
    // 3.
    ASSERT_NE(data.m_mapShareData.Lookup(3), nullptr);
    EXPECT_EQ(data.m_mapShareData.Lookup(3)->m_wServerId, 3);

    CAdrMemberAioServer out;
    CAdrShareData outShare;
    EXPECT_EQ(data.GetAioServer(3, &out, &outShare), ADR_FOUND);
    // The share record comes back through the third out pointer with its sequence value 1.
    EXPECT_EQ(outShare.m_wSeq, 1);

    CAdrShareData unbound = MakeShare(0, 1, true);
    // Setting the same server with this record removes the record stored for id 3 rather than
    // replacing it.
    data.SetAioServer(&server, &unbound);
    EXPECT_EQ(data.m_mapShareData.Lookup(3), nullptr);

    data.SetAioServer(&server, &share);
    // Removing the server also removes the share record kept under its id.
    data.Remove(ADRK_AIOSERVER, 3);
    EXPECT_TRUE(data.m_mapAioServer.empty());
    EXPECT_TRUE(data.m_mapShareData.empty());
}

TEST(AdrData, CopyOverlaysByIdAndNeverRemoves)
{
    CAdrData dst;
    CAdrData src;
    CAdrMemberAioFax f5 = MakeFax(5, "dst5");
    CAdrMemberAioFax f7 = MakeFax(7, "src7");
    CAdrMemberAioFax f5src = MakeFax(5, "src5");
    dst.SetAioFaxMember(&f5);
    src.SetAioFaxMember(&f7);
    CAdrMemberAioEmail mail = MakeEmail(1);
    src.SetAioEmailMember(&mail);

    // Only fax members move: fax 7 joins dst's fax 5, and src's e-mail member stays behind.
    CAdrData::Copy(&dst, &src, ADRK_AIOFAX);
    EXPECT_EQ(dst.m_mapAioFax.size(), 2u);
    EXPECT_TRUE(dst.m_mapAioEmail.empty());

    src.SetAioFaxMember(&f5src);
    // Fax 5 now exists in both books, and the copy replaces dst's by id with src's "src5".
    CAdrData::Copy(&dst, &src, ADRK_AIOFAX);
    EXPECT_EQ(dst.m_mapAioFax.Lookup(5)->GetName(), "src5");
    // dst holds an object of its own, not the one src keeps.
    EXPECT_NE(dst.m_mapAioFax.Lookup(5), src.m_mapAioFax.Lookup(5)); // never shared

    // A null source throws; the same book as source and target returns with no change.
    EXPECT_THROW(CAdrData::Copy(&dst, nullptr, ADRK_ALL), int);
    CAdrData::Copy(&dst, &dst, ADRK_ALL); // onto itself: nothing
    EXPECT_EQ(dst.m_mapAioFax.size(), 2u);
}

TEST(AdrData, CopyAllTakesEveryKind)
{
    CAdrData src;
    CAdrMemberAioFax fax = MakeFax(1);
    CAdrMemberAioEmail mail = MakeEmail(2);
    CAdrMemberAioServer server = MakeServer(3);
    CAdrShareData share = MakeShare(3, 1, true);
    CAdrMemberPcFax pc = MakePcFax(400);
    auto fg = MakeGroup<CAdrGroupAioFax>(6, {1});
    auto eg = MakeGroup<CAdrGroupAioEmail>(10, {2});
    auto pg = MakeGroup<CAdrGroupPcFax>(500, {400});
    src.SetAioFaxMember(&fax);
    src.SetAioEmailMember(&mail);
    src.SetAioServer(&server, &share);
    src.SetPcFaxMember(&pc);
    src.SetAioFaxGroup(&fg);
    src.SetAioEmailGroup(&eg);
    src.SetPcFaxGroup(&pg);
    src.m_subComm.m_strSubject = "Scan";

    CAdrData dst;
    // ADRK_ALL takes every kind, the subject record and the share record under server 3 among
    // them.
    CAdrData::Copy(&dst, &src, ADRK_ALL);
    EXPECT_TRUE(CAdrData::IsEqualAioFax(&dst, &src));
    EXPECT_TRUE(CAdrData::IsEqualAioEmail(&dst, &src));
    EXPECT_TRUE(CAdrData::IsEqualAioServer(&dst, &src));
    EXPECT_TRUE(CAdrData::IsEqualPcFax(&dst, &src));
    EXPECT_TRUE(CAdrData::IsEqualSubComm(&dst, &src));
    EXPECT_NE(dst.m_mapShareData.Lookup(3), nullptr);

    // A server entry without a share record in the source drops dst's record.
    CAdrData bare;
    // A server set with a null share record keeps no record under its id.
    bare.SetAioServer(&server, nullptr);
    // Copying that server over dst also removes dst's record at 3, so the share record follows the
    // source's server.
    CAdrData::Copy(&dst, &bare, ADRK_AIOSERVER);
    EXPECT_EQ(dst.m_mapShareData.Lookup(3), nullptr);

    // IsEqualPcFax compares PC-fax groups too, and IsEqualAioEmail e-mail groups: renaming one
    // group or removing another makes them unequal.
    dst.m_mapPcFaxGroup.Lookup(500)->m_strName = "other";
    EXPECT_FALSE(CAdrData::IsEqualPcFax(&dst, &src));
    dst.Remove(ADRK_AIOEMAILGROUP, 10);
    EXPECT_FALSE(CAdrData::IsEqualAioEmail(&dst, &src));
}

TEST(AdrData, RemoveAllEmptiesOnlyDeviceKinds)
{
    CAdrData data;
    CAdrMemberPcFax pc = MakePcFax(1);
    auto pg = MakeGroup<CAdrGroupPcFax>(1, {1});
    CAdrMemberAioServer server = MakeServer(1);
    CAdrShareData share = MakeShare(1, 1, true);
    data.SetPcFaxMember(&pc);
    data.SetPcFaxGroup(&pg);
    data.SetAioServer(&server, &share);
    // None of these kinds empties anything: PC-fax members, PC-fax groups, the subject record and
    // even ADRK_ALL leave both PC-fax maps holding their entry.
    for (WORD kind : {WORD(ADRK_PCFAX), WORD(ADRK_PCFAXGROUP), WORD(ADRK_SUBCOMM), WORD(ADRK_ALL)})
        data.RemoveAll(kind);
    EXPECT_EQ(data.m_mapPcFax.size(), 1u);
    EXPECT_EQ(data.m_mapPcFaxGroup.size(), 1u);
    // Emptying the servers empties their share records with them.
    data.RemoveAll(ADRK_AIOSERVER);
    EXPECT_TRUE(data.m_mapAioServer.empty());
    EXPECT_TRUE(data.m_mapShareData.empty());
}

TEST(AdrData, FreeIds)
{
    CAdrData data;
    // The first argument picks the rule: 0 finds the lowest free id, 1 the id above the highest
    // held; on an empty book both give 1.
    EXPECT_EQ(CAdrData::GetFreeId(0, &data, ADRK_AIOFAX), 1);
    EXPECT_EQ(CAdrData::GetFreeId(1, &data, ADRK_AIOFAX), 1);
    for (WORD id : {1, 2, 4})
    {
        CAdrMemberAioFax f = MakeFax(id);
        data.SetAioFaxMember(&f);
    }
    // With 1, 2 and 4 held, the lowest gap is 3 and the id above the top is 5.
    EXPECT_EQ(CAdrData::GetFreeId(0, &data, ADRK_AIOFAX), 3);
    EXPECT_EQ(CAdrData::GetFreeId(1, &data, ADRK_AIOFAX), 5);
    CAdrMemberAioFax top = MakeFax(99);
    data.SetAioFaxMember(&top);
    // Once 99 is held nothing lies above it, so rule 1 gives -1 while rule 0 still finds the gap
    // at 3.
    EXPECT_EQ(CAdrData::GetFreeId(1, &data, ADRK_AIOFAX), -1);
    EXPECT_EQ(CAdrData::GetFreeId(0, &data, ADRK_AIOFAX), 3);
    // PC-fax kinds take no id under rule 0: -1 here and a count of 0 below, while rule 1 counts
    // 500 free PC-fax ids.
    EXPECT_EQ(CAdrData::GetFreeId(0, &data, ADRK_PCFAX), -1);

    for (WORD id : {1, 2, 20})
    {
        CAdrMemberAioEmail m = MakeEmail(id);
        data.SetAioEmailMember(&m);
    }
    // With e-mail ids 1, 2 and 20 held, rule 0 counts the gaps 3 to 19, which is 17; rule 1 counts
    // none, as nothing lies above 20.
    EXPECT_EQ(CAdrData::CountFreeIds(0, &data, ADRK_AIOEMAIL), 17);
    EXPECT_EQ(CAdrData::CountFreeIds(1, &data, ADRK_AIOEMAIL), 0);
    EXPECT_EQ(CAdrData::CountFreeIds(0, &data, ADRK_PCFAXGROUP), 0);
    EXPECT_EQ(CAdrData::CountFreeIds(1, &data, ADRK_PCFAX), 500);

    // Servers 1 to 5 fill the kind, so neither rule finds a free id.
    for (WORD id = 1; id <= 5; ++id)
    {
        CAdrMemberAioServer s = MakeServer(id);
        data.SetAioServer(&s, nullptr);
    }
    EXPECT_EQ(CAdrData::GetFreeId(0, &data, ADRK_AIOSERVER), -1);
    EXPECT_EQ(CAdrData::CountFreeIds(0, &data, ADRK_AIOSERVER), 0);
}

TEST(AdrData, MarkChangedEntries)
{
    CAdrData base;
    CAdrData data;
    CAdrMemberAioFax same = MakeFax(1, "same");
    CAdrMemberAioFax renamed = MakeFax(2, "old");
    CAdrMemberAioServer server = MakeServer(1);
    CAdrShareData share = MakeShare(1, 1, true);
    base.SetAioFaxMember(&same);
    base.SetAioFaxMember(&renamed);
    base.SetAioServer(&server, &share);

    renamed.SetName("new");
    CAdrMemberAioFax added = MakeFax(3);
    server.m_strPath = "elsewhere";
    data.SetAioFaxMember(&same);
    data.SetAioFaxMember(&renamed);
    data.SetAioFaxMember(&added);
    data.SetAioServer(&server, &share);
    CAdrMemberPcFax pc = MakePcFax(10);
    data.SetPcFaxMember(&pc);

    // Entries in data that base lacks or holds differently under the same id get m_bChanged 1, and
    // equal ones stay 0; after marking, no share record is found under the changed server 1.
    CAdrData::MarkChangedEntries(&data, &base);
    EXPECT_EQ(data.m_mapAioFax.Lookup(1)->m_bChanged, 0);
    EXPECT_EQ(data.m_mapAioFax.Lookup(2)->m_bChanged, 1);
    EXPECT_EQ(data.m_mapAioFax.Lookup(3)->m_bChanged, 1);
    EXPECT_EQ(data.m_mapPcFax.Lookup(10)->m_bChanged, 1);
    EXPECT_EQ(data.m_mapAioServer.Lookup(1)->m_bChanged, 1);
    EXPECT_EQ(data.m_mapShareData.Lookup(1), nullptr);

    // Nothing is cleared: an equal entry that was marked stays marked.
    base.m_mapAioFax.Lookup(2)->m_strName = "new";
    // Base now matches fax 2, yet its mark stays 1; a null base throws.
    CAdrData::MarkChangedEntries(&data, &base);
    EXPECT_EQ(data.m_mapAioFax.Lookup(2)->m_bChanged, 1);
    EXPECT_THROW(CAdrData::MarkChangedEntries(&data, nullptr), int);
}
