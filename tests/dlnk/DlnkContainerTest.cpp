// Record containers: what goes in comes out byte for byte, cleaned.
#include "DlnkTestUtil.h"

using namespace dlnktest;

TEST(DlnkContainer, EveryReadableKindRoundTrips)
{
    Data h = NewData();
    // The second name holds a character outside the BMP, so it takes a surrogate pair in UTF-16.
    const DLNK_FAX fax[] = {Fax(3, u"Sales", u"0312-555"), Fax(1, u"Zo\u00eb \U0001F600", u"12")};
    const DLNK_EMAIL email[] = {Email(20, u"Ann", u"ann@example.com")};
    const DLNK_FAXGROUP group[] = {FaxGroup(6, u"Team", {5, 9})};
    // Two server records: the second starts at an odd offset of the array.
    const DLNK_SERVERADDRESS servers[] = {Server(1, u"Scans", u"pw"), Server(5, u"Other", u"")};

    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(h.get(), 2, fax));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_EMail(h.get(), 1, email));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_FaxGroup(h.get(), 1, group));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_ServerAddress(h.get(), 2, servers));
    // Adding zero records with a null array is accepted and changes nothing, which the counts
    // below confirm.
    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(h.get(), 0, nullptr));

    std::vector<DLNK_FAX> gotFax = FaxOf(h.get());
    ASSERT_EQ(2u, gotFax.size());
    // The byte comparison over the whole array shows that both the order and every byte of each
    // record come back unchanged.
    EXPECT_EQ(0, std::memcmp(fax, gotFax.data(), sizeof fax)); // order kept
    std::vector<DLNK_EMAIL> gotEmail = EmailOf(h.get());
    ASSERT_EQ(1u, gotEmail.size());
    EXPECT_EQ(0, std::memcmp(email, gotEmail.data(), sizeof email));
    std::vector<DLNK_FAXGROUP> gotGroup = FaxGroupsOf(h.get());
    ASSERT_EQ(1u, gotGroup.size());
    EXPECT_EQ(0, std::memcmp(group, gotGroup.data(), sizeof group));
    // The member count is 2, from the two ids 5 and 9 given to the helper.
    EXPECT_EQ(2, gotGroup[0].wMemberCount);
    std::vector<DLNK_SERVERADDRESS> gotServers = ServersOf(h.get());
    ASSERT_EQ(2u, gotServers.size());
    EXPECT_EQ(0, std::memcmp(servers, gotServers.data(), sizeof servers));
    // The login password is read back as well, not blanked.
    EXPECT_EQ(u"pw", TEXT_OF(gotServers[0].szLoginPassword));
}

TEST(DlnkContainer, TextsAreCleanedAndCutSoTheNulFits)
{
    Data h = NewData();
    DLNK_FAX r = {};
    r.wId = 1;
    // "ab", NUL, then leftovers a careless caller did not clear.
    const char16_t dirty[] = u"ab\0xyz";
    std::memcpy(r.szName, dirty, sizeof dirty);
    // A number filling the whole field with no NUL, ending in a surrogate pair.
    std::u16string full(DLNK_FAXNUMBER_LEN - 2, u'1');
    full += u"\U0001F600";
    std::memcpy(r.szFaxNumber, full.data(), sizeof r.szFaxNumber);

    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(h.get(), 1, &r));
    DLNK_FAX got = FaxOf(h.get()).at(0);
    EXPECT_EQ(u"ab", TEXT_OF(got.szName));
    // The name is accepted only as the field check reports it.
    EXPECT_TRUE(dlnk::IsCleanField(got.szName, DLNK_NAME_LEN));
    // The pair is dropped whole rather than split.
    EXPECT_EQ(std::u16string(DLNK_FAXNUMBER_LEN - 2, u'1'), TEXT_OF(got.szFaxNumber));
}

TEST(DlnkContainer, BadArgumentsAreRefused)
{
    Data h = NewData();
    DLNK_FAX r = Fax(1, u"a", u"1");
    DLNKWCHAR subject[DLNK_SUBJECT_LEN] = {u'x'};

    // A count on a null handle gives -1 instead of a result code.
    EXPECT_EQ(-1, DLNKData_GetCount_Fax(nullptr));
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_Add_Fax(nullptr, 1, &r));
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_Add_Fax(h.get(), -1, &r));
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_Add_Fax(h.get(), 1, nullptr));
    // A count of 2 for the subject is refused; a count of 1 is accepted elsewhere.
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_Add_EMailSubject(h.get(), 2, subject));
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_Add_EMailBody(h.get(), 1, nullptr));
    ASSERT_EQ(DLNK_OK, DLNKData_Add_Fax(h.get(), 1, &r));
    // With one record stored, index 1 equals the count and is out of range.
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_GetAt_Fax(h.get(), 1, &r));
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_GetAt_Fax(h.get(), -1, &r));
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_GetAt_EMail(h.get(), 0, nullptr));
    EXPECT_EQ(DLNK_E_INVALID_ARG, DLNKData_SetLimit_Fax(nullptr, 1));
    // Deleting a null handle has no result to check; the test only needs it to return.
    DLNKData_Delete(nullptr);
}
