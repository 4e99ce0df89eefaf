#pragma once
// A change of effect charges: data of CHANGE_CHARGES events (the replay action
// of that name carries the plain signed change instead).
//   bits 0..7 amount (signed, -127..127), 8..11 stats_mode.

#include <cstdint>

namespace game {

class ChangeChargesInfo {
public:
    int amount = 0;
    // A Character::StatsMode number.
    int stats_mode = 0;

    ChangeChargesInfo() = default;
    ChangeChargesInfo(int amount, int stats_mode) : amount(amount), stats_mode(stats_mode) {}

    static int64_t serialize(const ChangeChargesInfo& info);
    static ChangeChargesInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const ChangeChargesInfo&, const ChangeChargesInfo&) = default;
};

}  // namespace game
