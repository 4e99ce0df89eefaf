#include "game/run/save_keys.h"

namespace game::save_value {

int to_int(const nlohmann::json* value, std::string_view key, int fallback) {
    if (!value || !value->is_number_integer()) return fallback;
    if (value->is_number_unsigned() &&
        value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        refuse_save(std::string(key) + " out of range");
    }
    const int64_t n = value->get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        refuse_save(std::string(key) + " out of range");
    }
    return static_cast<int>(n);
}

int required_int(const nlohmann::json* value, std::string_view key) {
    if (!value || !value->is_number_integer()) refuse_save(std::string(key) + " missing or not an integer");
    return to_int(value, key, 0);
}

int64_t to_int64(const nlohmann::json* value, int64_t fallback) {
    if (!value || !value->is_number_integer() ||
        (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))) {
        return fallback;
    }
    return value->get<int64_t>();
}

bool to_bool(const nlohmann::json* value, bool fallback) {
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string to_string(const nlohmann::json* value) {
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

const nlohmann::json* to_list(const nlohmann::json* value, std::string_view key) {
    if (!value) return nullptr;
    if (!value->is_array()) refuse_save(std::string(key) + " is not a list");
    return value;
}

const nlohmann::json& to_object(const nlohmann::json& value, std::string_view where) {
    if (!value.is_object()) refuse_save(std::string(where) + " is not a dictionary");
    return value;
}

}  // namespace game::save_value
