// The member IDs of a group: a set kept as one sorted array. A group holds at
// most a few hundred IDs, and snapshots copy every group of the book, so one
// block per group beats a node per member.
#pragma once

#include "data/AdrTypes.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

class CAdrMemberSet
{
public:
    using const_iterator = std::vector<WORD>::const_iterator;

    CAdrMemberSet() = default;
    CAdrMemberSet(std::initializer_list<WORD> ids)
    {
        for (WORD id : ids)
            insert(id);
    }

    // True when the ID was not a member before.
    bool insert(WORD id)
    {
        auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        if (it != m_ids.end() && *it == id)
            return false;
        m_ids.insert(it, id);
        return true;
    }
    // The number of IDs removed (0 or 1).
    std::size_t erase(WORD id)
    {
        auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        if (it == m_ids.end() || *it != id)
            return 0;
        m_ids.erase(it);
        return 1;
    }
    std::size_t count(WORD id) const
    {
        return std::binary_search(m_ids.begin(), m_ids.end(), id) ? 1 : 0;
    }
    bool contains(WORD id) const { return count(id) != 0; }
    void clear() { m_ids.clear(); }
    std::size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }

    // Ascending.
    const_iterator begin() const { return m_ids.begin(); }
    const_iterator end() const { return m_ids.end(); }
    const_iterator lower_bound(WORD id) const
    {
        return std::lower_bound(m_ids.begin(), m_ids.end(), id);
    }
    const_iterator upper_bound(WORD id) const
    {
        return std::upper_bound(m_ids.begin(), m_ids.end(), id);
    }
    // Becomes the IDs first..last of another set (already ascending).
    void assign(const_iterator first, const_iterator last) { m_ids.assign(first, last); }

    friend bool operator==(const CAdrMemberSet&, const CAdrMemberSet&) = default;

private:
    std::vector<WORD> m_ids;
};
