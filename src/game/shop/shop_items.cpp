/*
 * Keeps the shop's item places and carries an item from its draw to its use on a hero. A press
 * stores the place in _chosen; the release on a squad slot checks, charges and marks the place as
 * used. The effect then runs one repetition at a time, each started by the callback of the
 * previous event resolution, until _finish empties the place. While that chain runs, the place
 * must keep its item, because each step finds the effect again through the place's index.
 * init_shop_items has to come first: until it sets the count, no place can be filled or read.
 */
#include "game/shop/shop_items.h"

#include <string>

#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/effect_action_context.h"
#include "game/run/game_manager.h"
#include "game/run/game_state.h"
#include "game/shop/shop.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/shop_statistics.h"

namespace game {

namespace {

// An item without an effect casts to null and so counts as a different kind.
bool is_experience_item(const ShopItem& item) {
    return dynamic_cast<const CharacterEffectActionIncreaseExperience*>(item.effect.get()) != nullptr;
}

bool is_charge_item(const ShopItem& item) {
    return dynamic_cast<const CharacterEffectActionIncreaseCharges*>(item.effect.get()) != nullptr;
}

// Whether the hero's effect uses charges at all (its base level has some).
bool uses_charges(const Character& hero) {
    return hero.data && !hero.data->effects.empty() && hero.data->effects.front().base &&
           hero.data->effects.front().base->charges > 0;
}

}  // namespace

ShopItems::ShopItems(Shop& shop) : _shop(shop) {}

void ShopItems::init_shop_items() {
    const GameManager& game = _shop.services().game;
    _count = GameState::item_places(game.run().counters().rounds.get(), game.is_full_game());
    _shop.services().presenter.show_item_places(_count);
}

void ShopItems::_show(int place, bool frozen) {
    _shop.services().presenter.show_shop_item(place, _places[static_cast<size_t>(place)].item, frozen);
}

void ShopItems::load_shop_items() {
    const GameManager& game = _shop.services().game;
    if (!game.is_full_game() || !game.run().state()) return;
    int place = 0;
    // Gaps in the saved list are closed: with two places, a saved null followed by an item puts
    // that item in place 0. Saved items beyond the place count are dropped.
    for (const auto& saved : game.run().state()->shop_items) {
        if (place >= _count) break;
        if (!saved) continue;
        _places[static_cast<size_t>(place)] = Place{saved, false};
        _show(place, saved->is_frozen);
        ++place;
    }
}

// Works in two passes: the first clears what may go, the second draws into what is free. Does
// nothing outside the full game.
void ShopItems::populate_shop_items() {
    Shop::Services services = _shop.services();
    GameManager& game = services.game;
    if (!game.is_full_game()) return;
    std::array<bool, MAX_PLACES> kept{};
    // Runs over MAX_PLACES rather than _count, so an unfrozen item in a place beyond this round's
    // count is cleared as well.
    for (int i = 0; i < MAX_PLACES; ++i) {
        Place& place = _places[static_cast<size_t>(i)];
        kept[static_cast<size_t>(i)] = place.item && place.item->is_frozen && !place.used;
        if (place.item && !kept[static_cast<size_t>(i)] && !place.used) {
            place = Place{};
            services.presenter.remove_shop_item(i);
        }
    }
    const ShopItemDraw draw = game.content().shop_item_draw(services.translate);
    const Relic* discount = game.run().get_relic(Relics::DISCOUNT);
    for (int i = 0; i < _count; ++i) {
        Place& place = _places[static_cast<size_t>(i)];
        // A place whose item is still being used keeps it until that use has ended.
        if (kept[static_cast<size_t>(i)] || place.used) continue;
        auto item = draw.get_random_shop_item(game.run().counters().rounds.get(), services.random);
        // A failed draw leaves the place empty, since the first pass has already removed its old
        // item.
        if (!item) continue;
        if (discount && discount->discount_by_chance(services.random)) item->discount = Relics::DISCOUNT_AMOUNT;
        place = Place{std::move(item), false};
        _show(i, false);
    }
}

std::shared_ptr<ShopItem> ShopItems::item(int place) const {
    // This range check also takes the -1 of "no drag", so callers may pass _chosen directly and
    // get null.
    if (place < 0 || place >= _count) return nullptr;
    const Place& p = _places[static_cast<size_t>(place)];
    return p.used ? nullptr : p.item;
}

// The result is packed, so an index into it is not a place number: with place 0 used and place 1
// filled, the item of place 1 comes first.
std::vector<std::shared_ptr<ShopItem>> ShopItems::get_current_shop_items() const {
    std::vector<std::shared_ptr<ShopItem>> items;
    for (int i = 0; i < _count; ++i)
        if (auto it = item(i)) items.push_back(std::move(it));
    return items;
}

bool ShopItems::shop_item_pressed(int place) {
    if (!item(place) || _shop.has_battle_started()) return false;
    const GameManager& game = _shop.services().game;
    if (!game.run().is_interaction_enabled()) return false;
    // A warning only: a free purchase may still buy it.
    if (game.run().counters().coins.get() < item(place)->get_prize()) {
        _shop.services().presenter.play_lose_animation(ShopPresenter::Counter::COINS);
        _shop.show_refusal(Shop::Refusal::NEED_MORE_COINS, ShopPresenter::Icon::COIN);
    }
    // Only the place is remembered, not the item; the release looks the item up again.
    _chosen = place;
    return true;
}

void ShopItems::abort_drag() {
    // Without a drag the presenter is not called, so calling this twice does no harm.
    if (_chosen < 0) return;
    _chosen = -1;
    _shop.services().presenter.end_item_drag();
}

bool ShopItems::_in_squad(const std::shared_ptr<Character>& hero) const {
    if (!hero || hero->is_marked_dead) return false;
    // Compares pointers, so another hero of the same type does not pass for the target.
    for (const auto& h : _shop.get_current_characters())
        if (h == hero) return true;
    return false;
}

ShopItems::Highlight ShopItems::highlight(int squad_index) const {
    const std::shared_ptr<ShopItem> dragged = item(_chosen);
    if (!dragged || squad_index < 0 || squad_index >= Shop::SQUAD_SLOTS) return Highlight::NONE;
    const auto& hero = _shop.squad_slots()[static_cast<size_t>(squad_index)].character;
    if (!hero) return Highlight::NONE;
    // The charge items are known by their file's name, as content names them.
    if (dragged->content_path.find("charge") != std::string::npos)
        return uses_charges(*hero) ? Highlight::USEFUL : Highlight::INVALID;
    return Highlight::VALID;
}

bool ShopItems::character_chosen(int squad_index) {
    const int place = _chosen;
    // Both the place and the item are read before abort_drag, which resets _chosen to -1. The drag
    // is thereby over whatever the outcome, refusals included.
    const std::shared_ptr<ShopItem> chosen = item(place);
    abort_drag();
    if (!chosen || squad_index < 0 || squad_index >= Shop::SQUAD_SLOTS) return false;
    const std::shared_ptr<Character> hero = _shop.squad_slots()[static_cast<size_t>(squad_index)].character;
    if (!hero || !hero->data) return false;
    Shop::Services services = _shop.services();
    GameManager& game = services.game;
    // Both refusals come before any coin is taken, so a refused item costs nothing and stays in
    // its place.
    if (is_experience_item(*chosen) && hero->get_level() >= hero->data->max_level) {
        _shop.show_refusal(Shop::Refusal::MAX_LEVEL_REACHED, ShopPresenter::Icon::COIN);
        return false;
    }
    // Only a negative charge count is refused; a hero standing at 0 charges can still take the
    // item.
    if (is_charge_item(*chosen) && hero->get_charges() < 0) {
        _shop.show_refusal(Shop::Refusal::CANT_HAVE_CHARGES, ShopPresenter::Icon::COIN);
        return false;
    }
    int price = chosen->get_prize();
    // Judged by the price before a free purchase cancels it. An item of price 3 bought for free
    // costs 0 but is still recorded as a purchase, while one whose own price is 0 is not.
    const bool counts_as_purchase = price > 0;
    if (game.run().is_next_purchase_free()) price = 0;
    // No refusal is shown here. A price of 0 passes even with no coins.
    if (game.run().counters().coins.get() < price) return false;
    game.run().counters().coins.change_by(-price);
    if (services.shop_statistics) services.shop_statistics->bought_item(*chosen);
    if (price > 0) {
        auto popup = ShopPresenter::Popup::rising("-" + std::to_string(price), ShopPresenter::Place::POINTER,
                                                  ShopPresenter::Color::RED, ShopPresenter::Icon::COIN, 40);
        services.presenter.show_popup(popup);
    }
    // From here the item is spent: a run left while it resolves does not get it back.
    _places[static_cast<size_t>(place)].used = true;
    if (counts_as_purchase) game.run().record_purchase();
    _gain_item(place, hero, price);
    return true;
}

// Raises _using, which _finish lowers again at the end of the chain. An item without an effect
// gets 0 repetitions and so goes straight to _finish.
void ShopItems::_gain_item(int place, std::shared_ptr<Character> target, int price) {
    ++_using;
    const std::shared_ptr<ShopItem>& used = _places[static_cast<size_t>(place)].item;
    const int repetitions = used->effect ? used->effect->repetitions : 0;
    if (price > 0) {
        // What the spent coins trigger is resolved before the item's first repetition, which waits
        // in the callback. A free item raises no such event and starts at once.
        _shop.resolve_events({Event(Event::COINS_SPENT, price)},
                             [this, place, target, repetitions] { _repeat(place, target, repetitions); });
        return;
    }
    _repeat(place, std::move(target), repetitions);
}

// One call runs one repetition and hands the rest on. With 2 repetitions the calls see remaining
// as 2, 1 and 0: the first two execute the effect, the third finishes.
void ShopItems::_repeat(int place, std::shared_ptr<Character> target, int remaining) {
    // A target that died or left the squad half-way takes no further repetitions.
    if (remaining <= 0 || !_in_squad(target)) {
        _finish(place);
        return;
    }
    Shop::Services services = _shop.services();
    // The squad is read afresh for each repetition because the last resolution may have moved
    // heroes, which would make a stored index point at someone else.
    const auto heroes = _shop.get_current_characters();
    int receiver = -1;
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i] == target) receiver = static_cast<int>(i);
    const auto& effect = _places[static_cast<size_t>(place)].item->effect;
    EffectActionContext context{services.random, services.environment};
    std::vector<Event> events = effect->execute(context, heroes, receiver);
    // Aimed at the target wherever it stands when the resolution takes its snapshot.
    Shop::aim_events_at(events, receiver);
    // The callback holds the target by shared pointer, so the hero object outlives its removal
    // from the squad and _in_squad can still test it.
    _shop.resolve_events(
        std::move(events), [this, place, target, remaining] { _repeat(place, target, remaining - 1); }, target);
}

