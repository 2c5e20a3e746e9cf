/*
 * Writes and reads the framed record file. A writer collects tagged sections in one byte buffer,
 * and Finish puts the fixed header in front of them and a SHA-256 digest behind them.
 * ParseRecordFile checks the size, magic, version, declared length and digest before it walks the
 * sections, and it refuses any repeated tag. Parsed sections point into the caller's buffer, so
 * that buffer must outlive them. Every integer is assembled byte by byte in little-endian order,
 * whatever the host's byte order.
 */
#include "DlnkRecordFile.h"

#include "DlnkCrypto.h"

namespace dlnk
{
namespace
{
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kSectionHeaderSize = 8;

uint32_t GetU32(const uint8_t* p)
{
    // Built from single bytes, so the result does not depend on host byte order or on p being
    // aligned.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t GetU16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
} // namespace

void CRecordFileWriter::PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void CRecordFileWriter::AddSection(uint16_t tag, const void* data, std::size_t size)
{
    // Bytes 2 and 3 stay zero, which the parser requires. The length goes in at offset 4, so a
    // 10-byte section gets header bytes 4 to 7 equal to 0A 00 00 00.
    uint8_t header[kSectionHeaderSize] = {uint8_t(tag), uint8_t(tag >> 8), 0, 0};
    PutU32(header + 4, uint32_t(size));
    m_sections.insert(m_sections.end(), header, header + kSectionHeaderSize);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_sections.insert(m_sections.end(), bytes, bytes + size);
}

std::vector<uint8_t> CRecordFileWriter::Finish(std::string_view magic, uint16_t version) const
{
    const std::size_t digestSize = Digest().size();
    // The buffer is zero-filled, so header bytes 10 and 11 already hold the zeros the parser
    // checks for.
    std::vector<uint8_t> file(kHeaderSize + m_sections.size() + digestSize, 0);
    std::memcpy(file.data(), magic.data(), kMagicSize);
    file[8] = uint8_t(version);
    file[9] = uint8_t(version >> 8);
    PutU32(file.data() + 12, uint32_t(m_sections.size()));
    if (!m_sections.empty())
        std::memcpy(file.data() + kHeaderSize, m_sections.data(), m_sections.size());
    // The digest covers the header and the sections. With 100 section bytes it hashes 116 bytes
    // and is stored at offsets 116 to 147.
    Digest d = Sha256(file.data(), kHeaderSize + m_sections.size());
    std::memcpy(file.data() + kHeaderSize + m_sections.size(), d.data(), digestSize);
    return file;
}

bool ParseRecordFile(const uint8_t* data, std::size_t size, std::string_view magic,
                     uint16_t version, std::vector<Section>& out)
{
    out.clear();
    const std::size_t digestSize = Digest().size();
    if (size < kHeaderSize + digestSize || size > kMaxRecordFileSize)
        return false;
    if (std::memcmp(data, magic.data(), kMagicSize) != 0 || GetU16(data + 8) != version ||
        GetU16(data + 10) != 0)
        return false;
    std::size_t payload = GetU32(data + 12);
    // The declared length must match the file exactly, so both trailing bytes and missing bytes
    // fail. The size check above keeps this subtraction from wrapping.
    if (payload != size - kHeaderSize - digestSize)
        return false;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION // lets the fuzzer reach the sections
    Digest d = Sha256(data, kHeaderSize + payload);
    if (std::memcmp(d.data(), data + kHeaderSize + payload, digestSize) != 0)
        return false;
#endif

    std::vector<Section> sections;
    std::size_t pos = kHeaderSize;
    const std::size_t end = kHeaderSize + payload;
    while (pos < end)
    {
        // A section header cut short at the end of the payload fails instead of being read past
        // the end.
        if (end - pos < kSectionHeaderSize)
            return false;
        uint16_t tag = GetU16(data + pos);
        if (GetU16(data + pos + 2) != 0)
            return false;
        std::size_t length = GetU32(data + pos + 4);
        pos += kSectionHeaderSize;
        // Compared against the bytes that remain rather than pos + length, so a huge length cannot
        // overflow the sum.
        if (length > end - pos)
            return false;
        // A repeated tag rejects the whole file.
        for (const Section& s : sections)
            if (s.tag == tag)
                return false;
        sections.push_back({tag, data + pos, length});
        pos += length;
    }
    // out was cleared at the start, so on any failure it is left empty.
    out = std::move(sections);
    return true;
}

} // namespace dlnk
