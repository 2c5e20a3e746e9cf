// Copy, paste and adding members to groups: the clipboard part on a state of
// its own, with a fake of the main window's views.
#include "DlnkFake.h"
#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "SelectionDocViews.h"
#include "TestFolder.h"
#include "app/core/ProfileConfig.h"
#include "app/doc/DocClipboard.h"
#include "app/shares/DlnkCodecApi.h"
#include "data/AdrEntryKey.h"
#include "data/AdrHistoryRecord.h"
#include "data/AdrNodeType.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <vector>

namespace
{
using Ids = std::vector<unsigned>;
using Keys = std::vector<AdrEntryKey>;

// Shortens MakeAdrEntryKey for the key lists the cases build, so each key reads as a kind and an
// ID.
AdrEntryKey Key(WORD kind, WORD id)
{
    return MakeAdrEntryKey(kind, id);
}

// The tree and list as far as copy and paste see them, recording what the
// document asked of them.
class FakeViews : public SelectionDocViews
{
public:
    // Records each node the document asks for and also moves m_wNode, so any later CanPaste or
    // paste in the same test sees the node the document switched to.
    void SelectNode(WORD nodeType) override
    {
        m_selected.push_back(nodeType);
        m_wNode = nodeType;
    }
    // Counts the calls so the tests can check that one paste or add refreshes the views exactly
    // once; both snapshots must be given, and it always reports success.
    BOOL UpdateChangedEntries(const CAdrData* pNewData, const CAdrData* pOldData) override
    {
        ++m_nUpdates;
        EXPECT_NE(pNewData, nullptr);
        EXPECT_NE(pOldData, nullptr);
        return 1;
    }

