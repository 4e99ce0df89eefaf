#pragma once
// The key table of a saved record: each key is named once, with how its value
// is written and how it is read back and checked. Writing walks the table in
// its order, which is the order of the keys in the file; reading walks it in
// the same order, so a key may use what the keys before it read, and the
// checks of the whole record run last. A value the reader must not accept
// refuses the whole record by throwing SaveRefused with a reason that names
// the key.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct SaveRefused {
    std::string reason;
};

[[noreturn]] inline void refuse_save(std::string reason) {
    throw SaveRefused{std::move(reason)};
}

// Readers of one value, given null when the key is absent.
namespace save_value {
// Absent or not an integer gives the fallback; an integer beyond int refuses.
int to_int(const nlohmann::json* value, std::string_view key, int fallback);
// Missing or not an integer refuses.
int required_int(const nlohmann::json* value, std::string_view key);
int64_t to_int64(const nlohmann::json* value, int64_t fallback);
bool to_bool(const nlohmann::json* value, bool fallback);
std::string to_string(const nlohmann::json* value);
// Absent gives null; anything but a list refuses.
const nlohmann::json* to_list(const nlohmann::json* value, std::string_view key);
// A dictionary, or a refusal.
const nlohmann::json& to_object(const nlohmann::json& value, std::string_view where);
}  // namespace save_value

// Reading is given a Context: what the reader needs beyond the dictionary.
template <typename T, typename Context>
class SaveKeys {
public:
    using Dictionary = nlohmann::ordered_json;
    using Writer = std::function<Dictionary(const T&)>;
    // value is null when the key is absent.
    using Reader = std::function<void(const nlohmann::json* value, T&, Context&)>;
    using Check = std::function<void(T&, Context&)>;
    struct Key {
        std::string name;
        Writer write;
        Reader read;
    };
    static constexpr int NO_MIN = std::numeric_limits<int>::min();
    static constexpr int NO_MAX = std::numeric_limits<int>::max();

    SaveKeys& key(std::string name, Writer write, Reader read) {
        _keys.push_back(Key{std::move(name), std::move(write), std::move(read)});
        return *this;
    }
    // Written, never read back (a value derived from others).
    SaveKeys& written(std::string name, Writer write) {
        return key(std::move(name), std::move(write), [](const nlohmann::json*, T&, Context&) {});
    }
    // An integer within min..max; absent or not an integer gives the fallback.
    SaveKeys& integer(std::string name, int T::*field, int fallback, int min = NO_MIN, int max = NO_MAX) {
        return key(
            name, [field](const T& t) { return Dictionary(t.*field); },
            [field, fallback, min, max, name](const nlohmann::json* value, T& t, Context&) {
                const int n = save_value::to_int(value, name, fallback);
                if (n < min || n > max) refuse_save(range_fault(name, min, max));
                t.*field = n;
            });
    }
    SaveKeys& integer64(std::string name, int64_t T::*field, int64_t fallback) {
        return key(
            std::move(name), [field](const T& t) { return Dictionary(t.*field); },
            [field, fallback](const nlohmann::json* value, T& t, Context&) {
                t.*field = save_value::to_int64(value, fallback);
            });
    }
    SaveKeys& boolean(std::string name, bool T::*field, bool fallback) {
        return key(
            std::move(name), [field](const T& t) { return Dictionary(t.*field); },
            [field, fallback](const nlohmann::json* value, T& t, Context&) {
                t.*field = save_value::to_bool(value, fallback);
            });
    }
    // A required integer within min..max.
    SaveKeys& required(std::string name, int T::*field, int min = NO_MIN, int max = NO_MAX) {
        return key(
            name, [field](const T& t) { return Dictionary(t.*field); },
            [field, min, max, name](const nlohmann::json* value, T& t, Context&) {
                const int n = save_value::required_int(value, name);
                if (n < min || n > max) refuse_save(range_fault(name, min, max));
                t.*field = n;
            });
    }
    // A test of the whole record once every key is read.
    SaveKeys& check(Check check) {
        _checks.push_back(std::move(check));
        return *this;
    }

    const std::vector<Key>& keys() const { return _keys; }

    Dictionary write(const T& record) const {
        Dictionary d = Dictionary::object();
        for (const Key& k : _keys) d[k.name] = k.write(record);
        return d;
    }
    // Throws SaveRefused, its reason prefixed with where (when given).
    void read(const nlohmann::json& dict, T& record, Context& context, const std::string& where = {}) const {
        try {
            for (const Key& k : _keys) {
                auto it = dict.find(k.name);
                k.read(it == dict.end() ? nullptr : &*it, record, context);
            }
            for (const Check& c : _checks) c(record, context);
        } catch (SaveRefused& refused) {
            if (!where.empty()) refused.reason = where + ": " + refused.reason;
            throw;
        }
    }

private:
    static std::string range_fault(std::string_view name, int min, int max) {
        if (max == NO_MAX) {
            return std::string(name) + (min == 0 ? " is negative" : " below " + std::to_string(min));
        }
        if (min == NO_MIN) return std::string(name) + " above " + std::to_string(max);
        return std::string(name) + " outside " + std::to_string(min) + ".." + std::to_string(max);
    }

    std::vector<Key> _keys;
    std::vector<Check> _checks;
};

}  // namespace game
