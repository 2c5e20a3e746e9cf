/*
 * Lays out the local data file as a run of coded items and converts between those items and the
 * account and share records. Each item is an 8-byte coded header holding the plain length,
 * followed by the coded body padded to a multiple of 8. CLocalDataCodec codes one item at a time
 * with its key. The first item carries the version text, the account and the record count, and one
 * item per record follows, read in order through a shared offset. CPlainWriter and CPlainReader
 * lay out the plain bytes low byte first.
 */
#include "app/shares/LocalDataFormat.h"

#include "res/StringIds.h"
#include "res/StringTable.h"

#include <cstring>
#include <limits>

namespace
{
// The encoder answers a 4-byte length with 8 coded bytes, and WriteItem checks for that count.
constexpr std::size_t kHeaderBytes = 8;

std::size_t Padded(std::size_t length)
{
    // Rounds up to a multiple of 8: 13 gives 16, while 16 and 0 stay as they are.
    return (length + 7) & ~std::size_t(7);
}

class CPlainWriter
{
public:
    explicit CPlainWriter(std::vector<BYTE>& out) : m_out(out) {}

    void Byte(BYTE value) { m_out.push_back(value); }
    void Word(WORD value)
    {
        m_out.push_back(static_cast<BYTE>(value));
        m_out.push_back(static_cast<BYTE>(value >> 8));
    }
    void Dword(DWORD value)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(static_cast<BYTE>(value >> (8 * i)));
    }
    void Text(const wxString& text)
    {
        wxScopedCharBuffer utf8 = text.utf8_str();
        // Up to the first NUL, as the reader takes it.
        std::size_t length = std::strlen(utf8.data());
        // The count includes the NUL, so "ab" is written as a count of 3, the two bytes and a 0:
        // seven bytes in all.
        Dword(static_cast<DWORD>(length + 1));
        m_out.insert(m_out.end(), utf8.data(), utf8.data() + length);
        m_out.push_back(0);
        if (utf8.length() > 0)
            explicit_bzero(const_cast<char*>(utf8.data()), utf8.length());
    }

private:
    std::vector<BYTE>& m_out;
};

class CPlainReader
{
public:
    explicit CPlainReader(const std::vector<BYTE>& in) : m_in(in) {}

    bool Byte(BYTE& value)
    {
        if (Left() < 1)
            return false;
        value = m_in[m_pos++];
        return true;
    }
    bool Flag(BYTE& value)
    {
        BYTE raw = 0;
        if (!Byte(raw))
            return false;
        // Any nonzero byte reads as 1, so a flag comes back as 0 or 1 whatever the file held.
        value = raw != 0 ? 1 : 0;
        return true;
    }
    bool Word(WORD& value)
    {
        if (Left() < 2)
            return false;
        value = static_cast<WORD>(m_in[m_pos] | m_in[m_pos + 1] << 8);
        m_pos += 2;
        return true;
    }
    bool Dword(DWORD& value)
    {
        if (Left() < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<DWORD>(m_in[m_pos + i]) << (8 * i);
        m_pos += 4;
        return true;
    }
    // The text ends at its first NUL; a count past the item or bytes that
    // are not UTF-8 make the item unreadable.
    bool Text(wxString& text)
    {
        DWORD count = 0;
        // A count larger than the bytes left fails: a count of 10 with 6 bytes left is unreadable.
        if (!Dword(count) || count > Left())
            return false;
        const char* start = reinterpret_cast<const char*>(m_in.data() + m_pos);
        const void* nul = std::memchr(start, 0, count);
        std::size_t length = nul ? static_cast<const char*>(nul) - start : count;
        // The position moves past the whole count even when the NUL comes earlier, so any bytes
        // after the NUL are skipped.
        m_pos += count;
        text = wxString::FromUTF8(start, length);
        // FromUTF8 gives an empty string for bytes that are not UTF-8, so an empty result from
        // non-empty bytes means the text is unreadable.
        return length == 0 || !text.empty();
    }

private:
    std::size_t Left() const { return m_in.size() - m_pos; }

    const std::vector<BYTE>& m_in;
    std::size_t m_pos = 0;
};

// An unbound record is written only while its share, which could not be
// removed, still stands: the next save after a restart removes it.
bool IsWritten(const CAdrShareData* pRecord)
{
    // A record needs a share name, and then either a bound server ID or a share that is both
    // shared and automatic. For example, server 0, shared but not automatic, is left out.
    return pRecord && !pRecord->m_strShareName.empty() &&
           (pRecord->m_wServerId != 0 || (pRecord->m_bShared != 0 && pRecord->m_bAutoShare != 0));
}

void PutRecord(std::vector<BYTE>& plain, const CAdrShareData& record)
{
    CPlainWriter w(plain);
    // The fields are written in the order GetRecord reads them, so changing one side alone makes
    // existing files unreadable.
    w.Byte(record.m_bShared);
    w.Byte(record.m_bAutoShare);
    w.Word(record.m_wServerId);
    w.Text(record.m_strHostName);
    w.Text(record.m_strPath);
    w.Text(record.m_strShareName);
    w.Text(record.m_strLocalPath);
    w.Text(record.m_strLoginName);
    w.Text(record.m_strPassword);
}

bool GetRecord(const std::vector<BYTE>& plain, CAdrShareData& record)
{
    CPlainReader r(plain);
    return r.Flag(record.m_bShared) && r.Flag(record.m_bAutoShare) && r.Word(record.m_wServerId) &&
           r.Text(record.m_strHostName) && r.Text(record.m_strPath) &&
           r.Text(record.m_strShareName) && r.Text(record.m_strLocalPath) &&
           r.Text(record.m_strLoginName) && r.Text(record.m_strPassword);
}
} // namespace

