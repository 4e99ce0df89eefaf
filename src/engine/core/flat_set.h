#pragma once
// A set kept as a sorted vector. Lookups search it in halves; clear() keeps the
// memory, so a set filled and emptied over and over stops allocating once it
// has held its largest size. Meant for small sets: an insert moves the greater
// values up by one.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class FlatSet {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    // False when the value was already there.
    bool insert(const T& value) {
        auto it = std::lower_bound(_items.begin(), _items.end(), value);
        if (it != _items.end() && !(value < *it)) return false;
        _items.insert(it, value);
        return true;
    }
    bool contains(const T& value) const { return std::binary_search(_items.begin(), _items.end(), value); }
    // Empties the set; its memory stays for the next values.
    void clear() { _items.clear(); }
    bool empty() const { return _items.empty(); }
    size_t size() const { return _items.size(); }
    // In ascending order.
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    std::vector<T> _items;
};

}  // namespace engine
