// SNMPv1 messages in BER: what the library sends and the replies it reads.
// Replies come from the network, so the decoder trusts no length, count or
// tag it finds: everything is checked against the bytes that are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ndx
{
using Bytes = std::vector<std::uint8_t>;
using Oid = std::vector<std::uint32_t>;

inline const Oid kOidSysDescr{1, 3, 6, 1, 2, 1, 1, 1, 0};
inline const Oid kOidSysName{1, 3, 6, 1, 2, 1, 1, 5, 0};
inline const Oid kOidSysLocation{1, 3, 6, 1, 2, 1, 1, 6, 0};

enum : std::uint8_t
{
    kTagInteger = 0x02,
    kTagOctetString = 0x04,
    kTagNull = 0x05,
    kTagOid = 0x06,
    kTagSequence = 0x30,
    kPduGetRequest = 0xA0,
    kPduGetNextRequest = 0xA1,
    kPduGetResponse = 0xA2,
};

constexpr std::int32_t kSnmpVersion1 = 0;

struct SnmpVarBind
{
    Oid oid;
    std::uint8_t valueTag = kTagNull;
    Bytes value; // the value's content octets
};

struct SnmpMessage
{
    std::int32_t version = kSnmpVersion1;
    Bytes community;
    std::uint8_t pduType = kPduGetRequest;
    std::int32_t requestId = 0;
    std::int32_t errorStatus = 0;
    std::int32_t errorIndex = 0;
    std::vector<SnmpVarBind> bindings;
};

// A GetRequest for `oids` (each bound to NULL).
SnmpMessage MakeGetRequest(const Bytes& community, std::int32_t requestId,
                           const std::vector<Oid>& oids);

// The message in BER; empty when it cannot be encoded (an OID with fewer
// than two arcs or a first arc above 2).
Bytes EncodeSnmpMessage(const SnmpMessage& message);

// False for anything but one complete SNMPv1 message whose every length fits
// the bytes given (nothing may follow it). The version is not judged here.
bool DecodeSnmpMessage(const std::uint8_t* data, std::size_t size, SnmpMessage& out);

// The value of `oid` in a GetResponse as text, or false when the response
// does not bind it to an OCTET STRING.
bool FindStringValue(const SnmpMessage& response, const Oid& oid, Bytes& value);
} // namespace ndx
