/*
 * Chooses which level of an effect applies, runs the level in force for a receiver, and answers
 * whether the trigger fires. execute is static and asks the receiver for its level, while
 * gets_triggered reads the trigger stored in this effect.
 */
#include "game/data/character_effect.h"

#include "engine/core/assert.h"
#include "game/data/character.h"

namespace game {

const CharacterEffectLevel* CharacterEffect::get_effect_for_level(int level) const {
    ENGINE_ASSERT(level >= 1 && level <= 3, "effect level must be 1 to 3");
    // Tried from the top down: a level 3 hero whose effect has only lvl2_override gets that one.
    // The pointer refers into this effect and must not outlive it.
    if (level >= 3 && lvl3_override) return &*lvl3_override;
    if (level >= 2 && lvl2_override) return &*lvl2_override;
    return base ? &*base : nullptr;
}

std::vector<Event> CharacterEffect::execute(const std::vector<std::shared_ptr<Character>>& chars, int receiver,
                                            int subject, int target, int64_t amount, bool ignore_charges) {
    ENGINE_ASSERT(receiver >= 0 && static_cast<size_t>(receiver) < chars.size(), "receiver outside the hero list");
    const CharacterEffectLevel* level = chars[static_cast<size_t>(receiver)]->get_current_effect_level();
    if (!level) return {};
    return level->execute(chars, receiver, subject, target, amount, ignore_charges);
}

bool CharacterEffect::gets_triggered(const WorldState* world, const std::vector<std::shared_ptr<Character>>& chars,
                                     EffectTrigger::Trigger kind, int receiver, int subject, int target,
                                     int64_t amount) const {
    // The content loader refuses an effect without a trigger; one built in code never fires.
    if (!effect_trigger) return false;
    // Fails only when the asked kind and the own trigger are both ON_DEATH and base starts with a
    // SUMMON action.
    ENGINE_ASSERT(kind != EffectTrigger::ON_DEATH || effect_trigger->trigger != EffectTrigger::ON_DEATH || !base ||
                      base->actions.empty() || !base->actions.front() ||
                      base->actions.front()->get_type() != CharacterEffectAction::SUMMON,
                  "You probably want to use ON_REMOVED_FROM_GRID for summoning");
    return effect_trigger->gets_triggered(world, chars, kind, receiver, subject, target, amount);
}

}  // namespace game
