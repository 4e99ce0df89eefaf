// Fights, attacks, damage and death: who hits whom in a row step, how much a
// hit does, when it kills, and how the killed leave the grid.

#include <algorithm>

#include "engine/core/assert.h"
#include "game/data/character_effect_action.h"
#include "game/data/character_filter.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/delayed_damage_info.h"
#include "game/data/events/fight_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/status_check_flags.h"

namespace game {

// Returns the index of the hero of that side at column 0 of the row, or -1 when there is none.
int EventResolver::_front_hero(bool is_left_side, int row) const {
    const GridPos front{0, row};
    for (size_t i = 0; i < _chars->size(); ++i) {
        const Character& hero = *(*_chars)[i];
        if (hero.is_left_side == is_left_side && hero.get_grid_pos() == front) return static_cast<int>(i);
    }
    return -1;
}

// Looks up to two rows away, trying the higher row number first at each distance. The clamp can
// lead back to the starting row: from row 0 the offsets -1 and -2 both give row 0. That finds
// nothing new, because the caller asks only when that side has no front hero in the row.
int EventResolver::_nearest_front_hero(bool is_left_side, int row) const {
    for (int offset : {1, -1, 2, -2}) {
        const int found = _front_hero(is_left_side, std::clamp(row + offset, 0, GridPos::GRID_SIZE - 1));
        if (found >= 0) return found;
    }
    return -1;
}

// Two unfrozen front heroes fight each other. An unfrozen hero facing a frozen one attacks it
// without being struck back, and one facing an empty cell turns to the nearest front hero of the
// other side. If both are frozen, only the prevented actions follow.
void EventResolver::_handle_fight_row(const Event& event) {
    const int row = static_cast<int>(event.data);
    const int left = _front_hero(true, row);
    const int right = _front_hero(false, row);
    const bool left_frozen = left >= 0 && is_frozen(left);
    const bool right_frozen = right >= 0 && is_frozen(right);
    // Pushed first so that it runs after the prevented actions.
    if (left >= 0 && right >= 0 && !left_frozen && !right_frozen) {
        // The amounts are still unknown and are filled in by _handle_deal_damage_from_fight; only
        // the row travels with the event from here.
        FightInfo info(0, 0);
        info.row = row;
        _push(Event(Event::FIGHT, info.get_serialized(), -1, left, right));
    } else if (left >= 0 && !left_frozen) {
        const int opponent = right >= 0 ? right : _nearest_front_hero(false, row);
        if (opponent >= 0) _push(Event(Event::ATTACK, 0, -1, left, opponent));
    } else if (right >= 0 && !right_frozen) {
        const int opponent = left >= 0 ? left : _nearest_front_hero(true, row);
        if (opponent >= 0) _push(Event(Event::ATTACK, 0, -1, right, opponent));
    }
    if (left_frozen) _push(Event(Event::ACTION_PREVENTED, 0, left));
    if (right_frozen) _push(Event(Event::ACTION_PREVENTED, 0, right));
}

void EventResolver::_handle_fight(const Event& event) {
    const int s = event.subject;
    const int t = event.target;
    _actions.emplace_back(Action::FIGHT_PREPARE, event.data, s, t);
    // Queued before the notifications so that it runs after them. Effects answering EMIT_ATTACKED
    // can therefore kill a fighter before any blow lands, which the damage handler has to check.
    _push(Event(Event::DEAL_DAMAGE_FROM_FIGHT, event.data, -1, s, t));
    emit_event_sorted(Event::EMIT_ATTACKED, 0, t, s);
    emit_event_sorted(Event::EMIT_ATTACKED, 0, s, t);
}

void EventResolver::_handle_attack(const Event& event) {
    const int a = event.subject;
    const int b = event.target;
    _actions.emplace_back(Action::ATTACK_PREPARE, 0, a, b);
    // Queued here and not with the damage, so the attacker's burn check still runs when the damage
    // handler stops early because the target is gone.
    _push(Event(Event::CHECK_FOR_BURN, 0, a));
    _push(Event(Event::DEAL_DAMAGE_FROM_ATTACK, 0, -1, a, b));
    emit_event_sorted(Event::EMIT_ATTACKED, 0, a, b);
}

// Marks the victim dead and notes the kill for _handle_check_characters_died, which later starts
// the removal from the grid. Until then the hero keeps its cell. The killer can be -1 for damage
// without a dealer.
void EventResolver::_record_kill(int killer, int victim) {
    Character& hero = _character(victim);
    ENGINE_ASSERT(hero.is_on_grid(), "a hero killed by a hit stands on the grid");
    ENGINE_ASSERT(!hero.is_marked_dead, "a hero is recorded as a victim once");
    _kills.emplace_back(killer, victim);
    hero.is_marked_dead = true;
    // The position has not changed; the board is told so that it takes in the cell again now that
    // its hero is marked dead. The mark must be set before this call.
    _board.moved(victim, hero.get_grid_pos());
}

void EventResolver::_count_death(bool is_left_side) {
    ++(is_left_side ? _world_state.left_side_deaths : _world_state.right_side_deaths);
}

void EventResolver::_handle_deal_damage_from_fight(const Event& event) {
    const int s = event.subject;
    const int t = event.target;
    ENGINE_ASSERT(s != t, "a hero never fights itself");
    Character& left = _character(s);
    Character& right = _character(t);
    // An effect killed a fighter after the fight was announced.
    if (left.is_marked_dead || right.is_marked_dead) {
        // With both fighters dead nobody steps back, and the replay gets no action without a hero.
        const int standing = !left.is_marked_dead ? s : (!right.is_marked_dead ? t : -1);
        if (standing >= 0) _actions.emplace_back(Action::RESET_FIGHT, 0, standing);
        return;
    }
    // A hero without attack still strikes for 1. The minimum applies before armour, so less than 1
    // may get through.
    const int ds = std::max(left.get_real_attack(), 1);
    const int dt = std::max(right.get_real_attack(), 1);
    const int ds_after = right.get_received_damage(ds);
    const int dt_after = left.get_received_damage(dt);
    ENGINE_ASSERT(ds_after <= ds && dt_after <= dt, "armour never raises damage");
    // The blows land together: both tests see the health before either.
    const bool s_last = ds_after >= right.get_health();
    const bool t_last = dt_after >= left.get_health();
    // Both outcomes are settled above, so recording the first death cannot spare the other
    // fighter. Health itself drops only further down, after the action is recorded.
    if (s_last) _record_kill(s, t);
    if (t_last) _record_kill(t, s);

    FightInfo info = FightInfo::deserialize(event.data);
    info.subject_deals_amount = ds_after;
    info.target_deals_amount = dt_after;
    info.subject_does_last_hit = s_last;
    info.target_does_last_hit = t_last;
    // The part stopped by armour: a blow of 5 of which 3 gets through reports 2.
    info.subject_reduction_from_armor = ds - ds_after;
    info.target_reduction_from_armor = dt - dt_after;
    _actions.emplace_back(Action::FIGHT_DEAL_DAMAGE, info.get_serialized(), s, t);
    right.deal_damage(ds_after);
    left.deal_damage(dt_after);

    // Pushed from the last to run to the first.
    if (s_last && t_last) {
        // A double kill goes through one event in place of two DIE events, so both kills are
        // recorded before any death effect starts.
        _push(Event(Event::BOTH_DIE, 0, -1, s, t));
    } else {
        if (s_last) _push(Event(Event::DIE, 0, -1, s, t));
        if (t_last) _push(Event(Event::DIE, 0, -1, t, s));
    }
    // What is pushed from here on runs in reverse: thorns, burning, freezing and poisoning checks,
    // then burn tiles, then the damage notifications, and the deaths last. A fighter killed by the
    // blow can thus still answer with thorns before its death is handled.
    emit_event_sorted(Event::EMIT_AFTER_ATTACK, dt_after, t, s);
    emit_event_sorted(Event::EMIT_DAMAGE_DEALT, dt_after, t, s);
    emit_event_sorted(Event::EMIT_AFTER_ATTACK, ds_after, s, t);
    emit_event_sorted(Event::EMIT_DAMAGE_DEALT, ds_after, s, t);
    _push(Event(Event::CHECK_FOR_BURN, 0, s));
    _push(Event(Event::CHECK_FOR_BURN, 0, t));
    // A killed fighter is not poisoned or frozen. The burning checks below are queued either way.
    if (!s_last) {
        _push(Event(Event::CHECK_FOR_POISONING, 0, -1, s, t));
        _push(Event(Event::CHECK_FOR_FREEZING, 0, -1, s, t));
    }
    if (!t_last) {
        _push(Event(Event::CHECK_FOR_POISONING, 0, -1, t, s));
        _push(Event(Event::CHECK_FOR_FREEZING, 0, -1, t, s));
    }
    _push(Event(Event::CHECK_FOR_BURNING, 0, -1, s, t));
    _push(Event(Event::CHECK_FOR_BURNING, 0, -1, t, s));
    _push(Event(Event::CHECK_FOR_THORNS, 0, -1, s, t));
    _push(Event(Event::CHECK_FOR_THORNS, 0, -1, t, s));
    // Gets the full blow, not the part that went through, and only for a survivor.
    if (!s_last) reduce_armor_after_dmg(t, right, ds);
    if (!t_last) reduce_armor_after_dmg(s, left, dt);
    // The statistics count the blow before armour: 5 struck and 3 received adds 5.
    _stats[static_cast<size_t>(s)].damage_dealt_attack += ds;
    _stats[static_cast<size_t>(t)].damage_dealt_attack += dt;
}

void EventResolver::_handle_deal_damage_from_attack(const Event& event) {
    const int a = event.subject;
    const int b = event.target;
    const Character& attacker = _character(a);
    Character& attacked = _character(b);
    // The target died or left the grid after the attack was announced: it takes nothing,
    // and is never recorded as a victim twice.
    if (attacked.is_marked_dead || !attacked.is_on_grid()) {
        _actions.emplace_back(Action::RESET_FIGHT, 0, a);
        return;
    }
    // An attacker killed meanwhile still strikes.
    const int d = std::max(attacker.get_real_attack(), 1);
    const int d_after = attacked.get_received_damage(d);
    // Must be worked out before deal_damage lowers the health it compares with.
    const bool last_hit = d_after >= attacked.get_health();
    // Two front-column heroes hit each other in melee, across rows too.
    const bool ranged = a != b && (attacker.get_grid_pos().x != 0 || attacked.get_grid_pos().x != 0);
    AttackDealDamageInfo info(d_after);
    info.is_ranged = ranged;
    info.is_last_hit = last_hit;
    info.reduction_from_armor = d - d_after;
    _actions.emplace_back(Action::ATTACK_DEAL_DAMAGE, info.get_serialized(), a, b);
    attacked.deal_damage(d_after);
    if (last_hit) _record_kill(a, b);

    // Passed to the poisoning, freezing and burning checks, so they can tell a ranged hit from
    // melee. The thorns check gets 0 in both cases.
    const int64_t flags = ranged ? StatusCheckFlags::RANGED : 0;
    if (last_hit) _push(Event(Event::DIE, 0, -1, a, b));
    emit_event_sorted(Event::EMIT_AFTER_ATTACK, d_after, a, b);
    emit_event_sorted(Event::EMIT_DAMAGE_DEALT, d_after, a, b);
    if (!last_hit) {
        _push(Event(Event::CHECK_FOR_POISONING, flags, -1, a, b));
        _push(Event(Event::CHECK_FOR_FREEZING, flags, -1, a, b));
        // Armour wears by the full blow d, and only if the target survives it.
        reduce_armor_after_dmg(b, attacked, d);
    }
    _push(Event(Event::CHECK_FOR_BURNING, flags, -1, a, b));
    _push(Event(Event::CHECK_FOR_THORNS, 0, -1, a, b));
    _stats[static_cast<size_t>(a)].damage_dealt_attack += d;
}

// Damage from effects, thorns and poison, as opposed to blows struck in a fight or attack. The
// subject may be -1 when nobody dealt it, and may equal the target when a hero hurts itself.
void EventResolver::_handle_deal_damage(const Event& event) {
    const int a = event.subject;
    const int b = event.target;
    Character& hit = _character(b);
    // A hero already killed or gone takes nothing more.
    if (hit.is_marked_dead || !hit.is_on_grid()) return;
    AttackDealDamageInfo info = AttackDealDamageInfo::deserialize(event.data);
    const int amount = info.amount;
    ENGINE_ASSERT(amount > 0, "damage dealt is at least 1");
    if (amount <= 0) return;
    const int type = info.damage_type;
    // Only these two types meet armour. Poison is scaled by a factor for the victim's side
    // instead, and any other type lands in full.
    const bool through_armor = type == AttackDealDamageInfo::STANDARD || type == AttackDealDamageInfo::THORNS;
    int dealt = amount;
    if (through_armor) {
        dealt = hit.get_received_damage(amount);
    } else if (type == AttackDealDamageInfo::POISON) {
        // The cast drops the fraction: with a factor of 1.5, 3 poison becomes 4.
        dealt = static_cast<int>(amount * get_satyr_factor(hit.is_left_side));
    }
    // Health gained for this battle only is lost first, without touching the permanent value.
    const Character::StatsMode mode = hit.get_health(Character::FORCE_BATTLE) > hit.get_health(Character::FORCE_PERMA)
                                          ? Character::FORCE_BATTLE
                                          : Character::AUTO;
    // The test and the deal_damage call below must use the same mode, or the kill could disagree
    // with the health left. With 7 battle health over 5 permanent, the battle value is used and 7
    // damage kills.
    const bool last_hit = dealt >= hit.get_health(mode);
    info.amount = dealt;
    // Zero for types that bypass armour, so a change made by the poison factor is never reported
    // as armour.
    info.reduction_from_armor = through_armor ? amount - dealt : 0;
    info.is_last_hit = last_hit;
    info.is_ranged = true;
    _actions.emplace_back(Action::DEAL_DAMAGE, info.get_serialized(), a, b);
    hit.deal_damage(dealt, mode);
    if (last_hit) _record_kill(a, b);

    // A hero hurting itself starts no checks; thorns never answer thorns.
    const bool standard_from_other = type == AttackDealDamageInfo::STANDARD && a >= 0 && a != b;
    if (last_hit) _push(Event(Event::DIE, 0, -1, a, b));
    emit_event_sorted(Event::EMIT_DAMAGE_DEALT, dealt, a, b);
    if (!last_hit) {
        if (standard_from_other) {
            _push(Event(Event::CHECK_FOR_POISONING, StatusCheckFlags::RANGED, -1, a, b));
            _push(Event(Event::CHECK_FOR_FREEZING, StatusCheckFlags::RANGED, -1, a, b));
        }
        // Thorns wear armour down like standard damage does, while poison leaves it alone.
        if (through_armor) reduce_armor_after_dmg(b, hit, amount);
    }
    if (standard_from_other) {
        _push(Event(Event::CHECK_FOR_BURNING, StatusCheckFlags::RANGED, -1, a, b));
        _push(Event(Event::CHECK_FOR_THORNS, 0, -1, a, b));
    }
    if (type == AttackDealDamageInfo::THORNS) emit_event_sorted(Event::EMIT_THORNS_DAMAGE_DEALT, dealt, a, b);
    // Damage without a dealer has no entry to add to, and -1 must not become an index. The totals
    // take the amount before armour; poison is not counted in either of them.
    if (a >= 0) {
        CharacterStats& dealer = _stats[static_cast<size_t>(a)];
        if (type == AttackDealDamageInfo::STANDARD) dealer.damage_dealt_ranged += amount;
        if (type == AttackDealDamageInfo::THORNS) dealer.damage_dealt_thorns += amount;
    }
}

// Returns a reference into the shared scratch, so the result must be used up before the next
// selection overwrites it. The selection receives the random source, so a second call for the same
// event need not give the same heroes.
const std::vector<int>& EventResolver::_delayed_damage_targets(const Event& event) {
    const DelayedDamageInfo info = DelayedDamageInfo::deserialize(event.data);
    const CharacterFilter filter = CharacterFilter::deserialize(info.filter);
    // A role left at -1 becomes a null pointer, because _character must not be called with a
    // negative index.
    auto hero_or_null = [this](int index) -> const Character* { return index >= 0 ? &_character(index) : nullptr; };
    CharacterEffectAction::select_targets(&_world_state, *_chars, &filter,
                                          static_cast<CharacterEffectAction::FilterSelector>(info.filter_selector),
                                          hero_or_null(event.receiver), hero_or_null(event.subject),
                                          hero_or_null(event.target), *_random, _action_scratch);
    return _action_scratch.selected;
}

// Targets are chosen when this event runs, not when the damage was scheduled, so they reflect the
// board at that moment. The receiver is passed on as the dealer.
void EventResolver::_handle_delayed_deal_damage(const Event& event) {
    const DelayedDamageInfo info = DelayedDamageInfo::deserialize(event.data);
    const std::vector<int>& chosen = _delayed_damage_targets(event);
    const int64_t damage = AttackDealDamageInfo(info.amount).get_serialized();
    // Walked backwards so that the first chosen hero is hit first: for 4 and 7, 7 is pushed, then
    // 4, and 4 runs first.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        _push(Event(Event::DEAL_DAMAGE, damage, -1, event.receiver, *it));
}

// Announces a death already recorded by _record_kill; the hero leaves the grid later, through the
// kill list.
void EventResolver::_handle_die(const Event& event) {
    const Character& victim = _character(event.target);
    ENGINE_ASSERT(victim.is_marked_dead, "a dying hero is marked dead first");
    // Only a hero outside battle gives its slot back, matching _handle_summon, which takes a slot
    // only for summons outside battle.
    if (!victim.is_in_battle) {
        ENGINE_ASSERT(_slots_used > 0, "slots used never fall below 0");
        _slots_used = std::max(0, _slots_used - 1);
    }
    _actions.emplace_back(Action::KILL, 0, event.subject, event.target);
    _count_death(victim.is_left_side);
    emit_event_sorted(Event::EMIT_DIED, 0, event.subject, event.target);
}

void EventResolver::_handle_both_die(const Event& event) {
    const int s = event.subject;
    const int t = event.target;
    ENGINE_ASSERT(_character(s).is_marked_dead && _character(t).is_marked_dead, "both fighters are marked dead");
    _actions.emplace_back(Action::KILL, 0, s, t);
    _actions.emplace_back(Action::KILL, 0, t, s);
    // Adds one death to each side without looking at the heroes, which relies on the fighters
    // coming from opposite sides, as _handle_fight_row pairs them.
    _count_death(true);
    _count_death(false);
    // Queued after both KILL actions are recorded. The notification pushed second, for the death
    // of s, runs first.
    emit_event_sorted(Event::EMIT_DIED, 0, s, t);
    emit_event_sorted(Event::EMIT_DIED, 0, t, s);
}

void EventResolver::_handle_emit_died(const Event& event) {
    // Runs after the death trigger's batch when no batch was open.
    _push(Event(Event::CHECK_EMPTY_SLOT_AHEAD, 0, event.receiver));
    collect_triggers(EffectTrigger::ON_DEATH, event.receiver, event.subject, event.target);
}

void EventResolver::_handle_check_characters_died(const Event&) {
    // Ends the repetition: the handler queues itself again after each round of removals, until a
    // round finds no new kill.
    if (_kills.empty()) return;
    // Pushed before the removals so that it runs after them. If an effect set off by a removal
    // kills another hero, this second check picks up that kill.
    _push(Event(Event::CHECK_CHARACTERS_DIED));
    // The latest kill is removed first.
    for (const auto& [killer, victim] : _kills) _push(Event(Event::REMOVE_CHARACTER_FROM_GRID, 0, -1, killer, victim));
    // Cleared at once because the queued events carry their own indices. Kills recorded while they
    // run then start a fresh list, and no victim is removed twice.
    _kills.clear();
}

void EventResolver::_handle_remove_character_from_grid(const Event& event) {
    _actions.emplace_back(Action::REMOVE_FROM_GRID, 0, event.target);
    // Pushed before the notification so that it runs later: heroes answering the removal still
    // find the victim's position in place.
    _push(Event(Event::REMOVE_CHARACTER_FROM_GRID_CLEANUP, 0, -1, event.subject, event.target));
    emit_event_sorted(Event::EMIT_REMOVED_FROM_GRID, 0, event.subject, event.target);
}

void EventResolver::_handle_remove_character_from_grid_cleanup(const Event& event) {
    // In battle the battle position; in the shop the permanent one, so the hero leaves the squad.
    Character& hero = _character(event.target);
    // Kept before the position is overwritten, since the board needs the old cell to update it.
    // The hero stays in the list of characters, so indices in waiting events still point to the
    // same heroes.
    const GridPos from = hero.get_grid_pos();
    hero.set_grid_pos(GridPos{-1, -1});
    _board.request_sort();
    _board.moved(event.target, from);
}

}  // namespace game
