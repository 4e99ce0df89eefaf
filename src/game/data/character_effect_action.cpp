/*
 * Turns an action's settings and a list of heroes into events. append_events resolves receiver,
 * subject and target, chooses an environment, counts what count_filter finds, selects heroes
 * through filter, and hands everything to _append_events in a Run. Shared helpers compute amounts,
 * cap them and report unusable content as text. Found and selected heroes are indexes into the
 * list, so they hold only while that list keeps its order. The buffers in EffectActionScratch are
 * overwritten by the next search, which is why counting finishes before selection begins.
 */
#include "game/data/character_effect_action.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/data/actions/effect_action_context.h"
#include "game/data/actions/effect_action_scratch.h"
#include "game/data/board_order.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/data/events/world_state.h"

namespace game {

namespace {

using AmountType = CharacterEffectAction::AmountType;

bool contains(std::span<const AmountType> list, AmountType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Compares addresses, so a copy of a hero is not found even if all its values agree. Gives -1 when
// the hero is not in the list.
int index_of(const CharacterEffectAction::CharacterList& chars, const Character* hero) {
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].get() == hero) return static_cast<int>(i);
    }
    return -1;
}

const Character* hero_at(const CharacterEffectAction::CharacterList& chars, int index) {
    // A negative index is the normal way to say "no hero" and passes silently; only an index past
    // the end is logged.
    if (index < 0) return nullptr;
    if (static_cast<size_t>(index) >= chars.size()) {
        engine::log::warning("actions", "hero index {} outside a list of {}; taken as none", index, chars.size());
        return nullptr;
    }
    return chars[static_cast<size_t>(index)].get();
}

// One candidate of greatest (or smallest) value, ties drawn uniformly. The running best starts
// at -1 (highest) or 999 (lowest); when no candidate beats that start, the same rule is applied
// to all candidates without it.
int pick_best(const CharacterEffectAction::CharacterList& chars, std::span<const int> candidates, bool health,
              bool highest, engine::Random& random, std::vector<int>& holders) {
    auto value = [&](int index) {
        const Character& hero = *chars[static_cast<size_t>(index)];
        return health ? hero.get_health() : hero.get_attack();
    };
    auto holders_of_best = [&](bool from_start_value) {
        holders.clear();
        // With highest and attacks 3, 5, 5 the holders go from the 3 to the first 5 and then to
        // both 5s, so each of those two can be drawn. A value equal to the start counts as a tie
        // with it and is held too.
        int best = highest ? -1 : CharacterEffectAction::MAX_VALUE;
        for (int index : candidates) {
            const int v = value(index);
            // The second pass seeds best with the first candidate instead. For the lowest of 1200
            // and 1500 the first pass holds nobody, as both exceed 999; this one starts at 1200
            // and keeps it.
            if (!from_start_value && holders.empty()) {
                best = v;
                holders.push_back(index);
            } else if (highest ? v > best : v < best) {
                best = v;
                holders.assign(1, index);
            } else if (v == best) {
                holders.push_back(index);
            }
        }
    };
    holders_of_best(true);
    if (holders.empty()) holders_of_best(false);
    // select comes here with at least two candidates, so after the second pass there is always a
    // holder to draw.
    return random.pick(holders);
}

// The answers of a game without services.
class NoEnvironment : public EffectActionEnvironment {
public:
    std::shared_ptr<const CharacterData> get_character_data(CharacterData::Type) const override { return nullptr; }
    std::vector<std::shared_ptr<const CharacterData>> get_characters_from_rarity(Rarity::Value) const override {
        return {};
    }
    std::vector<CharacterData::Type> get_deck_characters(Rarity::Value) const override { return {}; }
    CharacterData::Type get_random_character_for_round(engine::Random&) const override {
        return CharacterData::INVALID;
    }
    // With 0 slots, amounts of type EMPTY_SLOTS and ONE_OR_MORE_EMPTY_SLOTS come to 0 whatever
    // their modifier is.
    int get_empty_slots() const override { return 0; }
    int get_allies_killed(bool) const override { return 0; }
    void gain_more_rewards() override { engine::log::warning("actions", "no run to offer more level-up rewards in"); }
    void gain_income(int) override { engine::log::warning("actions", "no run to gain income in"); }
};

