#pragma once
// What an effect does at one hero level: its actions and optional charges.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/character_effect_action.h"
#include "game/data/events/event.h"

namespace game {

class Character;

class CharacterEffectLevel {
public:
    // An action is addressed by a 4-bit index in the packed action event.
    static constexpr int MAX_ACTIONS = 16;

    std::vector<std::shared_ptr<const CharacterEffectAction>> actions;
    // Negative: no limit; 0 or more: the effect fires only while the hero has battle charges left.
    int charges = -1;

    bool has_charge_limit() const { return charges >= 0; }

    // The events that carry out one firing, in stack order (the last is handled first): one
    // CHARACTER_ACTION per repetition of each action, the first action's last, and below them the
    // spending of one battle charge when the level counts charges. Empty when no charge is left.
    std::vector<Event> execute(const std::vector<std::shared_ptr<Character>>& chars, int receiver, int subject,
                               int target, int64_t amount = 0, bool ignore_charges = false) const;
    // The same events appended to out, so a caller can reuse one buffer.
    void append_events(std::vector<Event>& out, const std::vector<std::shared_ptr<Character>>& chars, int receiver,
                       int subject, int target, int64_t amount = 0, bool ignore_charges = false) const;
};

}  // namespace game