    // The nodes passed to SelectNode, in call order; it stays empty when the document never
    // switches nodes.
    std::vector<WORD> m_selected;
    int m_nUpdates = 0;
};

// Numbers each fax "55" followed by the ID padded to two digits, so Fax(2, ...) gets "5502"; the
// paste test rebuilds its expected entries from this.
CAdrMemberAioFax Fax(WORD id, const wxString& name)
{
    CAdrMemberAioFax m;
    m.SetId(id);
    m.SetName(name);
    m.m_strFaxNumber = wxString::Format("55%02d", id);
    return m;
}

CAdrMemberAioEmail Email(WORD id)
{
    CAdrMemberAioEmail m;
    m.SetId(id);
    m.SetName(wxString::Format("Mail %d", id));
    m.m_strEmailAddress = wxString::Format("m%d@example.org", id);
    return m;
}

// Every PC-fax entry gets the same number, "77"; only the ID and the name set them apart.
CAdrMemberPcFax PcFax(WORD id)
{
    CAdrMemberPcFax m;
    m.SetId(id);
    m.SetName(wxString::Format("Desk %d", id));
    m.m_strFaxNumber = "77";
    return m;
}

// Builds a group of any kind from its ID and member IDs and names it "Group <id>"; the
// pasted-group test checks that this name survives a paste.
template <class TGroup> TGroup Group(WORD id, std::initializer_list<WORD> members)
{
    TGroup g;
    g.SetId(id);
    g.m_strName = wxString::Format("Group %d", id);
    for (WORD m : members)
        g.m_mapMembers.insert(m);
    return g;
}

// Each test gets a fresh state, clipboard and fake views from SetUp. Looped cases call TearDown
// and SetUp themselves so that no history, clipboard or recorded call carries over from one case
// to the next.
class DocClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The profile config is installed before the state is built, and a new one is installed on
        // every SetUp.
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_dir / "profile/Velloran.conf")));
        // Assigning a fresh FakeViews clears the recorded nodes, the update count and the
        // selection left by an earlier case.
        m_views = FakeViews();
        m_boxes.Clear();
        m_state =
            std::make_unique<CDocState>(m_fake.Api(), 1033, LocalData(), m_shares, CDocServices());
        // Marks the device data as loaded and the state as online, so the clipboard paths are not
        // turned away for want of them.
        m_state->m_bDeviceDataLoaded = m_state->m_bOnline = 1;
        m_state->m_pViews = &m_views;
        // The clipboard keeps a reference to the state, which is why TearDown destroys m_clip
        // first.
        m_clip = std::make_unique<CDocClipboard>(*m_state);
        // Comes last because it saves through the state's m_userInfo; cases that need another mode
        // call SetIdMode again after SetUp.
        SetIdMode(1);
    }
    void TearDown() override
    {
        m_clip.reset();
        m_state.reset();
        // Set returns the config installed in SetUp, which is deleted here so the next SetUp can
        // install a new one.
        delete wxConfigBase::Set(nullptr);
    }

    CLocalDataFile LocalData() const
    {
        return CLocalDataFile(DlnkLibraryCodec(), wxString::FromUTF8(m_dir / "data"), "key");
    }

    // "Config" ID assignment: 1 the smallest free IDs, 2 above the largest.
    void SetIdMode(int nIdAssign)
    {
        // Only the third field varies across the tests; it is the ID assignment mode described
        // above.
        _CONFIGDATA config{1, 1, nIdAssign, 0};
        ASSERT_TRUE(m_state->m_userInfo.SaveConfig(config));
    }

    // The book as read from the device: fax 1-5 (group 1 holds 1 and 2),
    // e-mail 1-2 (group 1 holds both), server 1 sharing its folder, PC-fax
    // 1-3 (group 1 holds 1).
    void RecordBook(WORD faxCount = 5)
    {
        // The book is built outside the history and then recorded in one bulk step, so it counts
        // as a single snapshot.
        CAdrData book;
        for (WORD id = 1; id <= faxCount; ++id)
        {
            CAdrMemberAioFax m = Fax(id, wxString::Format("Fax %d", id));
            book.SetAioFaxMember(&m);
        }
        auto faxGroup = Group<CAdrGroupAioFax>(1, {1, 2});
        book.SetAioFaxGroup(&faxGroup);
        for (WORD id : {1, 2})
        {
            CAdrMemberAioEmail m = Email(id);
            book.SetAioEmailMember(&m);
        }
        auto emailGroup = Group<CAdrGroupAioEmail>(1, {1, 2});
        book.SetAioEmailGroup(&emailGroup);
        CAdrMemberAioServer server;
        server.SetId(1);
        server.SetName("Scans");
        server.m_strShareName = "scans";
        CAdrShareData share;
        share.m_bShared = 1;
        share.m_wServerId = 1;
        share.m_strShareName = "scans";
        // Server 1 and share record 1 are tied here; the server-paste test checks that a pasted
        // copy does not take this share.
        book.SetAioServer(&server, &share);
        for (WORD id : {1, 2, 3})
        {
            CAdrMemberPcFax m = PcFax(id);
            book.SetPcFaxMember(&m);
        }
        auto pcGroup = Group<CAdrGroupPcFax>(1, {1});
        book.SetPcFaxGroup(&pcGroup);
        // Recorded as a bulk read from the device across all sections, as a start-up read would
        // be.
        Record([&](CAdrHistory& h) { h.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &book); });
    }

    template <class F> void Record(F change)
    {
        // Every Record call opens one history record, applies the change and ends it, so each call
        // adds one step to Steps().
        CAdrHistoryRecord record(m_state->m_history);
        // The ASSERT returns only from this helper, so a record that fails to open skips the
        // change but not the rest of the test.
        ASSERT_TRUE(record.IsOpen());
        change(m_state->m_history);
        ASSERT_TRUE(record.End());
    }

    // Reads the current snapshot again on every call, so it reflects each paste and each undo as
    // it happens.
    const CAdrData& Book() const { return *m_state->m_history.GetCurrentData(); }
    int Steps() const { return m_state->m_history.GetSnapshotCount(); }

    void Copy(Keys keys)
    {
        m_views.m_keys = std::move(keys);
        // Checks CanCopy first, so a selection that cannot be copied fails here instead of leaving
        // the previous clipboard in place for the paste that follows.
        ASSERT_TRUE(m_clip->CanCopy());
        m_clip->OnEditCopy();
    }
    void PasteOn(WORD node)
    {
        // OnEditPaste takes its target from the views' current node, so the node is set first.
        m_views.m_wNode = node;
        m_clip->OnEditPaste();
    }

    TestFolder m_dir;
    CDlnkFake m_fake;
    CFakeShareService m_shares;
    MsgRecorder m_boxes;
    FakeViews m_views;
    std::unique_ptr<CDocState> m_state;
    std::unique_ptr<CDocClipboard> m_clip;
};
} // namespace

