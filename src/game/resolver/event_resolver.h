#pragma once
// The battle resolver: turns starting events over a list of characters into
// the ordered replay actions. This holds its core state and the board order in
// which characters are visited; one instance serves one resolution.
//
// Board order: front column first (column 0, next to the middle of the board),
// within a column rows 0, 1, 2, within a cell the left side before the right;
// shop offers (row -1) come last. A sorted notification is handled by the
// target first, then the subject, then everybody else in board order.
//
// Its parts: the board index (order and cells), the trigger queue, the summon
// pool; the handlers live by topic in event_resolver_*.cpp. The fast paths,
// each in one place:
//   - answer masks (_masked_away): a hero whose effect waits for another kind
//     of notification is turned away by one bit, before its copy is read;
//   - fan-outs (_take_fan_out): within a resolution a sorted pure notification
//     (and the row's emissions) is one stack entry and one record of its
//     receivers, found from the board order it was made with; of a pure one
//     only those its mask lets through are listed, from the heroes answering
//     its kind, leaving out those whose trigger asks for themselves where the
//     notification names another (_about_another). The loop takes the receivers from the record exactly as it
//     would take one copy each, and counts them so;
//   - runs (_collect_run): copies of one notification that follow on the stack
//     are collected in one go, exactly as the loop would take them one by one;
//   - the board index: the order is sorted again only after a reported move,
//     starting from the last order, and free cells come from a copy kept in
//     step with the moves;
//   - memory: the trigger queue, the summon pool and the kept lists let a
//     resolver used again and again stop allocating.

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/flat_set.h"
#include "engine/core/random.h"
#include "game/data/actions/effect_action_scratch.h"
#include "game/data/board_order.h"
#include "game/data/buff_stack.h"
#include "game/data/character.h"
#include "game/data/character_effect.h"
#include "game/data/effect_trigger.h"
#include "game/data/events/event.h"
#include "game/data/events/world_state.h"
#include "game/data/grid_pos.h"
#include "game/resolver/action.h"
#include "game/resolver/board_index.h"
#include "game/resolver/character_stats.h"
#include "game/resolver/summon_pool.h"
#include "game/resolver/trigger_queue.h"

namespace game {

class EffectActionEnvironment;
class ShopOffers;

class EventResolver {
public:
    using Event = game::Event;
    using EventType = Event::EventType;
    using CharacterList = std::vector<std::shared_ptr<Character>>;

    // How a resolution ended.
    enum class Outcome {
        // Nothing left to handle.
        FINISHED,
        // Stopped by a safety limit (pending events, handled events or battle turns).
        ABORTED,
    };

    // More pending events than this means content feeds itself without end.
    static constexpr size_t MAX_PENDING_EVENTS = 2048;
    // Far above any real battle; reaching it stops the resolution.
    static constexpr int64_t MAX_HANDLED_EVENTS = 1000000;
    // Row-step turns after which a battle is called a draw. The poison cloud has long been at
    // its strongest by then.
    static constexpr int MAX_BATTLE_TURNS = 100;
    // Row-0 activations before the first poison cloud.
    static constexpr int TIME_UNTIL_POISON_CLOUD = 10;
    static constexpr int POISON_CLOUD_START_DAMAGE = 2;
    // The cloud's poison travels in a signed 16-bit field; it stops doubling here.
    static constexpr int MAX_POISON_CLOUD_DAMAGE = 32767;
    // Extra factor of an active enemy satyr of level 1, 2 and 3.
    static constexpr std::array<double, 3> SATYR_POWERS = {0.5, 1.0, 1.5};
    // Most burning a ranged hit passes on, and the percentage a tile loses per burn.
    static constexpr int RANGED_BURN_AMOUNT = 4;
    static constexpr int BURN_REDUCTION = 50;
    static constexpr int RANGED_POISONING_AMOUNT = 2;
    static constexpr int RANGED_FREEZING_AMOUNT = 3;
    static constexpr int FREEZE_ROW_TURNS = 4;
    static constexpr int MAX_FREEZE_STACKS_USED = 10;
    static constexpr std::array<EffectTrigger::Trigger, 7> LOOP_BREAKER_TRIGGERS = {
        EffectTrigger::ON_BUFF_GAINED,    EffectTrigger::ON_DEBUFF_GAINED, EffectTrigger::ON_HEALTH_GAINED,
        EffectTrigger::ON_ATTACK_GAINED,  EffectTrigger::ON_ARMOR_GAINED,  EffectTrigger::ON_THORNS_GAINED,
        EffectTrigger::ON_CLEANSE_GAINED,
    };

