// The shop's set-up, the start of the turn, the resolution and replay of shop
// changes, the saving of the run, and the way into battle.

#include "game/shop/shop.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/battle/battle.h"
#include "game/battle/replay_bookings.h"
#include "game/battle/stats_per_round.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/grid_pos_info.h"
#include "game/data/relics/relic_effect_action.h"
#include "game/data/relics/relic_effect_action_gain_coin.h"
#include "game/resolver/event_resolver.h"
#include "game/run/battle_file.h"
#include "game/run/enemy_squad_builder.h"
#include "game/run/event_bus.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"
#include "game/run/run_scenes.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop_items.h"
#include "game/shop/shop_online.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/shop_replay.h"

namespace game {

namespace {
constexpr std::string_view LOG = "shop";

// Both parameters are taken by value, so the coroutine's frame owns them for as long as the wait
// lasts. An empty next is allowed.
engine::Task<> await_then(engine::Task<> wait, std::function<void()> next) {
    co_await std::move(wait);
    if (next) next();
}
}  // namespace

std::string_view Shop::refusal_text(Refusal refusal) {
    switch (refusal) {
        case Refusal::NEED_MORE_COINS: return NEED_MORE_COINS;
        case Refusal::MAX_LEVEL_REACHED: return MAX_LEVEL_REACHED;
        case Refusal::NOT_ENOUGH_HERO_SLOTS: return NOT_ENOUGH_HERO_SLOTS;
        case Refusal::CANT_HAVE_CHARGES: return CANT_HAVE_CHARGES;
        case Refusal::INVALID_HERO_FOR_REWARD: return INVALID_HERO_FOR_REWARD;
        // The remaining refusals have no message: callers get an empty text, for instance while
        // interaction is blocked or the turn has already ended.
        default: return {};
    }
}

// The parts receive a shop that is still being built, so their constructors may keep the reference
// but must not use it yet. The three hooks set here can be replaced or emptied from outside; their
// callers test them before each call.
Shop::Shop(Services services)
    : _s(services),
      _items(std::make_unique<ShopItems>(*this)),
      _rewards(std::make_unique<LevelUpRewardsUI>(*this)),
      _relics(std::make_unique<RelicChoice>(*this)) {
    _s.game.game_scene = GameManager::GameScene::SHOP;
    _s.game.shop = this;
    populate_shop_items = [this] { _items->populate_shop_items(); };
    spawn_relics = [this] { return _relics->spawn_relics(); };
    // A pending level-up reward goes first; the saved relic choice is reopened only when there was
    // no reward to show.
    reopen_pending_choices = [this] {
        if (!_rewards->load_from_file_and_show()) _relics->load_from_game_state();
    };
    // The handler captures this shop, so the connection is held as a member instead of being left
    // to outlive it.
    _free_rerolls_changed = _s.game.run().counters().free_rerolls.changed.connect(
        [this](int, int count) { _s.presenter.show_free_rerolls(count); });
}

Shop::~Shop() {
    // Asks for this shop's opponent end with it; a local build still running is waited for.
    if (_s.online) _s.online->cancel_squad_requests();
    _squad_receiver.reset();
    // Cleared only while it still points here, so that a shop which has registered itself in the
    // meantime keeps its entry.
    if (_s.game.shop == this) _s.game.shop = nullptr;
}

int Shop::offer_count_for_round(int round) {
    return GameState::offer_count(round);
}

void Shop::_create_grids() {
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Columns are stored mirrored: index 0 holds cell (2, 0) and index 2 holds cell (0,
            // 0). Anything that starts from a cell has to go through get_squad_slot or
            // squad_slot_index.
            _squad[static_cast<size_t>(y * 3 + x)] = ShopCharacterSlot(ShopCharacterSlot::GAME_CHARACTER, {2 - x, y});
        }
    }
    _offers.clear();
    const int count = offer_count_for_round(_s.game.run().counters().rounds.get());
    // Offers get row -1, outside the squad grid, with their slot number as x.
    for (int x = 0; x < count; ++x) _offers.emplace_back(ShopCharacterSlot::SHOP_CHARACTER, GridPos{x, -1});
}