// Inside a resolution the deaths come from its world state, which already holds the ones
// of the running resolution; everything else is the game's answer.
class ResolutionEnvironment : public EffectActionEnvironment {
public:
    // Keeps references only, so the game's environment and the world state must both outlive this
    // object. append_events holds it on its stack for one call.
    ResolutionEnvironment(EffectActionEnvironment& game, const WorldState& world) : _game(game), _world(world) {}

    std::shared_ptr<const CharacterData> get_character_data(CharacterData::Type type) const override {
        return _game.get_character_data(type);
    }
    std::vector<std::shared_ptr<const CharacterData>> get_characters_from_rarity(Rarity::Value rarity) const override {
        return _game.get_characters_from_rarity(rarity);
    }
    std::vector<CharacterData::Type> get_deck_characters(Rarity::Value rarity) const override {
        return _game.get_deck_characters(rarity);
    }
    CharacterData::Type get_random_character_for_round(engine::Random& random) const override {
        return _game.get_random_character_for_round(random);
    }
    int get_empty_slots() const override { return _game.get_empty_slots(); }
    int get_allies_killed(bool is_left_side) const override { return _world.get_allies_killed(is_left_side); }
    void gain_more_rewards() override { _game.gain_more_rewards(); }
    void gain_income(int amount) override { _game.gain_income(amount); }

private:
    EffectActionEnvironment& _game;
    const WorldState& _world;
};

}  // namespace

// The first entry of TYPE_TO_EVENT for the kind wins. A kind without an entry gives nullopt, which
// _target_event replaces by a fallback.
std::optional<Event::EventType> CharacterEffectAction::get_mapped_event(Type type) {
    for (const auto& [kind, event] : TYPE_TO_EVENT) {
        if (kind == type) return event;
    }
    return std::nullopt;
}

std::string_view CharacterEffectAction::type_name(int value) {
    return member_of_number(TYPE_NAMES, value);
}
std::string_view CharacterEffectAction::amount_type_name(int value) {
    return member_of_number(AMOUNT_TYPE_NAMES, value);
}
std::string_view CharacterEffectAction::filter_selector_name(int value) {
    return member_of_number(FILTER_SELECTOR_NAMES, value);
}
std::optional<CharacterEffectAction::Type> CharacterEffectAction::type_from_name(std::string_view name) {
    return member_from_name<Type>(TYPE_NAMES, name);
}
std::optional<CharacterEffectAction::AmountType> CharacterEffectAction::amount_type_from_name(std::string_view name) {
    return member_from_name<AmountType>(AMOUNT_TYPE_NAMES, name);
}
std::optional<CharacterEffectAction::FilterSelector> CharacterEffectAction::filter_selector_from_name(
    std::string_view name) {
    return member_from_name<FilterSelector>(FILTER_SELECTOR_NAMES, name);
}

