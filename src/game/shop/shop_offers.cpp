// The shop's offers and economy buttons: the draw of each offer, rerolls,
// hero slots, freezing and the level-up glow.

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/run/event_bus.h"
#include "game/run/game_manager.h"
#include "game/shop/shop.h"
#include "game/shop/shop_presenter.h"

namespace game {

namespace {
constexpr std::string_view LOG = "shop";
}  // namespace

// Redraws each offer that is not frozen, from the lowest index up. _draw_offer relies on that
// order: by the time it reaches the last open slot, the earlier ones already hold their new
// heroes.
void Shop::populate_shop() {
    GameManager& game = _s.game;
    const bool has_low_rarity_relic = game.run().get_relic(Relics::LOW_RARITY) != nullptr;
    // The slot where the low-rarity relic makes good its promise. With five tiles and the last one
    // frozen it is 3; it stays -1 without the relic or when all tiles are frozen.
    int last_unbenched_slot = -1;
    if (has_low_rarity_relic) {
        for (int i = 0; i < shop_tile_count(); ++i) {
            const auto& slot = _offers[static_cast<size_t>(i)];
            // An empty slot counts as open even if its frozen mark is set, matching the test in
            // the drawing loop.
            if (!slot.character || !slot.is_frozen) last_unbenched_slot = i;
        }
    }
    bool any_drawn = false;
    for (int i = 0; i < shop_tile_count(); ++i) {
        const auto& slot = _offers[static_cast<size_t>(i)];
        if (slot.character && slot.is_frozen) continue;
        any_drawn = true;
        const bool tutorial_round = !_s.tutorial_finished && game.run().counters().rounds.get() == 1;
        // In the tutorial's first round offer 0 is left as it stands.
        if (tutorial_round && i == 0) continue;
        auto hero = _draw_offer(i, has_low_rarity_relic, last_unbenched_slot);
        // A failed draw keeps the old offer in its slot.
        if (!hero) continue;
        reroll_shop_character(i, std::move(hero));
    }
    if (any_drawn) {
        // Each redrawn offer has already set the lock. This line settles the case where no hero
        // walks in at all, such as when all draws failed, and lifts the lock then.
        _reroll_locked = _walking_in > 0;
        _s.presenter.refresh_buttons();
    }
}

// Picks the hero data by tutorial, then relic, then the round's normal draw, and applies the run's
// relics to the new hero. Returns null when no data was found.
std::shared_ptr<Character> Shop::_draw_offer(int index, bool has_low_rarity_relic, int last_unbenched_slot) {
    GameManager& game = _s.game;
    const Deck* deck = game.run().active_deck();
    std::shared_ptr<const CharacterData> data;
    const bool tutorial_round = !_s.tutorial_finished && game.run().counters().rounds.get() == 1;
    if (tutorial_round) {
        data = game.content().get_character_data(index == 1 ? CharacterData::DWARF_FIGHTER : CharacterData::KNIGHT);
    } else {
        // Only the last open slot is checked, and only if the others failed to bring a low rarity
        // by chance.
        if (has_low_rarity_relic && index == last_unbenched_slot && deck) {
            bool low_elsewhere = false;
            for (int j = 0; j < shop_tile_count(); ++j) {
                const auto& other = _offers[static_cast<size_t>(j)];
                // Frozen offers do not count: a benched common hero does not satisfy the relic,
                // which looks at the unfrozen offers.
                if (j != index && other.character && !other.is_frozen && other.character->data &&
                    other.character->data->rarity < Rarity::RARE)
                    low_elsewhere = true;
            }
            if (!low_elsewhere) {
                // One rarity is rolled and not rolled again. If the deck has no hero of it, data
                // stays null and the normal draw below takes over.
                const auto rarity = static_cast<Rarity::Value>(_s.random.randi_range(Rarity::COMMON, Rarity::UNCOMMON));
                auto it = deck->characters_per_rarity.find(rarity);
                if (it != deck->characters_per_rarity.end() && !it->second.empty()) data = _s.random.pick(it->second);
            }
        }
        if (!data && deck)
            data = game.get_random_character_for_round(game.run().counters().rounds.get(), *deck, _s.random);
    }
    if (!data) {
        engine::log::warning(LOG, "no hero could be drawn for offer {}", index);
        return nullptr;
    }
    auto hero = Character::create(std::move(data));
    // Each relic entry acts by itself, so two SHOP_HEALTH relics both add their health, while a
    // second DISCOUNT success sets the same discount again.
    for (const Relic& relic : game.run().relics()) {
        if (!relic.data) continue;
        switch (relic.data->type) {
            case Relics::SHOP_HEALTH: hero->change_health_by(relic.amount * Relics::HEALTH_BOOST_AMOUNT); break;
            case Relics::DISCOUNT:
                if (relic.discount_by_chance(_s.random)) hero->discount = Relics::DISCOUNT_AMOUNT;
                break;
            case Relics::SHOP_STACKS: hero->change_stack(BuffStack::get_random_stack(_s.random), relic.amount); break;
            default: break;
        }
    }
    return hero;
}

// Puts the hero in the slot at once; the walk-in is only its visible part. Until that ends, the
// slot cannot be interacted with and rerolls are locked.
void Shop::reroll_shop_character(int index, std::shared_ptr<Character> hero) {
    if (index < 0 || index >= shop_tile_count()) return;
    ShopCharacterSlot& slot = _offers[static_cast<size_t>(index)];
    // Holds the old hero past delete_data, because the presenter needs both heroes for the change.
    const std::shared_ptr<Character> old_hero = slot.character;
    slot.delete_data();
    slot.set_new_data(hero);
    slot.is_interactable = false;
    _set_levelup_particles(index);
    // Counted before the walk is started, so its end finds the count already raised.
    ++_walking_in;
    _reroll_locked = true;
    after(_s.presenter.walk_in_offer(index, old_hero, hero), [this, index] { _on_walk_in_finished(index); });
}

void Shop::_on_walk_in_finished(int offer) {
    // An index beyond the present tile count is skipped, but its walk is still counted as ended
    // below; otherwise the lock would stay on.
    if (offer < shop_tile_count()) _offers[static_cast<size_t>(offer)].is_interactable = true;
    _walking_in = std::max(0, _walking_in - 1);
    // The lock waits for the last hero: with three walking in, the first two ends leave the count
    // at 2 and 1, and the third lifts it.
    if (_walking_in == 0) _reroll_locked = false;
    _s.presenter.refresh_buttons();
    if (_s.events) _s.events->walk_in_finished.emit();
}

void Shop::_set_levelup_particles(int offer) {
    const auto& slot = _offers[static_cast<size_t>(offer)];
    bool on = false;
    if (slot.character && slot.character->data) {
        for (const auto& squad : _squad) {
            // The glow needs a squad hero of the same type that is still below its maximum level.
            if (squad.character && squad.character->data && squad.character->data->type == slot.character->data->type &&
                squad.character->get_level() < squad.character->data->max_level)
                on = true;
        }
    }
    // Sent for false as well, which puts out a glow left from the slot's earlier hero.
    _s.presenter.set_levelup_particles(offer, on);
}

void Shop::_refresh_levelup_particles() {
    for (int i = 0; i < shop_tile_count(); ++i) _set_levelup_particles(i);
}

// ---- Buttons ----

Shop::Refusal Shop::why_not_roll() const {
    // The first reason that applies is the one reported, so an ended turn hides a lack of coins.
    if (_battle_prepared) return Refusal::TURN_ENDED;
    if (!_s.game.run().is_interaction_enabled()) return Refusal::INTERACTION_BLOCKED;
    if (_reroll_locked) return Refusal::WALKING_IN;
    // One free reroll is enough, whatever the coins.
    if (_s.game.run().counters().coins.get() < ROLL_COST && _s.game.run().counters().free_rerolls.get() <= 0)
        return Refusal::NEED_MORE_COINS;
    return Refusal::NONE;
}

Shop::Refusal Shop::why_not_buy_slot() const {
    if (_battle_prepared) return Refusal::TURN_ENDED;
    if (!_s.game.run().is_interaction_enabled()) return Refusal::INTERACTION_BLOCKED;
    // Tested before the coins, so a player with all slots and no coins is told about the slots.
    if (_s.game.run().counters().slots_total.get() >= GameManager::MAX_CHARACTERS_PER_GRID)
        return Refusal::ALL_SLOTS_BOUGHT;
    if (_s.game.run().counters().coins.get() < SLOT_COST) return Refusal::NEED_MORE_COINS;
    return Refusal::NONE;
}

Shop::Refusal Shop::why_not_freeze(int offer) const {
    if (_battle_prepared) return Refusal::TURN_ENDED;
    if (!_s.game.run().is_interaction_enabled()) return Refusal::INTERACTION_BLOCKED;
    // The range is tested first because it guards the array access after it. Heroes walking in do
    // not block freezing, unlike a roll.
    if (offer < 0 || offer >= shop_tile_count() || !_offers[static_cast<size_t>(offer)].character)
        return Refusal::NOTHING_THERE;
    return Refusal::NONE;
}

bool Shop::on_roll_shop() {
    if (why_not_roll() != Refusal::NONE) return false;
    GameManager& game = _s.game;
    bool paid = false;
    // Free rerolls are used up before coins are touched.
    if (game.run().counters().free_rerolls.get() > 0) {
        game.run().counters().free_rerolls.change_by(-1);
    } else {
        game.run().counters().coins.change_by(-ROLL_COST);
        paid = true;
        _s.presenter.show_popup(ShopPresenter::Popup::rising("-" + std::to_string(ROLL_COST),
                                                             ShopPresenter::Place::REROLL, ShopPresenter::Color::RED,
                                                             ShopPresenter::Icon::COIN, 40));
    }
    // The new offers are in place before the events resolve, so whatever SHOP_ROLLED triggers
    // finds the new heroes.
    populate_shop();
    if (populate_shop_items) populate_shop_items();
    _s.presenter.play_sound("SHOP_REROLL");
    if (_s.events) _s.events->shop_rolled.emit();
    std::vector<Event> events;
    // A paid roll raises COINS_SPENT and then SHOP_ROLLED; a free one raises SHOP_ROLLED alone.
    if (paid) events.emplace_back(Event::COINS_SPENT, ROLL_COST);
    events.emplace_back(Event::SHOP_ROLLED);
    resolve_events(std::move(events));
    return true;
}

bool Shop::on_buy_slot() {
    if (why_not_buy_slot() != Refusal::NONE) return false;
    GameManager& game = _s.game;
    auto popup = ShopPresenter::Popup::rising("-" + std::to_string(SLOT_COST), ShopPresenter::Place::BUY_SLOT,
                                              ShopPresenter::Color::RED, ShopPresenter::Icon::COIN, 40);
    _s.presenter.show_popup(popup);
    game.run().counters().coins.change_by(-SLOT_COST);
    // The same popup object is reused for the gained slot and marked as delayed.
    popup.text = "+1";
    popup.color = ShopPresenter::Color::GREEN;
    popup.icon = ShopPresenter::Icon::SLOT;
    popup.delayed = true;
    _s.presenter.show_popup(popup);
    game.run().counters().slots_total.change_by(1);
    // Comes after both counters have changed, so the buttons are judged by the new coins and slot
    // total.
    _s.presenter.refresh_buttons();
    if (_s.events) _s.events->character_slot_bought.emit();
    resolve_events({Event(Event::COINS_SPENT, SLOT_COST)});
    return true;
}

bool Shop::freeze(int offer) {
    if (why_not_freeze(offer) != Refusal::NONE) return false;
    ShopCharacterSlot& slot = _offers[static_cast<size_t>(offer)];
    slot.is_frozen = !slot.is_frozen;
    // The switched mark goes into the game state before the move to or from the bench is started,
    // not when it ends.
    update_game_state();
    after(_s.presenter.move_to_bench(offer, slot.is_frozen));
    // Only the way onto the bench is announced, not the way back.
    if (slot.is_frozen && _s.events) _s.events->character_benched.emit();
    return true;
}

}  // namespace game
