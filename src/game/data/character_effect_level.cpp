/*
 * Queues one firing of an effect level as resolver events rather than running the actions here;
 * execute() just wraps append_events() with a fresh list.
 */
#include "game/data/character_effect_level.h"

#include "engine/core/assert.h"
#include "game/data/character.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/character_action_info.h"

namespace game {

std::vector<Event> CharacterEffectLevel::execute(const std::vector<std::shared_ptr<Character>>& chars, int receiver,
                                                 int subject, int target, int64_t amount, bool ignore_charges) const {
    std::vector<Event> events;
    append_events(events, chars, receiver, subject, target, amount, ignore_charges);
    return events;
}

void CharacterEffectLevel::append_events(std::vector<Event>& events,
                                         const std::vector<std::shared_ptr<Character>>& chars, int receiver,
                                         int subject, int target, int64_t amount, bool ignore_charges) const {
    ENGINE_ASSERT(receiver >= 0 && static_cast<size_t>(receiver) < chars.size(), "receiver outside the hero list");
    ENGINE_ASSERT(actions.size() <= static_cast<size_t>(MAX_ACTIONS), "an effect level holds at most 16 actions");
    if (!ignore_charges && has_charge_limit()) {
        const Character& hero = *chars[static_cast<size_t>(receiver)];
        // What is checked is the hero's own battle counter; the level's charges field matters just
        // for its sign. Returning here leaves the caller's buffer as it was.
        if (hero.get_charges(Character::FORCE_BATTLE) <= 0) return;
        const ChangeChargesInfo spend(-1, Character::FORCE_BATTLE);
        // The spend is queued even if no action below adds an event.
        events.emplace_back(Event::CHANGE_CHARGES, spend.get_serialized(), receiver, receiver, receiver);
    }
    // Counting down puts action 0 on top: repetitions of 2 and 1 push indices 1, 0, 0, which are
    // handled as 0, 0, 1.
    for (size_t i = actions.size(); i-- > 0;) {
        const int repetitions = actions[i] ? actions[i]->repetitions : 0;
        for (int r = 0; r < repetitions; ++r) {
            events.push_back(
                Event::character_action(CharacterActionInfo(static_cast<int>(i), amount), receiver, subject, target));
        }
    }
}

}  // namespace game