TEST_F(DocClipboardTest, PastedSpeedDialsTakeIdsByTheConfiguredMode)
{
    struct Case
    {
        int nIdAssign;
        std::vector<WORD> pastedIds;
    };
    // Fax 1-5 and 8 are held.
    for (const Case& c : {Case{1, {6, 7}}, Case{2, {9, 10}}})
    {
        SCOPED_TRACE(c.nIdAssign);
        // Gives the case a new state with mode 1; SetIdMode then switches it to the case's mode
        // before the book is recorded.
        TearDown();
        SetUp();
        SetIdMode(c.nIdAssign);
        RecordBook();
        Record(
            [](CAdrHistory& h)
            {
                CAdrMemberAioFax m = Fax(8, "Fax 8");
                h.RecordAioFaxMember(&m);
            });
        Copy({Key(ADRK_AIOFAX, 2), Key(ADRK_AIOFAX, 3)});
        const int steps = Steps();

        // The node is already NODE_FAX, so the paste records no node selection (checked below).
        PasteOn(NODE_FAX);

        EXPECT_EQ(Steps(), steps + 1);
        for (int i = 0; i < 2; ++i)
        {
            const CAdrMemberAioFax* p = Book().m_mapAioFax.Lookup(c.pastedIds[i]);
            ASSERT_NE(p, nullptr);
            // The copy keeps the source's name and number under its new ID: for i = 0 in mode 1
            // this is ID 6 named "Fax 2" with number "5502". Fax(6, ...) would give "5506", so the
            // next line overrides the number.
            CAdrMemberAioFax expected = Fax(c.pastedIds[i], wxString::Format("Fax %d", i + 2));
            expected.m_strFaxNumber = wxString::Format("55%02d", i + 2);
            EXPECT_TRUE(p->IsEqual(&expected));
            EXPECT_TRUE(p->m_bChanged);
        }
        // Six faxes held before the paste plus the two pasted copies makes eight.
        EXPECT_EQ(Book().m_mapAioFax.size(), 8u);
        EXPECT_TRUE(m_state->m_bDeviceDataModified);
        EXPECT_EQ(m_views.m_nUpdates, 1);
        EXPECT_TRUE(m_views.m_selected.empty());
        EXPECT_TRUE(m_boxes.Ids().empty());

        // The clipboard stays: a second paste makes two more copies.
        PasteOn(NODE_FAX);
        EXPECT_EQ(Book().m_mapAioFax.size(), 10u);
    }
}