// Builds the shop for a new round or for a continued run. The grids have to exist before heroes
// are loaded into them, and the offers have to be in place before the read-outs and the enemy
// squad request.
void Shop::enter() {
    GameManager& game = _s.game;
    if (is_lobby_run()) _connect_lobby();
    if (game.run().state()) _upload_ticked = game.run().state()->should_upload;
    // Debug builds show the cheats at once; cheat builds once toggled.
    _cheats_visible = _s.debug_build;
    _show_developer_panel();
    _s.presenter.play_music(game.run().is_survival() ? "survival" : "tavern");
    _create_grids();
    load_squad();
    if (_s.stats_per_round) _s.stats_per_round->reset();
    _items->init_shop_items();
    // A continued run gets back the offers it was saved with. A new round keeps only the frozen
    // heroes and draws the rest, and load_frozen goes first so that those heroes already hold
    // their slots when populate_shop runs.
    const bool continued = game.run().was_continued();
    if (continued) {
        load_previous();
        if (_s.stats_per_round && game.run().state()) _s.stats_per_round->load(game.run().state()->left_side_deaths);
        _items->load_shop_items();
    } else {
        load_frozen();
        if (game.run().counters().rounds.get() > 0) _items->load_shop_items();
        populate_shop();
        if (populate_shop_items) populate_shop_items();
        game.run().set_opponent_squad_id(-1);
    }
    _s.presenter.refresh_relics(game.run().relics());
    _s.presenter.show_free_rerolls(game.run().counters().free_rerolls.get());
    _refresh_levelup_particles();
    request_enemy_squad();
    _s.presenter.refresh_buttons();
    // Only a new round walks the squad back, which leads on to the relic choice and the start of
    // the turn. A continued run does not start its turn again here.
    if (!continued) _return_from_battle();
    game.run().mark_restored();
    if (reopen_pending_choices && !is_lobby_run()) reopen_pending_choices();
    if (gets_life_back()) {
        // The life comes with the pop-up, and the run keeps it at once; at full lives (a
        // lobby's gift) nothing changes.
        if (game.run().counters().lives.get() < GameManager::MAX_LIVES) {
            // The life and its mark are set together, so that gets_life_back does not grant it a
            // second time when the run is continued.
            game.run().counters().lives.change_by(1);
            game.run().mark_health_kit_received();
        }
        after(_s.presenter.show_life_back());
        update_game_state();
    }
    if (game.run().counters().rounds.get() == 1) {
        game.run().add_bunny_for_round(true);
        update_game_state();
    }
}

void Shop::process(double) {
    _poll_enemy_squad();
    if (is_lobby_run()) _show_countdown();
}

void Shop::set_coins(int coins) {
    _s.game.run().counters().coins.set(coins);
}

bool Shop::gets_life_back() const {
    const GameManager& game = _s.game;
    if (!game.run().state()) return false;
    // In a lobby run the lobby decides about the life, and neither the round nor the lives count;
    // the mark in the run still keeps it to one.
    if (is_lobby_run()) return _s.lobby && _s.lobby->gets_life_back() && !game.run().state()->received_health_kit;
    return game.run().counters().rounds.get() == 3 && game.run().counters().lives.get() < GameManager::MAX_LIVES &&
           !game.run().state()->received_health_kit;
}

// Reads the saved entries of the last battle, which _record_battle_stats writes. Values that are
// absent or unusable fall back to defaults instead of failing, since they come from a save.
std::vector<Shop::BattleStat> Shop::last_battle_statistics() const {
    std::vector<BattleStat> stats;
    if (!_s.game.run().state()) return stats;
    namespace fields = engine::json_fields;
    for (const auto& entry : _s.game.run().state()->last_battle_stats) {
        BattleStat stat;
        const int type = fields::small_integer_or(entry, "char_type", CharacterData::INVALID);
        stat.type =
            CharacterData::is_valid_type(type) ? static_cast<CharacterData::Type>(type) : CharacterData::INVALID;
        // Clamped as a 64-bit number before the cast, so that an oversized saved value cannot wrap
        // round into a wrong experience.
        stat.experience =
            static_cast<int>(std::clamp<int64_t>(fields::integer_or(entry, "exp", 0), 0, Character::MAX_EXPERIENCE));
        stat.damage_dealt = fields::integer_or(entry, "damage_dealt_total", 0);
        stats.push_back(stat);
    }
    BoardOrder::insertion_sort(
        stats, [](const BattleStat& a, const BattleStat& b) { return a.damage_dealt > b.damage_dealt; });
    // After sorting, the first entry has the highest damage. Damage of 200 and 50 gives fractions
    // of 1.0 and 0.25; when nobody dealt any, the test below avoids a division by zero.
    const int64_t highest = stats.empty() ? 0 : stats.front().damage_dealt;
    for (auto& stat : stats)
        stat.fraction = highest > 0 ? static_cast<double>(stat.damage_dealt) / static_cast<double>(highest) : 0.0;
    return stats;
}