// Picks a factor by amount type, multiplies it by the modifier and drops the fraction at the end:
// modifier 0.5 with attack 5 is 2.5 and gives 2, and modifier -0.5 gives -2. Health below 0 counts
// as 0, while attack is taken as it is.
int CharacterEffectAction::get_amount(const EffectActionEnvironment& environment, const Character& character,
                                      const Character* other, int64_t trigger_amount, int filter_count,
                                      AmountType amount_type, double amount_modifier) {
    double factor = 0.0;
    switch (amount_type) {
        case AmountType::INVALID:
            engine::log::warning("actions", "an amount of type INVALID is never computed; taken as 0");
            return 0;
        case AmountType::FLAT: factor = 1.0; break;
        case AmountType::SELF_LEVEL: factor = character.get_level(); break;
        case AmountType::SELF_HEALTH: factor = std::max(0, character.get_health()); break;
        case AmountType::SELF_ATTACK: factor = character.get_attack(); break;
        // Content gives these only to getters that have another hero; without one they count 0.
        case AmountType::OTHER_EXPERIENCE: factor = other ? other->get_experience() : 0; break;
        case AmountType::OTHER_HEALTH: factor = other ? std::max(0, other->get_health()) : 0; break;
        case AmountType::OTHER_ATTACK: factor = other ? other->get_attack() : 0; break;
        case AmountType::TRIGGER_AMOUNT: factor = static_cast<double>(trigger_amount); break;
        case AmountType::FILTER_COUNT: factor = filter_count; break;
        // Here the divided types are worth the plain modifier: 2 stays 2 whatever the hero's
        // values are. The division itself is done in _get_divided_amount, which falls back to this
        // function when the calling action does not support the type.
        case AmountType::SELF_HEALTH_DIVIDED_BY:
        case AmountType::SELF_ATTACK_DIVIDED_BY:
        case AmountType::SELF_THORNS_DIVIDED_BY:
        case AmountType::ALLIES_KILLED_DIVIDED_BY:
        case AmountType::SELF_CLEANSE_DIVIDED_BY: factor = 1.0; break;
        case AmountType::EMPTY_SLOTS: factor = environment.get_empty_slots(); break;
        case AmountType::ONE_OR_MORE_EMPTY_SLOTS: factor = environment.get_empty_slots() >= 1 ? 1.0 : 0.0; break;
    }
    return _truncate(amount_modifier * factor);
}

int CharacterEffectAction::_truncate(double value) {
    // NaN has no int value and compares with nothing, so it has to be caught before the clamp and
    // the cast.
    if (std::isnan(value)) return 0;
    constexpr double LOW = std::numeric_limits<int>::min();
    constexpr double HIGH = std::numeric_limits<int>::max();
    // Converting a double outside the int range is undefined, hence the clamp first. A double
    // holds both int limits exactly, so neither bound is rounded past the range.
    return static_cast<int>(std::clamp(value, LOW, HIGH));
}

int CharacterEffectAction::_get_divided_amount(const EffectActionEnvironment& environment, const Character& receiver,
                                               const Character* other, int64_t trigger_amount, int filter_count,
                                               AmountType amount_type, double amount_modifier, double divisor,
                                               std::span<const AmountType> supported) {
    // The divisor is ignored on this path, for types that are not divided as well as for divided
    // ones missing from supported.
    if (!is_divided_type(amount_type) || !contains(supported, amount_type)) {
        return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
    }
    double value = 0.0;
    switch (amount_type) {
        case AmountType::SELF_HEALTH_DIVIDED_BY:
            // These reads pass FORCE_BATTLE, which get_amount does not do for health and attack.
            // Moving a case from one function to the other therefore changes which value is asked
            // for.
            value = std::max(0, receiver.get_health(Character::FORCE_BATTLE));
            break;
        case AmountType::SELF_ATTACK_DIVIDED_BY: value = receiver.get_attack(Character::FORCE_BATTLE); break;
        case AmountType::SELF_THORNS_DIVIDED_BY: value = receiver.get_stack_amount(BuffStack::THORNS); break;
        case AmountType::ALLIES_KILLED_DIVIDED_BY: value = environment.get_allies_killed(receiver.is_left_side); break;
        case AmountType::SELF_CLEANSE_DIVIDED_BY: value = receiver.get_stack_amount(BuffStack::CLEANSE); break;
        default: break;
    }
    // The content check refuses a divisor of 0; should one slip through, nothing is gained.
    if (divisor == 0.0) return 0;
    // Only whole multiples of the divisor count, so the quotient is truncated before the modifier
    // applies. Value 17, divisor 5 and modifier 1.5 give 3, then 4.5, then 4; with a single
    // truncation at the end it would be 5.
    const double multiplier = std::trunc(value / divisor);
    return _truncate(amount_modifier * multiplier);
}

// Caps a gain at the smaller of MAX_VALUE and the limit derived from max_value, without regard to
// the current value. Negative amounts pass through uncapped.
int CharacterEffectAction::_limit_absolute(int amount, int max_value) {
    if (amount < 0) return amount;
    return std::min({amount, MAX_VALUE, _get_limit(max_value)});
}

