#pragma once
// Data of DELAYED_DEAL_DAMAGE events: a damage action whose targets are chosen
// when the event is handled.
//   bits 0..31 packed character filter (it uses bits 0..30), 32..39 amount
//   (0..255), 40..43 filter selector (a CharacterEffectAction::FilterSelector number).

#include <cstdint>

namespace game {

class DelayedDamageInfo {
public:
    // The packed form of a CharacterFilter.
    int64_t filter = 0;
    int amount = 0;
    int filter_selector = 0;

    DelayedDamageInfo() = default;
    DelayedDamageInfo(int64_t filter, int amount, int filter_selector)
        : filter(filter), amount(amount), filter_selector(filter_selector) {}

    static int64_t serialize(const DelayedDamageInfo& info);
    static DelayedDamageInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const DelayedDamageInfo&, const DelayedDamageInfo&) = default;
};

}  // namespace game