void Shop::_return_from_battle() {
    _s.game.run().clear_active_battle();
    // The squad cannot be touched while it walks. When a relic choice opens afterwards, the turn
    // is started by the closing of that choice instead of here.
    for (auto& slot : _squad) slot.is_interactable = false;
    after(_s.presenter.walk_back_squad(), [this] {
        for (auto& slot : _squad) slot.is_interactable = true;
        if (!spawn_relics || !spawn_relics()) start_turn();
    });
}

// ---- Start of the turn ----

void Shop::start_turn(Done done) {
    // Each stage starts in the callback of the one before, so the relics' gains have been replayed
    // before the first START_TURN event is resolved, and the buttons are refreshed after both.
    trigger_owned_relics([this, done] {
        trigger_start_of_turn_effects([this, done] {
            for (auto& slot : _squad) slot.is_interactable = true;
            _s.presenter.refresh_buttons();
            if (done) done();
        });
    });
}

void Shop::trigger_owned_relics(Done done) {
    const auto& relics = _s.game.run().relics();
    const int round = _s.game.run().counters().rounds.get();
    std::vector<Event> events;
    // Goes from the last relic to the first. Each effect is followed directly by its own tooltip
    // event, and the index i names the relic in both.
    for (int i = static_cast<int>(relics.size()) - 1; i >= 0; --i) {
        const Relic& relic = relics[static_cast<size_t>(i)];
        if (!relic.data || !relic.data->effect) continue;
        int amount = relic.amount;
        // A coin relic gained this round pays from the next turn on.
        if (relic.gained_in_round == round &&
            dynamic_cast<const RelicEffectActionGainCoin*>(relic.data->effect.get()) != nullptr) {
            // Three coin relics, the latest of them gained this round, pay for two; a single one
            // gained this round pays nothing yet. Only the local amount is lowered, not the
            // relic's count.
            if (--amount <= 0) continue;
        }
        events.push_back(relic.data->effect->execute(i, amount));
        events.emplace_back(Event::SHOW_RELIC_TOOLTIP, 0, i);
    }
    if (events.empty()) {
        // The callback has to run even with nothing to resolve, or start_turn would never reach
        // its second stage.
        if (done) done();
        return;
    }
    resolve_events(std::move(events), std::move(done));
}

// Runs the event as separate resolutions, each begun when the replay of the last one is over, so a
// later run works on the squad the earlier one left behind. With times at 2 it resolves twice and
// then calls done.
void Shop::_repeat(Event::EventType type, int times, Done done) {
    if (times <= 0) {
        if (done) done();
        return;
    }
    resolve_events({Event(type)}, [this, type, times, done] { _repeat(type, times - 1, done); });
}

void Shop::trigger_start_of_turn_effects(Done done) {
    // Once by itself and once more for each relic owned: two such relics make three runs.
    _repeat(Event::START_TURN, 1 + _relic_amount(Relics::START_TURN), std::move(done));
}

// A relic that is not owned counts as 0, so the result can be added or passed on without a test.
int Shop::_relic_amount(int type) const {
    const Relic* relic = _s.game.run().get_relic(static_cast<Relics::Type>(type));
    return relic ? relic->amount : 0;
}

// Returns at once; the task list keeps the wait going and next is called when it ends.
void Shop::after(engine::Task<> wait, Done next) {
    _tasks.start(await_then(std::move(wait), std::move(next)));
}

// ---- Resolution ----

void Shop::resolve_events(std::vector<Event> events, Done done, std::shared_ptr<Character> aimed) {
    // Requests are resolved one at a time in the order they arrive. The callback may run before
    // this function returns, because a resolution without actions finishes immediately.
    _queue.push_back({std::move(events), std::move(done), std::move(aimed)});
    _pump();
}

// A hero's index holds only for the squad of this moment, and requests ahead in the queue may
// change it. The placeholder is turned back into an index by _resolve_now, which needs the same
// hero passed as aimed to resolve_events.
void Shop::aim_events_at(std::vector<Event>& events, int index) {
    for (Event& event : events) {
        if (event.receiver == index) event.receiver = AIMED_HERO;
        if (event.subject == index) event.subject = AIMED_HERO;
        if (event.target == index) event.target = AIMED_HERO;
    }
}

void Shop::_pump() {
    // A replay that ends at once comes back here: the loop goes on instead of nesting.
    if (_pumping) return;
    _pumping = true;
    // The loop stops while a replay is playing; _finish_replay calls back here to go on with the
    // queue.
    while (!_resolving && !_queue.empty()) {
        // Taken out of the queue before it is resolved, since its callback may add new requests.
        Request request = std::move(_queue.front());
        _queue.pop_front();
        _resolve_now(std::move(request));
    }
    _pumping = false;
    // Rewards wait until nothing is left to play, so a reward choice does not open between two
    // queued resolutions.
    if (!_resolving && _queue.empty()) _open_level_up_rewards();
}