// Caps a gain by what still fits under MAX_VALUE: with current 990 and amount 20, the result is 9
// unless max_value allows less. A loss such as -5 is returned unchanged, even when current is
// above the maximum.
int CharacterEffectAction::_limit_headroom(int amount, int current, int max_value) {
    if (amount < 0) return amount;
    // A value already above 999 leaves no headroom; a gain never turns into a loss.
    const int headroom = std::max(0, MAX_VALUE - current);
    return std::min({amount, headroom, _get_limit(max_value)});
}

std::vector<int> CharacterEffectAction::select(const CharacterList& chars, const std::vector<int>& candidates,
                                               FilterSelector selector, engine::Random& random) {
    std::vector<int> selected;
    select(chars, std::span<const int>(candidates), selector, random, selected);
    return selected;
}

// Replaces the content of out. candidates must not be a view of out, because pick_best clears and
// refills that vector while it still reads the candidates.
void CharacterEffectAction::select(const CharacterList& chars, std::span<const int> candidates, FilterSelector selector,
                                   engine::Random& random, std::vector<int>& out) {
    // out doubles as the list of tied candidates before it receives the one picked.
    auto best = [&](bool health, bool highest) {
        const int picked = pick_best(chars, candidates, health, highest, random, out);
        out.assign(1, picked);
    };
    // With no or one candidate there is nothing to choose, so random is not touched and its
    // sequence does not advance. This also keeps an empty list away from random.pick.
    if (candidates.size() <= 1) {
        out.assign(candidates.begin(), candidates.end());
        return;
    }
    switch (selector) {
        case ALL: out.assign(candidates.begin(), candidates.end()); return;
        case SELECT_RANDOM: {
            const int picked = random.pick(candidates);
            out.assign(1, picked);
            return;
        }
        case HIGHEST_HEALTH: best(true, true); return;
        case HIGHEST_ATTACK: best(false, true); return;
        case LOWEST_HEALTH: best(true, false); return;
        case LOWEST_ATTACK: best(false, false); return;
    }
    // Each case above returns, so only a value without a case gets here.
    engine::log::warning("actions", "unknown filter selector {}; every candidate is selected",
                         static_cast<int>(selector));
    out.assign(candidates.begin(), candidates.end());
}

// Fills found with the indexes of the heroes the filter allows, in list order, followed by the
// subject and target if the filter adds them. The result is not in board order;
// _find_characters_sorted takes care of that.
void CharacterEffectAction::_find_characters(const WorldState* world_state, const CharacterList& chars,
                                             const CharacterFilter* filter_in, const Character* receiver,
                                             const Character* subject, const Character* target,
                                             std::vector<int>& found) {
    // Cleared before any return, since the buffer is reused and would otherwise still show the
    // heroes of an earlier search.
    found.clear();
    if (!filter_in) return;
    const Character* base = receiver;
    if (filter_in->filter_base == CharacterFilter::FilterBase::SUBJECT) base = subject;
    if (filter_in->filter_base == CharacterFilter::FilterBase::TARGET) base = target;
    // Leaves before add_subject and add_target are looked at, so a missing base yields an empty
    // result even if the other hero is present.
    if (!base) {
        engine::log::warning("actions", "a filter measured from a hero the trigger does not give finds nobody");
        return;
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        if (filter_in->is_allowed(world_state, chars, *base, chars[i].get())) found.push_back(static_cast<int>(i));
    }
    // An added hero skips is_allowed and so can join although the filter itself would reject it.
    // It still has to be in the list, and one marked dead needs include_dead. The search through
    // found prevents duplicates: when subject and target are the same hero, that hero is added
    // once.
    auto add = [&](const Character* extra) {
        if (!extra || (extra->is_marked_dead && !filter_in->include_dead)) return;
        const int index = index_of(chars, extra);
        if (index < 0 || std::find(found.begin(), found.end(), index) != found.end()) return;
        found.push_back(index);
    };
    if (filter_in->add_subject) add(subject);
    if (filter_in->add_target) add(target);
}

