#pragma once
// The records accepted so far, by kind and identity, for the second loading
// phase: references from one record to another are looked up here.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace game {

class ContentIndex {
public:
    template <typename R>
    void add(std::string key, std::shared_ptr<const R> record) {
        _tables[std::type_index(typeid(R))][std::move(key)] = std::move(record);
    }

    // The record of kind R with this identity, or null.
    template <typename R>
    std::shared_ptr<const R> find(std::string_view key) const {
        auto table = _tables.find(std::type_index(typeid(R)));
        if (table == _tables.end()) return nullptr;
        auto it = table->second.find(key);
        if (it == table->second.end()) return nullptr;
        return std::static_pointer_cast<const R>(it->second);
    }

private:
    std::map<std::type_index, std::map<std::string, std::shared_ptr<const void>, std::less<>>> _tables;
};

}  // namespace game