void Shop::note_level_up(std::shared_ptr<Character> hero) {
    // Only noted here: the choice opens when _pump next finds the queue empty.
    if (hero) _levelled_up.push_back(std::move(hero));
}

// Follows the experience of each squad hero through the actions, starting from the values before
// the resolution, because the heroes themselves may already carry the result. Offers and newly
// summoned heroes lie beyond the list and are passed over.
void Shop::_note_replayed_level_ups(std::vector<int> experience) {
    // One reward choice per level crossed, in the order the replay shows the gains.
    const auto level_of = [](int value) {
        return CharacterData::get_level(std::clamp(value, 0, Character::MAX_EXPERIENCE));
    };
    for (const Action& action : _last_actions) {
        if (action.type != Action::INCREASE_EXPERIENCE) continue;
        if (action.target < 0 || static_cast<size_t>(action.target) >= experience.size()) continue;
        int& value = experience[static_cast<size_t>(action.target)];
        const int before = level_of(value);
        value += static_cast<int>(action.data);
        const auto& hero = _active_chars[static_cast<size_t>(action.target)];
        // The resolution is already complete at this point, so a hero that dies anywhere in it
        // gets no reward, even for a gain that came before its death.
        if (hero->is_marked_dead) continue;
        // A single gain that lifts a hero from level 1 to level 3 notes it twice.
        for (int level = before; level < level_of(value); ++level) _levelled_up.push_back(hero);
    }
}

void Shop::_open_level_up_rewards() {
    // After the replays: each hero that levelled up and is still in the squad gets the choice.
    auto heroes = std::move(_levelled_up);
    _levelled_up.clear();
    // Once the turn is ending, the rewards still noted are dropped.
    if (_battle_prepared) return;
    for (auto& hero : heroes) {
        if (hero->is_marked_dead || !_slot_of(*hero) || _slot_of(*hero)->slot_type != ShopCharacterSlot::GAME_CHARACTER)
            continue;
        _rewards->show_rewards(hero);
    }
}

// Resolves one request completely and then either finishes it at once or starts its replay. The
// heroes' data changes here, while slots and bookings change as the replay plays each action.
void Shop::_resolve_now(Request request) {
    GameManager& game = _s.game;
    // The snapshot: squad heroes in slot order, then every offer.
    _active_chars.clear();
    // This order gives the hero indices used in events and actions. Code that builds events, such
    // as RelicChoice::gain_relic, counts the same way and has to follow any change here.
    for (const auto& slot : _squad)
        if (slot.character) _active_chars.push_back(slot.character);
    for (const auto& slot : _offers)
        if (slot.character) _active_chars.push_back(slot.character);
    if (request.aimed) {
        int aimed_index = -1;
        for (size_t i = 0; i < _active_chars.size(); ++i) {
            const bool in_squad = _slot_of(*_active_chars[i]) &&
                                  _slot_of(*_active_chars[i])->slot_type == ShopCharacterSlot::GAME_CHARACTER;
            if (_active_chars[i] == request.aimed && in_squad) aimed_index = static_cast<int>(i);
        }
        if (aimed_index < 0) {
            engine::log::info(LOG, "the hero these events were meant for left the squad; they are dropped");
            // The callback runs even though the events are dropped, because whoever asked may be
            // waiting for it to go on.
            if (request.done) request.done();
            return;
        }
        for (Event& event : request.events) {
            if (event.receiver == AIMED_HERO) event.receiver = aimed_index;
            if (event.subject == AIMED_HERO) event.subject = aimed_index;
            if (event.target == AIMED_HERO) event.target = aimed_index;
        }
    }
    std::vector<Event> events;
    events.reserve(request.events.size() + 1);
    // Placed ahead of the request's own events, so deaths still open are dealt with first.
    events.emplace_back(Event::CHECK_CHARACTERS_DIED);
    events.insert(events.end(), request.events.begin(), request.events.end());

    EventResolver resolver(_s.random);
    EventResolver::Setup setup;
    setup.game_round = game.run().counters().rounds.get();
    setup.slots_used = game.run().counters().slots_used.get();
    setup.slots_total = game.run().counters().slots_total.get();
    setup.buff_increase_relic_amount = _relic_amount(Relics::BUFF_INCREASE);
    setup.buffkeeper_relic_amount = _relic_amount(Relics::BUFFKEEPER);
    setup.action_environment = _s.environment;
    setup.shop = this;
    resolver.configure(setup);
    // The resolver appends summoned heroes to the same list, so after resolving, every index from
    // this count on belongs to a new hero.
    const size_t heroes_before = _active_chars.size();
    const size_t squad_heroes = get_current_characters().size();
    std::vector<int> experience;
    // Squad heroes come first in the list, so this covers exactly them. It has to be read before
    // resolve changes the heroes.
    for (size_t i = 0; i < squad_heroes; ++i) experience.push_back(_active_chars[i]->get_experience());
    _last_actions = resolver.resolve(events, _active_chars);
    _note_replayed_level_ups(experience);
    if (_s.stats_per_round) {
        _s.stats_per_round->left_side_deaths = resolver.world_state().left_side_deaths;
        _s.stats_per_round->right_side_deaths = resolver.world_state().right_side_deaths;
    }
    game.run().set_left_side_deaths(resolver.world_state().left_side_deaths);
    // Summoned heroes stand in the shop, not in a battle.
    for (size_t i = heroes_before; i < _active_chars.size(); ++i) _active_chars[i]->is_in_battle = false;

    // With nothing to show there is no replay and no blocker; the loop in _pump simply takes the
    // next request.
    if (_last_actions.empty()) {
        if (request.done) request.done();
        update_game_state();
        return;
    }
    // Set before the replay starts: a replay that ends at once calls _finish_replay from within
    // play, and a flag set afterwards would stay on and stop the queue for good.
    _resolving = true;
    game.run().push_interaction_blocker();
    _s.replay.init_with(_last_actions, [this](const Action& action) { play_action(action); });
    _s.replay.play([this, request] { _finish_replay(request); });
}