void CharacterEffectAction::_find_characters_sorted(const WorldState* world_state, const CharacterList& chars,
                                                    const CharacterFilter* filter_in, const Character* receiver,
                                                    const Character* subject, const Character* target,
                                                    EffectActionScratch& scratch) {
    // found and heroes run in parallel: position p in one belongs to position p in the other. Both
    // must stay unchanged until the sorted positions have been translated back below.
    _find_characters(world_state, chars, filter_in, receiver, subject, target, scratch.found);
    scratch.heroes.clear();
    for (int index : scratch.found) scratch.heroes.push_back(chars[static_cast<size_t>(index)].get());
    BoardOrder::sort(std::span<const Character* const>(scratch.heroes), scratch.entries, scratch.order);
    scratch.candidates.clear();
    // order holds positions within found, not indexes into chars. With found 4, 7, 2 and order 2,
    // 0, 1 the candidates become 2, 4, 7.
    for (int position : scratch.order) scratch.candidates.push_back(scratch.found[static_cast<size_t>(position)]);
}

std::vector<int> CharacterEffectAction::get_filtered_characters_sorted(
    const WorldState* world_state, const CharacterList& chars, const CharacterFilter* filter_in,
    const Character* receiver, const Character* subject, const Character* target) {
    EffectActionScratch scratch;
    _find_characters_sorted(world_state, chars, filter_in, receiver, subject, target, scratch);
    // candidates is a member of a local object, which a plain return would copy; the move hands
    // over its storage.
    return std::move(scratch.candidates);
}

// Leaves its result in scratch.selected and overwrites found, heroes, entries, order and
// candidates on the way. Read the result before the same scratch serves another search.
void CharacterEffectAction::select_targets(const WorldState* world_state, const CharacterList& chars,
                                           const CharacterFilter* filter_in, FilterSelector selector,
                                           const Character* receiver, const Character* subject, const Character* target,
                                           engine::Random& random, EffectActionScratch& scratch) {
    _find_characters_sorted(world_state, chars, filter_in, receiver, subject, target, scratch);
    select(chars, std::span<const int>(scratch.candidates), selector, random, scratch.selected);
}

// Counts without sorting, since board order cannot change the number. Heroes brought in by
// add_subject and add_target are included.
int CharacterEffectAction::get_filtered_characters_count(const WorldState* world_state, const CharacterList& chars,
                                                         const CharacterFilter* filter_in, const Character* receiver,
                                                         const Character* subject, const Character* target) {
    std::vector<int> found;
    return _count_characters(world_state, chars, filter_in, receiver, subject, target, found);
}

int CharacterEffectAction::_count_characters(const WorldState* world_state, const CharacterList& chars,
                                             const CharacterFilter* filter_in, const Character* receiver,
                                             const Character* subject, const Character* target,
                                             std::vector<int>& found) {
    _find_characters(world_state, chars, filter_in, receiver, subject, target, found);
    return static_cast<int>(found.size());
}

int CharacterEffectAction::get_filtered_characters_stack_count(const WorldState* world_state,
                                                               const CharacterList& chars,
                                                               const CharacterFilter* filter_in,
                                                               const Character* receiver, const Character* subject,
                                                               const Character* target) {
    std::vector<int> found;
    return _count_stacks(world_state, chars, filter_in, receiver, subject, target, found);
}

int CharacterEffectAction::_count_stacks(const WorldState* world_state, const CharacterList& chars,
                                         const CharacterFilter* filter_in, const Character* receiver,
                                         const Character* subject, const Character* target, std::vector<int>& found) {
    // Without a type there is nothing to add up, and found is left as it was, so callers must rely
    // on the returned sum and not on the buffer.
    if (!filter_in || filter_in->stacks_allowed.empty()) return 0;
    // Only the first type in stacks_allowed is summed, although the filter may name several. Three
    // found heroes with 3, 0 and 2 stacks of it give 5.
    const BuffStack::Type counted = filter_in->stacks_allowed.front();
    _find_characters(world_state, chars, filter_in, receiver, subject, target, found);
    int sum = 0;
    for (int index : found) sum += chars[static_cast<size_t>(index)]->get_stack_amount(counted);
    return sum;
}

