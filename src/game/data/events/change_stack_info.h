#pragma once
// A change of one buff stack: data of CHANGE_STACK events, the trigger amount
// of BUFF_GAINED and DEBUFF_GAINED, and the data of the CHANGE_STACK and
// CHANGE_STACK_FROM_POISON_CLOUD replay actions (type and applied amount only).
//   bits 0..7 type, 8..23 amount (signed), 24..27 source_type,
//   28..31 stats_mode, 32 ignore_buff_relic.

#include <cstdint>

namespace game {

class ChangeStackInfo {
public:
    enum SourceType : int { CHARACTER = 0, POISON_CLOUD = 1 };

    // A BuffStack::Type number.
    int type = 0;
    int amount = 0;
    SourceType source_type = CHARACTER;
    // A Character::StatsMode number.
    int stats_mode = 0;
    // The buff-increasing relic must not add to this change.
    bool ignore_buff_relic = false;

    ChangeStackInfo() = default;
    ChangeStackInfo(int type, int amount) : type(type), amount(amount) {}

    static int64_t serialize(const ChangeStackInfo& info);
    static ChangeStackInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const ChangeStackInfo&, const ChangeStackInfo&) = default;
};

}  // namespace game