    // The rules' generator: freeze rolls and every random choice of the handlers and actions.
    explicit EventResolver(engine::Random& random) : _random(&random) {}
    EventResolver(const EventResolver&) = delete;
    EventResolver& operator=(const EventResolver&) = delete;

    // Runs the initial events (the last one first) over the caller's heroes until nothing is
    // pending and returns the replay actions. Summoned heroes are appended to chars_in. The
    // actions are the resolver's own list, valid until its next resolution: copy them to keep
    // them. One resolver may serve any number of resolutions, one after the other.
    const std::vector<Action>& resolve(const std::vector<Event>& initial_events, CharacterList& chars_in);
    Outcome outcome() const { return _outcome; }
    bool was_aborted() const { return _outcome == Outcome::ABORTED; }
    // Events handled by the last resolve.
    int64_t handled_event_count() const { return _handled_events; }
    // Most events pending at once during the last resolve.
    size_t peak_pending_events() const { return _peak_pending; }

    // What the caller gives a resolution.
    struct Setup {
        // The run's round: an effect copy made in it replaces the hero's own effect.
        int game_round = 1;
        // A battle still going after this many turns ends as an aborted draw.
        int max_battle_turns = MAX_BATTLE_TURNS;
        // A resolution that has handled this many events is stopped.
        int64_t max_handled_events = MAX_HANDLED_EVENTS;
        // The squad's slots at the start; shop deaths and summons count on from them.
        int slots_used = 0;
        int slots_total = 0;
        // Amount of the player's BUFF_INCREASE relic (0 without one): added to good stacks gained in the shop.
        int buff_increase_relic_amount = 0;
        // Amount of the player's BUFFKEEPER relic (0 without one): stacks of a sold hero passed to allies.
        int buffkeeper_relic_amount = 0;
        // The game's services for effect actions (definitions, deck, slots, deaths, rewards); null
        // runs them as if the game had nothing (see EffectActionContext).
        EffectActionEnvironment* action_environment = nullptr;
        // The shop whose offers REROLL_ONE and REROLL_SHOP replace; null outside the shop phase.
        ShopOffers* shop = nullptr;
    };
    // Holds for every later resolution; the resolver never writes it.
    void configure(const Setup& setup) { _setup = setup; }
    const Setup& setup() const { return _setup; }

    // What the last resolution left.
    // Burn tiles, freeze states and the deaths of each side (those of the round before included).
    const WorldState& world_state() const { return _world_state; }
    // One per hero index, summons included.
    const std::vector<CharacterStats>& stats() const { return _stats; }
    // The same actions resolve returned.
    const std::vector<Action>& actions() const { return _actions; }
    // Pending events, the last handled next: empty once a resolution is over.
    const std::vector<Event>& pending_events() const { return _events; }
    int slots_used() const { return _slots_used; }
    // Developer aid, filled only by add_to_event_log.
    const std::vector<std::string>& event_log() const { return _event_log; }

    // Starts a resolution over the caller's list: nothing left of an earlier one (events,
    // actions, queued triggers, loop-breaker keys, burn tiles, deaths, the event log),
    // board order dirty. The lists keep their memory, so a resolver used again and again stops
    // allocating once warmed up.
    void reset(CharacterList& characters);

