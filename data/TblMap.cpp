/*
 * Keeps the share link table in a std::map: the constructor sets server keys 1 to the fixed count
 * to 0, lookups report absence, and the extra list sits at consecutive keys from m_wFirstExtraKey.
 */
#include "data/TblMap.h"

#include <vector>

CTblMap::CTblMap()
{
    // With the default fixed count of 5, keys 1 to 5 start at 0.
    for (WORD id = 1; id <= m_wFixedCount; ++id)
        (*this)[id] = 0;
}

void CTblMap::Copy(const CTblMap* pSrc)
{
    if (!pSrc || pSrc == this)
        return;
    *this = *pSrc;
}

bool CTblMap::Lookup(WORD key, WORD& value) const
{
    auto it = find(key);
    if (it == end())
        return false;
    value = it->second;
    return true;
}

WORD CTblMap::GetValue(WORD key) const
{
    WORD value = 0;
    Lookup(key, value);
    return value;
}

void CTblMap::AddExtra(WORD seq)
{
    (*this)[static_cast<WORD>(m_wFirstExtraKey + m_wExtraCount)] = seq;
    ++m_wExtraCount;
}

// Every occurrence of seq is dropped and the rest is rebuilt from the first extra key, so the list
// has no gaps; e.g. extras 7, 9, 7 at keys 6, 7, 8 become 9 at key 6.
void CTblMap::RemoveExtra(WORD seq)
{
    std::vector<WORD> kept;
    for (WORD i = 0; i < m_wExtraCount; ++i)
    {
        const WORD key = static_cast<WORD>(m_wFirstExtraKey + i);
        if (GetValue(key) != seq)
            kept.push_back(GetValue(key));
        erase(key);
    }
    m_wExtraCount = 0;
    for (WORD value : kept)
        AddExtra(value);
}
