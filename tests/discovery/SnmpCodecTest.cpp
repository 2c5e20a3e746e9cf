// The library's insides: the SNMP codec, the texts it hands out and the
// addresses it accepts.
#include "NdxAddress.h"
#include "NdxText.h"
#include "SnmpCodec.h"
#include "VlrNdx.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <netinet/in.h>

using namespace ndx;

namespace
{
// GetRequest, community "public", request-id 1, sysName.0 bound to NULL.
const Bytes kGetRequest = {0x30, 0x26, 0x02, 0x01, 0x00, 0x04, 0x06, 'p',  'u',  'b',
                           'l',  'i',  'c',  0xA0, 0x19, 0x02, 0x01, 0x01, 0x02, 0x01,
                           0x00, 0x02, 0x01, 0x00, 0x30, 0x0E, 0x30, 0x0C, 0x06, 0x08,
                           0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x05, 0x00, 0x05, 0x00};

// GetResponse to it for sysLocation.0 = "Room 4".
const Bytes kGetResponse = {0x30, 0x2C, 0x02, 0x01, 0x00, 0x04, 0x06, 'p',  'u',  'b',  'l',  'i',
                            'c',  0xA2, 0x1F, 0x02, 0x01, 0x01, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00,
                            0x30, 0x14, 0x30, 0x12, 0x06, 0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01,
                            0x06, 0x00, 0x04, 0x06, 'R',  'o',  'o',  'm',  ' ',  '4'};

// The decoded message is thrown away, so each case reduces to pass or fail.
bool Decodes(const Bytes& bytes)
{
    SnmpMessage message;
    return DecodeSnmpMessage(bytes.data(), bytes.size(), message);
}

// Works on a copy: it removes `replacing` bytes at `at` and inserts `with` there. For example,
// Patched(kGetResponse, 1, {0x2D}, 1) swaps the outer length 0x2C for 0x2D, which claims one byte
// more than the data holds.
Bytes Patched(Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> with,
              std::size_t replacing)
{
    // Erasing before inserting keeps `at` pointing at the same position for the insert.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + replacing));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), with);
    return bytes;
}
} // namespace

TEST(SnmpCodecTest, EncodesAGetRequestByteForByte)
{
    const Bytes community{'p', 'u', 'b', 'l', 'i', 'c'};
    // The encoder must reproduce the reference request exactly, including the NULL value of its
    // single binding.
    EXPECT_EQ(EncodeSnmpMessage(MakeGetRequest(community, 1, {kOidSysName})), kGetRequest);
}

TEST(SnmpCodecTest, DecodesAResponse)
{
    SnmpMessage message;
    ASSERT_TRUE(DecodeSnmpMessage(kGetResponse.data(), kGetResponse.size(), message));
    EXPECT_EQ(message.version, kSnmpVersion1);
    EXPECT_EQ(message.pduType, kPduGetResponse);
    EXPECT_EQ(message.requestId, 1);
    Bytes value;
    ASSERT_TRUE(FindStringValue(message, kOidSysLocation, value));
    EXPECT_EQ(std::string(value.begin(), value.end()), "Room 4");
    // The response binds only sysLocation, so looking up sysName reports false.
    EXPECT_FALSE(FindStringValue(message, kOidSysName, value));
}