    // The board order of chars (see BoardIndex for when it is sorted again).
    const std::vector<int>& get_sorted_characters() { return _board.order(); }
    // The pending triggers and the heroes queued to fire them.
    const TriggerQueue& trigger_queue() const { return _triggers; }
    // n - 1, n - 2, ..., 0; empty for n of 0 or less.
    static std::vector<int> range_reversed(int n);

    // One event per character of the board order, in stack order (the last is handled first).
    // With subject_and_target_first the target's event is handled first, then the subject's;
    // a subject or target off the grid gets none.
    std::vector<Event> get_sorted_events(EventType type, int64_t data = 0, int subject = -1, int target = -1,
                                         bool subject_and_target_first = true);
    // The same from a model event whose receiver is replaced, so fields beyond type, data,
    // subject and target are copied to every receiver.
    std::vector<Event> get_sorted_events(const Event& model, bool subject_and_target_first = true);
    // Appends get_sorted_events to the stack.
    void emit_event_sorted(EventType type, int64_t data = 0, int subject = -1, int target = -1,
                           bool subject_and_target_first = true) {
        emit_event_sorted(Event(type, data, -1, subject, target), subject_and_target_first);
    }
    // Straight onto the stack: no list of its own.
    void emit_event_sorted(const Event& model, bool subject_and_target_first = true) {
        if (_is_recorded(model.type)) {
            _append_fan_out(model, subject_and_target_first);
        } else {
            _append_copies(_events, model, subject_and_target_first);
        }
    }

    // True unless a character on the grid of that side, not marked dead, stands at the cell.
    bool is_grid_pos_free(GridPos cell, bool is_left_side) const { return _board.is_free(cell, is_left_side); }

    // Triggers.
    // Whether the receiver's effect (its own or a copied one) answers the notification.
    bool gets_triggered(EffectTrigger::Trigger kind, int receiver, int subject = -1, int target = -1,
                        int64_t amount = 0);
    // Records a pending trigger, queueing the receiver, when its effect answers.
    void collect_triggers(EffectTrigger::Trigger kind, int receiver, int subject = -1, int target = -1,
                          int64_t amount = 0, TriggerEvent::Check check = TriggerEvent::Check::NONE);
    // Collects what a notification event offers its receiver (nothing for other events).
    void collect_offered_trigger(const Event& event) {
        // Every notification of every receiver passes here: most are turned away inline.
        const int type = static_cast<int>(event.type);
        if (type < 0 || type >= Event::TYPE_COUNT) return;
        const Event::TriggerOffer& offer = OFFERED_TRIGGERS[static_cast<size_t>(type)];
        if (offer.trigger == EffectTrigger::INVALID || _cannot_answer(offer.trigger, event.receiver)) return;
        _collect_offered(offer, event);
    }
    // The receiver's trigger batch in stack order; takes its pending triggers, and it off the queue.
    std::vector<Event> execute_triggers(int receiver);
    // The same batch appended to out (the stack itself in a resolution).
    void append_triggers(int receiver, std::vector<Event>& out);
    static bool is_loop_breaker(EffectTrigger::Trigger kind);

