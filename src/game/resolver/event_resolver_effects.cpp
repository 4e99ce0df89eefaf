// Burn tiles and the effect actions that need the resolution's state when
// they run: thrown buffs, raised or stolen stacks, copied effects, and a
// hero's effect or poison triggered out of turn.

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"
#include "game/data/character_filter.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/status_check_flags.h"

namespace game {

// Puts burn on the tile under the target, less what its cleanse stacks absorb one for one. With 5
// requested and 3 cleanse, 3 are absorbed, the tile and the recorded action get 2, and
// DEBUFF_GAINED still carries the full 5.
void EventResolver::_handle_burn_tile(const Event& event) {
    const int t = event.target;
    const Character& hero = _character(t);
    if (!hero.is_on_grid()) {
        engine::log::warning("resolver", "a burn aimed at a hero off the grid is dropped");
        return;
    }
    const int requested = static_cast<int>(event.data);
    int burn = requested;
    // A request of zero or less skips both the notification and the cleanse, but still reaches the
    // tile and the action below.
    if (requested > 0) {
        // Pushed first: the notification runs after the cleanse loss below.
        emit_event_sorted(Event::DEBUFF_GAINED, requested, event.subject, t);
        const int cleanse = hero.get_stack_amount(BuffStack::CLEANSE);
        if (cleanse > 0) {
            const int absorbed = std::min(burn, cleanse);
            burn -= absorbed;
            _push(Event(Event::CHANGE_STACK, ChangeStackInfo(BuffStack::CLEANSE, -absorbed).get_serialized(), t, t, t));
        }
    }
    // The tile lies on the hero's own side. A burn absorbed in full still fetches or creates the
    // tile, adds 0 to it and records an action with 0.
    BurnTile& tile = _world_state.burn_tiles.get_or_add_tile(hero.get_grid_pos(), hero.is_left_side);
    tile.amount += burn;
    _actions.emplace_back(Action::BURN_TILE, BurnTileActionInfo(tile.position, burn).get_serialized(), event.subject,
                          t);
}

void EventResolver::_handle_check_for_burn(const Event& event) {
    check_for_burn(event.receiver, _events);
}

// Raises the tiles on the side opposite the receiver. Tiles without burn are skipped, so this
// strengthens fires but never starts one; when nothing was raised, the receiver gets
// ACTION_PREVENTED instead.
void EventResolver::_handle_increment_burn(const Event& event) {
    const int owner = event.receiver;
    const int increment = static_cast<int>(event.data);
    const bool enemy_is_left = !_character(owner).is_left_side;
    bool any = false;
    // Row by row, front to back within a row.
    for (int y = 0; y < GridPos::GRID_SIZE; ++y) {
        for (int x = 0; x < GridPos::GRID_SIZE; ++x) {
            BurnTile* tile = _world_state.burn_tiles.get_tile(GridPos{x, y}, enemy_is_left);
            if (!tile || tile->amount <= 0) continue;
            tile->amount += increment;
            _actions.emplace_back(Action::BURN_TILE, BurnTileActionInfo(tile->position, increment).get_serialized(),
                                  owner, event.target);
            any = true;
        }
    }
    if (!any) _push(Event(Event::ACTION_PREVENTED, 0, owner));
}

void EventResolver::_handle_burn_tile_and_trigger(const Event& event) {
    // The new tile burns the hero at once.
    _push(Event(Event::CHECK_FOR_BURN, 0, event.target));
    // Pushed last so that it runs first: the burn check queued above must find the tile already
    // raised.
    _push(Event(Event::BURN_TILE, event.data, event.receiver, event.subject, event.target));
}

void EventResolver::_handle_use_throwable_buffs(const Event& event) {
    const int thrower = event.subject;
    if (thrower < 0) return;
    const Character& hero = _character(thrower);
    if (!hero.is_in_battle) return;
    // The list is scratch memory shared with _handle_trigger_effect, so it is cleared before use
    // and holds nothing worth keeping afterwards.
    std::vector<int>& candidates = _candidates;
    candidates.clear();
    for (size_t i = 0; i < _chars->size(); ++i) {
        const Character& other = *(*_chars)[i];
        if (other.is_left_side != hero.is_left_side && !other.is_marked_dead) candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) return;
    // The three draws are independent, so one enemy can be picked for two or all three statuses.
    // Their order decides which random number goes to which status; swapping these lines changes
    // the outcome for the same random sequence.
    const int poisoned = _random->pick(candidates);
    const int frozen = _random->pick(candidates);
    const int burned = _random->pick(candidates);
    const int64_t thrown = StatusCheckFlags(true, true).get_serialized();
    _push_in_order({Event(Event::CHECK_FOR_BURNING, thrown, -1, thrower, burned),
                    Event(Event::CHECK_FOR_FREEZING, thrown, -1, thrower, frozen),
                    Event(Event::CHECK_FOR_POISONING, thrown, -1, thrower, poisoned)});
}

// Queues one change per good stack type and leaves the others alone. The stacks are not altered
// inside the loop, only by the CHANGE_STACK events that run later.
void EventResolver::_handle_increase_buffs(const Event& event) {
    const int amount = static_cast<int>(event.data);
    // The last good stack is raised first.
    for (const BuffStack& stack : _character(event.target).get_stacks()) {
        if (BuffStack::is_good(stack.type)) {
            _push(Event(Event::CHANGE_STACK, ChangeStackInfo(stack.type, amount).get_serialized(), -1, event.subject,
                        event.target));
        }
    }
}

void EventResolver::_handle_copy_effect(const Event& event) {
    const int copier = event.subject;
    const int copied = event.target;
    Character& hero = _character(copier);
    // A negative target means "copy nothing": the copy is dropped and the answer mask rebuilt,
    // while the charges stay as they are and no action is recorded.
    if (copied < 0) {
        hero.effect_copy.reset();
        _set_answer_mask(static_cast<size_t>(copier), _answer_mask_of(copier));
        ++_mask_generation;
        return;
    }
    const Character& model = _character(copied);
    // A copy of a copier takes what it copied.
    const CharacterData::Type type = model.effect_copy ? model.effect_copy->type : model.data->type;
    // Held in a local pointer because the record may be overwritten below: if a copier is told to
    // copy itself, model and hero are the same object.
    std::shared_ptr<const CharacterData> data = model.effect_copy ? model.effect_copy->data : model.data;
    // The copier's record is rewritten in place when nobody else holds it, so copying again
    // needs no new memory; a record shared with another hero stays as it was.
    if (!hero.effect_copy || hero.effect_copy.use_count() != 1) {
        hero.effect_copy = std::make_shared<Character::EffectCopy>();
    }
    const std::shared_ptr<Character::EffectCopy>& copy = hero.effect_copy;
    *copy = Character::EffectCopy{_setup.game_round, type, false, std::move(data)};
    // The mask is rebuilt only after the new record is in place. Both this and the generation step
    // follow each change of effect_copy in this method, and a new path that changes it needs them
    // too.
    _set_answer_mask(static_cast<size_t>(copier), _answer_mask_of(copier));
    ++_mask_generation;
    // Charges come from the copied definition but at the copier's own level: a level 1 copier of a
    // level 3 hero gets the level 1 charges. Without data, effects or a matching level the value
    // stays -1.
    int charges = -1;
    if (copy->data && !copy->data->effects.empty()) {
        const CharacterEffectLevel* level = copy->data->effects.front().get_effect_for_level(hero.get_level());
        if (level) charges = level->charges;
    }
    hero.set_charges(charges);
    // The type tested is the copied one, not the copier's own. For the other types the copier's
    // end-of-turn trigger is collected right away, with the new effect already in place.
    if (copy->type != CharacterData::JESTER) collect_triggers(EffectTrigger::ON_END_OF_TURN, copier);
    _actions.emplace_back(Action::COPY_EFFECT, 0, copier, copied);
}

void EventResolver::_handle_steal_stacks(const Event& event) {
    const int thief = event.subject;
    const int robbed = event.target;
    const int amount = static_cast<int>(event.data);
    // Per stack, the last first: the thief's gain, then the robbed hero's loss.
    for (const BuffStack& stack : _character(robbed).get_stacks()) {
        if (!BuffStack::is_good(stack.type)) continue;
        // The limit applies to each good stack type separately. With an amount of 2, stacks of 1
        // and 5 give up 1 and 2. The numbers are fixed here, before any of the queued changes run.
        const int taken = std::min(stack.amount, amount);
        if (taken <= 0) continue;
        _push(Event(Event::CHANGE_STACK, ChangeStackInfo(stack.type, -taken).get_serialized(), -1, robbed, robbed));
        _push(Event(Event::CHANGE_STACK, ChangeStackInfo(stack.type, taken).get_serialized(), -1, robbed, thief));
    }
}

// Runs the target hero's current effect on behalf of the receiver. The filter of the level's first
// action picks the route: one that adds a target gets a random new one, one aimed at SELF is
// applied to the receiver, and the rest run as the runner's own effect.
void EventResolver::_handle_trigger_effect(const Event& event) {
    const int owner = event.receiver;
    const int runner = event.target;
    if (runner < 0) return;
    const Character& hero = _character(runner);
    const CharacterEffectLevel* level = hero.get_current_effect_level();
    if (!level || level->actions.empty() || !level->actions.front()) return;
    const CharacterEffectAction& first = *level->actions.front();
    const CharacterFilter* filter = first.filter.get();
    int new_target = -1;
    if (filter && filter->add_target) {
        // A fresh target among the living heroes the runner's own trigger looks at.
        const CharacterFilter* looked_at = nullptr;
        // Reads the runner's own definition even when it carries a copied effect. Without an
        // effect, trigger or target filter no candidate is listed.
        if (!hero.data->effects.empty() && hero.data->effects.front().effect_trigger) {
            looked_at = hero.data->effects.front().effect_trigger->target_filter.get();
        }
        std::vector<int>& candidates = _candidates;
        candidates.clear();
        if (looked_at) {
            for (size_t i = 0; i < _chars->size(); ++i) {
                const Character& other = *(*_chars)[i];
                if (other.is_marked_dead) continue;
                const bool ally = other.is_left_side == hero.is_left_side;
                if ((ally && (looked_at->teams & CharacterFilter::ALLIES)) ||
                    (!ally && (looked_at->teams & CharacterFilter::ENEMIES)))
                    candidates.push_back(static_cast<int>(i));
            }
        }
        // With no candidate nothing is drawn from the random source, new_target stays -1 and the
        // effect still runs below.
        if (!candidates.empty()) new_target = _random->pick(candidates);
    } else if (filter && filter->positions == CharacterFilter::SELF) {
        _push(Event(Event::CHECK_FOR_BURN, 0, owner));
        const EffectActionContext context{*_random, _setup.action_environment, &_world_state, &_action_scratch};
        // The receiver fills all three hero roles, so an effect its runner would use on itself
        // lands on the receiver. Only the first action runs on this route, and the burn check
        // pushed before it runs afterwards.
        first.append_events(_events, context, *_chars, owner, owner, owner, 0);
        return;
    }
    // The level in force, without spending a charge; its action events name the effect they belong to.
    const bool from_copy = hero.effect_copy && hero.effect_copy->can_trigger;
    _push(Event(Event::CHECK_FOR_BURN, 0, runner));
    // Remembers where the new events begin, so that the marking below leaves those already waiting
    // untouched. An index stays valid when the list grows during append_events.
    const size_t first_fired = _events.size();
    level->append_events(_events, *_chars, runner, runner, new_target, 0, true);
    for (size_t i = first_fired; i < _events.size(); ++i) _events[i].from_copied_effect = from_copy;
}

void EventResolver::_handle_trigger_stack(const Event& event) {
    check_for_poison(event.target, _events);
}

}  // namespace game