void WipeLocalDataBytes(std::vector<BYTE>& bytes)
{
    // Zeroes the bytes before clearing them, so the vector's storage, which clear keeps, holds no
    // plain data.
    if (!bytes.empty())
        explicit_bzero(bytes.data(), bytes.size());
    bytes.clear();
}

CLocalDataCodec::CLocalDataCodec(const DlnkCodecApi& api, const wxString& key) : m_api(api)
{
    wxScopedCharBuffer utf8 = key.utf8_str();
    // The key is taken up to its first NUL and a NUL is appended, and the length passed to the
    // codec counts it: "abc" gives a keyLength of 4.
    m_strKey.assign(utf8.data(), std::strlen(utf8.data()));
    m_strKey.push_back('\0');
}

CLocalDataCodec::~CLocalDataCodec()
{
    explicit_bzero(m_strKey.data(), m_strKey.size());
}

bool CLocalDataCodec::WriteItem(const std::vector<BYTE>& plain, std::vector<BYTE>& out) const
{
    // Empty items and items over LOCALDATA_MAX_ITEM are refused, so every written length passes
    // the reader's limit check.
    if (plain.empty() || plain.size() > LOCALDATA_MAX_ITEM)
        return false;
    const int keyLength = static_cast<int>(m_strKey.size());
    const int length = static_cast<int>(plain.size());

    BYTE header[kHeaderBytes] = {};
    BYTE codedHeader[kHeaderBytes] = {};
    for (int i = 0; i < 4; ++i)
        header[i] = static_cast<BYTE>(static_cast<DWORD>(length) >> (8 * i));
    if (m_api.Dlnk_Encode(m_strKey.c_str(), keyLength, codedHeader, header, 4) !=
        static_cast<int>(kHeaderBytes))
        return false;

    // The body is zero-padded to a multiple of 8 and coded with the unpadded length, and the
    // encoder must fill the whole padded size: 13 plain bytes give 16 coded bytes.
    std::vector<BYTE> padded(Padded(plain.size()), 0);
    std::memcpy(padded.data(), plain.data(), plain.size());
    std::vector<BYTE> body(padded.size(), 0);
    int written =
        m_api.Dlnk_Encode(m_strKey.c_str(), keyLength, body.data(), padded.data(), length);
    WipeLocalDataBytes(padded);
    if (written != static_cast<int>(body.size()))
        return false;

    // Appends only when both parts were coded, so a failed item leaves `out` unchanged.
    out.insert(out.end(), codedHeader, codedHeader + kHeaderBytes);
    out.insert(out.end(), body.begin(), body.end());
    return true;
}