TEST(SnmpCodecTest, RoundTripsLongFormsAndEdgeIntegers)
{
    SnmpMessage message;
    // A 200-byte community needs a long-form length, and so does every length that encloses it.
    message.community.assign(200, 'c'); // long-form lengths all the way out
    message.pduType = kPduGetResponse;
    // 0xFFFFFFFF is the largest 32-bit arc, and 128 is the smallest arc that needs two base-128
    // bytes.
    message.bindings.push_back(
        {{1, 3, 6, 1, 4, 1, 0xFFFFFFFFu, 128, 0}, kTagOctetString, Bytes(300, 'v')});
    message.bindings.push_back({{2, 999}, kTagNull, {}});
    // The ids sit on both sides of the one- and two-byte boundaries of a signed integer (127/128,
    // -128/-129) and at the 32-bit extremes; errorIndex follows as id/3, so it varies too.
    for (std::int32_t id : {0, 127, 128, -1, -128, -129, INT32_MIN, INT32_MAX})
    {
        message.requestId = id;
        message.errorIndex = id / 3;
        const Bytes bytes = EncodeSnmpMessage(message);
        SnmpMessage back;
        ASSERT_TRUE(DecodeSnmpMessage(bytes.data(), bytes.size(), back)) << id;
        EXPECT_EQ(back.requestId, id);
        EXPECT_EQ(back.errorIndex, id / 3);
        EXPECT_EQ(back.community, message.community);
        ASSERT_EQ(back.bindings.size(), 2u);
        EXPECT_EQ(back.bindings[0].oid, message.bindings[0].oid);
        EXPECT_EQ(back.bindings[0].value, message.bindings[0].value);
        // The NULL binding has no value, so only its OID is compared.
        EXPECT_EQ(back.bindings[1].oid, message.bindings[1].oid);
    }
    // Shortest integer forms.
    const Bytes shortest = EncodeSnmpMessage(MakeGetRequest({}, 128, {}));
    ASSERT_GE(shortest.size(), 13u);
    // With an empty community the request-id starts at byte 9; 128 takes two content bytes, 00 80,
    // because a lone 0x80 would read back as -128.
    EXPECT_EQ(Bytes(shortest.begin() + 9, shortest.begin() + 13), (Bytes{0x02, 0x02, 0x00, 0x80}));
    // OIDs {1} and {3, 1} cannot be encoded, and the encoder signals this by returning no bytes at
    // all.
    EXPECT_TRUE(EncodeSnmpMessage(MakeGetRequest({}, 1, {{1}})).empty());
    EXPECT_TRUE(EncodeSnmpMessage(MakeGetRequest({}, 1, {{3, 1}})).empty());
}

TEST(SnmpCodecTest, RefusesEveryMalformedReply)
{
    // The untouched response must decode, so each refusal below comes from its one change alone.
    ASSERT_TRUE(Decodes(kGetResponse));
    // Cut anywhere: every length claims bytes that are not there.
    for (std::size_t n = 0; n < kGetResponse.size(); ++n)
        EXPECT_FALSE(Decodes(
            Bytes(kGetResponse.begin(), kGetResponse.begin() + static_cast<std::ptrdiff_t>(n))))
            << n;

    // One extra zero byte after an otherwise complete message.
    Bytes trailing = kGetResponse;
    trailing.push_back(0);
    Bytes extraInBind = kGetResponse;
    extraInBind.insert(extraInBind.end(), {0x05, 0x00});
    // A NULL appended as a third element of the last binding; the message, PDU, binding-list and
    // binding lengths each grow by 2, so only the element count is wrong.
    extraInBind[1] += 2, extraInBind[14] += 2, extraInBind[25] += 2, extraInBind[27] += 2;

    const struct
    {
        const char* what;
        Bytes bytes;
    } bad[] = {
        {"byte after the message", trailing},
        {"outer length beyond the data", Patched(kGetResponse, 1, {0x2D}, 1)},
        {"huge long-form length", Patched(kGetResponse, 1, {0x84, 0xFF, 0xFF, 0xFF, 0xFF}, 1)},
        {"five length bytes", Patched(kGetResponse, 1, {0x85, 0, 0, 0, 0, 0x2C}, 1)},
        {"indefinite length", Patched(kGetResponse, 1, {0x80}, 1)},
        {"multi-byte tag", Patched(kGetResponse, 0, {0x3F}, 1)},
        {"version not an integer", Patched(kGetResponse, 2, {0x04}, 1)},
        {"empty integer", Patched(Patched(kGetResponse, 3, {0x00}, 2), 1, {0x2B}, 1)},
        {"PDU of the universal class", Patched(kGetResponse, 13, {0x30}, 1)},
        {"binding with a third element", extraInBind},
        {"null data", {}},
    };
    // Each row carries exactly one defect, and every row must be refused.
    for (const auto& c : bad)
        EXPECT_FALSE(Decodes(c.bytes)) << c.what;

    // A five-byte request-id, an arc beyond 32 bits, an empty OID.
    const Bytes encoded = EncodeSnmpMessage(MakeGetRequest({}, 1, {kOidSysName}));
    ASSERT_EQ(encoded[9], kTagInteger); // the request-id
    // The three-byte request-id 02 01 01 becomes an integer with five content bytes; the message
    // and PDU lengths grow by 4, so only the integer's size is at fault.
    Bytes longId = Patched(encoded, 9, {0x02, 0x05, 0x01, 0, 0, 0, 0}, 3);
    longId[1] += 4, longId[8] += 4;
    EXPECT_FALSE(Decodes(longId));
    Bytes arc = encoded;
    // The sysName OID is the last 12 bytes before the end: tag, length 8 and eight content bytes,
    // followed by the two-byte NULL.
    const std::size_t oidAt = arc.size() - 12; // 06 08 2B ...
    ASSERT_EQ(arc[oidAt], kTagOid);
    // The content bytes are overwritten in place and the OID length stays 8, so the oversized arc
    // is the only defect.
    arc[oidAt + 3] = 0x90; // 0x90 0x80 0x80 0x80 0x80 0x00: 36 bits
    arc[oidAt + 4] = 0x80, arc[oidAt + 5] = 0x80, arc[oidAt + 6] = 0x80, arc[oidAt + 7] = 0x80;
    arc[oidAt + 8] = 0x00;
    EXPECT_FALSE(Decodes(arc));
}

