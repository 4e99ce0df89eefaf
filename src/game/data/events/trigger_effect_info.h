#pragma once
// Which trigger made an effect fire: data of EMIT_EFFECT_TRIGGERED
// notifications and TRIGGER_EFFECT events.
//   bits 0..9 original_receiver, 10..19 original_subject, 20..29 original_target
//   (all signed, -511..511), 30..31 reserved (0), 32..63 original_amount (signed).
// All defaults pack to 0x20180601. Like CharacterActionInfo the record stays
// inside one resolution; the full amount travels beside the word in the event,
// and the packed form limits values to its fields without complaint.

#include <cstdint>

namespace game {

class TriggerEffectInfo {
public:
    static constexpr int64_t DEFAULT_SERIALIZED = 0x20180601;

    // The character whose effect fired.
    int original_receiver = -1;
    int original_subject = -1;
    int original_target = -1;
    int64_t original_amount = 0;

    TriggerEffectInfo() = default;
    TriggerEffectInfo(int original_receiver, int original_subject, int original_target, int64_t original_amount)
        : original_receiver(original_receiver),
          original_subject(original_subject),
          original_target(original_target),
          original_amount(original_amount) {}

    static int64_t serialize(const TriggerEffectInfo& info);
    static TriggerEffectInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const TriggerEffectInfo&, const TriggerEffectInfo&) = default;
};

}  // namespace game