void Shop::_finish_replay(const Request& request) {
    for (int i = 0; i < SQUAD_SLOTS; ++i) {
        // Brings the squad slots and their display in line with the heroes' final data, whatever
        // the single actions have shown.
        _squad[static_cast<size_t>(i)].refresh_character();
        _s.presenter.refresh_slot(false, i);
    }
    _s.game.run().pop_interaction_blocker();
    _refresh_levelup_particles();
    // Cleared before the callback, so events asked for in it can be resolved. Requests already
    // waiting still go first, since new ones join the end of the queue.
    _resolving = false;
    if (request.done) request.done();
    // Once, with what the end of the resolution changed.
    update_game_state();
    _pump();
}

// Compares addresses, so two heroes with equal data are still told apart. A hero that was sold or
// removed has no slot and gives null.
ShopCharacterSlot* Shop::_slot_of(const Character& hero) {
    for (auto& slot : _squad)
        if (slot.character.get() == &hero) return &slot;
    for (auto& slot : _offers)
        if (slot.character.get() == &hero) return &slot;
    return nullptr;
}

// Indices that name nobody, such as -1, give null, and the replay handlers then do nothing with
// the slots.
Character* Shop::_replayed_hero(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _active_chars.size()) return nullptr;
    return _active_chars[static_cast<size_t>(index)].get();
}

// Called by the replay for each action as it is shown, so counters and slots change in step with
// what the player sees.
void Shop::play_action(const Action& action) {
    ReplayBookings* bookings = _s.bookings;
    const Character* subject = _replayed_hero(action.subject);
    // Coins, slots and rerolls are booked only for heroes on the left side; an action without a
    // known subject books nothing.
    const bool players = subject && subject->is_left_side;
    const int amount = static_cast<int>(action.data);
    switch (action.type) {
        case Action::COIN_GAIN:
            if (players && bookings) bookings->gain_coins(amount);
            break;
        case Action::GAIN_SLOT:
            if (players && bookings) bookings->gain_slots(amount);
            break;
        case Action::GAIN_REROLL:
            if (players && bookings) bookings->gain_free_rerolls(amount);
            break;
        // What the relic displays book when they play their gains.
        case Action::RELIC_GAIN_COIN:
            // A relic's gain is booked without asking for a side.
            if (bookings) bookings->gain_coins(amount);
            break;
        case Action::RELIC_GAIN_REROLL:
            if (bookings) bookings->gain_free_rerolls(amount);
            break;
        case Action::SPAWN_CHARACTER:
            on_character_spawned(action.target, CharacterSummonInfo::deserialize(action.data).grid_pos);
            break;
        case Action::KILL: on_character_killed(action.target); break;
        case Action::REMOVE_FROM_GRID: on_character_removed(action.subject); break;
        case Action::MOVE_TO:
            on_grid_pos_changed(action.subject, GridPosInfo::deserialize(action.data).position);
            break;
        default: break;
    }
}

namespace {
bool in_squad_grid(GridPos pos) {
    return pos.x >= 0 && pos.x <= 2 && pos.y >= 0 && pos.y <= 2;
}
}  // namespace

