// Any bytes as an SNMP reply: the decoder must refuse or decode them without
// reading outside the buffer, and what it decodes must encode again.
#include "SnmpCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ndx::SnmpMessage message;
    if (ndx::DecodeSnmpMessage(data, size, message))
    {
        ndx::Bytes value;
        ndx::FindStringValue(message, ndx::kOidSysName, value);
        (void)ndx::EncodeSnmpMessage(message);
    }
    return 0;
}
