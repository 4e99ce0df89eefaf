/*
 * Turns the records of a replayed battle into log entries and tracks which segment is being
 * rewound. A segment has to be opened with add_row_segment before add_action can log into it.
 * add_action has build_entry decide whether a record is shown and compose its strip and sentence,
 * then remembers the place under the record's index, so that replay_action can find the entry
 * later. select_segment marks a rewind as running and asks for its snapshot; further selections
 * are refused until state_loaded clears the mark. Results go out through signals, and the log
 * draws nothing itself.
 */
#include "game/battle/combat_log.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/assert.h"
#include "game/data/buff_stack.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/fight_info.h"

namespace game {

namespace {

using Element = CombatLog::Element;
using Kind = CombatLog::Element::Kind;

std::string log_icon(std::string_view name) {
    return "sprites/icons/combat_log/" + std::string(name) + ".png";
}

constexpr std::string_view TROPHY = "sprites/icons/counters/wins.png";

// The search resumes behind the inserted value, so a value that contains the key is not expanded
// again and the loop ends. The key must not be empty, as an empty one matches at every position.
void replace_all(std::string& text, std::string_view key, std::string_view value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

// 3 becomes "+3", while -2 and 0 stay "-2" and "0".
std::string signed_amount(int amount) {
    return amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount);
}

// Damage dealt, and in parentheses what it was before armour when armour took some.
std::string damage_string(int amount, int reduction) {
    if (reduction == 0) return std::to_string(amount);
    // The amount is what got through, so the reduction is added back: 5 dealt with 2 taken by
    // armour reads "5 (7)".
    return std::to_string(amount) + " (" + std::to_string(amount + reduction) + ")";
}

// A missing dealer gets the enemy colour.
engine::Color side_color(const CharacterDisplay* dealer) {
    return dealer && dealer->is_left_side() ? CombatLog::TEAM_COLOR : CombatLog::ENEMY_COLOR;
}

Element portrait(const CharacterDisplay* hero) {
    Element e;
    e.kind = Kind::PORTRAIT;
    e.hero = hero;
    if (!hero) e.icon = log_icon("question_mark");
    return e;
}

Element icon(std::string path, bool dark = false) {
    Element e;
    e.kind = Kind::ICON;
    e.icon = std::move(path);
    e.dark = dark;
    return e;
}

Element damage_number(int amount, const CharacterDisplay* dealer, bool align_left = false) {
    Element e;
    e.kind = Kind::DAMAGE_NUMBER;
    e.text = std::to_string(amount);
    e.color = side_color(dealer);
    e.align_left = align_left;
    return e;
}

// A plain amount drops the plus sign that a change would carry.
Element amount(int value, bool plain = false) {
    Element e;
    e.kind = Kind::AMOUNT;
    e.text = plain ? std::to_string(value) : signed_amount(value);
    return e;
}

// The type is tested first because the meaning of the data depends on it; the payload is decoded
// only for a matching record.
bool is_stack_change(const Action& action, BuffStack::Type type) {
    return action.type == Action::CHANGE_STACK && ChangeStackInfo::deserialize(action.data).type == type;
}

bool is_poison_damage(const Action& action) {
    return action.type == Action::DEAL_DAMAGE &&
           AttackDealDamageInfo::deserialize(action.data).damage_type == AttackDealDamageInfo::POISON;
}

}  // namespace

bool CombatLog::is_logged(ActionType type) {
    return std::find(ACTION_WHITELIST.begin(), ACTION_WHITELIST.end(), type) != ACTION_WHITELIST.end();
}

CombatLog::CombatLog(Translate translate, Lookup lookup)
    : _translate(std::move(translate)), _lookup(std::move(lookup)) {}

// Raw pointers are kept here and copied into the entries, so the displays must outlive their use
// by the log. Segments already built are not touched.
void CombatLog::init(std::vector<CharacterDisplay*> visuals, bool should_switch_sides) {
    _visuals = std::move(visuals);
    _should_switch_sides = should_switch_sides;
}

std::string CombatLog::_tr(std::string_view text) const {
    return _translate ? _translate(text) : std::string(text);
}

std::string CombatLog::_name(const CharacterDisplay* hero) const {
    if (!hero || !hero->character_data()) return "?";
    return _tr(hero->character_data()->name);
}

// Any index outside the list, such as -1, means no hero. Callers have to cope with the null
// pointer.
CharacterDisplay* CombatLog::_visual(int index) const {
    if (index < 0 || index >= static_cast<int>(_visuals.size())) return nullptr;
    return _visuals[static_cast<size_t>(index)];
}

std::string CombatLog::row_label(int row) const {
    switch (row) {
        case 0: return _tr("Top");
        case 1: return _tr("Middle");
        case 2: return _tr("Bottom");
        case END_ROW: return _tr("End of battle");
        default: return _tr("Start of battle");
    }
}

// The snapshot number must be 0 or more, because is_loading takes a negative one to mean that no
// rewind runs.
void CombatLog::add_row_segment(int row, int save_index) {
    Segment segment;
    segment.row = row;
    segment.save_index = save_index;
    segment.label = row_label(row);
    _segments.push_back(std::move(segment));
    // Emitted after the push, so a listener can already read the segment at this index.
    segment_added.emit(_segments.size() - 1);
}

void CombatLog::add_action(const Actions& actions, int index) {
    if (index < 0 || index >= static_cast<int>(actions.size())) return;
    ENGINE_ASSERT(!_segments.empty(), "a segment is open before records are logged");
    if (_segments.empty()) return;
    // Hidden records and kinds that are not logged yield nothing, and so get no place in the map
    // either.
    std::optional<Entry> entry = build_entry(actions, index);
    if (!entry) return;
    Segment& active = _segments.back();
    active.entries.push_back(std::move(*entry));
    const Place place{_segments.size() - 1, active.entries.size() - 1};
    // Keyed by the record's index in the action list, not by its position in the log. Adding the
    // same index twice would leave the map pointing at the newer entry.
    _added_actions[index] = place;
    entry_added.emit(place.segment, place.entry);
}

void CombatLog::replay_action(int index) {
    auto found = _added_actions.find(index);
    // Records that were hidden when first played have no place here, so playing them again is
    // silently ignored.
    if (found == _added_actions.end()) return;
    entry_replayed.emit(found->second.segment, found->second.entry);
}

bool CombatLog::select_segment(size_t segment) {
    if (is_loading() || segment >= _segments.size()) return false;
    // Both fields are set before the signals go out, so a listener that asks is_loading or tries
    // to select another segment already sees this rewind as running.
    _loading_row_segment = static_cast<int>(segment);
    _loading_state_index = _segments[segment].save_index;
    loading_changed.emit(_loading_row_segment);
    save_index_selected.emit(_loading_state_index);
    return true;
}

void CombatLog::state_loaded(int save_index) {
    ENGINE_ASSERT(save_index == _loading_state_index, "the snapshot loaded is the one asked for");
    // The mark is cleared before the signal, so a listener may start the next rewind from it.
    _loading_row_segment = -1;
    _loading_state_index = -1;
    loading_changed.emit(-1);
}

void CombatLog::hover_entry(size_t segment, size_t entry, bool entered) {
    // Indices that point at no entry are ignored, on entering as on leaving.
    if (segment >= _segments.size() || entry >= _segments[segment].entries.size()) return;
    const Entry& shown = _segments[segment].entries[entry];
    // Both signals carry the entry's address; the highlight adds source and target, either of
    // which may be null.
    if (entered)
        visuals_highlight_requested.emit(&shown, {shown.source, shown.target});
    else
        visuals_unhighlight_requested.emit(&shown);
}

// Takes the whole list because whether a stack change is shown depends on the records next to it.
// The index is not checked here, so callers must pass a valid one, as add_action does.
std::optional<CombatLog::Entry> CombatLog::build_entry(const Actions& actions, int index) const {
    const Action& action = actions[static_cast<size_t>(index)];
    if (!is_logged(action.type)) return std::nullopt;
    // A burn counter going down is not logged; an amount of 0 or more is.
    if (action.type == Action::BURN_TILE && BurnTileActionInfo::deserialize(action.data).amount < 0)
        return std::nullopt;
    if (action.type == Action::CHANGE_STACK) {
        // Looks just one record back: with a cleanse at index 4, the stack change at 5 is hidden,
        // while one at 6 is judged by what stands at 5.
        if (index > 0 && is_stack_change(actions[static_cast<size_t>(index) - 1], BuffStack::CLEANSE))
            return std::nullopt;
        // Poison lost along with poison damage would tell the same event twice, so only the damage
        // is logged. This needs the following record to be in the list already; a poison change at
        // the very end is shown.
        if (is_stack_change(action, BuffStack::POISON) && index + 1 < static_cast<int>(actions.size()) &&
            is_poison_damage(actions[static_cast<size_t>(index) + 1]))
            return std::nullopt;
    }

    Entry entry;
    entry.action_index = index;
    entry.source = _visual(action.subject);
    entry.target = _visual(action.target);
    CharacterDisplay* source = entry.source;
    CharacterDisplay* target = entry.target;
    auto& out = entry.elements;
    // Ends a strip with the receiver, unless there is none or the hero acted on itself, where a
    // second portrait of the same hero would say nothing new.
    auto then_target = [&] {
        if (target && target != source) out.push_back(portrait(target));
    };
    // The text is translated before it is filled, so the placeholders must survive in the
    // translations. {x} goes in first, and the later steps would also fill placeholders inside it.
    // Other words in braces, such as {coins}, stay for the hover text's mark-up.
    auto tr_fill = [&](std::string_view text, std::string x = {}, std::string amount_text = {}) {
        std::string filled = _tr(text);
        replace_all(filled, "{x}", x);
        replace_all(filled, "{amount}", amount_text);
        replace_all(filled, "{source}", _name(source));
        replace_all(filled, "{target}", _name(target));
        return filled;
    };
    // Gains and losses of one's own, gifts to another: the sentence and the amount it shows.
    auto own_or_given = [&](int value, std::string_view what) {
        std::string x = "{amount} " + std::string(what);
        // For a hero's own change the verb gives the direction, so the sign is dropped: -2 charges
        // reads "loses 2 {charges}". A gift keeps its sign, as "gives" has no opposite here.
        if (source == target) {
            replace_all(x, "{amount}", std::to_string(std::abs(value)));
            return tr_fill(value > 0 ? "{source} gains {x}" : "{source} loses {x}", x);
        }
        replace_all(x, "{amount}", std::to_string(value));
        return tr_fill("{source} gives {x} to {target}", x);
    };

    switch (action.type) {
        // One record holds the blows of both fighters. The strip mirrors them around the fight
        // icon, each number in the colour of the hero who dealt it, the right one aligned left so
        // that it sits against the icon.
        case Action::FIGHT_DEAL_DAMAGE: {
            const FightInfo fight = FightInfo::deserialize(action.data);
            out.push_back(portrait(source));
            out.push_back(damage_number(fight.subject_deals_amount, source));
            out.push_back(icon(log_icon("fight")));
            out.push_back(damage_number(fight.target_deals_amount, target, true));
            out.push_back(portrait(target));
            std::string first = tr_fill("{source} deals {amount} damage to {target}", {},
                                        damage_string(fight.subject_deals_amount, fight.subject_reduction_from_armor));
            // tr_fill always binds {source} to the record's subject, so the answering blow is
            // filled by hand with the names swapped. Blows of 4 and 3 give "A deals 4 damage to B"
            // and, on the next line, "B deals 3 damage to A".
            std::string second = _tr("{source} deals {amount} damage to {target}");
            replace_all(second, "{amount}",
                        damage_string(fight.target_deals_amount, fight.target_reduction_from_armor));
            replace_all(second, "{source}", _name(target));
            replace_all(second, "{target}", _name(source));
            entry.hover_text = first + "\n" + second;
            break;
        }
        case Action::ATTACK_DEAL_DAMAGE:
        case Action::DEAL_DAMAGE: {
            const AttackDealDamageInfo hit = AttackDealDamageInfo::deserialize(action.data);
            out.push_back(portrait(source));
            out.push_back(damage_number(hit.amount, source));
            // The attack icon follows the dealer's displayed side, and a missing dealer counts as
            // right. Burn damage shares the general damage icon and is told apart by its sentence
            // alone.
            if (action.type == Action::ATTACK_DEAL_DAMAGE)
                out.push_back(icon(log_icon(source && source->is_left_side() ? "fight_left" : "fight_right")));
            else if (hit.damage_type == AttackDealDamageInfo::POISON)
                out.push_back(icon(log_icon("poison_damage")));
            else if (hit.damage_type == AttackDealDamageInfo::THORNS)
                out.push_back(icon(log_icon("thorn_damage")));
            else
                out.push_back(icon(log_icon("damage")));
            then_target();
            const std::string damage = damage_string(hit.amount, hit.reduction_from_armor);
            // Poison and burn sentences name just the sufferer, which is the target for poison and
            // the source for burn, and give the bare amount. The other kinds name both heroes and
            // add the amount before armour.
            switch (hit.damage_type) {
                case AttackDealDamageInfo::POISON:
                    entry.hover_text = tr_fill("{target} takes {amount} poison damage", {}, std::to_string(hit.amount));
                    break;
                case AttackDealDamageInfo::THORNS:
                    entry.hover_text = tr_fill("{source} deals {amount} thorn damage to {target}", {}, damage);
                    break;
                case AttackDealDamageInfo::BURN:
                    entry.hover_text = tr_fill("{source} takes {amount} burn damage", {}, std::to_string(hit.amount));
                    break;
                default: entry.hover_text = tr_fill("{source} deals {amount} damage to {target}", {}, damage); break;
            }
            break;
        }
        case Action::KILL:
            // Just the victim is drawn, though the entry still holds the source for highlighting.
            out.push_back(portrait(target));
            out.push_back(icon(log_icon("death")));
            entry.hover_text = tr_fill("{target} dies");
            break;
        case Action::CHANGE_STATS: {
            const ChangeStatsInfo change = ChangeStatsInfo::deserialize(action.data);
            out.push_back(portrait(source));
            // Holds up to two pieces, attack before health, as in the strip. The strip shows
            // signed amounts, while the sentence uses plain numbers.
            std::vector<std::string> parts;
            if (change.attack != 0) {
                out.push_back(amount(change.attack));
                out.push_back(icon(log_icon("attack")));
                parts.push_back(std::to_string(change.attack) + " {attack}");
            }
            if (change.health != 0) {
                out.push_back(amount(change.health));
                out.push_back(icon(log_icon("health")));
                parts.push_back(std::to_string(change.health) + " {health}");
            }
            then_target();
            std::string x = parts.empty() ? std::string() : parts[0];
            // Attack 2 and health 3 give "2 {attack} and 3 {health}", with the joining word
            // translated. When just one of them changed, its piece stands alone.
            if (parts.size() == 2) x += " " + _tr("and") + " " + parts[1];
            entry.hover_text =
                source == target ? tr_fill("{source} gains {x}", x) : tr_fill("{source} gives {x} to {target}", x);
            break;
        }
        case Action::CHANGE_STACK: {
            const ChangeStackInfo change = ChangeStackInfo::deserialize(action.data);
            // A stack change without a source starts at the amount, where the other strips would
            // show a question mark portrait.
            if (source) out.push_back(portrait(source));
            out.push_back(amount(change.amount));
            std::string stack_icon(BuffStack::get_icon(change.type));
            out.push_back(icon(stack_icon.empty() ? std::string(BuffStack::FALLBACK_ICON) : stack_icon));
            then_target();
            // The stack's title is wrapped in braces, so the hover text treats it as a word to be
            // replaced by an icon.
            entry.hover_text = own_or_given(change.amount, "{" + std::string(BuffStack::get_title(change.type)) + "}");
            break;
        }
        case Action::INCREASE_EXPERIENCE: {
            // For this kind the data is the amount itself, so there is nothing to deserialize.
            const int value = static_cast<int>(action.data);
            out.push_back(portrait(source));
            out.push_back(amount(value));
            out.push_back(icon(log_icon("experience")));
            then_target();
            const std::string x = std::to_string(value) + " {experience}";
            entry.hover_text =
                source == target ? tr_fill("{source} gains {x}", x) : tr_fill("{source} gives {x} to {target}", x);
            break;
        }
        case Action::COIN_GAIN: {
            const int value = static_cast<int>(action.data);
            out.push_back(portrait(source));
            out.push_back(amount(value));
            out.push_back(icon(log_icon("coin")));
            // Coins have no receiver but the source, so the target is neither drawn nor named.
            entry.hover_text = tr_fill("{source} gains {x}", std::to_string(value) + " {coins}");
            break;
        }
        case Action::CHANGE_CHARGES: {
            const int value = static_cast<int>(action.data);
            out.push_back(portrait(source));
            out.push_back(amount(value));
            out.push_back(icon(log_icon("charges")));
            then_target();
            entry.hover_text = own_or_given(value, "{charges}");
            break;
        }
        case Action::FAILED_CHARACTER_SPAWN: {
            const CharacterSummonInfo summon = CharacterSummonInfo::deserialize(action.data);
            out.push_back(portrait(source));
            out.push_back(icon(log_icon("failed_summon")));
            // The strip is built from the hero's definition, found by type, rather than from a
            // display. Without a lookup, or when it finds nothing, the question mark stands in for
            // the head and "?" for the name.
            Element flung;
            flung.kind = Kind::DEFINITION_PORTRAIT;
            flung.data = _lookup ? _lookup(summon.type) : nullptr;
            flung.experience = summon.experience;
            // The record holds the side used when the battle was resolved. With switched sides, a
            // hero recorded on the left is drawn as one from the right.
            flung.left_side = _should_switch_sides ? !summon.is_left_side : summon.is_left_side;
            if (!flung.data) flung.icon = log_icon("question_mark");
            out.push_back(std::move(flung));
            // tr_fill would put the record's target into {target}, so the name of the flung hero
            // is filled in by hand.
            entry.hover_text = _tr("{source} failed to summon {target}");
            replace_all(entry.hover_text, "{source}", _name(source));
            // flung has been moved from by now, so its definition is read back from the strip,
            // where it must still be the last element.
            replace_all(entry.hover_text, "{target}", out.back().data ? _tr(out.back().data->name) : "?");
            break;
        }
        case Action::APPLY_POISON_CLOUD:
            out.push_back(icon(log_icon("poison_cloud")));
            out.push_back(amount(static_cast<int>(action.data), true));
            entry.hover_text = tr_fill("Poison cloud gives {x} {poison} to everybody", std::to_string(action.data));
            break;
        case Action::BATTLE_RESULT: {
            // The sign tells who won from the resolver's left side. When the player was resolved
            // on the right it is turned round: a result of 1 becomes -1 and reads "You lost".
            const int64_t shown = _should_switch_sides ? -action.data : action.data;
            if (shown > 0) {
                out.push_back(icon(std::string(TROPHY)));
                entry.hover_text = _tr("You won");
            } else if (shown < 0) {
                out.push_back(icon(std::string(TROPHY), true));
                entry.hover_text = _tr("You lost");
            } else {
                out.push_back(icon(log_icon("question_mark")));
                entry.hover_text = _tr("Draw");
            }
            // Added after the branches, so a win, a loss and a draw all close with the same icon.
            out.push_back(icon(log_icon("end_of_battle")));
            break;
        }
        case Action::SPAWN_CHARACTER:
            out.push_back(portrait(source));
            out.push_back(icon(log_icon("summon")));
            then_target();
            entry.hover_text = tr_fill("{source} summons {target}");
            break;
        case Action::FREEZE:
        case Action::UNFREEZE:
            out.push_back(portrait(source));
            out.push_back(icon(log_icon(action.type == Action::FREEZE ? "ice_cube" : "broken_ice_cube")));
            then_target();
            entry.hover_text = tr_fill(action.type == Action::FREEZE ? "{source} freezes" : "{source} unfreezes");
            break;
        case Action::BURN_TILE:
            out.push_back(portrait(source));
            out.push_back(icon(log_icon("burn")));
            then_target();
            // The amount cannot be negative at this point, since such records were turned away at
            // the top.
            entry.hover_text = tr_fill("{source} adds {x} {burn} to slot",
                                       std::to_string(BurnTileActionInfo::deserialize(action.data).amount));
            break;
        // Of the whitelisted kinds, INCREASE_EXPERIENCE_PERMA is the one without a case of its
        // own. A kind newly added to the whitelist also lands here until it gets one.
        default:
            // Logged but never produced by the resolver: shown with a question mark and its name.
            if (source) out.push_back(portrait(source));
            out.push_back(icon(log_icon("question_mark")));
            then_target();
            // The type's name is shown as it is, without translation.
            entry.hover_text = std::string(Action::type_name(action.type));
            break;
    }
    return entry;
}

}  // namespace game