void Shop::on_grid_pos_changed(int index, GridPos pos) {
    Character* hero = _replayed_hero(index);
    ShopCharacterSlot* from = hero ? _slot_of(*hero) : nullptr;
    if (!from || from->slot_type != ShopCharacterSlot::GAME_CHARACTER || !in_squad_grid(pos)) return;
    // A hero already standing on the target cell moves to the one left free, so no hero is lost.
    ShopCharacterSlot::swap_slots(*from, get_squad_slot(pos));
}

void Shop::on_character_spawned(int index, GridPos pos) {
    Character* hero = _replayed_hero(index);
    if (!hero || !in_squad_grid(pos)) return;
    ShopCharacterSlot& slot = get_squad_slot(pos);
    // An occupied cell keeps its hero: the summoned one is neither placed nor counted.
    if (slot.character) return;
    slot.set_new_data(_active_chars[static_cast<size_t>(index)]);
    // Counted only once the hero really stands in a slot; on_character_killed takes the count
    // back.
    _s.game.run().counters().slots_used.change_by(1);
    if (hero->data && hero->data->type == CharacterData::BUNNY) _s.game.run().add_bunny_for_round(true);
    _s.presenter.refresh_slot(false, squad_slot_index(pos));
}

void Shop::on_character_killed(int index) {
    Character* hero = _replayed_hero(index);
    ShopCharacterSlot* slot = hero ? _slot_of(*hero) : nullptr;
    // Only the count falls here. The slot keeps its hero until the REMOVE_FROM_GRID action empties
    // it in on_character_removed.
    if (slot && slot->slot_type == ShopCharacterSlot::GAME_CHARACTER) _s.game.run().counters().slots_used.change_by(-1);
    if (RunOnline* online = _s.game.run().online()) online->set_achievement(RunOnline::ACHIEVEMENT_TEAMKILL);
}

void Shop::on_character_removed(int index) {
    Character* hero = _replayed_hero(index);
    ShopCharacterSlot* slot = hero ? _slot_of(*hero) : nullptr;
    // Offers are left alone: only a squad slot is emptied.
    if (slot && slot->slot_type == ShopCharacterSlot::GAME_CHARACTER) slot->delete_data();
}

void Shop::update_game_state() {
    if (!_s.game.run().state()) return;
    // Both lists run parallel to the offer slots, with null where a slot does not belong. Hero A
    // unfrozen, hero B frozen and an empty slot give A, null, null and null, B, null, which
    // load_previous joins again by index.
    CharacterList offers;
    CharacterList frozen;
    for (const auto& slot : _offers) {
        offers.push_back(slot.character && !slot.is_frozen ? slot.character : nullptr);
        frozen.push_back(slot.character && slot.is_frozen ? slot.character : nullptr);
    }
    _s.game.run().update_game_state(get_current_characters(), offers, frozen, _items->get_current_shop_items());
}

// ---- Read-outs and hand-over ----

Shop::CharacterList Shop::get_current_characters() const {
    CharacterList list;
    for (const auto& slot : _squad)
        if (slot.character) list.push_back(slot.character);
    return list;
}

Shop::CharacterList Shop::get_current_shop_characters() const {
    CharacterList list;
    for (const auto& slot : _offers)
        if (slot.character) list.push_back(slot.character);
    return list;
}

// Empty and frozen slots stay in the list as null, so an index is still a slot number, unlike in
// the two lists above, which leave gaps out.
Shop::CharacterList Shop::get_current_unbenched_characters() const {
    CharacterList list;
    for (const auto& slot : _offers) list.push_back(slot.character && !slot.is_frozen ? slot.character : nullptr);
    return list;
}

Shop::CharacterList Shop::get_current_benched_characters() const {
    CharacterList list;
    for (const auto& slot : _offers) list.push_back(slot.character && slot.is_frozen ? slot.character : nullptr);
    return list;
}

void Shop::save_squad() {
    _s.game.run().set_active_characters(get_current_characters());
}

void Shop::load_squad() {
    const int round = _s.game.run().counters().rounds.get();
    for (const auto& hero : _s.game.run().active_characters()) {
        if (!hero) continue;
        // A continued run is still in the same round, so its heroes keep their battle numbers.
        if (!_s.game.run().was_continued()) hero->reset_battle_stats(round);
        hero->is_in_battle = false;
        const GridPos pos = hero->get_grid_pos(Character::FORCE_PERMA);
        // The shop grid has only columns and rows 0 to 2. A hero saved elsewhere is skipped with a
        // warning instead of reaching past the slots.
        if (!pos.is_on_grid() || pos.x > 2 || pos.y > 2) {
            engine::log::warning(LOG, "a squad hero without a squad place is left out");
            continue;
        }
        ShopCharacterSlot& slot = get_squad_slot(pos);
        if (slot.character) {
            engine::log::warning(LOG, "two squad heroes on one place; the second is left out");
            continue;
        }
        slot.set_new_data(hero);
    }
}