bool CLocalDataCodec::ReadItem(const BYTE* data, std::size_t size, std::size_t& offset,
                               std::vector<BYTE>& plain) const
{
    WipeLocalDataBytes(plain);
    const int keyLength = static_cast<int>(m_strKey.size());
    if (!data || offset > size || size - offset < kHeaderBytes)
        return false;
    BYTE header[kHeaderBytes] = {};
    // Decodes with the same input length of 4 that WriteItem encoded with, and must give back 4
    // bytes.
    if (m_api.Dlnk_Decode(m_strKey.c_str(), keyLength, header, data + offset, 4) != 4)
        return false;
    DWORD length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<DWORD>(header[i]) << (8 * i);
    // A length over the limit is a defect, caught before any body is read.
    if (length > LOCALDATA_MAX_ITEM)
        return false;
    const std::size_t bodyBytes = Padded(length);
    const std::size_t bodyStart = offset + kHeaderBytes;
    if (size - bodyStart < bodyBytes)
        return false;
    // The decoder writes whole blocks: room for the padding too.
    std::vector<BYTE> buffer(bodyBytes + kHeaderBytes, 0);
    if (m_api.Dlnk_Decode(m_strKey.c_str(), keyLength, buffer.data(), data + bodyStart,
                          static_cast<int>(length)) != static_cast<int>(length))
    {
        WipeLocalDataBytes(buffer);
        return false;
    }
    plain.assign(buffer.begin(), buffer.begin() + length);
    WipeLocalDataBytes(buffer);
    // Moves the offset to the next item: starting from 0, a 13-byte item leaves it at 8 + 16 = 24.
    offset = bodyStart + bodyBytes;
    return true;
}

bool BuildLocalData(const CLocalDataCodec& codec, const _SCANUSERINFO& scanUser,
                    const CAdrArray<CAdrShareData>& records, std::vector<BYTE>& out)
{
    WipeLocalDataBytes(out);
    std::vector<BYTE> recordItems;
    std::size_t count = 0;
    std::vector<BYTE> plain;
    for (const auto& p : records)
    {
        // At most LOCALDATA_MAX_RECORDS items are written; any later records are dropped.
        if (count == LOCALDATA_MAX_RECORDS)
            break;
        if (!IsWritten(p.get()))
            continue;
        PutRecord(plain, *p);
        // A record whose item cannot be coded is left out and not counted, so the count matches
        // the items that follow.
        if (codec.WriteItem(plain, recordItems))
            ++count;
        WipeLocalDataBytes(plain);
    }

    // `plain` is empty here, because each record was wiped after use and skipped records were
    // never written.
    CPlainWriter w(plain);
    w.Text(VlrLoadString(IDS_LOCALDATA_VERSION));
    w.Byte(scanUser.bScanUserCreated);
    w.Text(scanUser.strScanUserName);
    w.Text(scanUser.strScanUserPassword);
    // The header item is coded after the records so it can carry their count, yet it goes first in
    // `out`.
    w.Word(static_cast<WORD>(count));
    bool ok = codec.WriteItem(plain, out);
    WipeLocalDataBytes(plain);
    if (ok)
        out.insert(out.end(), recordItems.begin(), recordItems.end());
    WipeLocalDataBytes(recordItems);
    return ok;
}

LOCALDATA_PARSE ParseLocalData(const CLocalDataCodec& codec, const BYTE* data, std::size_t size,
                               _LOCALDATA& out)
{
    out = _LOCALDATA();
    std::size_t offset = 0;
    std::vector<BYTE> plain;
    if (!codec.ReadItem(data, size, offset, plain))
        return LOCALDATA_DEFECT;

    CPlainReader r(plain);
    wxString version;
    if (!r.Text(version))
    {
        WipeLocalDataBytes(plain);
        return LOCALDATA_DEFECT;
    }
    // A readable header of another version is kept apart from a defect: Load deletes such a file
    // instead of resetting.
    if (version != VlrLoadString(IDS_LOCALDATA_VERSION))
    {
        WipeLocalDataBytes(plain);
        return LOCALDATA_OTHER_VERSION;
    }
    WORD count = 0;
    bool ok = r.Flag(out.scanUser.bScanUserCreated) && r.Text(out.scanUser.strScanUserName) &&
              r.Text(out.scanUser.strScanUserPassword) && r.Word(count);
    for (WORD i = 0; ok && i < count; ++i)
    {
        CAdrShareData record;
        ok = codec.ReadItem(data, size, offset, plain) && GetRecord(plain, record);
        if (ok)
            out.arrRecords.push_back(record);
    }
    WipeLocalDataBytes(plain);
    if (!ok)
    {
        // Any failure returns an empty result, never only part of the records.
        out = _LOCALDATA();
        return LOCALDATA_DEFECT;
    }
    return LOCALDATA_PARSED;
}

std::size_t LocalDataMaxFileSize()
{
    // Leaves room for the header item and the most records, each at the largest item size; Load
    // reads no further than this.
    return (1 + LOCALDATA_MAX_RECORDS) * (kHeaderBytes + Padded(LOCALDATA_MAX_ITEM));
}
