/*
 * Reads one JSON value at a time for the key tables, either falling back or refusing the record by
 * an exception, so the callers need no error path of their own.
 */
#include "game/run/save_keys.h"

#include "engine/platform/json_fields.h"

namespace game::save_value {

namespace fields = engine::json_fields;

int to_int(const nlohmann::json* value, std::string_view key, int fallback) {
    if (!value || !value->is_number_integer()) return fallback;
    const auto n = fields::small_integer(*value);
    if (!n) refuse_save(std::string(key) + " out of range");
    return *n;
}

int required_int(const nlohmann::json* value, std::string_view key) {
    // The kind of the JSON value decides, not its amount: 3.0 is a real and is refused like a
    // text.
    if (!value || !value->is_number_integer()) refuse_save(std::string(key) + " missing or not an integer");
    // The fallback 0 is never used, as the line above has already thrown in that case; only the
    // range test is wanted.
    return to_int(value, key, 0);
}

int64_t to_int64(const nlohmann::json* value, int64_t fallback) {
    // A value of the wrong kind gives the fallback too and refuses nothing.
    return value ? fields::integer(*value).value_or(fallback) : fallback;
}

bool to_bool(const nlohmann::json* value, bool fallback) {
    return value ? fields::boolean(*value).value_or(fallback) : fallback;
}

std::string to_string(const nlohmann::json* value) {
    return value ? fields::text(*value).value_or(std::string()) : std::string();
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
