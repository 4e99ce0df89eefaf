#pragma once
// The first target is killed and the receiver takes over part of its stats.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionKillAndAbsorb : public CharacterEffectAction {
public:
    // Share of the victim's health and attack the receiver gains.
    double multiplier = 1.0;

    Type get_type() const override { return KILL_AND_ABSORB; }
    std::string_view get_class_name() const override { return "CharacterEffectActionKillAndAbsorb"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionKillAndAbsorb>(*this);
    }

    // multiplier times the other hero's health.
    int get_health_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;
    // multiplier times the other hero's attack.
    int get_attack_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
