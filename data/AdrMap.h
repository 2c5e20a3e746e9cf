// Owning map from an entry ID to the entry: the map deletes what it holds.
#pragma once

#include "data/AdrTypes.h"

#include <map>
#include <memory>

template <class T> class CAdrMap : public std::map<WORD, std::unique_ptr<T>>
{
public:
    // The entry under `key`, or null.
    T* Lookup(WORD key) const
    {
        auto it = this->find(key);
        return it == this->end() ? nullptr : it->second.get();
    }
    void DeleteKey(WORD key) { this->erase(key); }
    void DeleteAll() { this->clear(); }
};