TEST_F(DocClipboardTest, PasteTakesTheFamilyTheNodeLists)
{
    struct Case
    {
        const char* name;
        Keys copied;
        WORD node;
        // The counts added on top of the recorded book: 5 faxes, 2 e-mail entries, 1 e-mail group
        // and 1 server.
        std::vector<size_t> added; // fax, e-mail, e-mail groups, servers
    };
    const Case cases[] = {
        {"root pastes the first family only",
         {Key(ADRK_AIOEMAIL, 1), Key(ADRK_AIOFAX, 1)},
         NODE_ROOT,
         {1, 0, 0, 0}},
        {"root pastes e-mail when no fax entry is there",
         {Key(ADRK_AIOEMAIL, 1), Key(ADRK_AIOEMAILGROUP, 1)},
         NODE_ROOT,
         {0, 1, 1, 0}},
        {"fax entries on the e-mail node", {Key(ADRK_AIOFAX, 1)}, NODE_EMAIL, {0, 0, 0, 0}},
        {"server on its node", {Key(ADRK_AIOSERVER, 1)}, NODE_SERVER, {0, 0, 0, 1}},
        {"server on the root", {Key(ADRK_AIOSERVER, 1)}, NODE_ROOT, {0, 0, 0, 1}},
        {"PC-fax on the fax node", {Key(ADRK_PCFAX, 2)}, NODE_FAX, {0, 0, 0, 0}},
        {"PC-fax on the root",
         {Key(ADRK_PCFAX, 2), Key(ADRK_PCFAXGROUP, 1)},
         NODE_ROOT,
         {0, 0, 0, 0}},
        {"no node selected", {Key(ADRK_AIOFAX, 1)}, NODE_NONE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RecordBook();
        m_views.m_keys = c.copied;
        m_clip->OnEditCopy();
        const int steps = Steps();
        // The case counts as a paste when any of its counts is non-zero, and then one step, one
        // view update and the modified flag are expected.
        const bool pastes = c.added != std::vector<size_t>{0, 0, 0, 0};

        m_views.m_wNode = c.node;
        // Paste returns true here even for the cases that add nothing, so only the counts and the
        // step check tell them apart.
        ASSERT_TRUE(m_clip->Paste(nullptr, c.node));

        EXPECT_EQ(Book().m_mapAioFax.size(), 5 + c.added[0]);
        EXPECT_EQ(Book().m_mapAioEmail.size(), 2 + c.added[1]);
        EXPECT_EQ(Book().m_mapAioEmailGroup.size(), 1 + c.added[2]);
        EXPECT_EQ(Book().m_mapAioServer.size(), 1 + c.added[3]);
        // The PC-fax counts are fixed, because no case, the PC-fax ones included, ever adds a
        // PC-fax entry or group.
        EXPECT_EQ(Book().m_mapPcFax.size(), 3u);
        EXPECT_EQ(Book().m_mapPcFaxGroup.size(), 1u);
        EXPECT_EQ(Steps(), steps + (pastes ? 1 : 0));
        EXPECT_EQ(bool(m_state->m_bDeviceDataModified), pastes);
        EXPECT_EQ(m_views.m_nUpdates, pastes ? 1 : 0);
        EXPECT_TRUE(m_views.m_selected.empty()); // the root or the kind's node is selected
    }
}

TEST_F(DocClipboardTest, PastedServerSharesNoFolder)
{
    RecordBook();
    Copy({Key(ADRK_AIOSERVER, 1)});
    PasteOn(NODE_SERVER);

    CAdrMemberAioServer server;
    CAdrShareData record;
    // The copy takes ID 2, the smallest free ID under the default mode, and keeps the source's
    // name.
    ASSERT_EQ(Book().GetAioServer(2, &server, &record), ADR_FOUND);
    EXPECT_EQ(server.GetName(), "Scans");
    EXPECT_FALSE(record.IsBound());
    // The share data still holds only the original server's record, so the paste added no share.
    EXPECT_EQ(Book().m_mapShareData.size(), 1u);
    EXPECT_NE(Book().m_mapShareData.Lookup(1), nullptr);
}

TEST_F(DocClipboardTest, PastedGroupKeepsOnlyMembersUnchangedSinceTheCopy)
{
    RecordBook();
    Record(
        [](CAdrHistory& h)
        {
            // Group 2 holds faxes 1-4 when it is copied.
            CAdrGroupAioFax g = Group<CAdrGroupAioFax>(2, {1, 2, 3, 4});
            h.RecordAioFaxGroup(&g);
        });
    Copy({Key(ADRK_AIOFAXGROUP, 2)});
    // After the copy: 1 is renamed, 4 deleted; 2 and 3 stay as they were.
    Record(
        [](CAdrHistory& h)
        {
            CAdrMemberAioFax renamed = Fax(1, "Renamed");
            h.RecordAioFaxMember(&renamed);
            h.RecordDelete(ADRK_AIOFAX, 4);
        });

    // The current node differs from the target, so the paste is expected to select NODE_FAX
    // (checked at the end).
    m_views.m_wNode = NODE_EMAIL; // a drop on the Fax node from another node
    ASSERT_TRUE(m_clip->Paste(nullptr, NODE_FAX));

    // Fax groups 1 and 2 are held, so the pasted copy takes ID 3.
    const CAdrGroupAioFax* p = Book().m_mapAioFaxGroup.Lookup(3);
    ASSERT_NE(p, nullptr);
    // Fax 1 was renamed and fax 4 deleted after the copy, so only 2 and 3 remain members of the
    // copy.
    EXPECT_EQ(p->m_mapMembers, (CAdrMemberSet{2, 3}));
    EXPECT_EQ(p->GetName(), "Group 2");
    EXPECT_EQ(m_views.m_selected, (std::vector<WORD>{NODE_FAX}));
}

TEST_F(DocClipboardTest, PasteBeyondTheFreeIdsPastesNothing)
{
    // Fax 1-97 held: two IDs free for three speed dials, which also keeps
    // back the fax group that would fit.
    RecordBook(97);
    // Three speed dials and one group are asked for, but only two speed-dial IDs are free; the
    // whole paste is refused rather than pasting the part that fits.
    Copy({Key(ADRK_AIOFAX, 1), Key(ADRK_AIOFAX, 2), Key(ADRK_AIOFAX, 3), Key(ADRK_AIOFAXGROUP, 1)});
    const int steps = Steps();

    PasteOn(NODE_FAX);

    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_MAX_DATA_EXCEEDED}));
    // The refusal is shown with a plain OK box, and no step or modified flag follows it.
    EXPECT_EQ(m_boxes.Shown()[0].style, wxOK);
    EXPECT_EQ(Book().m_mapAioFax.size(), 97u);
    EXPECT_EQ(Book().m_mapAioFaxGroup.size(), 1u);
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(m_state->m_bDeviceDataModified);

    // Above the largest ID, one speed dial no longer fits either.
    SetIdMode(2);
    // After this the book holds 98 faxes: 1-97 and 99. ID 98 is still free, but mode 2 only looks
    // above 99, so the copy below is refused again.
    Record(
        [](CAdrHistory& h)
        {
            CAdrMemberAioFax m = Fax(99, "Top");
            h.RecordAioFaxMember(&m);
        });
    Copy({Key(ADRK_AIOFAX, 1)});
    PasteOn(NODE_FAX);
    EXPECT_EQ(m_boxes.Ids(), (Ids{IDS_MAX_DATA_EXCEEDED, IDS_MAX_DATA_EXCEEDED}));
    EXPECT_EQ(Book().m_mapAioFax.size(), 98u);
}

