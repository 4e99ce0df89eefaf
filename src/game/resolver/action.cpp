/*
 * Converts a replay step to and from its stored forms: 16 bytes, four integers, or a JSON array of
 * those integers. The readers and serialize apply the same type and index limits, and a refused
 * record is logged and returned as none rather than clamped. JSON goes through the integer form,
 * so the range check lives in from_ints alone. to_ints and to_json do not check, so an action out
 * of range is written as it is and refused on reading.
 */
#include "game/resolver/action.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/data/enum_member.h"

namespace game {

namespace {

constexpr std::string_view LOG_DOMAIN = "replay";

// The fields are int but are stored in 16 bits: 32768 would come back as -32768, so the limit is
// 32767, with -1 allowed for nobody.
bool is_storable_index(int64_t index) {
    return index >= Action::NONE && index <= Action::MAX_INDEX;
}

void put_le(Action::Bytes& bytes, size_t offset, uint64_t value, size_t size) {
    // Shifting instead of copying memory makes the layout independent of the machine's byte order:
    // 0x0102 in two bytes is stored as 02, 01.
    for (size_t i = 0; i < size; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t get_le(std::span<const uint8_t> bytes, size_t offset, size_t size) {
    uint64_t value = 0;
    // The byte is widened before the shift; as a plain int it could not be moved by up to 56 bits.
    for (size_t i = 0; i < size; ++i) value |= uint64_t{bytes[offset + i]} << (8 * i);
    return value;
}

}  // namespace

std::string_view Action::type_name(int64_t number) {
    const std::string_view name = member_of_number(TYPE_NAMES, number);
    return name.empty() ? std::string_view("UNKNOWN") : name;
}

std::optional<Action::ActionType> Action::type_from_name(std::string_view name) {
    return member_from_name<ActionType>(TYPE_NAMES, name);
}

bool Action::is_storable() const {
    return is_valid_type(type) && is_storable_index(subject) && is_storable_index(target);
}

bool Action::indices_within(int count) const {
    // count itself is out of range: with 3 heroes, 2 passes and 3 fails. With a count of 0 only
    // NONE passes.
    return subject >= NONE && subject < count && target >= NONE && target < count;
}

std::optional<Action::Bytes> Action::serialize() const {
    if (!is_storable()) {
        engine::log::error(LOG_DOMAIN, "action {} ({}, subject {}, target {}) does not fit the 16-byte form",
                           static_cast<int64_t>(type), type_name(type), subject, target);
        return std::nullopt;
    }
    Bytes bytes{};
    put_le(bytes, 0, static_cast<uint32_t>(type), 4);
    // NONE becomes 0xFFFF and is stored as FF FF; the casts in deserialize run the other way and
    // give -1 again.
    put_le(bytes, 4, static_cast<uint16_t>(static_cast<int16_t>(subject)), 2);
    put_le(bytes, 6, static_cast<uint16_t>(static_cast<int16_t>(target)), 2);
    put_le(bytes, 8, static_cast<uint64_t>(data), 8);
    return bytes;
}

std::optional<Action> Action::deserialize(std::span<const uint8_t> bytes) {
    ENGINE_ASSERT(bytes.size() == SERIALIZED_SIZE, "an action is exactly 16 bytes");
    // Tested again as an ordinary branch, so a wrong size is refused even where the assertion does
    // not stop the program; the fixed offsets below would otherwise read past a short span.
    if (bytes.size() != SERIALIZED_SIZE) {
        engine::log::error(LOG_DOMAIN, "action of {} bytes refused; expected 16", bytes.size());
        return std::nullopt;
    }
    // Read as unsigned, so four FF bytes give 4294967295 instead of -1 and fail the type check
    // like other numbers above 34.
    uint64_t type_number = get_le(bytes, 0, 4);
    if (!is_valid_type(static_cast<int64_t>(type_number))) {
        engine::log::error(LOG_DOMAIN, "action with unknown type {} refused", type_number);
        return std::nullopt;
    }
    auto subject = static_cast<int16_t>(static_cast<uint16_t>(get_le(bytes, 4, 2)));
    auto target = static_cast<int16_t>(static_cast<uint16_t>(get_le(bytes, 6, 2)));
    // An int16_t cannot exceed MAX_INDEX, so what this catches is values below -1, such as FE FF,
    // which is -2.
    if (!is_storable_index(subject) || !is_storable_index(target)) {
        engine::log::error(LOG_DOMAIN, "action with subject {} and target {} refused", subject, target);
        return std::nullopt;
    }
    return Action(static_cast<ActionType>(type_number), static_cast<int64_t>(get_le(bytes, 8, 8)), subject, target);
}

// The order here is type, subject, target, data, while the constructor takes data second;
// from_ints has to reorder.
std::array<int64_t, 4> Action::to_ints() const {
    return {static_cast<int64_t>(type), subject, target, data};
}

std::optional<Action> Action::from_ints(std::span<const int64_t> values) {
    if (values.size() != 4) {
        engine::log::error(LOG_DOMAIN, "action of {} values refused; expected 4", values.size());
        return std::nullopt;
    }
    // Checked while still 64 bits wide: after narrowing, an index of 4294967296 would pass as 0.
    // Data may be any value.
    if (!is_valid_type(values[0]) || !is_storable_index(values[1]) || !is_storable_index(values[2])) {
        engine::log::error(LOG_DOMAIN, "action [{}, {}, {}, {}] refused: type or index out of range", values[0],
                           values[1], values[2], values[3]);
        return std::nullopt;
    }
    return Action(static_cast<ActionType>(values[0]), values[3], static_cast<int>(values[1]),
                  static_cast<int>(values[2]));
}

nlohmann::json Action::to_json() const {
    auto ints = to_ints();
    return nlohmann::json::array({ints[0], ints[1], ints[2], ints[3]});
}

std::optional<Action> Action::from_json(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 4) {
        engine::log::error(LOG_DOMAIN, "action refused: not a list of four integers");
        return std::nullopt;
    }
    // This loop settles only the shape and the element type; from_ints then judges the ranges.
    std::array<int64_t, 4> ints{};
    for (size_t i = 0; i < 4; ++i) {
        const auto& item = value[i];
        // Integers only, never through a real: data uses bits far beyond a double's precision.
        const auto n = engine::json_fields::integer(item);
        if (!n) {
            engine::log::error(LOG_DOMAIN, "action refused: element {} is not a 64-bit integer", i);
            return std::nullopt;
        }
        ints[i] = *n;
    }
    return from_ints(ints);
}

}  // namespace game
