// The share link table kept beside each snapshot of the history: for server
// IDs 1 to the fixed key count, the sequence number of the folder-share record
// bound to that server entry (0 for none); from the first extra key on, an
// extra list of records that stay shared although their server entry was
// deleted in that step.
#pragma once

#include "data/AdrTypes.h"

#include <map>

class CTblMap : public std::map<WORD, WORD>
{
public:
    CTblMap();
    CTblMap(const CTblMap&) = default;
    CTblMap& operator=(const CTblMap&) = default;
    virtual ~CTblMap() = default;

    // Becomes a copy of the source: its three counts and every key and value.
    void Copy(const CTblMap* pSrc);

    // The value under `key`; false (and `value` untouched) when absent.
    bool Lookup(WORD key, WORD& value) const;
    // The value under `key`, 0 when absent.
    WORD GetValue(WORD key) const;
    // True for a key that names a server entry rather than an extra item.
    bool IsServerKey(WORD key) const { return key < m_wFirstExtraKey; }
    // Appends a sequence number to the extra list.
    void AddExtra(WORD seq);
    // Takes a sequence number out of the extra list, the rest closing up.
    void RemoveExtra(WORD seq);

    WORD m_wFixedCount = 5;    // server IDs 1..m_wFixedCount
    WORD m_wFirstExtraKey = 6; // key of the first extra item
    WORD m_wExtraCount = 0;    // extra items at m_wFirstExtraKey + i
};
