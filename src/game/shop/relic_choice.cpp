/*
 * Draws, shows, saves and settles the shop's choice of relics, and applies what a relic does the
 * moment it is gained. A new offer is drawn by populate_relics and a saved one is looked up by
 * name; both pass through _open_with, which blocks interaction until _close lifts the block.
 * Taking a card or skipping closes the choice and starts the turn, while an abort closes it
 * without starting one. Gains that touch heroes or coins mostly become events for the shop, whose
 * queue plays them before the turn's own effects.
 */
#include "game/shop/relic_choice.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/character_summon_info.h"
#include "game/run/game_manager.h"
#include "game/shop/shop.h"
#include "game/shop/shop_items.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/shop_statistics.h"

namespace game {

namespace {

constexpr std::string_view LOG = "shop";

// The search goes on behind the inserted value, so a value that contains the mark itself cannot
// make the loop run forever. The mark must not be empty.
void replace_all(std::string& text, std::string_view mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

RelicChoice::RelicChoice(Shop& shop) : _shop(shop) {}

bool RelicChoice::is_relic_possible(const RelicData& relic) const {
    const GameManager& game = _shop.services().game;
    // A unique relic drops out of the draw once the run owns one; any other can be offered again
    // and then adds to its count.
    if (relic.unique && game.run().get_relic(relic.type)) return false;
    if (relic.available_in_round > game.run().counters().rounds.get()) return false;
    // This relic summons a hero, so it is offered only while a hero slot is free: with 5 of 6
    // slots used it may come, with 6 of 6 it may not.
    if (relic.type == Relics::HELP_FROM_ABOVE &&
        game.run().counters().slots_used.get() >= game.run().counters().slots_total.get())
        return false;
    if (relic.type == Relics::LEVEL_BOOST) {
        const auto heroes = _shop.get_current_characters();
        // An empty squad gives false as well, since there is then no hero to boost.
        return std::any_of(heroes.begin(), heroes.end(), [](const auto& hero) { return hero->get_level() < 3; });
    }
    if (relic.type == Relics::PROTECTION && game.run().is_custom_lobby()) return false;
    return true;
}

// Splits the possible records into normal ones and those that need a losing streak, chooses the
// pool, draws from it and saves the result. Without a streak the second group is simply left out.
void RelicChoice::populate_relics() {
    Shop::Services services = _shop.services();
    const GameManager& game = services.game;
    RelicList normal;
    RelicList streak;
    for (const auto& relic : game.content().group_relics()) {
        if (!relic || !is_relic_possible(*relic)) continue;
        (relic->requires_losing_streak ? streak : normal).push_back(relic);
    }
    RelicList pool = std::move(normal);
    // From two losses in a row the streak records come first. With one of them and five normal
    // ones, two normal ones are drawn to fill up and all three are offered; with four of them
    // nothing is filled up and the draw below picks three of the four.
    if (game.run().state() && game.run().state()->losing_streak >= 2) {
        // Filled from the normal records, each at most once, until three or none is left.
        RelicList rest = pool;
        while (streak.size() < CHOICES && !rest.empty()) {
            const size_t at = services.random.pick_index(rest.size());
            streak.push_back(rest[at]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));
        }
        pool = std::move(streak);
    }
    // Without putting back: as many distinct records as exist, up to three.
    _relics.clear();
    while (_relics.size() < CHOICES && !pool.empty()) {
        const size_t at = services.random.pick_index(pool.size());
        _relics.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // The run keeps names, not records; load_from_game_state finds the records again by these
    // names, so a renamed relic is no longer found in an older save.
    std::vector<std::string> names;
    for (const auto& relic : _relics) names.push_back(relic->name);
    services.game.run().set_relic_choice(std::move(names));
    _shop.update_game_state();
}

// The list is taken by value because spawn_relics passes _relics itself. Callers make sure that no
// choice is open, so that each pushed blocker is matched by the one pop in _close.
void RelicChoice::_open_with(RelicList relics) {
    Shop::Services services = _shop.services();
    _relics = std::move(relics);
    _open = true;
    _hidden = false;
    services.game.run().push_interaction_blocker();
    std::vector<ShopPresenter::RelicCard> cards;
    for (const auto& relic : _relics) cards.push_back({relic, card_description(*relic)});
    services.presenter.show_relic_choice(cards);
}

// A false result tells the shop to start the turn itself; after true the turn starts only when the
// choice closes.
bool RelicChoice::spawn_relics() {
    const GameManager& game = _shop.services().game;
    if (_open || game.run().counters().rounds.get() <= 1 || !game.is_full_game()) return false;
    populate_relics();
    // Even with nothing to offer the choice opens, so that skipping it still pays its coin.
    if (_relics.empty()) engine::log::info(LOG, "no relic can be offered; the choice opens empty");
    _open_with(_relics);
    return true;
}

bool RelicChoice::load_from_game_state() {
    const GameManager& game = _shop.services().game;
    if (_open) return true;
    if (!game.run().state() || game.run().state()->relic_choice.empty()) return false;
    RelicList relics;
    // Going by the saved names keeps the cards in the order they were drawn in. A name without a
    // record is passed over, and when none is found nothing opens.
    for (const auto& name : game.run().state()->relic_choice) {
        for (const auto& relic : game.content().group_relics())
            if (relic && relic->name == name) relics.push_back(relic);
    }
    if (relics.empty()) return false;
    _open_with(std::move(relics));
    return true;
}

std::string RelicChoice::card_description(const RelicData& relic) const {
    Shop::Services services = _shop.services();
    return describe(relic, services.game, services.translate);
}

std::string RelicChoice::describe(const RelicData& relic, const GameManager& game,
                                  const std::function<std::string(std::string_view)>& translate) {
    std::string text = _fill(relic, translate, 1);
    // The amount is the one gain_relic pays, the round plus one: in round 4 the card says 5. Both
    // places must change together.
    if (relic.type == Relics::FUNDING)
        replace_all(text, "{funding_amount}", std::to_string(game.run().counters().rounds.get() + 1));
    return text;
}

std::string RelicChoice::describe_owned(const RelicData& relic, int count,
                                        const std::function<std::string(std::string_view)>& translate) {
    // Its coins were paid on the gain: the row says so rather than repeat an amount of that round.
    if (relic.type == Relics::FUNDING) return translate ? translate("Gained coins") : std::string("Gained coins");
    return _fill(relic, translate, count);
}

// Translates first and fills in afterwards, so translations have to keep the marks in braces.
// Without a translate function the description is used as it stands.
std::string RelicChoice::_fill(const RelicData& relic, const std::function<std::string(std::string_view)>& translate,
                               int count) {
    std::string text = translate ? translate(relic.description) : relic.description;
    for (const auto& [name, value] : Relics::STRING_FORMAT_REPLACEMENTS) {
        // Owning more acts more, except the discount, which is always the same when it happens.
        const int shown = name == "discount_amount" ? value : value * count;
        replace_all(text, "{" + std::string(name) + "}", std::to_string(shown));
    }
    return text;
}

bool RelicChoice::relic_button_pressed(int index) {
    if (!_open || index < 0 || index >= static_cast<int>(_relics.size())) return false;
    // The gain comes before the close for two reasons: _close empties _relics, from which the
    // relic is taken, and the gain's events have to stand in the shop's queue ahead of those of
    // the starting turn.
    gain_relic(_relics[static_cast<size_t>(index)]);
    _close(true);
    return true;
}

void RelicChoice::take_relic(const std::shared_ptr<const RelicData>& relic) {
    gain_relic(relic);
    // With no choice open the relic is only gained, and no turn is started.
    if (_open) _close(true);
}

bool RelicChoice::skip() {
    if (!_open) return false;
    Shop::Services services = _shop.services();
    // The coin is booked before _close, which updates the game state and starts the turn.
    services.game.run().counters().coins.change_by(1);
    services.presenter.play_sound("SELL");
    _close(true);
    return true;
}

void RelicChoice::toggle_hidden() {
    if (!_open) return;
    // Hiding changes only what is seen: the choice stays open and its interaction blocker stays in
    // place.
    _hidden = !_hidden;
    _shop.services().presenter.set_relic_choice_hidden(_hidden);
}

void RelicChoice::abort() {
    if (_open) _close(false);
}

// Clears the saved choice first and then updates the game state, so that a continued run does not
// reopen a choice already settled.
void RelicChoice::_close(bool start_turn) {
    Shop::Services services = _shop.services();
    services.game.run().set_relic_choice({});
    _relics.clear();
    _shop.update_game_state();
    const bool was_open = _open;
    // The flags are reset before start_turn, so whatever it sets off already finds the choice
    // closed.
    _open = false;
    _hidden = false;
    if (start_turn) _shop.start_turn();
    if (was_open) {
        // Popped only after start_turn, which may begin a replay with a blocker of its own;
        // interaction is then not released between the two.
        services.game.run().pop_interaction_blocker();
        services.presenter.close_relic_choice();
    }
}

CharacterData::Type RelicChoice::get_random_char_of_higher_rarity() const {
    Shop::Services services = _shop.services();
    const GameManager& game = services.game;
    const Rarity::Value rarity = GameManager::get_rarity_above_round(game.run().counters().rounds.get());
    const Deck* deck = game.run().active_deck();
    // The run's deck is asked first. Without a deck, or when it has no hero of this rarity, the
    // whole content is used, and INVALID comes back when that has none either.
    if (deck) {
        auto it = deck->characters_per_rarity.find(rarity);
        if (it != deck->characters_per_rarity.end() && !it->second.empty())
            return services.random.pick(it->second)->type;
    }
    const auto heroes = game.content().get_characters_from_rarity(rarity);
    if (heroes.empty()) return CharacterData::INVALID;
    return services.random.pick(heroes)->type;
}

// Collects the empty cells of the three by three grid and draws one of them. Cells are looked up
// through squad_slot_index, because the slots are not stored in plain x order.
std::optional<GridPos> RelicChoice::get_random_free_pos_on_grid() const {
    std::vector<GridPos> free;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (!_shop.squad_slots()[static_cast<size_t>(Shop::squad_slot_index({x, y}))].character)
                free.push_back({x, y});
    if (free.empty()) return std::nullopt;
    return _shop.services().random.pick(free);
}

void RelicChoice::do_level_boost() {
    Shop::Services services = _shop.services();
    const auto heroes = _shop.get_current_characters();
    // Starting from the maximum, the minimum is right even when every hero has full experience.
    // With 4, 2 and 2 the lowest is 2 and the draw is between the second and third hero; an empty
    // squad leaves no candidates and ends here.
    int lowest = Character::MAX_EXPERIENCE;
    for (const auto& hero : heroes) lowest = std::min(lowest, hero->get_experience(Character::FORCE_PERMA));
    std::vector<int> candidates;
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i]->get_experience(Character::FORCE_PERMA) == lowest) candidates.push_back(static_cast<int>(i));
    if (candidates.empty()) return;
    const int index = services.random.pick(candidates);
    // The place in the squad list serves as the event's hero index, since the shop's resolution
    // also numbers the squad first and in slot order.
    _shop.resolve_events({Event(Event::INCREASE_EXPERIENCE, Relics::LEVEL_BOOST_AMOUNT, index, index, index)});
}

void RelicChoice::gain_relic(const std::shared_ptr<const RelicData>& data) {
    if (!data) return;
    Shop::Services services = _shop.services();
    GameManager& game = services.game;
    const int round = game.run().counters().rounds.get();
    // The returned reference points into the run's relic list, which is what lets the subtraction
    // give the relic's index. Another gain could move the list, so the reference must not be kept
    // longer than this call.
    const Relic& owned = game.run().gain_relic(data);
    const int relic_index = static_cast<int>(&owned - game.run().relics().data());
    services.presenter.refresh_relics(game.run().relics());

    // Hero indices as the resolution counts them: the squad in slot order, then the offers.
    const auto squad = _shop.get_current_characters();
    std::vector<std::pair<int, std::shared_ptr<Character>>> offers;
    // Offers are numbered behind the squad and empty slots take no number: with four squad heroes
    // the first offered hero has index 4, whichever slot it stands in.
    int next = static_cast<int>(squad.size());
    for (size_t i = 0; i < _shop.offer_slots().size(); ++i) {
        const auto& hero = _shop.offer_slots()[i].character;
        if (hero) offers.emplace_back(next++, hero);
    }
    std::vector<Event> events;
    switch (data->type) {
        case Relics::SHOP_HEALTH:
            for (const auto& [index, hero] : offers)
                events.emplace_back(Event::CHANGE_STATS,
                                    ChangeStatsInfo(Relics::HEALTH_BOOST_AMOUNT, 0).get_serialized(), index, index,
                                    index);
            break;
        case Relics::DISCOUNT:
            for (size_t i = 0; i < _shop.offer_slots().size(); ++i) {
                const auto& hero = _shop.offer_slots()[i].character;
                // Each offered hero gets its own draw. Empty slots are tested first and use up no
                // random number.
                if (!hero || !owned.discount_by_chance(services.random)) continue;
                hero->discount = Relics::DISCOUNT_AMOUNT;
                services.presenter.refresh_slot(true, static_cast<int>(i));
            }
            _shop.items().apply_discount_relic();
            break;
        case Relics::SHOP_STACKS:
            for (const auto& [index, hero] : offers) {
                // The stacks the offer carries beyond its definition's own.
                std::vector<BuffStack> extra;
                // The loop works on copies, so the hero's own stacks stay as they are. A hero
                // defined with 2 stacks that carries 3 of that type has 1 extra; with no extras at
                // all, a random type is given.
                for (BuffStack stack : hero->get_stacks(Character::FORCE_PERMA)) {
                    if (hero->data && stack.type == hero->data->stack_type) stack.amount -= hero->data->stack_amount;
                    if (stack.amount > 0) extra.push_back(stack);
                }
                const BuffStack::Type type =
                    extra.empty() ? BuffStack::get_random_stack(services.random) : services.random.pick(extra).type;
                events.emplace_back(Event::CHANGE_STACK, ChangeStackInfo(type, 1).get_serialized(), index, index,
                                    index);
            }
            break;
        case Relics::HELP_FROM_ABOVE: {
            // The hero is drawn before its cell, so that seeded runs keep their course.
            const auto hero_data = game.content().get_character_data(get_random_char_of_higher_rarity());
            const auto cell = get_random_free_pos_on_grid();
            // Without a free cell or a hero nothing is summoned, but the relic stays gained and
            // its cost below is still paid.
            if (!cell || !hero_data) break;
            CharacterSummonInfo info;
            info.type = hero_data->type;
            info.grid_pos = *cell;
            info.is_left_side = true;
            info.health = hero_data->health;
            info.attack = hero_data->attack;
            events.emplace_back(Event::TRY_SUMMON, CharacterSummonInfo::serialize(info));
            break;
        }
        case Relics::FUNDING: events.emplace_back(Event::RELIC_GAIN_COIN, round + 1, -1, relic_index); break;
        // This hands its event to the shop itself, ahead of the events collected here, so the
        // experience is resolved before the spending below.
        case Relics::LEVEL_BOOST: do_level_boost(); break;
        default: break;
    }
    // The coins leave the counter at once; the event only lets the resolution react to the
    // spending.
    if (data->cost > 0) {
        game.run().counters().coins.change_by(-data->cost);
        events.emplace_back(Event::COINS_SPENT, data->cost);
    }
    if (!events.empty()) _shop.resolve_events(std::move(events));
    if (services.shop_statistics) services.shop_statistics->bought_relic(*data);
}

}  // namespace game