    // Side effects of hits. Each appends events in stack order (the last is handled first) to
    // out, the stack itself in a resolution; the forms without out return them as a list.
    void check_for_poison(int hero, std::vector<Event>& out);
    std::vector<Event> check_for_poison(int hero);
    void check_for_poisoning(int attacker, int target, bool is_thrown, bool is_ranged, std::vector<Event>& out);
    std::vector<Event> check_for_poisoning(int attacker, int target, bool is_thrown = false, bool is_ranged = true);
    void check_for_freezing(int attacker, int target, bool is_thrown, bool is_ranged, std::vector<Event>& out);
    std::vector<Event> check_for_freezing(int attacker, int target, bool is_thrown = false, bool is_ranged = true);
    void check_for_burning(int attacker, int target, bool is_ranged, std::vector<Event>& out);
    std::vector<Event> check_for_burning(int attacker, int target, bool is_ranged = true);
    // Pushes the THORNS_REDUCED notifications itself, below the answer.
    void check_for_thorns(int attacker, int target, std::vector<Event>& out);
    std::vector<Event> check_for_thorns(int attacker, int target);
    void check_for_burn(int hero, std::vector<Event>& out);
    std::vector<Event> check_for_burn(int hero);
    // Pushes the armour loss of a hit that did not kill.
    void reduce_armor_after_dmg(int index, const Character& hero, int damage_before_armor);
    // Satyrs that strengthen effects against the given side.
    std::vector<int> get_active_enemy_satyrs(bool is_left_side) const;
    // 1.0 plus each active enemy satyr's power.
    double get_satyr_factor(bool is_left_side) const;
    // Rolls 1..10 against the scaled amount; on success freezes the hero and pushes its events.
    bool freeze_by_chance(int hero, int freeze_amount);
    // One fresh freeze state, trigger list and stats entry per new hero.
    void update_support_arrays(int count = 1);
    bool is_frozen(int hero) const {
        return hero >= 0 && static_cast<size_t>(hero) < _world_state.freeze_states.size() &&
               _world_state.freeze_states[static_cast<size_t>(hero)].frozen;
    }
    // Doubles the poison of the next cloud, no further than its field holds.
    void double_poison_cloud_damage();

    // Event log (developer aid).
    static std::string pretty_print_char(const Character* character);
    void add_to_event_log(const Event& event);
    // False, with a logged line, when the file cannot be written.
    bool save_event_log(const std::filesystem::path& path) const;

    // Handles one event (the dispatch of the loop).
    void handle_event(const Event& event);

private:
    friend class EventResolverProbe;

    // What each event type offers as a trigger; INVALID for events that offer none.
    static const std::array<Event::TriggerOffer, Event::TYPE_COUNT> OFFERED_TRIGGERS;
    // The notifications whose handling is only collecting the trigger they offer.
    static const std::array<bool, Event::TYPE_COUNT> PURE_NOTIFICATIONS;
    // The other sorted emissions kept as one record of their receivers on the stack.
    static const std::array<bool, Event::TYPE_COUNT> RECORDED_EMISSIONS;
    // Both: every emission kept as a record.
    static const std::array<bool, Event::TYPE_COUNT> RECORDED;

