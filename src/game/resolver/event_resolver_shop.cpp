// Shop-phase and economy events: purchases, sales, the turn's start and end,
// coins, slots, rerolls, income, experience and level-ups, relic gains, and
// the shop's offer rerolls. Counters of the run change only when the replay
// plays the actions, except income, which the run gains at once.

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/character_filter.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/shop_offers.h"

namespace game {

void EventResolver::_handle_bought(const Event& event) {
    // Requested before the emission, because the notifications go out in sorted order.
    _board.request_sort();
    emit_event_sorted(Event::EMIT_BOUGHT, 0, -1, event.target);
}

void EventResolver::_handle_sold(const Event& event) {
    _board.request_sort();
    const int sold = event.target;
    const int64_t value = event.data;
    // Pushed first, so that they run after the sale's own notifications and stack changes.
    if (value > 0) emit_event_sorted(Event::EMIT_COINS_GAINED, value, sold, -1);
    emit_event_sorted(Event::EMIT_SOLD, value, -1, sold);

    const Character& hero = _character(sold);
    // The relic amount is the number of stacks handed on. The sold hero is still read through its
    // index, so it must stay in _chars with its stacks until this handler has run.
    if (_setup.buffkeeper_relic_amount < 1 || hero.get_stacks().empty()) return;
    CharacterFilter allies;
    allies.positions = CharacterFilter::ALL_BUT_SELF;
    allies.teams = CharacterFilter::ALLIES;
    _candidates.clear();
    for (size_t i = 0; i < _chars->size(); ++i) {
        if (allies.is_allowed(&_world_state, *_chars, hero, (*_chars)[i].get()))
            _candidates.push_back(static_cast<int>(i));
    }
    // Leaving here, as at the earlier return, draws nothing from _random, so later rolls are not
    // shifted.
    if (_candidates.empty()) return;
    std::vector<int> order;
    for (size_t i = 0; i < hero.get_stacks().size(); ++i) order.push_back(static_cast<int>(i));
    // Shuffling the indices and cutting the list draws stacks without repeats. With 4 stacks and
    // an amount of 2, a shuffle to 2, 0, 3, 1 keeps stacks 2 and 0. With fewer stacks than the
    // amount, all of them are kept.
    _random->shuffle(order);
    order.resize(std::min(order.size(), static_cast<size_t>(_setup.buffkeeper_relic_amount)));
    // The last drawn lands on top of the stack and runs first.
    for (const int stack_index : order) {
        const BuffStack& stack = hero.get_stacks()[static_cast<size_t>(stack_index)];
        // Drawn anew for each stack and with repeats, so one ally may receive several of them.
        const int receiver = _random->pick(_candidates);
        ChangeStackInfo info(stack.type, stack.amount);
        // Without this flag _handle_change_stack would add the buff relic's bonus to a stack that
        // is only changing hands.
        info.ignore_buff_relic = true;
        _push(Event(Event::CHANGE_STACK, info.get_serialized(), receiver, sold, receiver));
    }
}

void EventResolver::_handle_end_turn(const Event&) {
    emit_event_sorted(Event::EMIT_END_OF_TURN);
}

void EventResolver::_handle_start_turn(const Event&) {
    emit_event_sorted(Event::EMIT_START_OF_TURN);
}

void EventResolver::_handle_shop_rolled(const Event&) {
    emit_event_sorted(Event::EMIT_SHOP_ROLLED);
}

void EventResolver::_handle_coins_spent(const Event& event) {
    emit_event_sorted(Event::EMIT_COINS_SPENT, event.data, event.subject, event.target);
}

void EventResolver::_handle_coin_gain(const Event& event) {
    _actions.emplace_back(Action::COIN_GAIN, event.data, event.receiver);
    // The gaining hero becomes the subject of the notification, and -1 says that there is no
    // target.
    emit_event_sorted(Event::EMIT_COINS_GAINED, event.data, event.receiver, -1);
}

void EventResolver::_handle_gain_slot(const Event& event) {
    _actions.emplace_back(Action::GAIN_SLOT, event.data, event.receiver);
}

void EventResolver::_handle_gain_reroll(const Event& event) {
    _actions.emplace_back(Action::GAIN_REROLL, event.data, event.receiver);
}

void EventResolver::_handle_gain_income(const Event& event) {
    _actions.emplace_back(Action::GAIN_INCOME, event.data, event.receiver);
    // The action above is recorded with or without an environment; only the gain to the run
    // depends on it.
    if (_setup.action_environment) {
        _setup.action_environment->gain_income(static_cast<int>(event.data));
    } else {
        engine::log::warning("resolver", "income of {} gained without a run", event.data);
    }
}

void EventResolver::_handle_increase_experience(const Event& event) {
    Character& hero = _character(event.target);
    // Cut to the room left below the maximum, and compared in 64 bits so that a large value is
    // reduced before it is narrowed. At 5 of 6 experience an event of 3 gives 1; at the maximum
    // the gain is 0 and nothing is recorded.
    const int gain = static_cast<int>(std::min<int64_t>(event.data, hero.get_max_experience() - hero.get_experience()));
    if (gain <= 0) return;
    _actions.emplace_back(Action::INCREASE_EXPERIENCE, gain, event.subject, event.target);

    // Level and charges are read before add_experience, which may change both; the comparisons
    // below rely on these old values.
    const int level_before = hero.get_level();
    const CharacterEffectLevel* effect_before = hero.get_current_effect_level();
    const int charges_before = effect_before ? effect_before->charges : 0;
    const Character::ExperienceGain _stats = hero.add_experience(gain);
    // The stat change runs after the level-up notifications: pushed first.
    _push(Event(Event::CHANGE_STATS, ChangeStatsInfo(_stats.health, _stats.attack).get_serialized(), event.target,
                event.target, event.target));
    // The stat change above is queued for a gain within the same level too; only charges and
    // notifications need a new level.
    if (hero.get_level() <= level_before) return;
    const CharacterEffectLevel* effect_after = hero.get_current_effect_level();
    const int charges_after = effect_after ? effect_after->charges : 0;
    // Only the growth is added. Going from 1 charge to 3 adds 2, and a level with fewer charges
    // takes none away.
    if (charges_after > charges_before) {
        const int extra = charges_after - charges_before;
        // A permanent write carries the battle value along.
        hero.change_charges_by(extra, Character::FORCE_PERMA);
        _actions.emplace_back(Action::CHANGE_CHARGES, extra, event.target, event.target);
    }
    // One round of notifications goes out, however many levels the gain has crossed.
    emit_event_sorted(Event::EMIT_LEVEL_UP, 0, event.subject, event.target);
}

void EventResolver::_handle_emit_level_up_to_all(const Event& event) {
    emit_event_sorted(Event::EMIT_LEVEL_UP, event.data, event.subject, event.target);
}

void EventResolver::_handle_reroll_one(const Event&) {
    if (!_setup.shop) {
        engine::log::warning("resolver", "REROLL_ONE outside the shop");
        return;
    }
    const std::vector<std::shared_ptr<Character>> offers = _setup.shop->get_current_unbenched_characters();
    Rarity::Value highest = Rarity::COMMON;
    bool any = false;
    for (const auto& offer : offers) {
        // Empty places are skipped rather than removed, because the index into offers is the slot
        // number later passed to reroll_shop_character.
        if (!offer) continue;
        any = true;
        highest = std::max(highest, offer->data->rarity);
    }
    if (!any) return;
    std::vector<int> slots;
    // A second pass, since the highest rarity is known only after the first. Offers of common,
    // empty, legendary, legendary give slots 2 and 3.
    for (size_t i = 0; i < offers.size(); ++i) {
        if (offers[i] && offers[i]->data->rarity == highest) slots.push_back(static_cast<int>(i));
    }
    // The list cannot be empty here: the offer that set highest is in it, and a shop without
    // offers has already returned.
    const int slot = _random->pick(slots);
    const CharacterData::Type old_type = offers[static_cast<size_t>(slot)]->data->type;
    // One step up, but not beyond LEGENDARY. A legendary offer therefore draws from its own
    // rarity, where the replaced type can turn up again and has to be filtered out.
    const auto rarity = static_cast<Rarity::Value>(std::min<int>(highest + 1, Rarity::LEGENDARY));
    if (!_setup.action_environment) return;
    // Only types other than the replaced one: a redraw until it differs could never end.
    std::vector<CharacterData::Type> types;
    for (const CharacterData::Type type : _setup.action_environment->get_deck_characters(rarity)) {
        if (type != old_type) types.push_back(type);
    }
    // With no other type in the deck for this rarity, the old offer simply stays.
    if (types.empty()) return;
    auto data = _setup.action_environment->get_character_data(_random->pick(types));
    if (!data) return;
    _setup.shop->reroll_shop_character(slot, Character::create(std::move(data)));
}

void EventResolver::_handle_reroll_shop(const Event&) {
    if (!_setup.shop) {
        engine::log::warning("resolver", "REROLL_SHOP outside the shop");
        return;
    }
    _setup.shop->populate_shop();
    // Queued after the shop is filled, so the roll's triggers meet the new offers.
    _push(Event(Event::SHOP_ROLLED));
}

void EventResolver::_handle_relic_gain_coin(const Event& event) {
    _actions.emplace_back(Action::RELIC_GAIN_COIN, event.data, event.subject);
    // The coins come from a relic, so no hero is named as subject or target.
    emit_event_sorted(Event::EMIT_COINS_GAINED, event.data, -1, -1);
}

void EventResolver::_handle_relic_give_health(const Event& event) {
    // The same packed change serves all the heroes; its attack part is 0, so it raises health
    // alone.
    const auto info = ChangeStatsInfo(static_cast<int>(event.data), 0).get_serialized();
    // Pushed in list order, so they run from the last hero to the first.
    for (size_t i = 0; i < _chars->size(); ++i) {
        if (!(*_chars)[i]->is_on_grid()) continue;
        const int hero = static_cast<int>(i);
        _push(Event(Event::CHANGE_STATS, info, hero, hero, hero));
    }
}

void EventResolver::_handle_relic_give_reroll(const Event& event) {
    _actions.emplace_back(Action::RELIC_GAIN_REROLL, event.data, event.subject);
}

void EventResolver::_handle_show_relic_tooltip(const Event& event) {
    _actions.emplace_back(Action::SHOW_RELIC_TOOLTIP, 0, event.receiver);
}

}  // namespace game