TEST_F(DocClipboardTest, CopyAndPasteAreOfferedByTheirRules)
{
    RecordBook();
    m_views.m_keys = {Key(ADRK_AIOFAX, 1), Key(ADRK_PCFAX, 1)};
    // The first check passes the test's own selection through the fake views straight to CanCopy.
    EXPECT_TRUE(m_clip->CanCopy()); // fax and PC-fax count as one kind
    m_views.m_keys = {Key(ADRK_AIOFAX, 1), Key(ADRK_AIOEMAIL, 1)};
    EXPECT_FALSE(m_clip->CanCopy());
    m_views.m_keys = {Key(ADRK_AIOFAX, 1)};
    m_views.m_bListActive = false;
    EXPECT_FALSE(m_clip->CanCopy());
    m_views.m_bListActive = true;

    EXPECT_FALSE(m_clip->CanPaste()); // empty clipboard
    // Copied directly, bypassing the Copy helper's CanCopy check, with fax 1 selected and the list
    // active again.
    m_clip->OnEditCopy();
    m_views.m_wNode = NODE_FAX;
    EXPECT_TRUE(m_clip->CanPaste());
    m_views.m_wNode = NODE_EMAIL;
    // A fax clipboard is not offered for pasting on the E-mail node or when no node is selected.
    EXPECT_FALSE(m_clip->CanPaste());
    m_views.m_wNode = NODE_NONE;
    EXPECT_FALSE(m_clip->CanPaste());

    // PC-fax entries are never pasted: Paste is not offered for them alone.
    m_views.m_keys = {Key(ADRK_PCFAX, 1)};
    m_clip->OnEditCopy();
    for (WORD node : {NODE_ROOT, NODE_FAX})
    {
        m_views.m_wNode = node;
        EXPECT_FALSE(m_clip->CanPaste()) << node;
    }
    // Adding one fax to the PC-fax entry is enough to make Paste offered again.
    m_views.m_keys = {Key(ADRK_AIOFAX, 1), Key(ADRK_PCFAX, 1)};
    m_clip->OnEditCopy();
    EXPECT_TRUE(m_clip->CanPaste());

    // Without the main window nothing is offered or done.
    m_state->m_pViews = nullptr;
    EXPECT_FALSE(m_clip->CanCopy());
    EXPECT_FALSE(m_clip->CanPaste());
    CAdrClipData payload;
    EXPECT_FALSE(m_clip->CopyToClipboard(&payload));
    EXPECT_FALSE(m_clip->Paste(nullptr, NODE_FAX));
    EXPECT_FALSE(m_clip->CopyToClipboard(nullptr));
}

