// Drops of heroes on the shop's slots: purchases with their checks, merges,
// moves, freezing by drop, and selling.

#include <algorithm>
#include <string>

#include "game/data/events/change_charges_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/run/event_bus.h"
#include "game/run/game_manager.h"
#include "game/shop/shop.h"

#include "game/run/run_statistics.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/shop_statistics.h"

namespace game {

namespace {

// Decides what a hero dropped from one slot onto another does, and handles selling. drop_data
// checks that the turn is open, then the pair of places through is_item_allowed, then price and
// room for an offer, and changes slots and counters only after that. A merge runs through _merge,
// which calls _execute_buy itself when the hero comes from an offer; a plain purchase calls
// _execute_buy directly. Coins and used slots live in the run's counters, and follow-up effects go
// to resolve_events, aimed at a hero and not at a place.
int effect_charges(const Character& hero) {
    if (!hero.data || hero.data->effects.empty()) return 0;
    const CharacterEffectLevel* level = hero.get_current_effect_level();
    return level ? level->charges : 0;
}

}  // namespace

ShopCharacterSlot* Shop::_slot(SlotRef ref) {
    // Reuses the const lookup so that the range checks exist once; the cast is valid because this
    // overload runs on a non-const shop.
    return const_cast<ShopCharacterSlot*>(std::as_const(*this)._slot(ref));
}

// Returns null for an index out of range and for the trashcan, freeze and dropzone targets, which
// have no slot object here. Callers have to test the pointer.
const ShopCharacterSlot* Shop::_slot(SlotRef ref) const {
    if (ref.type == ShopCharacterSlot::GAME_CHARACTER)
        return ref.index >= 0 && ref.index < SQUAD_SLOTS ? &_squad[static_cast<size_t>(ref.index)] : nullptr;
    if (ref.type == ShopCharacterSlot::SHOP_CHARACTER)
        return ref.index >= 0 && ref.index < shop_tile_count() ? &_offers[static_cast<size_t>(ref.index)] : nullptr;
    return nullptr;
}

// Judges the pair of places only; coins, levels and free slots are checked later in drop_data. An
// empty source is refused here, which lets drop_data dereference the source slot and its hero.
bool Shop::is_item_allowed(SlotRef source, SlotRef target) const {
    using T = ShopCharacterSlot;
    const ShopCharacterSlot* s = _slot(source);
    if (!s || !s->character) return false;
    const bool s_squad = source.type == T::GAME_CHARACTER;
    const bool s_shop = source.type == T::SHOP_CHARACTER;
    switch (target.type) {
        case T::GAME_CHARACTER: {
            const ShopCharacterSlot* t = _slot(target);
            if (!t) return false;
            if (s_squad) return true;
            // An offer fits on an empty place or on a hero of its own type. Levels are not
            // compared, so a pair that cannot merge passes here and drop_data refuses it with
            // MAX_LEVEL_REACHED.
            return s_shop && (!t->character || t->character->data->type == s->character->data->type);
        }
        case T::SHOP_CHARACTER: return s_shop && source.index == target.index;
        case T::TRASHCAN: return s_squad;
        case T::FREEZE: return s_shop;
        case T::DROPZONE: return true;
    }
    return false;
}

// Both heroes must be below their maximum level. With a maximum of 3, levels 1 and 3 do not merge:
// between squad places they swap, from an offer the drop is refused. The address comparison stops
// a hero from merging with itself when dropped on its own place.
bool Shop::_merges(const ShopCharacterSlot& source, const ShopCharacterSlot& target) const {
    const Character* h = target.character.get();
    const Character* m = source.character.get();
    if (!h || !m || &source == &target || target.slot_type != ShopCharacterSlot::GAME_CHARACTER) return false;
    return h->data->type == m->data->type && h->get_level() < h->data->max_level && m->get_level() < m->data->max_level;
}

void Shop::show_refusal(Refusal refusal, ShopPresenter::Icon icon) {
    ShopPresenter::Popup popup = ShopPresenter::Popup::rising(
        std::string(refusal_text(refusal)), ShopPresenter::Place::POINTER, ShopPresenter::Color::RED, icon, 40);
    popup.scaled = false;
    _s.presenter.play_sound("INPUT_ERROR");
    _s.presenter.show_popup(popup);
}

// Stores the reason in _refusal as well as showing it. Missing coins or slots also animate their
// counter; reasons without a case get a popup with no icon set here.
void Shop::_refuse(Refusal refusal) {
    _refusal = refusal;
    ShopPresenter::Popup popup;
    popup.text = std::string(refusal_text(refusal));
    popup.place = ShopPresenter::Place::POINTER;
    popup.color = ShopPresenter::Color::RED;
    popup.rise = 40;
    popup.scaled = false;
    switch (refusal) {
        case Refusal::NEED_MORE_COINS:
            _s.presenter.play_lose_animation(ShopPresenter::Counter::COINS);
            popup.icon = ShopPresenter::Icon::COIN;
            break;
        case Refusal::MAX_LEVEL_REACHED: popup.icon = ShopPresenter::Icon::LEVEL; break;
        case Refusal::NOT_ENOUGH_HERO_SLOTS:
            _s.presenter.play_lose_animation(ShopPresenter::Counter::SLOTS);
            popup.icon = ShopPresenter::Icon::SLOT;
            break;
        default: break;
    }
    _s.presenter.play_sound("INPUT_ERROR");
    _s.presenter.show_popup(popup);
}

void Shop::_slots_popup(int squad_index, bool delayed) {
    const int used = _s.game.run().counters().slots_used.get();
    const int total = _s.game.run().counters().slots_total.get();
    ShopPresenter::Popup popup;
    popup.text = std::to_string(used) + "/" + std::to_string(total);
    popup.place = ShopPresenter::Place::SQUAD_SLOT;
    popup.slot = squad_index;
    // Red needs both a full squad and the delayed form: 5/5 is red after a purchase, but white
    // after a merge, which passes delayed as false.
    popup.color = used >= total && delayed ? ShopPresenter::Color::RED : ShopPresenter::Color::WHITE;
    popup.icon = ShopPresenter::Icon::SLOT;
    popup.rise = 80;
    popup.delayed = delayed;
    _s.presenter.show_popup(popup);
}

Shop::DropResult Shop::drop_data(SlotRef source, SlotRef target) {
    using T = ShopCharacterSlot;
    // Cleared on each drop so that an old reason does not linger. An illegal pair of places
    // returns NOT_ALLOWED with the reason still NONE.
    _refusal = Refusal::NONE;
    if (_battle_prepared || !_s.game.run().is_interaction_enabled()) {
        _refusal = _battle_prepared ? Refusal::TURN_ENDED : Refusal::INTERACTION_BLOCKED;
        return DropResult::NOT_ALLOWED;
    }
    if (!is_item_allowed(source, target)) return DropResult::NOT_ALLOWED;
    ShopCharacterSlot& s = *_slot(source);
    ShopCharacterSlot* t = _slot(target);
    // A shared pointer of its own, because the source slot is emptied during a purchase while the
    // hero is still used afterwards.
    const std::shared_ptr<Character> m = s.character;
    const bool merge = t && _merges(s, *t);

    if (target.type == T::GAME_CHARACTER && source.type == T::SHOP_CHARACTER) {
        GameManager& game = _s.game;
        // Having exactly the price is enough. The checks run in this order, and the first that
        // fails gives the reason shown.
        if (game.run().counters().coins.get() < m->get_cost()) {
            _refuse(Refusal::NEED_MORE_COINS);
            return DropResult::REFUSED;
        }
        // An occupied place that does not merge would lose its hero: refused as the full one is.
        if (t->character && !merge) {
            _refuse(Refusal::MAX_LEVEL_REACHED);
            return DropResult::REFUSED;
        }
        // A merge is exempt because its target place is already counted, so a squad at 5/5 can
        // still take a matching offer.
        if (game.run().counters().slots_used.get() >= game.run().counters().slots_total.get() && !merge) {
            _refuse(Refusal::NOT_ENOUGH_HERO_SLOTS);
            return DropResult::REFUSED;
        }
        game.run().record_hero_bought(m->data->rarity);
    }

    // A drop on the trashcan matches no branch below and keeps this value; selling runs through
    // sell_character.
    DropResult result = DropResult::NOTHING;
    // Must be tested first: a merging pair would also match the purchase or the move branch
    // further down.
    if (merge) {
        _merge(s, *t);
        result = DropResult::MERGED;
    } else if (target.type == T::GAME_CHARACTER && source.type == T::SHOP_CHARACTER) {
        // Counted before the popup, which reads the counter for its text.
        _s.game.run().counters().slots_used.change_by(1);
        _slots_popup(target.index, true);
        if (!m->data->buy_sound.empty()) _s.presenter.play_sound(m->data->buy_sound);
        // The target has to hold the hero before _execute_buy, which empties the source and aims
        // its events at the target's hero.
        t->set_new_data(m);
        _execute_buy(s, *t, true);
        // Reset only after _execute_buy has read the price.
        m->discount = 0;
        return DropResult::BOUGHT;
    } else if (target.type == T::FREEZE) {
        s.is_frozen = !s.is_frozen;
        update_game_state();
        result = DropResult::FREEZE_TOGGLED;
    } else if (target.type == T::DROPZONE) {
        _s.presenter.play_sound("INPUT_ERROR");
        result = DropResult::DROPZONE;
    } else if (target.type == T::SHOP_CHARACTER) {
        if (s.is_frozen) freeze(source.index);
        result = DropResult::OWN_PLACE;
    } else if (target.type == T::GAME_CHARACTER && source.type == T::GAME_CHARACTER) {
        // An empty target works too: the exchange then leaves the source empty, which makes it a
        // plain move.
        ShopCharacterSlot::swap_slots(*t, s);
        _s.presenter.play_sound("DROP");
        _s.presenter.refresh_slot(false, source.index);
        _s.presenter.refresh_slot(false, target.index);
        update_game_state();
        result = DropResult::MOVED;
    }
    _refresh_levelup_particles();
    return result;
}

// Expects the bought hero still in source, and in target the hero that the events should reach:
// the same one for a plain purchase, the surviving one for a merge. place_was_empty decides
// whether SUMMONED is sent before BOUGHT.
void Shop::_execute_buy(ShopCharacterSlot& source, ShopCharacterSlot& target, bool place_was_empty) {
    GameManager& game = _s.game;
    const std::shared_ptr<Character> hero = source.character;
    int cost = hero->get_cost();
    // Taken before a free purchase sets the cost to zero. A hero priced 3 that is bought free
    // still counts as a purchase, but takes no coins and sends no COINS_SPENT; one priced 0 does
    // not count.
    const bool counts_as_purchase = cost > 0;
    if (game.run().is_next_purchase_free()) cost = 0;
    const int target_index = squad_slot_index(target.grid_pos);
    if (cost > 0) {
        _s.presenter.show_popup(
            ShopPresenter::Popup::rising("-" + std::to_string(cost), ShopPresenter::Place::SQUAD_SLOT,
                                         ShopPresenter::Color::RED, ShopPresenter::Icon::COIN, 80, target_index));
        game.run().counters().coins.change_by(-cost);
    }
    if (_s.shop_statistics && hero->data) _s.shop_statistics->bought_hero(*hero->data);
    const int offer = source.grid_pos.x;
    source.delete_data();
    source.is_interactable = true;
    _s.presenter.refresh_slot(true, offer);
    _s.presenter.refresh_slot(false, target_index);
    if (counts_as_purchase) game.run().record_purchase();

    // What the purchase sets off, aimed at the squad hero that now holds it.
    std::vector<Event> events;
    if (cost > 0) events.emplace_back(Event::COINS_SPENT, cost);
    if (place_was_empty) events.emplace_back(Event::SUMMONED, 0, -1, -1, AIMED_HERO);
    events.emplace_back(Event::BOUGHT, 0, -1, -1, AIMED_HERO);
    if (hero->data) game.run().add_to_bought_characters(hero->data->type);
    resolve_events(std::move(events), {}, target.character);
    if (_s.events) _s.events->character_bought.emit(&source, &target, place_was_empty, cost);
}

// The target's hero h survives and absorbs m, gaining m's permanent experience plus one. Charges,
// levels and effect values are read before the experience is added, since a level-up can change
// the effect level they are measured against.
void Shop::_merge(ShopCharacterSlot& source, ShopCharacterSlot& target) {
    const std::shared_ptr<Character> h = target.character;
    const std::shared_ptr<Character> m = source.character;
    constexpr auto P = Character::FORCE_PERMA;
    constexpr auto B = Character::FORCE_BATTLE;
    const int e_h = effect_charges(*h);
    const int e_m = effect_charges(*m);
    // 1-3: what the two carry in charges, and where they stood before.
    const int extra = (h->get_charges(P) - e_h) + (m->get_charges(P) - e_m);
    // With unequal levels, the battle charges of the higher hero are carried over.
    int carried = ShopCharacterSlot::higher_level(*h, *m).get_charges(B);
    // At equal levels the battle charges are added, capped at the effect's charges plus the extra,
    // and then each hero's battle surplus over its permanent charges goes on top. With effect and
    // permanent charges of 3 each and battle charges 5 and 1, the sum 6 is capped to 3 and the
    // surplus 2 makes 5. The inner max keeps the upper bound from falling below -1, as std::clamp
    // requires.
    if (h->get_level() == m->get_level()) {
        carried = std::clamp(std::clamp(h->get_charges(B), 0, 999) + std::clamp(m->get_charges(B), 0, 999), -1,
                             std::max(-1, e_h + extra)) +
                  std::clamp(h->get_charges(B) - h->get_charges(P), 0, 999) +
                  std::clamp(m->get_charges(B) - m->get_charges(P), 0, 999);
    }
    // The higher of both levels, so a level-up means exceeding both heroes. A level 1 target that
    // reaches 2 by absorbing a level 2 hero has not levelled up.
    const int level_before = std::max(h->get_level(), m->get_level());
    const int charges_before = std::max(e_h, e_m);
    // 4-5: the experience, and the stats it brings.
    const Character::ExperienceGain gain = h->add_experience(m->get_experience(P) + 1, P, m.get());
    if (gain.legendary_reached_level_3 && _s.statistics) {
        _s.statistics->increment_stat(RunStatistics::STAT_LEVEL_3_LEGENDARIES);
    }
    const bool levelled_up = h->get_level() > level_before;
    // 6: charges.
    int delta = 0;
    const int e_now = effect_charges(*h);
    if (e_now > 0) {
        const int before = h->get_charges(B);
        // A level-up adds only the growth of the effect: from 3 charges to 5 adds 2.
        if (levelled_up && e_now > charges_before) carried += e_now - charges_before;
        delta = carried - before;
        h->set_charges(e_now + extra, P);
        // The battle value is put back after the permanent write, so the event below can bring the
        // whole change: from 2 to a carried 5 it is 3.
        h->set_charges(before, B);
    }
    // 7: the figure shows it; a level-up opens the reward choice after its animation.
    _s.presenter.set_experience(h, levelled_up);
    if (levelled_up) note_level_up(h);
    // 8: the slots; a purchase resolves its own events before the merge's.
    const int target_index = squad_slot_index(target.grid_pos);
    // Two squad places become one, so a slot is freed. An offer never held a squad slot and is
    // paid for instead.
    if (source.slot_type == ShopCharacterSlot::GAME_CHARACTER) {
        _s.game.run().counters().slots_used.change_by(-1);
        _slots_popup(target_index, false);
        source.delete_data();
        _s.presenter.refresh_slot(false, squad_slot_index(source.grid_pos));
    } else {
        _execute_buy(source, target, false);
    }
    // 9: the stat change.
    ChangeStatsInfo stats(gain.health, gain.attack, Character::AUTO);
    // With a gain of 2 permanent and 1 battle health, the permanent value rises by 2 here, the
    // battle value is restored, and the event adds 3 to the battle value. Without battle gains the
    // AUTO event above carries the gain alone.
    if (gain.battle_health > 0 || gain.battle_attack > 0) {
        // The permanent values grow on their own; a permanent write would carry the battle ones along.
        const int battle_health = h->get_health(B);
        const int battle_attack = h->get_attack(B);
        h->set_health(h->get_health(P) + gain.health, P);
        h->set_attack(h->get_attack(P) + gain.attack, P);
        h->set_health(battle_health, B);
        h->set_attack(battle_attack, B);
        stats = ChangeStatsInfo(gain.health + gain.battle_health, gain.attack + gain.battle_attack, B);
    }
    // 10: the events, aimed at H wherever it stands when they are resolved.
    std::vector<Event> events;
    if (levelled_up) events.emplace_back(Event::EMIT_LEVEL_UP_TO_ALL, 0, -1, -1, AIMED_HERO);
    events.emplace_back(Event::CHANGE_STATS, stats.get_serialized(), AIMED_HERO, AIMED_HERO, AIMED_HERO);
    // The absorbed hero's permanent stacks are replayed on h one event at a time. Its slot is
    // already empty, but the local pointer keeps it alive.
    for (const BuffStack& stack : m->get_stacks(P)) {
        ChangeStackInfo info(stack.type, stack.amount);
        info.stats_mode = P;
        info.ignore_buff_relic = true;
        events.emplace_back(Event::CHANGE_STACK, info.get_serialized(), AIMED_HERO, AIMED_HERO, AIMED_HERO);
    }
    // The difference may be negative; zero sends no event.
    if (delta != 0)
        events.emplace_back(Event::CHANGE_CHARGES, ChangeChargesInfo(delta, B).get_serialized(), AIMED_HERO, AIMED_HERO,
                            AIMED_HERO);
    resolve_events(std::move(events), {}, h);
    // 11.
    _s.presenter.play_sound(levelled_up ? "LEVEL_UP" : "MERGE_CHARACTER");
    if (_s.events) _s.events->characters_merged.emit();
}

// Changes nothing and returns the first reason that applies. The range test comes before the index
// is used on the squad.
Shop::Refusal Shop::why_not_sell(int squad_index) const {
    if (_battle_prepared) return Refusal::TURN_ENDED;
    if (!_s.game.run().is_interaction_enabled()) return Refusal::INTERACTION_BLOCKED;
    if (!_s.tutorial_finished) return Refusal::TUTORIAL;
    if (squad_index < 0 || squad_index >= SQUAD_SLOTS || !_squad[static_cast<size_t>(squad_index)].character)
        return Refusal::NOTHING_THERE;
    return Refusal::NONE;
}

bool Shop::sell_character(int squad_index) {
    // Passing this check also guarantees a valid index and a hero in the slot.
    if (why_not_sell(squad_index) != Refusal::NONE) return false;
    GameManager& game = _s.game;
    ShopCharacterSlot& slot = _squad[static_cast<size_t>(squad_index)];
    const std::shared_ptr<Character> hero = slot.character;
    const int value = hero->get_sell_value();
    game.run().counters().coins.change_by(value);
    game.run().counters().slots_used.change_by(-1);
    // Listeners are told while the slot still holds the hero; it is emptied only in the callback
    // below.
    if (_s.events) _s.events->character_sold.emit(&slot, value);
    _s.presenter.show_popup(ShopPresenter::Popup::rising("+" + std::to_string(value), ShopPresenter::Place::SELL,
                                                         ShopPresenter::Color::GREEN, ShopPresenter::Icon::COIN, 40));
    // Effects of the sale treat the hero as gone.
    hero->is_marked_dead = true;
    // The callback holds its own pointer to the hero, which keeps it alive and lets it be compared
    // with whoever stands in the place by then.
    resolve_events(
        {Event(Event::SOLD, value, -1, -1, AIMED_HERO)},
        [this, squad_index, hero] {
            // A summon during the sale may have filled the place anew.
            ShopCharacterSlot& place = _squad[static_cast<size_t>(squad_index)];
            if (place.character == hero) place.delete_data();
            _s.presenter.refresh_slot(false, squad_index);
            _refresh_levelup_particles();
        },
        hero);
    return true;
}

}  // namespace game