void Shop::save_frozen() {
    _s.game.run().set_frozen_shop_characters(get_current_benched_characters());
}

void Shop::load_frozen() {
    const auto& frozen = _s.game.run().frozen_shop_characters();
    // Frozen heroes return to the slot numbers they had; entries beyond the current number of
    // offers are not placed.
    for (size_t i = 0; i < frozen.size() && i < _offers.size(); ++i) {
        if (!frozen[i]) continue;
        frozen[i]->is_in_battle = false;
        _offers[i].set_new_data(frozen[i]);
        _offers[i].is_frozen = true;
    }
}

// Restores each offer slot of a continued run from the two lists saved by update_game_state: first
// the unfrozen hero at that index, otherwise the frozen one along with its mark.
void Shop::load_previous() {
    GameManager& game = _s.game;
    for (size_t i = 0; i < _offers.size(); ++i) {
        std::shared_ptr<Character> hero =
            i < game.run().previous_shop_characters().size() ? game.run().previous_shop_characters()[i] : nullptr;
        bool frozen = false;
        if (!hero && i < game.run().frozen_shop_characters().size() && game.run().frozen_shop_characters()[i]) {
            hero = game.run().frozen_shop_characters()[i];
            frozen = true;
        }
        if (!hero) continue;
        hero->is_in_battle = false;
        _offers[i].set_new_data(hero);
        _offers[i].is_frozen = frozen;
    }
    // Used up here, so the same offers are not restored a second time.
    game.run().set_previous_shop_characters({});
}

// ---- End of the turn ----

Shop::Refusal Shop::why_not_end_turn() const {
    if (_battle_prepared) return Refusal::TURN_ENDED;
    if (!_s.game.run().is_interaction_enabled()) return Refusal::INTERACTION_BLOCKED;
    // Only ranked runs have to wait in the shop for an opponent. Others may leave, and
    // _on_go_to_battle_finished waits for the squad if it has not come yet.
    if (_s.game.run().is_ranked() && !_enemy_squad) return Refusal::WAITING_FOR_OPPONENT;
    return Refusal::NONE;
}

void Shop::end_turn_pressed() {
    if (why_not_end_turn() != Refusal::NONE) return;
    const GameManager& game = _s.game;
    // Without the matching relic, prepare_battle sets what is left to zero, so these two tests
    // have to agree with the ones there.
    const bool coins_lost = game.run().counters().coins.get() > 0 && !game.run().get_relic(Relics::COIN_BAG);
    const bool rerolls_lost = game.run().counters().free_rerolls.get() > 0 && !game.run().get_relic(Relics::DICE_CUP);
    if (_s.unspent_resources_warning && (coins_lost || rerolls_lost)) {
        _tasks.start(_confirm_unspent_resources(coins_lost, rerolls_lost));
        return;
    }
    prepare_battle();
}

engine::Task<> Shop::_confirm_unspent_resources(bool coins_lost, bool rerolls_lost) {
    const bool go_on = co_await _s.presenter.confirm_unspent_resources(coins_lost, rerolls_lost);
    // The question may stay open for a while; prepare_battle ignores the call if the turn has
    // ended in the meantime.
    if (go_on) prepare_battle();
}

void Shop::prepare_battle() {
    if (_battle_prepared) return;
    // Set before anything is closed, so level-ups noted from here on no longer open a reward
    // choice.
    _battle_prepared = true;
    GameManager& game = _s.game;
    // A hero still held must not be sold once the squad is handed over.
    _s.presenter.end_drag();
    _items->abort_drag();
    _rewards->abort();
    _relics->abort();
    // Unspent coins and rerolls go before the END_TURN effects are resolved, so what those effects
    // gain is added after the reset.
    if (!game.run().get_relic(Relics::COIN_BAG)) game.run().counters().coins.set(0);
    if (!game.run().get_relic(Relics::DICE_CUP)) game.run().counters().free_rerolls.set(0);
    for (auto& slot : _offers) slot.is_interactable = false;
    _s.presenter.refresh_buttons();
    game.run().add_bunny_for_round(false);
    if (_s.events) _s.events->end_turn_pressed.emit();
    // Squad and frozen offers are saved only after the last END_TURN run has been replayed, so
    // that the battle and the next round get the heroes as those effects left them.
    _repeat(Event::END_TURN, 1 + _relic_amount(Relics::END_TURN), [this] {
        save_frozen();
        save_squad();
        if (is_lobby_run()) {
            _hand_over_to_lobby();
            return;
        }
        _go_to_battle();
    });
}