int CharacterEffectAction::_get_filter_count(const Run& run, std::vector<int>& found) const {
    // Without count_filter the count is 0, and any amount of type FILTER_COUNT becomes 0 with it.
    if (!count_filter) return 0;
    const WorldState* world = run.context.world_state;
    if (count_filter->count_stacks) {
        return _count_stacks(world, run.chars, count_filter.get(), &run.receiver, run.subject, run.target, found);
    }
    return _count_characters(world, run.chars, count_filter.get(), &run.receiver, run.subject, run.target, found);
}

std::vector<Event> CharacterEffectAction::execute(const EffectActionContext& context, const CharacterList& all_chars,
                                                  int receiver_id, int subject_id, int target_id,
                                                  int64_t amount) const {
    std::vector<Event> events;
    append_events(events, context, all_chars, receiver_id, subject_id, target_id, amount);
    return events;
}

// Appends to out and never clears it, so several actions can collect into one vector. On the early
// returns below, out keeps exactly what it had.
void CharacterEffectAction::append_events(std::vector<Event>& out, const EffectActionContext& context,
                                          const CharacterList& all_chars, int receiver_id, int subject_id,
                                          int target_id, int64_t amount) const {
    const Character* receiver = hero_at(all_chars, receiver_id);
    if (!receiver) {
        engine::log::warning("actions", "{} run without a receiver; nothing happens", get_class_name());
        return;
    }
    if (get_type() == INVALID) {
        engine::log::warning("actions", "an action without a kind is never run");
        return;
    }
    // Stands in when the context has no environment, so the code after this point can use a
    // reference without testing for null. It lives on this stack frame, which means nothing may
    // keep the Run or its environment after the call.
    NoEnvironment no_environment;
    EffectActionEnvironment& game_environment = context.environment ? *context.environment : no_environment;
    // Built only when there is a world state to take the deaths from. The optional must stay
    // declared ahead of run, which refers to its content.
    std::optional<ResolutionEnvironment> resolution_environment;
    if (context.world_state) resolution_environment.emplace(game_environment, *context.world_state);
    // The cast gives both branches the same type; without it the conditional would mix a derived
    // class with its base.
    EffectActionEnvironment& environment =
        resolution_environment ? static_cast<EffectActionEnvironment&>(*resolution_environment) : game_environment;
    const Character* subject = hero_at(all_chars, subject_id);
    const Character* target = hero_at(all_chars, target_id);
    // An id whose hero could not be found is stored as -1, so that id and pointer in the Run
    // always agree. The trailing 0 and empty braces are the filter count and the selection, filled
    // in below.
    Run run{context,
            environment,
            all_chars,
            receiver_id,
            subject ? subject_id : -1,
            target ? target_id : -1,
            *receiver,
            subject,
            target,
            amount,
            0,
            {}};
    EffectActionScratch own_scratch;
    // A scratch in the context saves allocations across actions, as its vectors keep their
    // capacity. Without one, the local scratch serves this call alone.
    EffectActionScratch& scratch = context.scratch ? *context.scratch : own_scratch;
    // Counting and selecting both write scratch.found. The count is reduced to a number here, so
    // the selection may overwrite the buffer afterwards.
    run.filter_count = _get_filter_count(run, scratch.found);
    select_targets(context.world_state, all_chars, filter.get(), filter_selector, receiver, run.subject, run.target,
                   context.random, scratch);
    // Empty when the action has no filter or nobody matches. _append_events is called all the same
    // and has to cope with an empty selection.
    run.selected = scratch.selected;
    _append_events(run, out);
}

// Runs with no game environment, so the answers of NoEnvironment apply. If world_state is given,
// the number of allies killed still comes from it.
std::vector<Event> CharacterEffectAction::execute(const WorldState* world_state, const CharacterList& all_chars,
                                                  int receiver_id, int subject_id, int target_id, int64_t amount,
                                                  engine::Random& random) const {
    return execute(EffectActionContext{random, nullptr, world_state}, all_chars, receiver_id, subject_id, target_id,
                   amount);
}

