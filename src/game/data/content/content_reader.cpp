/*
 * Walks down a JSON document while building the path that error texts show. key() and element()
 * return new readers for a child value, sharing the context, so errors and queued look-ups from
 * any depth end up in the same lists. The readers point into the document and do not own it, so it
 * must outlive them.
 */
#include "game/data/content/content_reader.h"

#include <fmt/format.h>

#include "engine/core/assert.h"

namespace game {

// The root has an empty path and adds no dot: "effects" stays "effects", while "level" below
// "effects[0]" becomes "effects[0].level".
ContentReader ContentReader::key(std::string_view name) const {
    std::string path = _path.empty() ? std::string(name) : _path + "." + std::string(name);
    auto it = _value->find(name);
    ENGINE_ASSERT(it != _value->end(), "reader of a key that is not there");
    return ContentReader(*it, _file, std::move(path), *_context);
}

// The index must be below the list's size; the const operator[] does not check it.
ContentReader ContentReader::element(size_t index) const {
    return ContentReader((*_value)[index], _file, fmt::format("{}[{}]", _path, index), *_context);
}

void ContentReader::error(std::string message) const {
    _context->issues.add(_file, _path, std::move(message));
}

void ContentReader::expected(std::string_view what) const {
    error(fmt::format("expected {}, got {}", what, kind_of(*_value)));
}

// File and path are copied into the entry, because this reader is gone by the time the look-up
// runs. Without a queue in the context the look-up is dropped.
void ContentReader::defer(std::function<std::optional<std::string>(const ContentIndex&)> resolve) const {
    if (_context->references == nullptr) return;
    _context->references->push_back(PendingReference{_file, _path, std::move(resolve)});
}

// The views refer to string literals and stay valid. Signed and unsigned numbers read the same,
// but 3.0 counts as a real number.
std::string_view ContentReader::kind_of(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a real number";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

}  // namespace game
