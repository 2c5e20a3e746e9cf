// Owning array: the array deletes what its elements point to. Null elements
// are allowed.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

template <class T> class CAdrArray : public std::vector<std::unique_ptr<T>>
{
public:
    void DeleteAll()
    {
        this->clear();
        this->shrink_to_fit();
    }
    // Deletes the element at `index` and closes the gap; an index outside the
    // array throws std::out_of_range.
    void DeleteAt(std::size_t index)
    {
        if (index >= this->size())
            throw std::out_of_range("CAdrArray::DeleteAt");
        this->erase(this->begin() + static_cast<std::ptrdiff_t>(index));
    }
};
