#pragma once
// Data of CHECK_FOR_POISONING, CHECK_FOR_FREEZING and CHECK_FOR_BURNING:
// bit 0 the hit was ranged, bit 1 the stacks are thrown (the replay then shows
// the attacker as the source of the target's stack change). A fight writes 0,
// damage from an effect 1, an attack 0 or 1 by whether it is ranged, thrown
// buffs 3.

#include <cstdint>

namespace game {

class StatusCheckFlags {
public:
    static constexpr int64_t RANGED = 1;
    static constexpr int64_t THROWN = 2;

    bool is_ranged = false;
    bool is_thrown = false;

    StatusCheckFlags() = default;
    StatusCheckFlags(bool is_ranged, bool is_thrown) : is_ranged(is_ranged), is_thrown(is_thrown) {}

    static int64_t serialize(const StatusCheckFlags& flags) {
        return (flags.is_ranged ? RANGED : 0) | (flags.is_thrown ? THROWN : 0);
    }
    // Other bits are ignored.
    static StatusCheckFlags deserialize(int64_t data) {
        return StatusCheckFlags((data & RANGED) != 0, (data & THROWN) != 0);
    }
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const StatusCheckFlags&, const StatusCheckFlags&) = default;
};

}  // namespace game