    // Within a resolution the kept masks answer at once for heroes without a copied effect.
    bool _masked_away(EffectTrigger::Trigger kind, int receiver) const {
        if (!_resolving || receiver < 0 || static_cast<size_t>(receiver) >= _answer_masks.size() ||
            ((_answer_masks[static_cast<size_t>(receiver)] >> kind) & 1) != 0)
            return false;
        ENGINE_ASSERT(_answer_masks[static_cast<size_t>(receiver)] == _answer_mask_of(receiver),
                      "the kept mask matches the hero's effects");
        return true;
    }
    // True when the receiver cannot answer a notification of this kind whatever its filters
    // say: frozen, off the grid, or its effect waits for another kind. A hero with a copied
    // effect is left to the full test, which also says which of its effects is in force.
    bool _cannot_answer(EffectTrigger::Trigger kind, int receiver) const {
        if (_masked_away(kind, receiver)) return true;
        if (is_frozen(receiver)) return true;
        const Character& hero = _character(receiver);
        if (!hero.is_on_grid()) return true;
        return !hero.effect_copy && ((_kinds_answered(hero.data.get()) >> kind) & 1) == 0;
    }
    void _collect_offered(const Event::TriggerOffer& offer, const Event& event);
    // The kinds of notification a definition's effect may answer, one bit per trigger kind;
    // every bit for an effect without a trigger (the full test reports it), none without an
    // effect.
    static uint64_t _kinds_answered(const CharacterData* data) {
        static_assert(EffectTrigger::TRIGGER_COUNT <= 64, "a mask holds one bit per trigger kind");
        if (!data || data->effects.empty()) return 0;
        const auto& trigger = data->effects.front().effect_trigger;
        if (!trigger || !EffectTrigger::is_valid_trigger(trigger->trigger)) return ~uint64_t{0};
        return uint64_t{1} << trigger->trigger;
    }
    // The same for a hero, every bit when it has a copied effect (the full test decides).
    uint64_t _answer_mask_of(int index) const;
    // What a hero's own trigger asks to be the hero itself (a filter of just itself), so that
    // a notification about others is turned away when its fan-out is made; none with a copied
    // effect (the full test decides).
    enum ItselfNeeded : uint8_t { ITSELF_AS_SUBJECT = 1, ITSELF_AS_TARGET = 2 };
    uint8_t _itself_needed_of(int index) const;
    // True when the receiver's trigger asks for itself where the notification names another.
    bool _about_another(int receiver, const Event& model, const Event::TriggerOffer& offer) const {
        const uint8_t needed = _itself_needed[static_cast<size_t>(receiver)];
        if (needed == 0) return false;
        ENGINE_ASSERT(needed == _itself_needed_of(receiver), "the kept needs match the hero's effects");
        if ((needed & ITSELF_AS_SUBJECT) && !(offer.passes_subject && _is_same_hero(model.subject, receiver)))
            return true;
        return (needed & ITSELF_AS_TARGET) && !(offer.passes_target && _is_same_hero(model.target, receiver));
    }
    bool _is_same_hero(int index, int hero) const {
        return index >= 0 && static_cast<size_t>(index) < _chars->size() &&
               (*_chars)[static_cast<size_t>(index)].get() == (*_chars)[static_cast<size_t>(hero)].get();
    }
    const Character& _character(int index) const {
        ENGINE_ASSERT(_chars != nullptr && index >= 0 && static_cast<size_t>(index) < _chars->size(),
                      "character index outside the resolver's list");
        return *(*_chars)[static_cast<size_t>(index)];
    }
    Character& _character(int index) {
        ENGINE_ASSERT(_chars != nullptr && index >= 0 && static_cast<size_t>(index) < _chars->size(),
                      "character index outside the resolver's list");
        return *(*_chars)[static_cast<size_t>(index)];
    }
    bool _is_on_grid(int index) const { return index >= 0 && _character(index).is_on_grid(); }
    // Appends one sorted emission, in stack order, to out.
    void _append_sorted(std::vector<Event>& out, const Event& model, bool subject_and_target_first) {
        if (&out == &_events) {
            emit_event_sorted(model, subject_and_target_first);
        } else {
            _append_copies(out, model, subject_and_target_first);
        }
    }
    // The same as one copy per receiver.
    void _append_copies(std::vector<Event>& out, const Event& model, bool subject_and_target_first);
    // Whether an emission of the type onto the stack is one fan-out record.
    bool _is_recorded(EventType type) const {
        return _resolving && static_cast<unsigned>(type) < RECORDED.size() && RECORDED[static_cast<size_t>(type)];
    }
    // The same as one fan-out record on the stack (or a single copy).
    void _append_fan_out(const Event& model, bool subject_and_target_first);
    // Takes receivers of the fan-out on top of the stack, the first already counted as handled,
    // as long as the loop would take them one after the other.
    void _take_fan_out();
    struct FanOut;
    // The record's receivers the masks let through, found again after a mask changed.
    void _refresh_fan_out(FanOut& fan_out);
    // The receiver at a position of the record.
    int _fan_out_receiver(const FanOut& fan_out, uint32_t position) const;
    // Keeps the hero's mask and the lists of those answering each kind in step.
    void _set_answer_mask(size_t index, uint64_t mask);
    // Pending events as the loop counts them: every receiver of a fan-out is one.
    size_t _pending_count() const { return _events.size() + _fan_out_extra; }
    void _clear_pending();
    void _push(const Event& event) { _events.push_back(event); }
    // Appends the events so that they run in the order listed.
    void _push_in_order(std::initializer_list<Event> list);
    // Turns the events pushed since first around, so that they run in the order pushed.
    void _run_in_pushed_order(size_t first);
    void _log_unhandled(const Event& event);
    // A notification that only collects what it offers, and those of its run (out of the
    // dispatch, so that the dispatch itself needs no stack frame).
    void _handle_pure_notification(const Event& event);
    // Within a resolution: handles the pure notifications of the same type that follow on the
    // stack, as long as the loop would handle them next.
    void _collect_run(EventType type);
    // Ends the resolution in order after a safety limit was hit.
    void _abort(const std::string& reason);
    // The effect that answers the notification: the own one, the copied one (copy set), or none.
    const CharacterEffect* _answering_effect(EffectTrigger::Trigger kind, int receiver, int subject, int target,
                                             int64_t amount, bool& from_copy);
    // The hero's own effect, or the one it copied; none when that is gone.
    const CharacterEffect* _effect_of(int receiver, bool from_copy) const;
    // Whether a pending trigger's test still passes for the receiver.
    bool _passes_check(TriggerEvent::Check check, int receiver) const;
    // Fights: the first hero of the side standing in column 0 of the row, dead or frozen or not.
    int _front_hero(bool is_left_side, int row) const;
    // The front hero of the nearest other row of that side (rows row+1, row-1, row+2, row-2).
    int _nearest_front_hero(bool is_left_side, int row) const;
    // Marks the victim dead and records the pair for removal.
    void _record_kill(int killer, int victim);
    void _count_death(bool is_left_side);
    // Heroes the filter of a delayed hit admits now, in board order, and the selector's pick;
    // kept in the action scratch until the next action run.
    const std::vector<int>& _delayed_damage_targets(const Event& event);
    // Movement: whether a cell of the hero's row in front of it is free.
    bool _has_free_cell_ahead(int hero) const;
    // The cell a summon takes (filling pushed with the heroes to move back, front first), or none.
    std::optional<GridPos> _choose_summon_cell(GridPos requested, bool is_left_side, bool in_battle,
                                               std::vector<int>& pushed);
    // Stacks: spends a cleanse gain on the hero's bad stacks and tile; queues the reductions
    // and returns the cleanse left over.
    int _spend_cleanse(int hero, int cleanse, std::vector<Event>& queued);
    void _check_for_passing_stack(int attacker, int target, bool is_thrown, bool is_ranged, BuffStack::Type passed,
                                  BuffStack::Type received, int ranged_limit, std::vector<Event>& out);
    bool _is_active_enemy_satyr(int index, bool is_left_side) const;

