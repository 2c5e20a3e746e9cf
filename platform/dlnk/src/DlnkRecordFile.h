// The framing shared by the device store and the backup file:
//
//   offset 0   8 bytes   magic (tells a store from a backup from anything else)
//   offset 8   2 bytes   format version, little-endian
//   offset 10  2 bytes   zero
//   offset 12  4 bytes   P, the length of the sections, little-endian
//   offset 16  P bytes   sections
//   16 + P     32 bytes  SHA-256 of every byte before it
//
// A section is a 2-byte tag, 2 zero bytes, a 4-byte length n and n bytes. A
// record section holds a 4-byte count c and c packed records, and n must be
// exactly 4 + c times the record size. A tag appears at most once.
#pragma once

#include "DlnkBook.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace dlnk
{

constexpr std::size_t kMagicSize = 8;
// Larger than any book the device or a backup can hold, so a bigger file is
// refused before it is read.
constexpr std::size_t kMaxRecordFileSize = 4u << 20;

enum SectionTag : uint16_t
{
    TAG_FAX = 1,
    TAG_EMAIL = 2,
    TAG_FAXGROUP = 3,
    TAG_EMAILGROUP = 4,
    TAG_SERVER = 5,
    TAG_SUBJECT = 7,
    TAG_BODY = 8,
    TAG_DEVICE_STATE = 0x100,
};

struct Section
{
    uint16_t tag;
    const uint8_t* data;
    std::size_t size;
};

class CRecordFileWriter
{
public:
    void AddSection(uint16_t tag, const void* data, std::size_t size);
    template <class R> void AddRecords(uint16_t tag, const std::vector<R>& records)
    {
        std::vector<uint8_t> bytes(4 + records.size() * sizeof(R));
        PutU32(bytes.data(), uint32_t(records.size()));
        if (!records.empty())
            std::memcpy(bytes.data() + 4, records.data(), records.size() * sizeof(R));
        AddSection(tag, bytes.data(), bytes.size());
    }
    std::vector<uint8_t> Finish(std::string_view magic, uint16_t version) const;

    static void PutU32(uint8_t* p, uint32_t v);

private:
    std::vector<uint8_t> m_sections;
};

// False for anything but a complete, undamaged file of this magic and
// version with well-formed, distinct sections. The sections point into data.
bool ParseRecordFile(const uint8_t* data, std::size_t size, std::string_view magic,
                     uint16_t version, std::vector<Section>& out);

// False unless the section is exactly a count and that many valid records
// with distinct IDs.
template <class R> bool ReadRecords(const Section& s, std::vector<R>& out)
{
    if (s.size < 4)
        return false;
    uint32_t count = uint32_t(s.data[0]) | uint32_t(s.data[1]) << 8 | uint32_t(s.data[2]) << 16 |
                     uint32_t(s.data[3]) << 24;
    if (count > RecordKind<R>::kMaxId || s.size != 4 + std::size_t(count) * sizeof(R))
        return false;
    std::vector<R> records(count);
    if (count)
        std::memcpy(records.data(), s.data + 4, std::size_t(count) * sizeof(R));
    if (!IsValidKind(records))
        return false;
    out = std::move(records);
    return true;
}

} // namespace dlnk
