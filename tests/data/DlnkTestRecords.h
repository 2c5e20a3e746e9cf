// Record builders and byte views for the tests of the device-link records.
#pragma once

#include "TqDevLnk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Zero-fills all `width` units first, then copies at most `width` units. Text as long as the field
// or longer leaves no NUL, e.g. width 4 with u"abcdef" stores "abcd".
inline void PutUnits(void* field, std::size_t width, std::u16string_view text)
{
    std::memset(field, 0, width * sizeof(DLNKWCHAR));
    std::memcpy(field, text.data(), std::min(text.size(), width) * sizeof(DLNKWCHAR));
}
// The width comes from sizeof, so `field` must be an array member, not a pointer.
#define TEST_PUT_TEXT(field, text) PutUnits((field), sizeof(field) / sizeof(DLNKWCHAR), (text))

inline DLNK_FAX FaxRecord(uint16_t id, std::u16string_view name, std::u16string_view number = u"1")
{
    DLNK_FAX r = {};
    r.wId = id;
    TEST_PUT_TEXT(r.szName, name);
    TEST_PUT_TEXT(r.szFaxNumber, number);
    return r;
}

inline DLNK_EMAIL EmailRecord(uint16_t id, std::u16string_view name,
                              std::u16string_view address = u"a@b.c")
{
    DLNK_EMAIL r = {};
    r.wId = id;
    TEST_PUT_TEXT(r.szName, name);
    TEST_PUT_TEXT(r.szAddress, address);
    return r;
}

inline DLNK_FAXGROUP FaxGroupRecord(uint16_t id, std::u16string_view name,
                                    std::initializer_list<uint16_t> members)
{
    DLNK_FAXGROUP r = {};
    r.wId = id;
    TEST_PUT_TEXT(r.szName, name);
    // Members go to the slots in the order given, and the count is how many were given. The whole
    // local array is copied, so unused slots end up zero.
    uint16_t ids[DLNK_FAXGROUP_MEMBERS] = {};
    uint16_t n = 0;
    for (uint16_t m : members)
        ids[n++] = m;
    r.wMemberCount = n;
    std::memcpy(r.awMembers, ids, sizeof ids);
    return r;
}

inline DLNK_SERVERADDRESS ServerRecord(uint16_t id, std::u16string_view name, uint8_t type = 1)
{
    DLNK_SERVERADDRESS r = {};
    r.wId = id;
    r.byType = type;
    // The port, server and share name are fixed, so only the ID, name and type vary between
    // records.
    r.wPort = 445;
    TEST_PUT_TEXT(r.szName, name);
    TEST_PUT_TEXT(r.szServer, u"host");
    TEST_PUT_TEXT(r.szShareName, u"scans");
    return r;
}

template <class R> std::vector<uint8_t> BytesOf(const R& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    // Copies every byte of the record, padding included.
    return std::vector<uint8_t>(p, p + sizeof(R));
}

// Builds the bytes a record is expected to hold: zeros, then fields.
class ExpectedBytes
{
public:
    explicit ExpectedBytes(std::size_t size) : m_bytes(size, 0) {}
    ExpectedBytes& Word(std::size_t offset, uint16_t value)
    {
        // Little-endian, e.g. 0x1234 puts 0x34 at offset and 0x12 at offset + 1.
        m_bytes[offset] = uint8_t(value & 0xFF);
        m_bytes[offset + 1] = uint8_t(value >> 8);
        return *this;
    }
    ExpectedBytes& Byte(std::size_t offset, uint8_t value)
    {
        m_bytes[offset] = value;
        return *this;
    }
    ExpectedBytes& Text(std::size_t offset, std::u16string_view text)
    {
        // Writes two bytes per unit with no terminator; the terminator's zeros come from the
        // constructor's fill.
        for (char16_t c : text)
        {
            Word(offset, c);
            offset += 2;
        }
        return *this;
    }
    ExpectedBytes& Int64(std::size_t offset, int64_t value)
    {
        for (int i = 0; i < 8; ++i)
            m_bytes[offset + std::size_t(i)] = uint8_t(uint64_t(value) >> (8 * i));
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// The UTF-16 units of a record's text field at `offset`, up to the NUL.
template <class R> std::u16string UnitsAt(const R& record, std::size_t offset, std::size_t width)
{
    // Reads width * 2 bytes starting at offset, so offset plus that span must lie inside the
    // record.
    std::vector<char16_t> units(width);
    std::memcpy(units.data(), reinterpret_cast<const uint8_t*>(&record) + offset, width * 2);
    std::u16string out;
    for (char16_t c : units)
    {
        if (c == 0)
            break;
        out += c;
    }
    return out;
}