    // Loop, triggers, row steps and the end of a battle.
    void _handle_leave_trigger_queue(const Event& event);
    void _handle_character_action(const Event& event);
    void _handle_start_battle(const Event& event);
    void _handle_emit_start_of_battle(const Event& event);
    void _handle_check_end_of_battle(const Event& event);
    void _handle_emit_end_of_battle(const Event& event);
    void _handle_battle_result(const Event& event);
    void _handle_activate_row(const Event& event);
    void _handle_emit_check_for_poison(const Event& event);
    void _handle_emit_row_activated(const Event& event);
    void _handle_show_tooltip(const Event& event);
    // Movement and summoning.
    void _handle_move_everybody_forward(const Event& event);
    void _handle_move_everybody_forward_checking(const Event& event);
    void _handle_move_everybody_forward_moving(const Event& event);
    void _handle_check_empty_slot_ahead(const Event& event);
    void _handle_emit_empty_slot_ahead(const Event& event);
    void _handle_move_forward(const Event& event);
    void _handle_move_one_back(const Event& event);
    void _handle_try_summon(const Event& event);
    void _handle_summon(const Event& event);
    void _handle_summoned(const Event& event);
    // Fights, attacks, damage and death.
    void _handle_check_characters_died(const Event& event);
    void _handle_fight_row(const Event& event);
    void _handle_fight(const Event& event);
    void _handle_attack(const Event& event);
    void _handle_delayed_deal_damage(const Event& event);
    void _handle_deal_damage(const Event& event);
    void _handle_deal_damage_from_attack(const Event& event);
    void _handle_deal_damage_from_fight(const Event& event);
    void _handle_die(const Event& event);
    void _handle_both_die(const Event& event);
    void _handle_emit_died(const Event& event);
    void _handle_remove_character_from_grid(const Event& event);
    void _handle_remove_character_from_grid_cleanup(const Event& event);
    // Stat, stack, charge and status events.
    void _handle_change_stats(const Event& event);
    void _handle_change_stack(const Event& event);
    void _handle_apply_poison(const Event& event);
    void _handle_apply_poison_cloud(const Event& event);
    void _handle_check_freeze(const Event& event);
    void _handle_action_prevented(const Event& event);
    void _handle_check_freeze_row(const Event& event);
    void _handle_change_charges(const Event& event);
    void _handle_decrement_freeze_counters(const Event& event);
    void _handle_ensure_correct_freeze_turns(const Event& event);
    void _handle_check_for_thorns(const Event& event);
    void _handle_check_for_freezing(const Event& event);
    void _handle_check_for_poisoning(const Event& event);
    void _handle_check_for_burning(const Event& event);
    // Burn tiles and effect-driven events.
    void _handle_use_throwable_buffs(const Event& event);
    void _handle_increase_buffs(const Event& event);
    void _handle_copy_effect(const Event& event);
    void _handle_steal_stacks(const Event& event);
    void _handle_trigger_effect(const Event& event);
    void _handle_trigger_stack(const Event& event);
    void _handle_burn_tile(const Event& event);
    void _handle_check_for_burn(const Event& event);
    void _handle_increment_burn(const Event& event);
    void _handle_burn_tile_and_trigger(const Event& event);
    // Shop-phase and economy events.
    void _handle_bought(const Event& event);
    void _handle_sold(const Event& event);
    void _handle_end_turn(const Event& event);
    void _handle_start_turn(const Event& event);
    void _handle_coin_gain(const Event& event);
    void _handle_shop_rolled(const Event& event);
    void _handle_increase_experience(const Event& event);
    void _handle_gain_slot(const Event& event);
    void _handle_reroll_one(const Event& event);
    void _handle_reroll_shop(const Event& event);
    void _handle_relic_gain_coin(const Event& event);
    void _handle_show_relic_tooltip(const Event& event);
    void _handle_emit_level_up_to_all(const Event& event);
    void _handle_coins_spent(const Event& event);
    void _handle_relic_give_health(const Event& event);
    void _handle_relic_give_reroll(const Event& event);
    void _handle_gain_reroll(const Event& event);
    void _handle_gain_income(const Event& event);

