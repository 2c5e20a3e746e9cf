/*
 * Checks IsValidIPAddress against a table, both its verdict and the IPv6 flag it hands back. It
 * also checks that the separate IPv4 and IPv6 tests agree with it case by case. Two more tests
 * cover empty text with a null flag pointer, and the validators for single IPv4 parts and IPv6
 * groups.
 */
#include "discovery/core/IpAddressSyntax.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const wchar_t* text;
    bool valid;
    bool ipv6Flag; // as handed back
};

// The flag is true for any text that is not IPv4, even an invalid one.
const Case kCases[] = {
    // IPv4
    {L"1.2.3.4", true, false},
    {L"01.002.3.4", true, false},
    {L"255.255.255.255", true, false},
    {L"0.0.0.0", true, false},
    {L"256.1.1.1", false, true},
    {L"1.2.3", false, true},
    {L"1.2.3.4.5", false, true},
    {L"1..2.3", false, true},
    {L" 1.2.3.4", false, true},
    {L"1.2.3.4 ", false, true},
    {L"1.2.3.0004", false, true},
    {L"+1.2.3.4", false, true},
    {L"1.2.3.", false, true},
    // IPv6 accepted
    {L"::1", true, true},
    {L"1:2:3:4:5:6:7:8", true, true},
    {L"1:2:3:4:5:6::7", true, true},
    {L"::1:2:3:4:5:6:7", true, true},
    {L"ABCD::ef01", true, true},
    {L"fe80::1%4", true, true},
    {L"fe80::1%", true, true},
    {L"1:2:3:4:5:6:7:8%9", true, true},
    {L":1", true, true},
    {L":1:2", true, true},
    // IPv6 refused
    {L"::", false, true},
    {L"1::", false, true},
    {L"fe80::", false, true},
    {L"1:2:3:4:5:6:7", false, true},
    {L"1:2:3:4:5:6:7:8:9", false, true},
    {L"1:2:3:4:5:6:7::8", false, true},
    {L"::1:2:3:4:5:6:7:8", false, true},
    {L"::ffff:1.2.3.4", false, true},
    {L"12345::1", false, true},
    {L"1::2::3", false, true},
    {L":::1", false, true},
    {L"1:::2", false, true},
    {L"g::1", false, true},
    {L"::%4", false, true},
    {L"fe80::1%eth0:1", false, true}, // a colon in the zone counts as a separator
    {L"hello", false, true},
};
} // namespace

TEST(IpAddressSyntaxTest, AddressesAndTheirFamily)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        // The flag starts as the opposite of the expected value, so the check below fails if the
        // function never writes it.
        bool bIsIPv6 = !c.ipv6Flag;
        EXPECT_EQ(IsValidIPAddress(c.text, &bIsIPv6), c.valid);
        EXPECT_EQ(bIsIPv6, c.ipv6Flag);
        // The two tests agree with the combined one.
        EXPECT_EQ(IsValidIPv4Address(c.text), c.valid && !c.ipv6Flag);
        EXPECT_EQ(IsValidIPv6Address(c.text), c.valid && c.ipv6Flag);
    }
}

TEST(IpAddressSyntaxTest, EmptyTextIsInvalidAndLeavesTheFlagFalse)
{
    bool bIsIPv6 = true;
    // Empty text writes false even over a true flag, and a null flag pointer is accepted.
    EXPECT_FALSE(IsValidIPAddress(wxString(), &bIsIPv6));
    EXPECT_FALSE(bIsIPv6);
    EXPECT_FALSE(IsValidIPAddress(wxString(), nullptr));
}

TEST(IpAddressSyntaxTest, PartsAndGroups)
{
    // IPv4 parts take up to three decimal digits, leading zeros included, up to 255. Four digits,
    // signs, spaces and hex are refused.
    for (const wchar_t* part : {L"0", L"9", L"001", L"255"})
        EXPECT_TRUE(IsValidIPv4Part(part)) << wxString(part);
    for (const wchar_t* part : {L"", L"256", L"1000", L"-1", L" 1", L"a", L"0x1"})
        EXPECT_FALSE(IsValidIPv4Part(part)) << wxString(part);
    EXPECT_FALSE(IsValidIPv4Part(nullptr));

    // IPv6 groups take one to four hex digits in either letter case.
    for (const wchar_t* group : {L"0", L"ffff", L"FfFf", L"09aF"})
        EXPECT_TRUE(IsValidIPv6Group(group)) << wxString(group);
    for (const wchar_t* group : {L"", L"12345", L"g", L" 1", L"1:"})
        EXPECT_FALSE(IsValidIPv6Group(group)) << wxString(group);
    EXPECT_FALSE(IsValidIPv6Group(nullptr));
}
