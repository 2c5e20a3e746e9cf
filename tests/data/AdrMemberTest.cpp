/*
 * Exercises the address-book entry classes: id ranges per kind, copying between kinds, exact
 * equality, display texts, share records and the subject/body record. Invalid ids and refused
 * copies are signalled by throwing an int. A refused SetId or fax copy leaves the target
 * unchanged, while a server copy with an unknown type stops after taking id and name. Entries come
 * from the AdrTestUtil builders, and the time test pins the C locale so the date text is fixed.
 */
#include "data/AdrMember.h"
#include "data/AdrShareData.h"
#include "data/AdrSubComm.h"
#include "data/AdrTimeText.h"
#include "AdrTestUtil.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>

#include <clocale>
#include <functional>
#include <memory>

namespace
{
// Lets one loop cover each kind: a factory for a fresh entry and the highest id that kind accepts.
struct RangeCase
{
    const char* kind;
    std::function<std::unique_ptr<CAdrMember>()> make;
    WORD max;
};
} // namespace

TEST(AdrMember, SetIdAcceptsOnlyTheKindsRange)
{
    const RangeCase cases[] = {
        {"fax", [] { return std::make_unique<CAdrMemberAioFax>(); }, 99},
        {"email", [] { return std::make_unique<CAdrMemberAioEmail>(); }, 20},
        {"server", [] { return std::make_unique<CAdrMemberAioServer>(); }, 5},
        {"pcfax", [] { return std::make_unique<CAdrMemberPcFax>(); }, 500},
    };
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto entry = c.make();
        entry->SetId(c.max);
        EXPECT_EQ(entry->GetId(), c.max);
        entry->SetId(1);
        // 0, one past the maximum and 0xFFFF must each throw the int 2 and leave the id at 1.
        for (WORD bad : {WORD(0), WORD(c.max + 1), WORD(0xFFFF)})
        {
            try
            {
                entry->SetId(bad);
                ADD_FAILURE() << "accepted " << bad;
            }
            catch (int& e)
            {
                EXPECT_EQ(e, 2);
            }
            EXPECT_EQ(entry->GetId(), 1);
        }
    }
}

TEST(AdrMember, FaxCopiedFromPcFaxOutsideItsRangeChangesNothing)
{
    // A PC-fax id of 150 exceeds the fax maximum of 99, so Copy throws and the target keeps id,
    // name and number. The constructor from the same source gives a blank entry instead of
    // throwing.
    CAdrMemberPcFax pc = MakePcFax(150, "Far", "555");
    CAdrMemberAioFax fax = MakeFax(3, "Near", "111");
    EXPECT_THROW(fax.Copy(&pc), int);
    EXPECT_EQ(fax.GetId(), 3);
    EXPECT_EQ(fax.GetName(), "Near");
    EXPECT_EQ(fax.GetFaxNumber(), "111");

    CAdrMemberAioFax constructed(&pc);
    EXPECT_EQ(constructed.GetId(), 0);
    EXPECT_EQ(constructed.GetName(), "");
    EXPECT_EQ(constructed.GetFaxNumber(), "");
    EXPECT_EQ(constructed.m_bChanged, 0);

    // Within the range the number comes along, and so does the mark.
    CAdrMemberPcFax near = MakePcFax(50, "Pc", "777");
    near.m_bChanged = 1;
    CAdrMemberAioFax fromPc(&near);
    EXPECT_EQ(fromPc.GetId(), 50);
    EXPECT_EQ(fromPc.GetFaxNumber(), "777");
    EXPECT_EQ(fromPc.m_bChanged, 1);
    EXPECT_TRUE(fromPc.IsEqual(&near));

    // Copy from null throws, while the pointer constructor from null leaves a default entry with
    // id 0.
    EXPECT_THROW(fax.Copy(nullptr), int);
    CAdrMemberAioEmail fromNull(static_cast<const CAdrMember*>(nullptr));
    EXPECT_EQ(fromNull.GetId(), 0);
}

// Fax and e-mail entries take the number or address of any kind into their own field, and a server
// yields an empty string. IsEqual then holds across kinds for every pair.
TEST(AdrMember, FaxAndEmailTakeTheNumberOrAddressOfAnyKind)
{
    const CAdrMemberAioFax fax = MakeFax(2, "A", "111");
    const CAdrMemberAioEmail email = MakeEmail(2, "A", "a@b");
    const CAdrMemberPcFax pc = MakePcFax(2, "A", "222");
    const CAdrMemberAioServer server = MakeServer(2, "A");
    struct Case
    {
        const char* kind;
        const CAdrMember* src;
        const char* expected;
    };
    for (const Case& c : {Case{"fax", &fax, "111"}, Case{"email", &email, "a@b"},
                          Case{"pcfax", &pc, "222"}, Case{"server", &server, ""}})
    {
        SCOPED_TRACE(c.kind);
        const CAdrMemberAioFax toFax(c.src);
        const CAdrMemberAioEmail toEmail(c.src);
        EXPECT_EQ(toFax.GetFaxNumber(), c.expected);
        EXPECT_EQ(toEmail.GetAddress(), c.expected);
        EXPECT_TRUE(toFax.IsEqual(c.src));
        EXPECT_TRUE(toEmail.IsEqual(c.src));
    }
}

