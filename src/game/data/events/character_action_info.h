#pragma once
// One action of an effect level to run: data of CHARACTER_ACTION events.
//   bits 0..59 amount (signed), 60..63 action_index (an index of 8 or more sets bit 63).
// The record never leaves one resolution, and its amount can be a whole packed
// word (the trigger amount of ON_EFFECT_TRIGGERED), which the 60-bit field cannot
// hold. The event therefore carries amount and index in full beside this word;
// the packed form limits them to its fields without complaint.

#include <cstdint>

namespace game {

class CharacterActionInfo {
public:
    // Index of the action in the receiver's current effect level.
    int action_index = 0;
    // The trigger amount handed to the action.
    int64_t amount = 0;

    CharacterActionInfo() = default;
    CharacterActionInfo(int action_index, int64_t amount) : action_index(action_index), amount(amount) {}

    static int64_t serialize(const CharacterActionInfo& info);
    static CharacterActionInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const CharacterActionInfo&, const CharacterActionInfo&) = default;
};

}  // namespace game