void ShopItems::_finish(int place) {
    Place& p = _places[static_cast<size_t>(place)];
    if (p.item) p.item->is_frozen = false;
    // Resets the used mark together with the item, which opens the place to the next draw. The
    // state update below comes after this, so it sees the place as empty.
    p = Place{};
    _shop.services().presenter.remove_shop_item(place);
    --_using;
    GameManager& game = _shop.services().game;
    game.run().record_item_bought();
    _shop.update_game_state();
}

bool ShopItems::freeze_item(int place) {
    // A used item comes back as null here, so its frozen mark cannot be switched while its
    // repetitions run.
    const std::shared_ptr<ShopItem> it = item(place);
    if (!it || _shop.has_battle_started() || !_shop.services().game.run().is_interaction_enabled()) return false;
    it->is_frozen = !it->is_frozen;
    _shop.update_game_state();
    _shop.after(_shop.services().presenter.move_item_to_bench(place, it->is_frozen));
    return true;
}

void ShopItems::apply_discount_relic() {
    Shop::Services services = _shop.services();
    const Relic* discount = services.game.run().get_relic(Relics::DISCOUNT);
    if (!discount) return;
    for (int i = 0; i < _count; ++i) {
        auto it = item(i);
        // The chance is rolled separately for each item. A discount is set, not added, so an item
        // that already has one does not get it twice.
        if (!it || !discount->discount_by_chance(services.random)) continue;
        it->discount = Relics::DISCOUNT_AMOUNT;
        services.presenter.refresh_shop_item(i);
    }
}

}  // namespace game