TEST(NdxTextTest, DeviceTextsBecomeUtf8ThatFitsItsBuffer)
{
    // Valid UTF-8 is kept as it is, other bytes are read as Latin-1 (0xFC becomes ü), an encoded
    // surrogate is taken byte by byte as Latin-1, and the text ends at the first zero byte.
    EXPECT_EQ(DeviceTextToUtf8({'B', 0xC3, 0xBC, 'r', 'o'}), "B\xC3\xBCro");     // UTF-8 kept
    EXPECT_EQ(DeviceTextToUtf8({'B', 0xFC, 'r', 'o'}), "B\xC3\xBCro");           // Latin-1
    EXPECT_EQ(DeviceTextToUtf8({0xED, 0xA0, 0x80}), "\xC3\xAD\xC2\xA0\xC2\x80"); // no surrogates
    EXPECT_EQ(DeviceTextToUtf8({'a', 0, 'b'}), "a");

    // A 4-byte buffer holds at most three bytes plus the terminator, and CopyUtf8 never splits a
    // character: "ab" plus the two-byte ü needs four, so ü is dropped.
    char buffer[4];
    CopyUtf8("abc", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    CopyUtf8("ab\xC3\xBC", buffer, sizeof buffer); // "ü" would be split
    EXPECT_STREQ(buffer, "ab");
    // The three-byte € fills the room exactly, so the "x" after it is the part dropped.
    CopyUtf8("\xE2\x82\xAC"
             "x",
             buffer, sizeof buffer); // "€" fits exactly
    EXPECT_STREQ(buffer, "\xE2\x82\xAC");
}

TEST(NdxAddressTest, ParsesNumericAddressesOnly)
{
    // ParseAddress accepts only numeric text of the requested family; a shown value of nullptr
    // marks a refused input.
    const struct
    {
        const char* text;
        int family;
        const char* shown; // nullptr: refused
    } cases[] = {
        {"127.0.0.1", AF_INET, "127.0.0.1"},
        {"010.001.000.009", AF_INET, "10.1.0.9"}, // decimal, never octal
        {"1.2.3", AF_INET, nullptr},
        {"1.2.3.4.5", AF_INET, nullptr},
        {"256.0.0.1", AF_INET, nullptr},
        {"0x7f.0.0.1", AF_INET, nullptr},
        {" 1.2.3.4", AF_INET, nullptr},
        {"localhost", AF_INET, nullptr}, // no name is looked up
        {"::1", AF_INET, nullptr},
        {"::1", AF_INET6, "::1"},
        {"FE80::1%4", AF_INET6, "fe80::1%4"},
        {"fe80::1%nosuchif9", AF_INET6, nullptr},
        {"fe80::1%99999999999", AF_INET6, nullptr},
        {"1.2.3.4", AF_INET6, nullptr},
        {"localhost", AF_INET6, nullptr},
    };
    for (const auto& c : cases)
    {
        Endpoint e;
        // Port 161 is passed in and must come back from PortOf on success.
        const bool parsed = ParseAddress(c.text, c.family, 161, e);
        EXPECT_EQ(parsed, c.shown != nullptr) << c.text;
        // The shown text is normalized: leading zeros dropped, hex digits lowered and the zone
        // printed as a number.
        if (parsed && c.shown)
        {
            EXPECT_EQ(AddressText(e), c.shown);
            EXPECT_EQ(PortOf(e), 161);
        }
    }
    Endpoint e;
    EXPECT_FALSE(ParseAddress(nullptr, AF_INET, 161, e));
    // A zone may name the interface.
    const unsigned lo = if_nametoindex("lo");
    if (lo != 0)
    {
        ASSERT_TRUE(ParseAddress("fe80::1%lo", AF_INET6, 161, e));
        EXPECT_EQ(AddressText(e), "fe80::1%" + std::to_string(lo));
    }
}

TEST(NdxAddressTest, SearchTargets)
{
    SearchTargets t;
    // A host address yields one unicast endpoint carrying the given port.
    ASSERT_TRUE(MakeSearchTargets("127.0.0.1", AF_INET, NDX_VARIANT_LINK, 1161, t));
    ASSERT_EQ(t.endpoints.size(), 1u);
    EXPECT_EQ(AddressText(t.endpoints[0]), "127.0.0.1");
    EXPECT_EQ(PortOf(t.endpoints[0]), 1161);
    EXPECT_FALSE(t.broadcast);

    // A network address stands for its /24 network: asked via its broadcast.
    ASSERT_TRUE(MakeSearchTargets("10.1.2.0", AF_INET, NDX_VARIANT_INTERFACE, 161, t));
    ASSERT_EQ(t.endpoints.size(), 1u);
    EXPECT_EQ(AddressText(t.endpoints[0]), "10.1.2.255");
    EXPECT_TRUE(t.broadcast);

    // With no address, IPv4 searches the limited broadcast and IPv6 the all-nodes multicast
    // ff02::1.
    ASSERT_TRUE(MakeSearchTargets(nullptr, AF_INET, NDX_VARIANT_LINK, 161, t));
    ASSERT_EQ(t.endpoints.size(), 1u);
    EXPECT_EQ(AddressText(t.endpoints[0]), "255.255.255.255");
    EXPECT_TRUE(t.broadcast);

    ASSERT_TRUE(MakeSearchTargets(nullptr, AF_INET6, NDX_VARIANT_LINK, 161, t));
    ASSERT_EQ(t.endpoints.size(), 1u);
    EXPECT_EQ(AddressText(t.endpoints[0]), "ff02::1");

    ASSERT_TRUE(MakeSearchTargets("::1", AF_INET6, NDX_VARIANT_LINK, 161, t));
    EXPECT_FALSE(t.broadcast);
    // A malformed address yields no targets at all.
    EXPECT_FALSE(MakeSearchTargets("1.2.3", AF_INET, NDX_VARIANT_LINK, 161, t));
}
