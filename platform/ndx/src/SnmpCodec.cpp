/*
 * Builds and reads SNMPv1 messages in BER. Encoding works inside out: each layer is written to its
 * own buffer first, because PutTlv needs the content's full size before it can write the length.
 * Decoding goes the other way through Reader, which peels one tag-length-value element off a
 * bounded window and returns a narrower window for its content, so every nested read stays within
 * the bytes its parent declared. The first element that does not fit, or has the wrong tag, fails
 * the whole decode.
 */
#include "SnmpCodec.h"

#include <limits>

namespace ndx
{
namespace
{
// ---- Encoding -----------------------------------------------------------

void PutLength(Bytes& out, std::size_t length)
{
    // Values 0 to 127 use the short form, where the byte is the length itself. Longer lengths use
    // a count byte with the high bit set, then the length big-endian, so 300 (0x012C) becomes 0x82
    // 0x01 0x2C.
    if (length < 0x80)
    {
        out.push_back(static_cast<std::uint8_t>(length));
        return;
    }
    std::uint8_t digits[sizeof(std::size_t)];
    int count = 0;
    for (; length != 0; length >>= 8)
        digits[count++] = static_cast<std::uint8_t>(length & 0xFF);
    out.push_back(static_cast<std::uint8_t>(0x80 | count));
    while (count > 0)
        out.push_back(digits[--count]);
}

void PutTlv(Bytes& out, std::uint8_t tag, const Bytes& content)
{
    out.push_back(tag);
    PutLength(out, content.size());
    out.insert(out.end(), content.begin(), content.end());
}

Bytes IntegerContent(std::int32_t value)
{
    // Shortest two's complement form: drop leading bytes that only repeat
    // the sign of the next one.
    Bytes bytes;
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    // Trace for 128, held as 00 00 00 80: two zeros go, but the third stays because 0x80 alone
    // would read as negative, giving 00 80. -1 shrinks to FF, and 0 becomes a single 00 because
    // one byte is always kept.
    std::size_t start = 0;
    while (start + 1 < bytes.size() && ((bytes[start] == 0x00 && (bytes[start + 1] & 0x80) == 0) ||
                                        (bytes[start] == 0xFF && (bytes[start + 1] & 0x80) != 0)))
        ++start;
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

void PutInteger(Bytes& out, std::int32_t value)
{
    PutTlv(out, kTagInteger, IntegerContent(value));
}

void PutArc(Bytes& out, std::uint32_t arc)
{
    // Base 128, most significant group first, with the high bit set on every byte but the last:
    // 840 becomes 0x86 0x48. Five groups cover any 32-bit arc.
    std::uint8_t groups[5];
    int count = 0;
    do
    {
        groups[count++] = static_cast<std::uint8_t>(arc & 0x7F);
        arc >>= 7;
    } while (arc != 0);
    while (count > 1)
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

bool OidContent(const Oid& oid, Bytes& out)
{
    // The first two arcs share one subidentifier, 40 times the first plus the second (1.3 gives
    // 43). So the first arc must be 0 to 2, and below 2 the second must be under 40. The last test
    // keeps 80 plus the second arc from wrapping.
    if (oid.size() < 2 || oid[0] > 2 || (oid[0] < 2 && oid[1] > 39) ||
        oid[1] > std::numeric_limits<std::uint32_t>::max() - 80)
        return false;
    PutArc(out, oid[0] * 40 + oid[1]);
    for (std::size_t i = 2; i < oid.size(); ++i)
        PutArc(out, oid[i]);
    return true;
}

// ---- Decoding -----------------------------------------------------------

// A window on received bytes. Every read checks what is left first.
class Reader
{
public:
    Reader() = default;
    Reader(const std::uint8_t* data, std::size_t size) : m_p(data), m_n(size) {}

    bool Empty() const { return m_n == 0; }

    // One element: a single-byte tag, a definite length of at most four
    // bytes, and that many content bytes, all present.
    bool Next(std::uint8_t& tag, Reader& content)
    {
        if (m_n < 2)
            return false;
        tag = m_p[0];
        if ((tag & 0x1F) == 0x1F) // multi-byte tags are not used by SNMP
            return false;
        std::size_t length = m_p[1];
        std::size_t used = 2;
        if (length & 0x80)
        {
            const std::size_t digits = length & 0x7F;
            // Compared against what is left instead of summed with `used`, so a large declared
            // length cannot overflow. Before success neither this window nor `content` moves.
            if (digits == 0 || digits > 4 || m_n - used < digits) // 0: indefinite form
                return false;
            length = 0;
            for (std::size_t i = 0; i < digits; ++i)
                length = (length << 8) | m_p[used + i];
            used += digits;
        }
        if (length > m_n - used)
            return false;
        content = Reader(m_p + used, length);
        m_p += used + length;
        m_n -= used + length;
        return true;
    }

    bool Expect(std::uint8_t wanted, Reader& content)
    {
        std::uint8_t tag = 0;
        return Next(tag, content) && tag == wanted;
    }

    bool Integer(std::int32_t& value)
    {
        Reader content;
        if (!Expect(kTagInteger, content) || content.m_n == 0 || content.m_n > 4)
            return false;
        // Sign-extends from the first content byte: FF 38 starts from all ones and ends as
        // 0xFFFFFF38, which is -200. At most four bytes are accepted, so the value always fits.
        std::uint32_t u = (content.m_p[0] & 0x80) ? 0xFFFFFFFFu : 0u;
        for (std::size_t i = 0; i < content.m_n; ++i)
            u = (u << 8) | content.m_p[i];
        value = static_cast<std::int32_t>(u);
        return true;
    }

    bool OctetString(Bytes& value)
    {
        Reader content;
        if (!Expect(kTagOctetString, content))
            return false;
        value = content.Rest();
        return true;
    }

    bool ObjectId(Oid& oid)
    {
        Reader content;
        if (!Expect(kTagOid, content) || content.Empty())
            return false;
        oid.clear();
        bool first = true;
        while (!content.Empty())
        {
            std::uint32_t arc = 0;
            std::uint8_t byte = 0;
            int count = 0;
            do
            {
                // Checked before the shift, because an arc with any bit at 25 or above would lose
                // bits when moved left by 7. Five bytes is the most a 32-bit arc needs.
                if (content.Empty() || ++count > 5 || (arc >> 25) != 0) // arc beyond 32 bits
                    return false;
                byte = *content.m_p++;
                --content.m_n;
                arc = (arc << 7) | (byte & 0x7F);
            } while (byte & 0x80);
            if (first)
            {
                // Splits the first subidentifier back into two arcs: 43 gives 1.3, and anything
                // from 80 up gives 2 and the remainder.
                const std::uint32_t top = arc < 40 ? 0 : arc < 80 ? 1 : 2;
                oid.push_back(top);
                oid.push_back(arc - 40 * top);
                first = false;
            }
            else
            {
                oid.push_back(arc);
            }
        }
        return true;
    }

    Bytes Rest() const { return Bytes(m_p, m_p + m_n); }

private:
    const std::uint8_t* m_p = nullptr;
    std::size_t m_n = 0;
};

bool DecodeVarBind(Reader& list, SnmpVarBind& bind)
{
    Reader pair;
    // A binding is a SEQUENCE holding exactly one OID and one value element. The value may carry
    // any single-byte tag, which is kept along with its raw content bytes for the caller to
    // interpret.
    if (!list.Expect(kTagSequence, pair) || !pair.ObjectId(bind.oid))
        return false;
    Reader value;
    if (!pair.Next(bind.valueTag, value) || !pair.Empty())
        return false;
    bind.value = value.Rest();
    return true;
}
} // namespace

SnmpMessage MakeGetRequest(const Bytes& community, std::int32_t requestId,
                           const std::vector<Oid>& oids)
{
    SnmpMessage message;
    message.community = community;
    message.pduType = kPduGetRequest;
    message.requestId = requestId;
    for (const Oid& oid : oids)
        message.bindings.push_back(SnmpVarBind{oid, kTagNull, {}});
    return message;
}

Bytes EncodeSnmpMessage(const SnmpMessage& message)
{
    // Resulting layout: SEQUENCE { version, community, [pduType] { requestId, errorStatus,
    // errorIndex, SEQUENCE { SEQUENCE { OID, value } ... } } }.
    Bytes bindings;
    for (const SnmpVarBind& bind : message.bindings)
    {
        Bytes oid;
        // One OID that cannot be encoded voids the whole message; that binding is not simply
        // dropped.
        if (!OidContent(bind.oid, oid))
            return {};
        Bytes pair;
        PutTlv(pair, kTagOid, oid);
        PutTlv(pair, bind.valueTag, bind.value);
        PutTlv(bindings, kTagSequence, pair);
    }
    Bytes pdu;
    PutInteger(pdu, message.requestId);
    PutInteger(pdu, message.errorStatus);
    PutInteger(pdu, message.errorIndex);
    PutTlv(pdu, kTagSequence, bindings);

    Bytes body;
    PutInteger(body, message.version);
    PutTlv(body, kTagOctetString, message.community);
    PutTlv(body, message.pduType, pdu);

    Bytes out;
    PutTlv(out, kTagSequence, body);
    return out;
}

bool DecodeSnmpMessage(const std::uint8_t* data, std::size_t size, SnmpMessage& out)
{
    if (!data)
        return false;
    Reader all(data, size);
    Reader body;
    // The buffer must hold exactly one outer SEQUENCE; any trailing bytes fail the decode.
    if (!all.Expect(kTagSequence, body) || !all.Empty())
        return false;

    // Filled in a local copy so that `out` is written only after every part has decoded.
    SnmpMessage message;
    if (!body.Integer(message.version) || !body.OctetString(message.community))
        return false;
    Reader pdu;
    // Any tag from 0xA0 to 0xBF passes as a PDU, so a caller still has to check pduType.
    if (!body.Next(message.pduType, pdu) || !body.Empty() ||
        (message.pduType & 0xE0) != 0xA0) // context-specific, constructed
        return false;
    Reader list;
    if (!pdu.Integer(message.requestId) || !pdu.Integer(message.errorStatus) ||
        !pdu.Integer(message.errorIndex) || !pdu.Expect(kTagSequence, list) || !pdu.Empty())
        return false;
    while (!list.Empty())
    {
        SnmpVarBind bind;
        if (!DecodeVarBind(list, bind))
            return false;
        message.bindings.push_back(std::move(bind));
    }
    out = std::move(message);
    return true;
}

bool FindStringValue(const SnmpMessage& response, const Oid& oid, Bytes& value)
{
    // The first binding with this OID and an OCTET STRING tag wins. A binding of the same OID with
    // another tag is skipped and the search goes on. The PDU type is not checked here.
    for (const SnmpVarBind& bind : response.bindings)
    {
        if (bind.oid == oid && bind.valueTag == kTagOctetString)
        {
            value = bind.value;
            return true;
        }
    }
    return false;
}
} // namespace ndx