    engine::Random* _random;
    Setup _setup;
    // The caller's list, not a copy: summoned characters are appended to it.
    CharacterList* _chars = nullptr;
    // Pending events used as a stack: the last element is handled next.
    std::vector<Event> _events;
    // Replay actions in playing order: the result of a resolution.
    std::vector<Action> _actions;
    WorldState _world_state;
    std::vector<CharacterStats> _stats;
    int _slots_used = 0;
    // (receiver, subject, target) of effects with a loop-breaker trigger that fired since the last row step.
    engine::FlatSet<std::tuple<int, int, int>> _already_triggered;
    // (killer, victim) pairs not yet removed from the grid.
    std::vector<std::pair<int, int>> _kills;
    int _next_row = -1;
    int _time_till_poison_cloud = TIME_UNTIL_POISON_CLOUD;
    int _poison_cloud_damage = POISON_CLOUD_START_DAMAGE;
    // Row-step turns of the battle: -1 until its first row step. START_BATTLE sets it back; a
    // resolution without one goes on from the value it finds.
    int _current_turn = -1;
    std::vector<std::string> _event_log;
    Outcome _outcome = Outcome::FINISHED;
    int64_t _handled_events = 0;
    size_t _peak_pending = 0;
    BoardIndex _board;
    TriggerQueue _triggers;
    SummonPool _summons;
    // One per hero index, kept while a resolution runs: only a copied effect changes them.
    std::vector<uint64_t> _answer_masks;
    // One per hero index, kept with the masks.
    std::vector<uint8_t> _itself_needed;
    // Moves on whenever a mask changes, so that a fan-out made before sees it.
    uint64_t _mask_generation = 0;
    // The receiver of a stack entry that stands for the fan-out record on top of _fan_outs.
    static constexpr int FAN_OUT_RECEIVER = -2;
    // One sorted pure notification and its receivers. Stack entries are pushed and taken
    // only at the top, so the records (and their parts of the pools) are a stack as well.
    // The receivers are not written out: they follow from the board order the record was made
    // with (kept in _fan_out_orders, shared by the records made with the same order), the
    // subject and the target. Only those the masks let through are listed.
    struct FanOut {
        // The notification as each receiver gets it, but for the receiver.
        Event model;
        EffectTrigger::Trigger kind = EffectTrigger::INVALID;
        // Receivers taken first (the target, the subject), then the order but for them.
        std::array<int, 2> head{};
        uint32_t head_count = 0;
        bool subject_and_target_first = false;
        // A pure notification only collects, and its receivers turned away are skipped; any
        // other is handled receiver by receiver, each found at next_place of the order.
        bool pure = true;
        uint32_t next_place = 0;
        // The board order: _fan_out_orders[order_first, order_first + order_size).
        uint32_t order_first = 0;
        uint32_t order_size = 0;
        uint32_t total = 0;
        // Receivers taken (counted as handled) so far.
        uint32_t taken = 0;
        // The receivers the masks let through, by ascending position within the record:
        // _fan_out_live[live_first, live_first + live_count), the next one at live_next.
        uint32_t live_first = 0;
        uint32_t live_count = 0;
        uint32_t live_next = 0;
        uint64_t mask_generation = 0;
    };
    struct LiveReceiver {
        uint32_t position = 0;
        int hero = -1;
    };
    std::vector<FanOut> _fan_outs;
    std::vector<int> _fan_out_orders;
    // The board sort whose order ends _fan_out_orders (from _fan_out_order_first); none at -1.
    int64_t _fan_out_order_sort = -1;
    uint32_t _fan_out_order_first = 0;
    std::vector<LiveReceiver> _fan_out_live;
    // The heroes whose kept mask has the kind's bit, one list per kind, and those with every
    // bit (in no kind's list): a fan-out lists its live receivers from these alone.
    std::array<std::vector<int>, EffectTrigger::TRIGGER_COUNT> _answering;
    std::vector<int> _answering_all;
    // The receivers of fan-outs on the stack beyond the one entry each has there.
    size_t _fan_out_extra = 0;
    bool _resolving = false;
    // Kept between trigger batches so that a batch needs no new memory once warmed up.
    std::vector<Event> _effect_events;
    EffectActionScratch _action_scratch;
    // Heroes a handler picks one from at random (thrown buffs, a triggered effect's new target).
    std::vector<int> _candidates;
    // A summon's heroes behind the requested cell, and those it pushes back.
    std::vector<int> _summon_behind;
    std::vector<int> _summon_pushed;
    std::array<bool, Event::TYPE_COUNT> _unhandled_logged{};
};

}  // namespace game
