/*
 * Plays battle records one after another by turning each into calls on displays, signals and
 * bookings. execute_next moves the index on, _play hands the record out, and _after_play decides
 * whether the following record may overlap it. The displays report back through signals that raise
 * two counters, queued and finished; the replay waits while they differ, and so do snapshots and
 * restores. init_with must come first, since it connects those signals and resets the position. A
 * restore moves the index back but leaves the highest index played, which is how repeated records
 * are recognised.
 */
#include "game/battle/action_player.h"

#include <cstdlib>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/signal_awaiter.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/fight_info.h"
#include "game/data/events/grid_pos_info.h"

namespace game {

namespace {

constexpr std::string_view LOG = "battle";

// The type is tested before the data is decoded, because how the 64-bit data is read depends on
// the record's type.
bool is_poison_damage(const Action& action) {
    return action.type == Action::DEAL_DAMAGE &&
           AttackDealDamageInfo::deserialize(action.data).damage_type == AttackDealDamageInfo::POISON;
}

bool is_stack_change_of(const Action& action, BuffStack::Type type) {
    return action.type == Action::CHANGE_STACK && ChangeStackInfo::deserialize(action.data).type == type;
}

// A negative amount takes armor away: -3 matches, while 0 and 3 do not.
bool is_armor_reduction(const Action& action) {
    return is_stack_change_of(action, BuffStack::ARMOR) && ChangeStackInfo::deserialize(action.data).amount < 0;
}

bool is_cleanse(const Action& action) {
    return is_stack_change_of(action, BuffStack::CLEANSE);
}

// Cells count from 0, so GRID_SIZE itself is already outside on both axes.
bool is_inside_grid(GridPos cell) {
    return cell.x >= 0 && cell.x < GridPos::GRID_SIZE && cell.y >= 0 && cell.y < GridPos::GRID_SIZE;
}

}  // namespace

ActionPlayer::ActionPlayer(engine::SceneTree& tree, Squad::DefinitionLookup lookup)
    : _tree(tree), _lookup(std::move(lookup)) {}

// The old connections go first, so the previous list's displays no longer reach the counters. The
// queued and finished counts must not be zeroed here: a poison cloud still waiting from the old
// list counts its own end later, and from 0 and 0 that would make 1 finished against 0 queued and
// trip the assertion in _count_finished.
void ActionPlayer::init_with(std::vector<CharacterDisplay*> visuals, std::vector<RelicDisplay*> relics, Actions actions,
                             bool should_switch_sides) {
    _connections.clear();
    // A waiting _poison_cloud compares this number with the one it noted, and so learns that its
    // list has been replaced.
    ++_list_number;
    _visuals = std::move(visuals);
    _relics = std::move(relics);
    for (CharacterDisplay* visual : _visuals) {
        if (!visual) continue;
        _connections += visual->action_queued.connect([this](std::string_view) { _count_queued(); });
        _connections += visual->action_finished.connect([this](std::string_view) { _count_finished(); });
        // Displays name each other by pointer; listeners get indices into _visuals instead, with
        // the source put before the target.
        _connections += visual->damage_received.connect([this, visual](int amount, CharacterDisplay* source) {
            character_dealt_damage.emit(_index_of(source), _index_of(visual), amount);
        });
        _connections += visual->stats_changed.connect([this, visual](int health, int attack, CharacterDisplay* source) {
            character_stats_changed.emit(_index_of(source), _index_of(visual), health, attack);
        });
        // bookings is read when the stack is shown, not when the connection is made, so the owner
        // may set or clear it after init_with. An amount of 100 on a right-side hero counts, 99
        // does not.
        _connections += visual->stack_shown.connect([this, visual](BuffStack::Type type, int amount) {
            if (bookings && type == BuffStack::POISON && amount >= POISON_ACHIEVEMENT_AMOUNT && !visual->is_left_side())
                bookings->poison_overload_shown();
        });
    }
    for (RelicDisplay* relic : _relics) {
        if (!relic) continue;
        _connections += relic->action_queued.connect([this](std::string_view) { _count_queued(); });
        _connections += relic->action_finished.connect([this](std::string_view) { _count_finished(); });
    }
    _actions = std::move(actions);
    // -1 means nothing has been played, so record 0 is next. With an empty list
    // has_actions_pending compares -1 < -1 and reports nothing pending.
    _current_action = -1;
    _highest_executed_action = -1;
    _can_merge_with_next = false;
    _should_switch_sides = should_switch_sides;
    // Snapshots refer to displays and records by index, so they mean nothing for a new list.
    _states.clear();
    _poison_cloud_timer = TIME_UNTIL_POISON_CLOUD;
    _stepping = false;
}

int64_t ActionPlayer::get_latest_data() const {
    ENGINE_ASSERT(_current_action >= 0 && _current_action < static_cast<int>(_actions.size()),
                  "a record has been played");
    // Gives 0 if execution goes on past the assertion, instead of reading outside the list.
    if (_current_action < 0 || _current_action >= static_cast<int>(_actions.size())) return 0;
    return _actions[static_cast<size_t>(_current_action)].data;
}

// The signal also wakes _wait_for_animations, which then compares the two counts again.
void ActionPlayer::_count_queued() {
    ++_queued;
    character_actions_changed.emit();
}

// The count goes up before the signal, so listeners already see the new total and can ask whether
// the replay is at rest.
void ActionPlayer::_count_finished() {
    ++_finished;
    ENGINE_ASSERT(_finished <= _queued, "no more animations end than were queued");
    character_actions_changed.emit();
    // Covers a list whose last animation ends after its last record was handed out: with 3
    // records, the index must be 2 and the counts equal. While a record is being handed out the
    // test is put off to _after_play. An empty list does not announce an end here.
    if (!_handing_out && _queued == _finished && !_actions.empty() &&
        _current_action == static_cast<int>(_actions.size()) - 1)
        finished.emit(static_cast<int>(_actions.size()));
}

// A linear search by pointer. A display that is not in the list gives -1, which listeners of the
// damage and stats signals would then receive as the index.
int ActionPlayer::_index_of(const CharacterDisplay* display) const {
    for (size_t i = 0; i < _visuals.size(); ++i) {
        if (_visuals[i] == display) return static_cast<int>(i);
    }
    ENGINE_ASSERT(false, "the source display is one of the replay's");
    return -1;
}

// Null stands both for an index outside the list, such as -1, and for an empty entry; _play treats
// the two alike.
CharacterDisplay* ActionPlayer::_visual(int index) const {
    if (index < 0 || index >= static_cast<int>(_visuals.size())) return nullptr;
    return _visuals[static_cast<size_t>(index)];
}

// Without stats_per_round the death counts stay at their defaults, while the countdown is still
// noted.
ActionPlayer::Counters ActionPlayer::_counters() const {
    Counters counters;
    if (stats_per_round) counters.stats = *stats_per_round;
    counters.poison_cloud_timer = _poison_cloud_timer;
    return counters;
}

// Does not ask whether animations are running or a restore is under way; callers that must wait
// check can_execute_next first, as play_automatic does.
void ActionPlayer::execute_next() {
    ENGINE_ASSERT(has_actions_pending(), "a record is pending");
    if (!has_actions_pending()) return;
    // Noted before the record changes anything, because a snapshot makes this record play again.
    // If a KILL raises the left side's deaths from 2 to 3, the snapshot keeps 2 and the replayed
    // KILL brings it back to 3.
    _before_current = _counters();
    // Cleared until _after_play has looked at the next pair, so during a poison cloud the
    // following record cannot slip in on the previous record's merge result.
    _can_merge_with_next = false;
    ++_current_action;
    // Goes out after the index has moved but before a display is touched, so listeners find the
    // coming record at the given index.
    started_executing_action.emit(_actions, _current_action);
    // An animation that ends while the record is still being handed out (a throw that lands at
    // once) must not end the list before the record's other displays have queued theirs.
    _handing_out = true;
    // The result is false for the poison cloud alone, whose coroutine calls _after_play itself
    // once its wait is over.
    const bool played = _play(_actions[static_cast<size_t>(_current_action)]);
    _handing_out = false;
    if (played) _after_play();
}

// Runs once a record has been handed out, though its animations may still be going.
void ActionPlayer::_after_play() {
    finished_executing_action.emit(_actions, _current_action);
    // Raised after _play, which compares against the old value to tell a first showing from a
    // repeat. The maximum keeps it in place after a rewind: having reached 5 and gone back to 2,
    // records 3 to 5 are repeats and record 6 books again.
    _highest_executed_action = std::max(_highest_executed_action, _current_action);
    if (has_actions_pending()) {
        // Settled once here and kept as a flag, so can_execute_next can be asked every frame
        // without decoding records.
        _can_merge_with_next = can_merge_actions(_actions[static_cast<size_t>(_current_action)],
                                                 _actions[static_cast<size_t>(_current_action) + 1]);
    } else {
        _can_merge_with_next = false;
        // Needed for a last record that starts no animation, or whose animations ended while it
        // was handed out; _count_finished announces the end in the later case.
        if (are_all_character_actions_finished()) finished.emit(static_cast<int>(_actions.size()));
    }
}

// Counts itself as one animation, so are_all_character_actions_finished stays false during the
// wait and the next record, snapshots and restores hold off. The list number is copied before the
// wait because init_with may change it meanwhile. The end is counted even for a replaced list,
// which keeps the two counts balanced.
engine::Task<> ActionPlayer::_poison_cloud() {
    const int list = _list_number;
    _count_queued();
    co_await _tree.wait_seconds(POISON_CLOUD_SECONDS);
    _count_finished();
    // A new list set meanwhile has nothing to finish.
    if (list == _list_number) _after_play();
}

// Each case decodes the data in its own format and drives the displays. A record that lacks a
// display it needs is logged and skipped but still counts as played, so one bad record does not
// stall the replay.
bool ActionPlayer::_play(const Action& action) {
    const int index = _current_action;
    // A record played again after a rewind shows itself but books nothing.
    const bool repeat = index <= _highest_executed_action;
    CharacterDisplay* subject = _visual(action.subject);
    // The subject is looked up in both lists, since relic records use the same field as a relic
    // index; the case decides which of the two pointers applies.
    RelicDisplay* relic = action.subject >= 0 && action.subject < static_cast<int>(_relics.size())
                              ? _relics[static_cast<size_t>(action.subject)]
                              : nullptr;
    // Only the upper bound is asserted: a negative target is allowed and means that the record has
    // none.
    ENGINE_ASSERT(action.target < static_cast<int>(_visuals.size()), "the target is one of the replay's heroes");
    CharacterDisplay* target = _visual(action.target);
    // The null test keeps a record with neither subject nor target from passing as a hero acting
    // on itself.
    const bool same = subject != nullptr && subject == target;
    auto needs = [&](const void* display, const char* what) {
        if (display) return true;
        engine::log::error(LOG, "record {} ({}) has no {} to show it on", index, Action::type_name(action.type), what);
        return false;
    };

    switch (action.type) {
        case Action::SHOW_TOOLTIP:
            if (subject) subject->play_show_tooltip();
            break;
        case Action::ACTIVATE_ROW:
            // Row 0 drives the countdown, which stops at 0. Repeats count down too, because a
            // restore has put the earlier value back.
            if (action.data == 0 && _poison_cloud_timer > 0) --_poison_cloud_timer;
            row_activated.emit(static_cast<int>(action.data));
            break;
        case Action::MOVE_TO:
            // The last argument asks for an animated move; _load_state emits the same signal with
            // false to place heroes directly.
            grid_pos_changed.emit(action.subject, GridPosInfo::deserialize(action.data).position, true);
            break;
        case Action::FIGHT_PREPARE:
            if (!needs(subject, "fighter") || !needs(target, "fighter")) break;
            subject->prepare_attack();
            target->prepare_attack();
            break;
        case Action::FIGHT_DEAL_DAMAGE: {
            if (!needs(subject, "fighter") || !needs(target, "fighter")) break;
            const FightInfo fight = FightInfo::deserialize(action.data);
            // Both attacks are started before either hit is received, as the two blows belong to
            // one exchange. Each returned number goes to the opponent's receive_damage_from, so a
            // belongs to the subject's attack and b to the target's. The flag passed along is the
            // opponent's last hit, which means the attacker itself falls.
            const int a = subject->execute_attack(fight.subject_deals_amount, *target, false,
                                                  fight.target_does_last_hit, AttackDealDamageInfo::STANDARD);
            const int b = target->execute_attack(fight.target_deals_amount, *subject, false,
                                                 fight.subject_does_last_hit, AttackDealDamageInfo::STANDARD);
            target->receive_damage_from(fight.subject_deals_amount, *subject, a);
            subject->receive_damage_from(fight.target_deals_amount, *target, b);
            // The two tests are independent, so both fighters can fall in the same exchange.
            if (fight.subject_does_last_hit)
                target->set_death(fight.subject_deals_amount, CharacterDisplay::DeathReason::MELEE);
            if (fight.target_does_last_hit)
                subject->set_death(fight.target_deals_amount, CharacterDisplay::DeathReason::MELEE);
            break;
        }
        case Action::ATTACK_PREPARE:
            if (needs(subject, "attacker")) subject->prepare_attack();
            break;
        case Action::ATTACK_DEAL_DAMAGE: {
            if (!needs(subject, "attacker") || !needs(target, "target")) break;
            const AttackDealDamageInfo hit = AttackDealDamageInfo::deserialize(action.data);
            // Unlike a fight, the target does not strike back here: one attack, one hit received
            // and at most one death.
            const int a = subject->execute_attack(hit.amount, *target, hit.is_ranged, false, hit.damage_type);
            target->receive_damage_from(hit.amount, *subject, a);
            if (hit.is_last_hit)
                target->set_death(hit.amount, hit.is_ranged ? CharacterDisplay::DeathReason::RANGED
                                                            : CharacterDisplay::DeathReason::MELEE);
            break;
        }
        case Action::DEAL_DAMAGE: {
            if (!needs(target, "target")) break;
            const AttackDealDamageInfo hit = AttackDealDamageInfo::deserialize(action.data);
            // Damage without a source (a burning cell) is shown as suffered by the hero itself.
            if (same || !subject) {
                target->receive_damage_from_self(hit.amount, hit.damage_type);
                // Poison has its own death reason; other damage without a separate source, such as
                // a burning cell, is shown with the ranged one.
                if (hit.is_last_hit)
                    target->set_death(hit.amount, hit.damage_type == AttackDealDamageInfo::POISON
                                                      ? CharacterDisplay::DeathReason::POISON
                                                      : CharacterDisplay::DeathReason::RANGED);
                break;
            }
            const int a = subject->execute_attack(hit.amount, *target, hit.is_ranged, false, hit.damage_type);
            target->receive_damage_from(hit.amount, *subject, a);
            if (hit.is_last_hit)
                target->set_death(hit.amount, hit.is_ranged ? CharacterDisplay::DeathReason::RANGED
                                                            : CharacterDisplay::DeathReason::MELEE);
            // Needs a first showing, thorns damage and a left-side hero hitting a right-side one;
            // 40 qualifies, 39 does not.
            if (!repeat && bookings && hit.damage_type == AttackDealDamageInfo::THORNS &&
                hit.amount >= THORNS_ACHIEVEMENT_DAMAGE && subject->is_left_side() && !target->is_left_side())
                bookings->thorns_damage_dealt();
            break;
        }
        case Action::KILL:
            if (!needs(target, "victim")) break;
            // Listeners hear of the death before its animation is started.
            character_killed.emit(target);
            target->play_death();
            // Counted on repeats as well, unlike the bookings, because _load_state writes the
            // earlier counts back before the record plays again.
            if (stats_per_round) {
                if (target->is_left_side()) {
                    ++stats_per_round->left_side_deaths;
                } else {
                    ++stats_per_round->right_side_deaths;
                }
            }
            break;
        case Action::REMOVE_FROM_GRID:
            // character_removed is emitted from the callback handed to the display, so its timing
            // is up to remove_visuals.
            if (needs(subject, "hero")) subject->remove_visuals([this, subject] { character_removed.emit(subject); });
            break;
        case Action::CHANGE_STATS: {
            if (!needs(subject, "giver") || !needs(target, "receiver")) break;
            const ChangeStatsInfo change = ChangeStatsInfo::deserialize(action.data);
            if (same) {
                subject->change_stats_by(change.health, change.attack, change.stats_mode);
            } else {
                // The giver's call returns a number that the receiver's call needs, so the giver
                // must go first. The stack and experience records follow the same pattern.
                const int k = subject->change_stats_of_other_by(*target, change.health, change.attack);
                target->receive_stats_change_from(change.health, change.attack, *subject, k, change.stats_mode);
            }
            break;
        }
        case Action::CHANGE_STACK: {
            if (!needs(subject, "giver") || !needs(target, "receiver")) break;
            const ChangeStackInfo change = ChangeStackInfo::deserialize(action.data);
            const auto type = static_cast<BuffStack::Type>(change.type);
            if (same) {
                subject->change_stack(type, change.amount);
                break;
            }
            // The delay is dropped when the next record is also a stack change but on another
            // hero: targets 2 then 3 give false, 2 then 2 give true. The last record of the list
            // keeps the delay.
            bool delay = true;
            if (index + 1 < static_cast<int>(_actions.size())) {
                const Action& next = _actions[static_cast<size_t>(index) + 1];
                if (next.type == Action::CHANGE_STACK && next.target != action.target) delay = false;
            }
            const int k = subject->change_stack_of_other_by(*target, type, delay);
            target->receive_stack_change_from(type, change.amount, *subject, k);
            break;
        }
        // Has no branch for a hero acting on itself: the giver and receiver calls are both made
        // even when subject and target are the same display.
        case Action::CHANGE_STACK_FROM_POISON_CLOUD: {
            if (!needs(subject, "hero") || !needs(target, "hero")) break;
            const ChangeStackInfo change = ChangeStackInfo::deserialize(action.data);
            const auto type = static_cast<BuffStack::Type>(change.type);
            const int k = subject->change_stack_from_poison_cloud(*target, type);
            target->receive_stack_change_from(type, change.amount, *subject, k);
            break;
        }
        case Action::INCREASE_EXPERIENCE: {
            if (!needs(subject, "giver") || !needs(target, "receiver")) break;
            const int amount = static_cast<int>(action.data);
            if (same) {
                subject->increase_experience_by(amount);
            } else {
                const int k = subject->increase_experience_of_other_by(*target, amount);
                target->receive_experience_from(amount, *subject, k);
            }
            break;
        }
        case Action::SPAWN_CHARACTER: {
            if (!needs(target, "summoned hero")) break;
            const CharacterSummonInfo summon = CharacterSummonInfo::deserialize(action.data);
            CharacterDisplay::Spawn spawn;
            // Without a lookup the definition stays null, which the stack test below allows for.
            spawn.data = _lookup ? _lookup(summon.type) : nullptr;
            // The record holds the resolver's side; with switched sides a left summon is shown on
            // the right.
            spawn.is_left_side = get_side(summon.is_left_side);
            spawn.health = summon.health;
            spawn.attack = summon.attack;
            spawn.experience = summon.experience;
            spawn.grid_pos = summon.grid_pos;
            // A starting stack is added only when the definition names a valid type and a positive
            // amount.
            if (spawn.data && spawn.data->stack_type != BuffStack::INVALID && spawn.data->stack_amount > 0)
                spawn.stacks.emplace_back(spawn.data->stack_type, spawn.data->stack_amount);
            // The display is filled before character_spawned, so listeners receive it ready, and
            // the spawn animation starts after they have run.
            target->init_for_spawn(spawn);
            character_spawned.emit(action.target, target, summon.grid_pos);
            target->play_spawn();
            break;
        }
        case Action::FAILED_CHARACTER_SPAWN: {
            // Without a factory, or when it returns null, the failed summon is passed over without
            // a log entry and the replay goes on.
            if (!make_temporary_display) break;
            const CharacterSummonInfo summon = CharacterSummonInfo::deserialize(action.data);
            std::shared_ptr<CharacterDisplay> flung = make_temporary_display();
            if (!flung) break;
            CharacterDisplay::Spawn spawn;
            spawn.data = _lookup ? _lookup(summon.type) : nullptr;
            spawn.is_left_side = get_side(summon.is_left_side);
            spawn.health = summon.health;
            spawn.attack = summon.attack;
            spawn.experience = summon.experience;
            flung->init_for_spawn(spawn);
            // The owner gets its chance to place and keep the display before it is refreshed and
            // animated; the local pointer lets go at the end of the case. This display is not in
            // _visuals and its signals are not connected here, so its animation does not hold up
            // the next record.
            character_spawn_failed.emit(flung, summon.grid_pos);
            flung->refresh_visuals();
            flung->play_failed_spawn();
            break;
        }
        case Action::COIN_GAIN:
            if (!needs(subject, "hero")) break;
            // The animation plays on repeats too and is told so by the flag, while the booking is
            // made once and for the left side alone. Slots and rerolls work the same way.
            subject->play_coin_gain(static_cast<int>(action.data), repeat);
            if (!repeat && bookings && subject->is_left_side()) bookings->gain_coins(static_cast<int>(action.data));
            break;
        case Action::GAIN_SLOT:
            if (!needs(subject, "hero")) break;
            subject->play_gain_slots(static_cast<int>(action.data), repeat);
            if (!repeat && bookings && subject->is_left_side()) bookings->gain_slots(static_cast<int>(action.data));
            break;
        case Action::GAIN_REROLL:
            if (!needs(subject, "hero")) break;
            subject->play_gain_reroll(static_cast<int>(action.data), repeat);
            if (!repeat && bookings && subject->is_left_side())
                bookings->gain_free_rerolls(static_cast<int>(action.data));
            break;
        case Action::GAIN_INCOME:
            // The resolver books the income; this only shows it.
            if (needs(subject, "hero")) subject->play_coin_gain(static_cast<int>(action.data), true);
            break;
        case Action::APPLY_POISON_CLOUD:
            poison_cloud_applied.emit();
            // The task list runs the wait, and false tells execute_next to leave _after_play to
            // the coroutine.
            _tasks.start(_poison_cloud());
            return false;
        case Action::FREEZE_CHANCE:
            if (needs(subject, "hero"))
                subject->freeze_chance(static_cast<int>(std::llabs(action.data)), action.data < 0);
            break;
        case Action::FREEZE:
            if (!needs(subject, "hero")) break;
            subject->freeze();
            // Counts right-side heroes alone, and each freeze record once however often it is
            // replayed.
            if (!repeat && bookings && !subject->is_left_side()) bookings->count_enemy_frozen();
            break;
        case Action::UNFREEZE:
            if (needs(subject, "hero")) subject->unfreeze();
            break;
        case Action::ACTION_PREVENTED:
            if (needs(subject, "hero")) subject->wiggle();
            break;
        case Action::CHANGE_CHARGES:
            if (!needs(subject, "giver")) break;
            // A record without a target falls back to the subject, so a missing target is not an
            // error here.
            if (same || !target) {
                subject->change_charges_by(static_cast<int>(action.data));
            } else {
                subject->change_charges_of_other_by(*target, static_cast<int>(action.data));
            }
            break;
        case Action::COPY_EFFECT:
            if (needs(subject, "hero") && needs(target, "hero")) subject->copy_effect_of_other(*target);
            break;
        case Action::RELIC_GAIN_COIN:
            if (needs(relic, "relic")) relic->play_gain_coin(static_cast<int>(action.data));
            break;
        case Action::SHOW_RELIC_TOOLTIP:
            // A missing relic is passed over silently, unlike in the two relic gain records, which
            // log it.
            if (relic) relic->play_show_tooltip();
            break;
        case Action::RELIC_GAIN_REROLL:
            if (needs(relic, "relic")) relic->play_gain_reroll(static_cast<int>(action.data));
            break;
        case Action::BURN_TILE: {
            if (!needs(subject, "hero")) break;
            BurnTileActionInfo change = BurnTileActionInfo::deserialize(action.data);
            // The column is mirrored in the decoded copy, so the record stays as it was and a
            // replay does not mirror it twice.
            if (_should_switch_sides) change.position.x = BurnTileActionInfo::mirrored_column(change.position.x);
            subject->burn_tile(change);
            break;
        }
        case Action::RESET_FIGHT:
            if (needs(subject, "fighter")) subject->play_reset_fight();
            break;
        // Nothing to show, yet these still count as played, so the index passes them and the list
        // can end on one.
        case Action::INCREASE_EXPERIENCE_PERMA:
        case Action::BATTLE_RESULT:
        case Action::END_OF_BATTLE: break;
    }
    return true;
}

// Says whether second may start while first is still animating. Order matters: a KILL may join a
// MOVE_TO, but a MOVE_TO may not join a KILL. Pairs not named here wait for the animations to end.
bool ActionPlayer::can_merge_actions(const Action& first, const Action& second) {
    const auto t = second.type;
    const bool same_subject = first.subject == second.subject;
    switch (first.type) {
        case Action::MOVE_TO: return t == Action::MOVE_TO || t == Action::KILL;
        case Action::FIGHT_PREPARE:
            // The blow may follow its own preparation at once, but only between the same two
            // heroes.
            return t == Action::FIGHT_DEAL_DAMAGE && same_subject && first.target == second.target;
        case Action::ATTACK_PREPARE:
            return t == Action::ATTACK_DEAL_DAMAGE && same_subject && first.target == second.target;
        case Action::DEAL_DAMAGE:
            // Hits from one subject overlap. After poison damage any stack change may join; after
            // other damage only an armor loss may, so a standard hit merges with armor -2 but not
            // with armor +2.
            return (t == Action::DEAL_DAMAGE && same_subject) || (t == Action::KILL && same_subject) ||
                   (t == Action::CHANGE_STACK && is_poison_damage(first)) || is_armor_reduction(second);
        case Action::CHANGE_STATS: return t == Action::CHANGE_STATS && (same_subject || first.target == second.target);
        case Action::CHANGE_STACK:
            // Stack changes overlap whoever they concern. Poison damage may follow any of them,
            // other DEAL_DAMAGE only an armor loss, and a burning tile only a cleanse.
            return t == Action::CHANGE_STACK || is_poison_damage(second) ||
                   t == Action::CHANGE_STACK_FROM_POISON_CLOUD || t == Action::KILL || t == Action::FREEZE_CHANCE ||
                   (t == Action::DEAL_DAMAGE && is_armor_reduction(first)) ||
                   (t == Action::BURN_TILE && is_cleanse(first));
        case Action::CHANGE_STACK_FROM_POISON_CLOUD:
            return t == Action::CHANGE_STACK_FROM_POISON_CLOUD || t == Action::CHANGE_STACK;
        case Action::KILL:
            // Further deaths and removals may overlap, so several heroes can leave together;
            // damage may join only when it has the same subject.
            return t == Action::KILL || t == Action::REMOVE_FROM_GRID || (t == Action::DEAL_DAMAGE && same_subject);
        case Action::REMOVE_FROM_GRID: return t == Action::REMOVE_FROM_GRID || t == Action::KILL;
        case Action::FREEZE_CHANCE: return t == Action::FREEZE_CHANCE || t == Action::FREEZE;
        case Action::FREEZE: return t == Action::FREEZE_CHANCE || t == Action::FREEZE || t == Action::CHANGE_STACK;
        case Action::BURN_TILE: return (t == Action::BURN_TILE && same_subject) || t == Action::CHANGE_STACK;
        default: return false;
    }
}

// A loop, because the signal also fires when an animation is queued and when one of several ends;
// a single wake-up does not mean that the counts are equal.
engine::Task<> ActionPlayer::_wait_for_animations() {
    while (_finished < _queued) co_await character_actions_changed;
}

engine::Task<int> ActionPlayer::save_state() {
    return _save_state();
}

engine::Task<int> ActionPlayer::_save_state() {
    // Waiting first lets the displays come to rest, so their states are not read in the middle of
    // an animation.
    co_await _wait_for_animations();
    SaveState state;
    // Restoring plays the record at which the snapshot was taken again; the first snapshot,
    // taken before any record, replays record 0.
    state.action_index = std::max(_current_action - 1, -1);
    // Must match the index chosen above. At record 4 the snapshot stores index 3 and the counters
    // from before record 4. At record 0 the index is -1, but the counters still come from before
    // that record; only when nothing has been played are the current ones used.
    const Counters counters = _current_action >= 0 ? _before_current : _counters();
    state.stats_per_round = counters.stats;
    state.poison_cloud_timer = counters.poison_cloud_timer;
    state.visuals.reserve(_visuals.size());
    // An empty entry is stored as an invisible hero instead of being left out, so that position i
    // in the snapshot remains hero i for the restore.
    for (CharacterDisplay* visual : _visuals) {
        CharVisualState shown = visual ? visual->get_visual_state() : CharVisualState{.visible = false};
        ENGINE_ASSERT(!shown.visible || is_inside_grid(shown.grid_pos), "a shown hero stands on the grid");
        state.visuals.push_back(std::move(shown));
    }
    state.burn_tiles.reserve(_burn_cells.size());
    // A missing cell is noted as 0 for the same reason: the order must match _burn_cells.
    for (BurnCellDisplay* cell : _burn_cells) state.burn_tiles.push_back(cell ? cell->get_burn() : 0);
    _states.push_back(std::move(state));
    // The number is the snapshot's position, valid until init_with clears the list.
    co_return static_cast<int>(_states.size()) - 1;
}

// The hold is built as an argument, so the loading count rises during this call and not when the
// coroutine first runs. It then moves into the coroutine and is released with it. Being a count,
// it keeps the replay held until the last of several overlapping restores is done.
engine::Task<> ActionPlayer::load_state(int number) {
    return _load_state(number, LoadingHold(*this));
}

engine::Task<> ActionPlayer::_load_state(int number, LoadingHold hold) {
    // Animations still under way must end first, or they would go on over the restored displays.
    co_await _wait_for_animations();
    ENGINE_ASSERT(number >= 0 && number < static_cast<int>(_states.size()), "the snapshot exists");
    // An unknown number leaves the replay as it stands; the hold is released on return.
    if (number < 0 || number >= static_cast<int>(_states.size())) co_return;
    // A copy: a snapshot taken meanwhile may grow the list.
    const SaveState state = _states[static_cast<size_t>(number)];
    // The highest index played is left alone, so records shown again book nothing. With index 3
    // restored and 6 already reached, records 4 to 6 are repeats.
    _current_action = state.action_index;
    // The old merge result belonged to another pair of records; without clearing it the next one
    // could start beside running animations.
    _can_merge_with_next = false;
    _stepping = false;
    if (stats_per_round) *stats_per_round = state.stats_per_round;
    _poison_cloud_timer = state.poison_cloud_timer;
    // Stops at the shorter of the two lists. For each hero the state is set, then reset is
    // awaited, then visibility and cell follow; heroes are restored one at a time.
    for (size_t i = 0; i < _visuals.size() && i < state.visuals.size(); ++i) {
        CharacterDisplay* visual = _visuals[i];
        if (!visual) continue;
        const CharVisualState& shown = state.visuals[i];
        visual->set_visual_state(shown);
        co_await visual->reset();
        visual->set_visible(shown.visible);
        // Hidden heroes are not placed, since their stored cell need not lie on the grid.
        if (shown.visible) grid_pos_changed.emit(static_cast<int>(i), shown.grid_pos, false);
    }
    for (size_t i = 0; i < _burn_cells.size() && i < state.burn_tiles.size(); ++i) {
        if (_burn_cells[i]) _burn_cells[i]->set_burn(state.burn_tiles[i]);
    }
    // The hold is still alive during this pause, so the replay cannot continue before it is over.
    co_await _tree.wait_seconds(RESTORE_PAUSE_SECONDS);
    (void)hold;
}

// Starts at most one record per call. True means that something was pending when the call began,
// so the call that starts the last record still returns true and the next one returns false.
bool ActionPlayer::play_automatic() {
    if (!has_actions_pending()) return false;
    if (can_execute_next()) execute_next();
    return true;
}

bool ActionPlayer::play_step() {
    if (!has_actions_pending()) {
        _stepping = false;
        return false;
    }
    // Still true when no step is active or a restore is running, because records remain to be
    // played.
    if (!_stepping || is_loading()) return true;
    // The first record of a step does not wait for running animations; later ones must pass
    // can_execute_next. If record 0 merges with 1 but 1 does not merge with 2, three calls play 0,
    // play 1 and, while animations still run, end the step.
    if (_step_played == 0 || can_execute_next()) {
        execute_next();
        ++_step_played;
    } else {
        _stepping = false;
    }
    return true;
}

}  // namespace game
