#pragma once
// The records accepted so far, by kind and identity, for the second loading
// phase: references from one record to another are looked up here.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

namespace detail {
template <typename R>
inline constexpr char INDEX_TAG = 0;
}  // namespace detail

class ContentIndex {
public:
    template <typename R>
    void add(std::string key, std::shared_ptr<const R> record) {
        _tables[&detail::INDEX_TAG<R>][std::move(key)] = std::move(record);
    }

    // The record of kind R with this identity, or null.
    template <typename R>
    std::shared_ptr<const R> find(std::string_view key) const {
        auto table = _tables.find(&detail::INDEX_TAG<R>);
        if (table == _tables.end()) return nullptr;
        auto it = table->second.find(key);
        if (it == table->second.end()) return nullptr;
        return std::static_pointer_cast<const R>(it->second);
    }

private:
    std::map<const void*, std::map<std::string, std::shared_ptr<const void>, std::less<>>> _tables;
};

}  // namespace game
