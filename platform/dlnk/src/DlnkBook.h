// The records of one address book, as the device, a container or a file
// holds them, and the rules every record must meet.
#pragma once

#include "TqDevLnk.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace dlnk
{

struct Book
{
    std::vector<DLNK_FAX> fax;
    std::vector<DLNK_EMAIL> email;
    std::vector<DLNK_FAXGROUP> faxGroups;
    std::vector<DLNK_EMAILGROUP> emailGroups;
    std::vector<DLNK_SERVERADDRESS> servers;
    std::vector<DLNK_MYFAX> myFax;
    bool hasSubject = false;
    DLNKWCHAR subject[DLNK_SUBJECT_LEN] = {};
    bool hasBody = false;
    DLNKWCHAR body[DLNK_BODY_LEN] = {};
};

// Per kind: its ID range, how many the device holds at most, and how a
// record is cleaned and checked.
template <class R> struct RecordKind;

template <> struct RecordKind<DLNK_FAX>
{
    static constexpr uint16_t kMaxId = 99;
    static constexpr const char* kName = "fax speed dial";
};
template <> struct RecordKind<DLNK_EMAIL>
{
    static constexpr uint16_t kMaxId = 20;
    static constexpr const char* kName = "e-mail address";
};
template <> struct RecordKind<DLNK_FAXGROUP>
{
    static constexpr uint16_t kMaxId = 6;
    static constexpr const char* kName = "fax group";
};
template <> struct RecordKind<DLNK_EMAILGROUP>
{
    static constexpr uint16_t kMaxId = 10;
    static constexpr const char* kName = "e-mail group";
};
template <> struct RecordKind<DLNK_SERVERADDRESS>
{
    static constexpr uint16_t kMaxId = 5;
    static constexpr const char* kName = "server entry";
};
template <> struct RecordKind<DLNK_MYFAX>
{
    static constexpr uint16_t kMaxId = 500;
    static constexpr const char* kName = "PC-fax speed dial";
};

// Clears what lies beyond each text's NUL and beyond the used member slots,
// so that equal entries are equal bytes.
void Normalize(DLNK_FAX& r);
void Normalize(DLNK_EMAIL& r);
void Normalize(DLNK_FAXGROUP& r);
void Normalize(DLNK_EMAILGROUP& r);
void Normalize(DLNK_SERVERADDRESS& r);
void Normalize(DLNK_MYFAX& r);

// A record as it may stand in a device or a file: ID in range, member count
// and member IDs in range, transfer type 0 or 1, every text terminated and
// clean.
bool IsValid(const DLNK_FAX& r);
bool IsValid(const DLNK_EMAIL& r);
bool IsValid(const DLNK_FAXGROUP& r);
bool IsValid(const DLNK_EMAILGROUP& r);
bool IsValid(const DLNK_SERVERADDRESS& r);
bool IsValid(const DLNK_MYFAX& r);

// Every record valid and no ID twice.
template <class R> bool IsValidKind(const std::vector<R>& records)
{
    if (records.size() > RecordKind<R>::kMaxId)
        return false;
    bool seen[RecordKind<R>::kMaxId + 1] = {};
    for (const R& r : records)
    {
        if (!IsValid(r) || seen[r.wId])
            return false;
        seen[r.wId] = true;
    }
    return true;
}

template <class R> bool SameRecord(const R& a, const R& b)
{
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

} // namespace dlnk