// Type 7 makes the copy throw after id and name are taken, so share name and type keep the
// target's values. With FTP and port 21 the copy completes and the port text reads "21".
TEST(AdrMember, ServerCopyRefusesAnUnknownTypeAfterIdAndName)
{
    CAdrMemberAioServer src = MakeServer(4, "Odd");
    src.m_wType = 7;
    CAdrMemberAioServer dst = MakeServer(1, "Old", "old");
    EXPECT_THROW(dst.Copy(&src), int);
    EXPECT_EQ(dst.GetId(), 4);
    EXPECT_EQ(dst.GetName(), "Odd");
    EXPECT_EQ(dst.GetShareName(), "old");
    EXPECT_EQ(dst.m_wType, SERVER_TYPE_SMB);

    src.m_wType = SERVER_TYPE_FTP;
    src.m_wPort = 21;
    dst.Copy(&src);
    EXPECT_TRUE(dst.IsEqual(&src));
    EXPECT_EQ(dst.GetPortText(), "21");
}

// IsEqual compares content fields exactly, so the letter case of an address counts. It ignores the
// changed mark and the update time, and null never compares equal.
TEST(AdrMember, EqualityIsExactAndIgnoresMarkAndTime)
{
    CAdrMemberAioServer a = MakeServer(2);
    CAdrMemberAioServer b = MakeServer(2);
    b.m_bChanged = 1;
    EXPECT_TRUE(a.IsEqual(&b));
    b.m_strLoginName = "Scan";
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(nullptr));

    CAdrMemberPcFax p = MakePcFax(9);
    CAdrMemberPcFax q = MakePcFax(9);
    q.m_tUpdatedOn = 1700000000;
    EXPECT_TRUE(p.IsEqual(&q));
    q.m_wCommMode = 1;
    EXPECT_FALSE(p.IsEqual(&q));

    CAdrMemberAioEmail m = MakeEmail(1, "x", "a@b");
    CAdrMemberAioEmail n = MakeEmail(1, "x", "A@b");
    EXPECT_FALSE(m.IsEqual(&n));
    EXPECT_TRUE(m.IsEqual(&m));
}

// Id text is zero-padded to three digits, so 5 gives "005", and an entry never updated shows no
// update text.
TEST(AdrMember, TextsAndDefaults)
{
    CAdrMemberAioServer server;
    EXPECT_EQ(server.GetId(), 0);
    EXPECT_EQ(server.m_wType, SERVER_TYPE_SMB);
    EXPECT_EQ(server.GetPortText(), "0");
    server.SetId(5);
    EXPECT_EQ(server.GetIdText(), "005");
    CAdrMemberPcFax pc = MakePcFax(123);
    EXPECT_EQ(pc.GetIdText(), "123");
    EXPECT_EQ(pc.GetUpdatedOnText(), "");
}

// Under the C locale the short date is month/day/year. TimeFormatWithoutSeconds drops the seconds
// field with the separator before it, and turns %T and %r into explicit forms without seconds. The
// last case also drops the text that follows the seconds field.
TEST(AdrMember, UpdatedOnUsesShortDateAndTimeWithoutSeconds)
{
    std::setlocale(LC_ALL, "C");
    CAdrMemberPcFax pc = MakePcFax(1);
    pc.m_tUpdatedOn = wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 59).GetTicks();
    EXPECT_EQ(pc.GetUpdatedOnText(), "03/05/24 14:07");

    struct Case
    {
        const char* in;
        const char* out;
    };
    for (const Case& c :
         {Case{"%H:%M:%S", "%H:%M"}, Case{"%T", "%H:%M"}, Case{"%r", "%I:%M %p"},
          Case{"%I:%M:%S %p %Z", "%I:%M %p %Z"}, Case{"%H.%M.%OS", "%H.%M"}, Case{"%H:%M", "%H:%M"},
          Case{"%p %I\xEC\x8B\x9C %M\xEB\xB6\x84 %S\xEC\xB4\x88",
               "%p %I\xEC\x8B\x9C %M\xEB\xB6\x84"}})
    {
        EXPECT_EQ(TimeFormatWithoutSeconds(wxString::FromUTF8(c.in)), wxString::FromUTF8(c.out))
            << c.in;
    }
}

// SHARE_CMP_CONTENT ignores server id and sequence, so shares differing only there match by
// content. A different share name fails in modes 0, 1 and 2. Copy from null leaves the record as
// it was.
TEST(AdrShareData, ModeTwoIgnoresNumberingAndBinding)
{
    CAdrShareData a = MakeShare(1, 1, true);
    CAdrShareData b = MakeShare(3, 4, true);
    EXPECT_TRUE(a.IsEqual(&b, CAdrShareData::SHARE_CMP_CONTENT));
    EXPECT_FALSE(a.IsEqual(&b, CAdrShareData::SHARE_CMP_ALL));
    EXPECT_FALSE(a.IsEqual(nullptr, CAdrShareData::SHARE_CMP_CONTENT));

    b.m_strShareName = "Scans";
    for (WORD mode : {WORD(0), WORD(1), WORD(2)})
        EXPECT_FALSE(a.IsEqual(&b, mode)) << mode;

    CAdrShareData kept = MakeShare(2, 2, false);
    const CAdrShareData original = kept;
    kept.Copy(nullptr);
    EXPECT_TRUE(kept.IsEqual(&original, CAdrShareData::SHARE_CMP_ALL));
    CAdrShareData fromNull(static_cast<const CAdrShareData*>(nullptr));
    EXPECT_FALSE(fromNull.IsBound());
    EXPECT_EQ(fromNull.GetShareName(), "");
}

// Unlike the entries' IsEqual, CAdrSubComm::IsEqual throws on null rather than returning false.
TEST(AdrSubComm, EqualityAndNull)
{
    CAdrSubComm a;
    CAdrSubComm b;
    EXPECT_TRUE(a.IsEqual(&b));
    b.m_strBody = "x";
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_THROW(a.IsEqual(nullptr), int);
}