void Shop::_go_to_battle() {
    if (_went_to_battle) return;
    _went_to_battle = true;
    _s.presenter.fade_out_music();
    if (_ticking) _s.presenter.fade_countdown_ticking(0.5);
    _s.presenter.play_sound("TO_BATTLE");
    _s.presenter.play_sound("WAR_CRY");
    for (auto& slot : _offers) slot.is_interactable = false;
    for (auto& slot : _squad) slot.is_interactable = false;
    // The battle waits for the walk to end; the enemy squad may arrive before or after that.
    after(_s.presenter.walk_out_squad(), [this] { _on_go_to_battle_finished(); });
}

void Shop::set_enemy_squad(Squad squad) {
    _enemy_squad = std::move(squad);
    received_enemy_squad.emit();
    _s.presenter.enemy_squad_received();
    _s.presenter.refresh_buttons();
    // The walk was over before the squad came, so the battle is entered from here. The flag is
    // cleared first, so another squad arriving later does not enter it again.
    if (_waiting_for_enemy) {
        _waiting_for_enemy = false;
        _enter_battle();
    }
}

void Shop::_on_go_to_battle_finished() {
    if (is_lobby_run()) {
        _enter_lobby_battle();
        return;
    }
    if (!_enemy_squad) {
        // Nothing more happens until set_enemy_squad brings the squad and goes on from there.
        _waiting_for_enemy = true;
        return;
    }
    _enter_battle();
}

// Decides whether the squad is sent out as an opponent: not with counters marked as tampered, not
// without the run's own consent flag, and not when empty. Debug builds also need the flag to have
// been ticked.
bool Shop::should_upload(const Squad& squad) const {
    const GameManager& game = _s.game;
    if (game.run().counters().is_tampered()) return false;
    if (!game.run().state() || !game.run().state()->should_upload) return false;
    if (squad.chars.empty()) return false;
    if (_s.debug_build && !_upload_ticked) return false;
    return true;
}

void Shop::_enter_battle() {
    GameManager& game = _s.game;
    Squad left = game.run().get_current_squad();
    Squad right = *_enemy_squad;
    Run& run = game.run();
    // The whole battle is worked out here, before it is shown; the battle scene is entered with
    // its result already known.
    run.set_battle_data(Battle::resolve_battle(left, right, _s.random, run.counters().rounds.get(), _s.environment));
    const Battle::Data& data = *run.battle_data();
    // The last steps before the scene changes, run at once or after the upload's answer. The
    // battle is entered and its statistics are recorded before the save, so the saved run contains
    // both.
    auto finish = [this] {
        Run& r = _s.game.run();
        const Battle::Data& battle = *r.battle_data();
        std::optional<std::string> path;
        if (_s.files) path = BattleFile::save_battle_data(battle, *_s.files);
        r.enter_battle(battle.initial_left_squad.chars, path.value_or(""));
        _record_battle_stats(battle.initial_left_squad.chars, battle.damage_dealt_total);
        r.save_game_state();
        // The end of the turn is booked: on the disk before the battle is shown.
        r.wait_for_saves();
        if (_s.scenes) _s.scenes->go_to_battle();
    };
    if (should_upload(left) && _s.online) {
        const std::string category = run.active_deck() ? run.active_deck()->get_deck_category_name() : std::string();
        // The battle scene waits for the answer. The weak pointer is tested before anything else,
        // because the captured this is no longer valid once the shop has been destroyed.
        _s.online->post_squad(data.initial_left_squad, data.get_result(), right.id, category,
                              [this, finish, alive = std::weak_ptr<bool>(_alive)](int64_t id) {
                                  // An answer after the shop is gone changes nothing.
                                  if (alive.expired()) return;
                                  // Set before finish, which saves the run.
                                  _s.game.run().set_battle_squad_id(id);
                                  finish();
                              });
        return;
    }
    finish();
}

// Damage belongs to the heroes by index, and a hero beyond the damage list gets 0. The keys are
// the ones last_battle_statistics reads, so both have to change together.
void Shop::_record_battle_stats(const CharacterList& heroes, const std::vector<int64_t>& damage) {
    if (!_s.game.run().state()) return;
    std::vector<nlohmann::json> stats;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const auto& hero = heroes[i];
        nlohmann::json entry;
        entry["char_type"] = hero->data ? static_cast<int>(hero->data->type) : 0;
        entry["exp"] = hero->get_experience(Character::FORCE_PERMA);
        entry["damage_dealt_total"] = i < damage.size() ? damage[i] : 0;
        stats.push_back(std::move(entry));
    }
    _s.game.run().set_last_battle_stats(std::move(stats));
}

}  // namespace game