TEST_F(DocClipboardTest, AddingMembersIsOneUndoableStep)
{
    RecordBook();
    const int steps = Steps();
    m_views.m_wNode = NODE_EMAIL;

    // Fax 2 is already a member and fax 3 is listed twice, yet the group ends as {1, 2, 3, 4} in a
    // single step.
    ASSERT_TRUE(m_clip->AddMembersToFaxGroup({2, 3, 4, 3}, Key(ADRK_AIOFAXGROUP, 1)));

    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Book().m_mapAioFaxGroup.Lookup(1)->m_mapMembers, (CAdrMemberSet{1, 2, 3, 4}));
    EXPECT_TRUE(Book().m_mapAioFaxGroup.Lookup(1)->m_bChanged);
    // An entry that is already in the group is not marked as changed; only the ones that join are.
    EXPECT_FALSE(Book().m_mapAioFax.Lookup(2)->m_bChanged); // already a member
    EXPECT_TRUE(Book().m_mapAioFax.Lookup(3)->m_bChanged);
    EXPECT_TRUE(Book().m_mapAioFax.Lookup(4)->m_bChanged);
    EXPECT_TRUE(m_state->m_bDeviceDataModified);
    // The current node is the E-mail node, so adding to a fax group switches the view to the Fax
    // node.
    EXPECT_EQ(m_views.m_selected, (std::vector<WORD>{NODE_FAX}));
    EXPECT_EQ(m_views.m_nUpdates, 1);

    m_state->m_history.Undo();
    // Undo also clears the change marks on the entries that joined, so the marks belong to the
    // recorded step.
    EXPECT_EQ(Book().m_mapAioFaxGroup.Lookup(1)->m_mapMembers, (CAdrMemberSet{1, 2}));
    EXPECT_FALSE(Book().m_mapAioFax.Lookup(3)->m_bChanged);

    // Every ID already a member: nothing recorded, nothing said.
    m_state->m_history.Redo();
    // Both IDs are already members, so the call returns false without recording a step or showing
    // a message.
    EXPECT_FALSE(m_clip->AddMembersToFaxGroup({1, 4}, Key(ADRK_AIOFAXGROUP, 1)));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(m_boxes.Ids().empty());
    // No such group.
    EXPECT_FALSE(m_clip->AddMembersToFaxGroup({3}, Key(ADRK_AIOFAXGROUP, 5)));
}