void CharacterEffectAction::_append_events(const Run&, std::vector<Event>&) const {}

// Builds the event for one hero with the receiver as its source. A kind missing from the table
// becomes ACTION_PREVENTED, so an action with a new kind needs an entry in TYPE_TO_EVENT before
// its own event appears.
Event CharacterEffectAction::_target_event(const Run& run, int target_id, int64_t data) const {
    const auto mapped = get_mapped_event(get_type());
    return Event(mapped.value_or(Event::ACTION_PREVENTED), data, -1, run.receiver_id, target_id);
}

// Adds to issues without clearing, one text per problem, each starting with the name of the field.
// validate_actions relies on that form when it puts the action's index in front.
void CharacterEffectAction::validate(std::vector<std::string>& issues) const {
    if (get_type() == INVALID) issues.emplace_back("class: the base action has no kind; name one of its classes");
    if (!is_valid_filter_selector(filter_selector)) {
        issues.push_back(fmt::format("filter_selector: unknown selector {}", static_cast<int>(filter_selector)));
    }
    // Such a filter would not fail at run time: _count_stacks returns 0 for it, and the action
    // would quietly work with a count of 0.
    if (count_filter && count_filter->count_stacks && count_filter->stacks_allowed.empty()) {
        issues.emplace_back("count_filter: counts stacks but names no type in stacks_allowed");
    }
}

std::vector<std::string> CharacterEffectAction::validate_actions(
    const std::vector<std::shared_ptr<const CharacterEffectAction>>& actions) {
    constexpr size_t MAX_ACTIONS = 16;
    std::vector<std::string> issues;
    // Too many actions is reported once, and the loop below still checks every one, so a single
    // pass shows all problems.
    if (actions.size() > MAX_ACTIONS) {
        issues.push_back(fmt::format("actions: {} actions, at most {} fit a level", actions.size(), MAX_ACTIONS));
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            issues.push_back(fmt::format("actions[{}]: missing", i));
            continue;
        }
        // Collected separately so that each text can be prefixed. An unknown selector in the third
        // action reads "actions[2].filter_selector: unknown selector 9" if its number is 9.
        std::vector<std::string> own;
        actions[i]->validate(own);
        for (const std::string& issue : own) issues.push_back(fmt::format("actions[{}].{}", i, issue));
    }
    return issues;
}

// has_other tells whether the calling action passes another hero to the amount. If not, get_amount
// would count the OTHER types as 0, so they are reported here.
void CharacterEffectAction::_check_amount_type(std::vector<std::string>& issues, std::string_view field,
                                               AmountType type, bool has_other) {
    const int number = static_cast<int>(type);
    // Tested first and left at once, so amount_type_name below is asked only about a valid number.
    // The message here prints the bare number instead.
    if (type == AmountType::INVALID || !is_valid_amount_type(number)) {
        issues.push_back(fmt::format("{}: amount type {} is never computed", field, number));
        return;
    }
    const bool needs_other =
        type == AmountType::OTHER_EXPERIENCE || type == AmountType::OTHER_HEALTH || type == AmountType::OTHER_ATTACK;
    if (needs_other && !has_other) {
        issues.push_back(
            fmt::format("{}: {} needs another hero, which this amount never has", field, amount_type_name(number)));
    }
}

void CharacterEffectAction::_check_divisor(std::vector<std::string>& issues, std::string_view type_field,
                                           AmountType type, double divisor, std::span<const AmountType> supported) {
    // A divisor of 0 matters only where _get_divided_amount would divide by it. For a plain type,
    // or a divided type the action does not support, the divisor is never used and 0 is accepted.
    if (divisor == 0.0 && is_divided_type(type) && contains(supported, type)) {
        issues.push_back(
            fmt::format("divisor: is 0 while {} is {}", type_field, amount_type_name(static_cast<int>(type))));
    }
}

}  // namespace game
