// The bytes of the local data file. The file is a sequence of items and
// nothing else; each item is an 8-byte encoded header holding the item's
// plain length L (32-bit little-endian, then 4 zero bytes, encoded with input
// length 4), then the L plain bytes zero-padded to a multiple of 8, encoded
// with input length L. A plain item has at most 1000 bytes.
//
// Inside an item integers are little-endian and a text is a 32-bit byte
// count n followed by n bytes: the UTF-8 text and its terminating NUL.
//
//   item 1:  version text, scan-user-created byte, account name, account
//            password, 16-bit number of record items that follow
//   item 2+: shared byte, automatic byte, 16-bit server ID, host name, path,
//            share name, local folder, login name, login password
//
// The reader trusts nothing in the file: every length, count and text is
// checked against the bytes that are there.
#pragma once

#include "data/AdrArray.h"
#include "data/AdrShareData.h"
#include "data/AdrTypes.h"
#include "app/shares/DlnkCodecApi.h"
#include "app/shares/ScanUserInfo.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t LOCALDATA_MAX_ITEM = 1000;
constexpr std::size_t LOCALDATA_MAX_RECORDS = 0xFFFF;

enum LOCALDATA_PARSE
{
    LOCALDATA_PARSED = 0,        // account and records read
    LOCALDATA_OTHER_VERSION = 1, // a version this program does not know
    LOCALDATA_DEFECT = 2,        // short, unreadable or inconsistent
};

struct _LOCALDATA
{
    _SCANUSERINFO scanUser;
    std::vector<CAdrShareData> arrRecords; // sequence number 0, in file order
};

// Encodes and decodes items with the key: its UTF-8 bytes and a final NUL,
// which the key length counts. The key is wiped when the codec goes.
class CLocalDataCodec
{
public:
    CLocalDataCodec(const DlnkCodecApi& api, const wxString& key);
    ~CLocalDataCodec();
    CLocalDataCodec(const CLocalDataCodec&) = delete;
    CLocalDataCodec& operator=(const CLocalDataCodec&) = delete;

    // Appends the encoded item to `out`; false (out unchanged) when `plain`
    // is empty or over 1000 bytes or the encoder fails.
    bool WriteItem(const std::vector<BYTE>& plain, std::vector<BYTE>& out) const;
    // Decodes the item at `offset` and moves `offset` past it; false when the
    // bytes run out, the length is over 1000 or the decoder fails.
    bool ReadItem(const BYTE* data, std::size_t size, std::size_t& offset,
                  std::vector<BYTE>& plain) const;

private:
    const DlnkCodecApi& m_api;
    std::string m_strKey;
};

// The whole file for the account and the share list. Records without a slot
// or a share name are left out, and so are records without a server ID
// unless they are automatic and still shared (left behind by an unsharing
// that failed), and a record whose item would exceed 1000 bytes; the count
// covers the records written. False when
// the first item cannot be made.
bool BuildLocalData(const CLocalDataCodec& codec, const _SCANUSERINFO& scanUser,
                    const CAdrArray<CAdrShareData>& records, std::vector<BYTE>& out);

// Reads the file's bytes into `out`. Bytes after the counted records are not
// read. A flag byte other than 0 reads as 1.
LOCALDATA_PARSE ParseLocalData(const CLocalDataCodec& codec, const BYTE* data, std::size_t size,
                               _LOCALDATA& out);

// The most bytes the reader can use: the first item and the most records
// the count can announce, each as large as an item can be.
std::size_t LocalDataMaxFileSize();

// Overwrites bytes that may have held a password.
void WipeLocalDataBytes(std::vector<BYTE>& bytes);
