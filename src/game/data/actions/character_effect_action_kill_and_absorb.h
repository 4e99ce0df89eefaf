#pragma once
// The first target is killed and the receiver takes over part of its stats.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionKillAndAbsorb
    : public EffectActionKind<CharacterEffectActionKillAndAbsorb, CharacterEffectAction::KILL_AND_ABSORB,
                              "CharacterEffectActionKillAndAbsorb"> {
public:
    // Share of the victim's health and attack the receiver gains.
    double multiplier = 1.0;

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
