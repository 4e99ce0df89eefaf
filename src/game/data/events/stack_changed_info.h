#pragma once
// A stack change with the stack's amount before it. Nothing carries it yet;
// the layout is kept so that it stays free for this record.
//   bits 0..7 type, 8..23 amount (signed), 24..39 before.

#include <cstdint>

namespace game {

class StackChangedInfo {
public:
    // A BuffStack::Type number.
    int type = 0;
    int amount = 0;
    int before = 0;

    StackChangedInfo() = default;
    StackChangedInfo(int type, int amount, int before) : type(type), amount(amount), before(before) {}

    static int64_t serialize(const StackChangedInfo& info);
    static StackChangedInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const StackChangedInfo&, const StackChangedInfo&) = default;
};

}  // namespace game