TEST_F(DocClipboardTest, FullGroupRefusesWithTheMessageForTheCount)
{
    RecordBook();
    Record(
        [](CAdrHistory& h)
        {
            for (WORD id = 3; id <= 20; ++id)
            {
                CAdrMemberAioEmail m = Email(id);
                h.RecordAioEmailMember(&m);
            }
            // With ten members this group is full, one ID short of the over-full group 4 below.
            CAdrGroupAioEmail full = Group<CAdrGroupAioEmail>(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
            h.RecordAioEmailGroup(&full);
            CAdrGroupAioEmail roomForOne = Group<CAdrGroupAioEmail>(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
            h.RecordAioEmailGroup(&roomForOne);
            // Over-full, as a group can be after a copy: no room at all.
            CAdrGroupAioEmail overFull =
                Group<CAdrGroupAioEmail>(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
            h.RecordAioEmailGroup(&overFull);
        });
    struct Case
    {
        WORD group;
        std::vector<WORD> ids;
        Ids messages;
    };
    // A single new ID that does not fit gets IDS_GROUP_FULL, more than one gets
    // IDS_MAX_DATA_EXCEEDED; an ID that is already a member does not count, so {1, 11, 12} behaves
    // like {11, 12}.
    const Case refusals[] = {
        {2, {11}, {IDS_GROUP_FULL}},
        {2, {11, 12}, {IDS_MAX_DATA_EXCEEDED}},
        {2, {1, 11, 12}, {IDS_MAX_DATA_EXCEEDED}}, // a member already in counts for nothing
        {3, {11, 12}, {IDS_MAX_DATA_EXCEEDED}},
        {4, {12}, {IDS_GROUP_FULL}},
    };
    for (const Case& c : refusals)
    {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        m_boxes.Clear();
        const int steps = Steps();
        EXPECT_FALSE(m_clip->AddMembersToEmailGroup(c.ids, Key(ADRK_AIOEMAILGROUP, c.group)));
        EXPECT_EQ(m_boxes.Ids(), c.messages);
        // Every refusal shows its message in a plain OK box and records no step.
        EXPECT_EQ(m_boxes.Shown().at(0).style, wxOK);
        EXPECT_EQ(Steps(), steps);
    }
    EXPECT_FALSE(m_state->m_bDeviceDataModified);

    // The last free place is taken; an ID with no address behind it (gone
    // since it was chosen) neither joins nor takes room.
    m_boxes.Clear();
    CAdrClipData payload;
    CAdrMemberAioEmail gone = Email(20);
    payload.m_chosen.SetAioEmailMember(&gone);
    // E-mail 20 is deleted after it was put in the payload, so the drop meets an ID with no entry
    // behind it.
    Record([](CAdrHistory& h) { h.RecordDelete(ADRK_AIOEMAIL, 20); });
    CAdrMemberAioEmail eleven = Email(11);
    payload.m_chosen.SetAioEmailMember(&eleven);
    // Group 3 has nine members; 20 is skipped and takes no room, so 11 fills the tenth place.
    EXPECT_TRUE(m_clip->DropMembersOnGroup(&payload, Key(ADRK_AIOEMAILGROUP, 3)));
    EXPECT_TRUE(m_boxes.Ids().empty());
    EXPECT_EQ(Book().m_mapAioEmailGroup.Lookup(3)->m_mapMembers,
              (CAdrMemberSet{1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
}

TEST_F(DocClipboardTest, AddingToPcFaxGroupStampsTheTimeAndLeavesTheDeviceFlag)
{
    RecordBook();
    m_views.m_wNode = NODE_NONE;
    // The timestamps are checked against the seconds around the call, so a second that ticks over
    // during the call cannot fail the test.
    const auto start = static_cast<std::int64_t>(std::time(nullptr));

    ASSERT_TRUE(m_clip->AddMembersToPcFaxGroup({2, 3}, Key(ADRK_PCFAXGROUP, 1)));

    const auto end = static_cast<std::int64_t>(std::time(nullptr));
    const CAdrGroupPcFax* pGroup = Book().m_mapPcFaxGroup.Lookup(1);
    EXPECT_EQ(pGroup->m_mapMembers, (CAdrMemberSet{1, 2, 3}));
    for (std::int64_t t : {pGroup->m_tUpdatedOn, Book().m_mapPcFax.Lookup(2)->m_tUpdatedOn,
                           Book().m_mapPcFax.Lookup(3)->m_tUpdatedOn})
    {
        EXPECT_GE(t, start);
        EXPECT_LE(t, end);
    }
    // PC-fax 1 was already a member, so it gets no timestamp.
    EXPECT_EQ(Book().m_mapPcFax.Lookup(1)->m_tUpdatedOn, 0);
    // Changes to the PC-fax groups leave the device's modified flag untouched.
    EXPECT_FALSE(m_state->m_bDeviceDataModified);
    EXPECT_TRUE(m_views.m_selected.empty());
    EXPECT_EQ(m_views.m_nUpdates, 1);
}

TEST_F(DocClipboardTest, DropTakesTheSelectionWithoutTouchingTheClipboard)
{
    RecordBook();
    // The clipboard holds e-mail 1; the drops below take the views' keys instead, and the last two
    // lines check that they leave the clipboard alone.
    Copy({Key(ADRK_AIOEMAIL, 1)});
    m_views.m_wNode = NODE_ROOT;

    // PC-fax speed dials on a fax group: ignored, silently.
    m_views.m_keys = {Key(ADRK_PCFAX, 2), Key(ADRK_PCFAX, 3)};
    const int steps = Steps();
    // No PC-fax entry joins a fax group, and the refusal makes no step and shows no box.
    m_clip->DropSelectionOnGroup(Key(ADRK_AIOFAXGROUP, 1));
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(m_boxes.Ids().empty());

    // Speed dials and PC-fax speed dials onto a PC-fax group: those join.
    m_views.m_keys = {Key(ADRK_AIOFAX, 4), Key(ADRK_PCFAX, 2)};
    m_clip->DropSelectionOnGroup(Key(ADRK_PCFAXGROUP, 1));
    // Only PC-fax 2 joins the PC-fax group; the fax speed dial in the same selection is left out.
    EXPECT_EQ(Book().m_mapPcFaxGroup.Lookup(1)->m_mapMembers, (CAdrMemberSet{1, 2}));

    // A speed dial onto the Fax node while the E-mail node is selected: it
    // is pasted and the Fax node shown.
    m_views.m_wNode = NODE_EMAIL;
    m_views.m_keys = {Key(ADRK_AIOFAX, 4)};
    m_clip->DropSelectionOnNode(NODE_FAX);
    // The copy of fax 4 raises the count from five to six, and the drop selects the Fax node
    // because the E-mail node was current.
    EXPECT_EQ(Book().m_mapAioFax.size(), 6u);
    EXPECT_EQ(m_views.m_selected, (std::vector<WORD>{NODE_FAX}));

    // The clipboard still holds what was copied.
    EXPECT_EQ(m_state->m_clipboard.m_chosen.m_mapAioEmail.size(), 1u);
    EXPECT_TRUE(m_state->m_clipboard.m_chosen.m_mapAioFax.empty());
}

TEST_F(DocClipboardTest, AnOpenRecordDropsPasteAndAddSilently)
{
    RecordBook();
    Copy({Key(ADRK_AIOFAX, 1)});
    const int steps = Steps();
    {
        // This record stays open while the two calls run, so each of them returns false without a
        // step, a message or the modified flag.
        CAdrHistoryRecord other(m_state->m_history);
        ASSERT_TRUE(other.IsOpen());
        EXPECT_FALSE(m_clip->Paste(nullptr, NODE_FAX));
        EXPECT_FALSE(m_clip->AddMembersToFaxGroup({3}, Key(ADRK_AIOFAXGROUP, 1)));
    }
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(m_boxes.Ids().empty());
    EXPECT_FALSE(m_state->m_bDeviceDataModified);
}
