#pragma once
// Typed reads of JSON values from outside (saves, content, answers, packets):
// each gives the value when it has the kind asked for, and none otherwise, so a
// reader decides once what a missing or wrong value means (a default, a logged
// line, a refusal). Integers are whole JSON numbers only (never reals) and are
// checked against the range asked for, also when they are stored unsigned, so
// that no value above the signed range wraps around.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json_fields {

// The member of an object; null when absent or when value is not an object.
template <typename Json>
const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A whole number within [low, high]; none for reals, other kinds and numbers outside.
template <typename Json>
std::optional<int64_t> integer(const Json& value, int64_t low = std::numeric_limits<int64_t>::min(),
                               int64_t high = std::numeric_limits<int64_t>::max()) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto n = value.template get<uint64_t>();
        if (high < 0 || n > static_cast<uint64_t>(high)) return std::nullopt;
        const auto v = static_cast<int64_t>(n);
        if (v < low) return std::nullopt;
        return v;
    }
    const auto v = value.template get<int64_t>();
    if (v < low || v > high) return std::nullopt;
    return v;
}

// A whole number within the range of int.
template <typename Json>
std::optional<int> small_integer(const Json& value) {
    const auto v = integer(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// Any finite number.
template <typename Json>
std::optional<double> real(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto v = value.template get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

template <typename Json>
std::optional<bool> boolean(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.template get<bool>();
}

template <typename Json>
std::optional<std::string> text(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.template get<std::string>();
}

// The member forms: none when the member is absent or of another kind.
template <typename Json>
std::optional<int64_t> integer_at(const Json& object, std::string_view key,
                                  int64_t low = std::numeric_limits<int64_t>::min(),
                                  int64_t high = std::numeric_limits<int64_t>::max()) {
    const Json* value = member(object, key);
    return value ? integer(*value, low, high) : std::nullopt;
}

template <typename Json>
std::optional<int> small_integer_at(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value ? small_integer(*value) : std::nullopt;
}

template <typename Json>
std::optional<bool> boolean_at(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value ? boolean(*value) : std::nullopt;
}

template <typename Json>
std::optional<std::string> text_at(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value ? text(*value) : std::nullopt;
}

// The member forms with a fallback for absent and wrong values.
template <typename Json>
int64_t integer_or(const Json& object, std::string_view key, int64_t fallback) {
    return integer_at(object, key).value_or(fallback);
}

template <typename Json>
int small_integer_or(const Json& object, std::string_view key, int fallback) {
    return small_integer_at(object, key).value_or(fallback);
}

template <typename Json>
bool boolean_or(const Json& object, std::string_view key, bool fallback) {
    return boolean_at(object, key).value_or(fallback);
}

template <typename Json>
std::string text_or(const Json& object, std::string_view key, std::string_view fallback = {}) {
    const Json* value = member(object, key);
    if (!value || !value->is_string()) return std::string(fallback);
    return value->template get<std::string>();
}

}  // namespace engine::json_fields
