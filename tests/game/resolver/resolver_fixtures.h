#pragma once
// Test heroes built in code: definitions with one effect whose actions run a
// script, placed on a side and cell, ready for a resolution.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/character.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/character_effect_action.h"
#include "game/data/effect_trigger.h"
#include "game/data/events/event.h"

namespace game::fixtures {

// An effect action whose events come from a script; it counts its runs.
class ScriptedAction : public CharacterEffectAction {
public:
    using Script = std::function<std::vector<Event>(int receiver, int subject, int target, int64_t amount)>;

    explicit ScriptedAction(Script script, Type type = CHANGE_STATS) : script(std::move(script)), type(type) {}

    Type get_type() const override { return type; }

    Script script;
    Type type;
    mutable int runs = 0;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override {
        ++runs;
        if (!script) return;
        const std::vector<Event> events = script(run.receiver_id, run.subject_id, run.target_id, run.amount);
        out.insert(out.end(), events.begin(), events.end());
    }
};

struct HeroRecipe {
    int health = 5;
    int attack = 2;
    // No effect trigger: the hero never fires.
    std::optional<EffectTrigger::Trigger> trigger;
    std::vector<std::shared_ptr<const CharacterEffectAction>> actions;
    // -1: no limit.
    int charges = -1;
    CharacterData::Type type = CharacterData::KNIGHT;
    BuffStack::Type stack_type = BuffStack::INVALID;
    int stack_amount = 0;
};

inline std::shared_ptr<CharacterData> definition(const HeroRecipe& recipe) {
    auto data = std::make_shared<CharacterData>();
    data->type = recipe.type;
    data->health = recipe.health;
    data->attack = recipe.attack;
    data->stack_type = recipe.stack_type;
    data->stack_amount = recipe.stack_amount;
    CharacterEffect effect;
    if (recipe.trigger) {
        EffectTrigger trigger;
        trigger.trigger = *recipe.trigger;
        effect.effect_trigger = trigger;
    }
    CharacterEffectLevel level;
    level.actions = recipe.actions;
    level.charges = recipe.charges;
    effect.base = level;
    data->effects.push_back(std::move(effect));
    return data;
}

// A hero of the definition in battle at a cell of a side, permanent and battle values alike.
inline std::shared_ptr<Character> placed(std::shared_ptr<const CharacterData> data, GridPos cell, bool is_left_side) {
    auto character = Character::create(std::move(data));
    character->is_left_side = is_left_side;
    character->set_grid_pos(cell, Character::FORCE_PERMA);
    character->set_grid_pos(cell, Character::FORCE_BATTLE);
    character->is_in_battle = true;
    return character;
}

// A hero of the recipe in battle at a cell of a side.
inline std::shared_ptr<Character> hero(const HeroRecipe& recipe, GridPos cell, bool is_left_side) {
    return placed(definition(recipe), cell, is_left_side);
}

inline std::shared_ptr<ScriptedAction> scripted(ScriptedAction::Script script) {
    return std::make_shared<ScriptedAction>(std::move(script));
}

// An action whose only event is SHOW_TOOLTIP for the receiver: a visible mark of when it ran.
inline std::shared_ptr<ScriptedAction> tooltip_action() {
    return scripted(
        [](int receiver, int, int, int64_t) { return std::vector<Event>{Event(Event::SHOW_TOOLTIP, 0, receiver)}; });
}

}  // namespace game::fixtures
