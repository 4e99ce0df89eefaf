#pragma once
// Base of every effect action: which heroes it concerns, how the targets are
// picked, how often it runs, and the amount rules all kinds share. The kinds
// are small subclasses (data/actions/) that report their kind, hold their own
// authored fields and compute their amounts; execute() finds the targets and
// lets the kind turn them into resolver events.
//
// Records are content: loaded once, never changed by running them, shared by
// every hero whose effect level holds them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "game/data/enum_member.h"
#include "game/data/events/event.h"

namespace game {

class Character;
class CharacterFilter;
class EffectActionEnvironment;
struct EffectActionContext;
struct EffectActionScratch;
struct WorldState;

class CharacterEffectAction {
public:
    // Stored by number in content; never renumber.
    enum Type {
        INVALID = 0,
        ATTACK = 1,
        DEAL_DAMAGE = 2,
        CHANGE_STATS = 3,
        SUMMON = 4,
        COIN_GAIN = 5,
        CHANGE_STACK = 6,
        INCREASE_EXPERIENCE = 7,
        GAIN_SLOT = 8,
        GAIN_MORE_REWARDS = 9,
        REROLL_ONE = 10,
        USE_THROWABLE_BUFFS = 11,
        INCREASE_BUFFS = 12,
        COPY_EFFECT = 13,
        STEAL_STACKS = 14,
        TRIGGER_EFFECT = 15,
        TRIGGER_STACK = 16,
        INCREASE_CHARGES = 17,
        REPLACE_DEBUFF_WITH_STATS = 18,
        REROLL_SHOP = 19,
        SPLIT_REMAINING_POISON = 20,
        KILL_AND_ABSORB = 21,
        GAIN_REROLL = 22,
        SATYR = 23,
        GAIN_INCOME = 24,
        BURN_TILE = 25,
        INCREMENT_BURN = 26,
        TRIGGER_BURN = 27,
        BURN_TILE_AND_TRIGGER = 28,
    };
    static constexpr int TYPE_COUNT = 29;

    // How an amount is derived: a modifier times a factor. Stored by number in content.
    // Scoped: INVALID is also a kind.
    enum class AmountType {
        INVALID = 0,
        FLAT = 1,
        SELF_LEVEL = 2,
        SELF_HEALTH = 3,
        SELF_ATTACK = 4,
        OTHER_EXPERIENCE = 5,
        OTHER_HEALTH = 6,
        OTHER_ATTACK = 7,
        TRIGGER_AMOUNT = 8,
        FILTER_COUNT = 9,
        SELF_HEALTH_DIVIDED_BY = 10,
        SELF_ATTACK_DIVIDED_BY = 11,
        SELF_THORNS_DIVIDED_BY = 12,
        ALLIES_KILLED_DIVIDED_BY = 13,
        SELF_CLEANSE_DIVIDED_BY = 14,
        EMPTY_SLOTS = 15,
        ONE_OR_MORE_EMPTY_SLOTS = 16,
    };
    static constexpr int AMOUNT_TYPE_COUNT = 17;

    // How the targets are picked from the candidates. The number travels in 4 bits of the
    // delayed-damage event.
    enum FilterSelector {
        ALL = 0,
        SELECT_RANDOM = 1,
        HIGHEST_HEALTH = 2,
        HIGHEST_ATTACK = 3,
        LOWEST_HEALTH = 4,
        LOWEST_ATTACK = 5,
    };
    static constexpr int FILTER_SELECTOR_COUNT = 6;

    // Member names as content and logs write them ("DEAL_DAMAGE").
    static constexpr std::array<std::string_view, TYPE_COUNT> TYPE_NAMES = {
        "INVALID",
        "ATTACK",
        "DEAL_DAMAGE",
        "CHANGE_STATS",
        "SUMMON",
        "COIN_GAIN",
        "CHANGE_STACK",
        "INCREASE_EXPERIENCE",
        "GAIN_SLOT",
        "GAIN_MORE_REWARDS",
        "REROLL_ONE",
        "USE_THROWABLE_BUFFS",
        "INCREASE_BUFFS",
        "COPY_EFFECT",
        "STEAL_STACKS",
        "TRIGGER_EFFECT",
        "TRIGGER_STACK",
        "INCREASE_CHARGES",
        "REPLACE_DEBUFF_WITH_STATS",
        "REROLL_SHOP",
        "SPLIT_REMAINING_POISON",
        "KILL_AND_ABSORB",
        "GAIN_REROLL",
        "SATYR",
        "GAIN_INCOME",
        "BURN_TILE",
        "INCREMENT_BURN",
        "TRIGGER_BURN",
        "BURN_TILE_AND_TRIGGER",
    };
    static constexpr std::array<std::string_view, AMOUNT_TYPE_COUNT> AMOUNT_TYPE_NAMES = {
        "INVALID",
        "FLAT",
        "SELF_LEVEL",
        "SELF_HEALTH",
        "SELF_ATTACK",
        "OTHER_EXPERIENCE",
        "OTHER_HEALTH",
        "OTHER_ATTACK",
        "TRIGGER_AMOUNT",
        "FILTER_COUNT",
        "SELF_HEALTH_DIVIDED_BY",
        "SELF_ATTACK_DIVIDED_BY",
        "SELF_THORNS_DIVIDED_BY",
        "ALLIES_KILLED_DIVIDED_BY",
        "SELF_CLEANSE_DIVIDED_BY",
        "EMPTY_SLOTS",
        "ONE_OR_MORE_EMPTY_SLOTS",
    };
    static constexpr std::array<std::string_view, FILTER_SELECTOR_COUNT> FILTER_SELECTOR_NAMES = {
        "ALL", "SELECT_RANDOM", "HIGHEST_HEALTH", "HIGHEST_ATTACK", "LOWEST_HEALTH", "LOWEST_ATTACK",
    };

    // Resolver event of each runnable kind. Some kinds return other events than their entry
    // (the summon asks for TRY_SUMMON, the placeholders never return theirs).
    static constexpr std::array<std::pair<Type, Event::EventType>, TYPE_COUNT - 1> TYPE_TO_EVENT = {{
        {ATTACK, Event::ATTACK},
        {DEAL_DAMAGE, Event::DELAYED_DEAL_DAMAGE},
        {CHANGE_STATS, Event::CHANGE_STATS},
        {SUMMON, Event::TRY_SUMMON},
        {COIN_GAIN, Event::COIN_GAIN},
        {CHANGE_STACK, Event::CHANGE_STACK},
        {INCREASE_EXPERIENCE, Event::INCREASE_EXPERIENCE},
        {GAIN_SLOT, Event::GAIN_SLOT},
        {GAIN_MORE_REWARDS, Event::GAIN_MORE_REWARDS},
        {REROLL_ONE, Event::REROLL_ONE},
        {USE_THROWABLE_BUFFS, Event::USE_THROWABLE_BUFFS},
        {INCREASE_BUFFS, Event::INCREASE_BUFFS},
        {COPY_EFFECT, Event::COPY_EFFECT},
        {STEAL_STACKS, Event::STEAL_STACKS},
        {TRIGGER_EFFECT, Event::TRIGGER_EFFECT},
        {TRIGGER_STACK, Event::TRIGGER_STACK},
        {INCREASE_CHARGES, Event::CHANGE_CHARGES},
        {REPLACE_DEBUFF_WITH_STATS, Event::ACTION_PREVENTED},
        {REROLL_SHOP, Event::REROLL_SHOP},
        {SPLIT_REMAINING_POISON, Event::ACTION_PREVENTED},
        {KILL_AND_ABSORB, Event::ACTION_PREVENTED},
        {GAIN_REROLL, Event::GAIN_REROLL},
        {SATYR, Event::ACTION_PREVENTED},
        {GAIN_INCOME, Event::GAIN_INCOME},
        {BURN_TILE, Event::BURN_TILE},
        {INCREMENT_BURN, Event::INCREMENT_BURN},
        {TRIGGER_BURN, Event::CHECK_FOR_BURN},
        {BURN_TILE_AND_TRIGGER, Event::BURN_TILE_AND_TRIGGER},
    }};

    // Limits and headroom never lift a value above this.
    static constexpr int MAX_VALUE = 999;

    using CharacterList = std::vector<std::shared_ptr<Character>>;

    // Candidates of the action; none means no candidates.
    std::shared_ptr<const CharacterFilter> filter;
    FilterSelector filter_selector = ALL;
    // Heroes counted (or whose stacks are summed) for an amount of type FILTER_COUNT.
    std::shared_ptr<const CharacterFilter> count_filter;
    // Runs per firing of the effect; 0 or less: the action does not run.
    int repetitions = 1;

    virtual ~CharacterEffectAction() = default;

    virtual Type get_type() const { return INVALID; }
    // The class name content files give under "class".
    virtual std::string_view get_class_name() const { return "CharacterEffectAction"; }
    // An independent copy of the record, of the same class.
    virtual std::shared_ptr<CharacterEffectAction> clone() const {
        return std::make_shared<CharacterEffectAction>(*this);
    }
    // Appends one message per content error (each naming its field); nothing when sound.
    virtual void validate(std::vector<std::string>& issues) const;
    // The messages of a level's action list: at most 16 actions, none missing, each valid.
    static std::vector<std::string> validate_actions(
        const std::vector<std::shared_ptr<const CharacterEffectAction>>& actions);

    // Runs the action once: counts, finds and selects the targets (drawing from the random
    // generator as the selector requires, whatever the kind), then appends the events that
    // carry the kind out to out, in stack order (the last is handled first; with several
    // targets the first target's event is last). Only GAIN_MORE_REWARDS changes anything by
    // itself. The resolver appends straight onto its pending events.
    void append_events(std::vector<Event>& out, const EffectActionContext& context, const CharacterList& all_chars,
                       int receiver_id, int subject_id = -1, int target_id = -1, int64_t amount = 0) const;
    // The same as a list of its own.
    std::vector<Event> execute(const EffectActionContext& context, const CharacterList& all_chars, int receiver_id,
                               int subject_id = -1, int target_id = -1, int64_t amount = 0) const;
    // The same without the game's services (see EffectActionContext).
    std::vector<Event> execute(const WorldState* world_state, const CharacterList& all_chars, int receiver_id,
                               int subject_id, int target_id, int64_t amount, engine::Random& random) const;

    // The shared amount: modifier times the amount type's factor, truncated toward zero.
    // other is the hero the amount is measured on, or null.
    static int get_amount(const EffectActionEnvironment& environment, const Character& character,
                          const Character* other, int64_t trigger_amount, int filter_count, AmountType amount_type,
                          double amount_modifier);

    // The selected indices among candidates in board order: nothing, the single candidate,
    // all of them (ALL), or one (the other selectors; ties drawn uniformly at random).
    static std::vector<int> select(const CharacterList& chars, const std::vector<int>& candidates,
                                   FilterSelector selector, engine::Random& random);
    // The same into out, which must not be the candidates' storage.
    static void select(const CharacterList& chars, std::span<const int> candidates, FilterSelector selector,
                       engine::Random& random, std::vector<int>& out);
    // The candidates of a filter as indices into chars, in board order; heroes without a grid
    // column are dropped. No filter: none.
    static std::vector<int> get_filtered_characters_sorted(const WorldState* world_state, const CharacterList& chars,
                                                           const CharacterFilter* filter_in, const Character* receiver,
                                                           const Character* subject, const Character* target);
    // The candidates of a filter (as get_filtered_characters_sorted) selected by the selector
    // (as select) into scratch.selected; the scratch's other lists are working space.
    static void select_targets(const WorldState* world_state, const CharacterList& chars,
                               const CharacterFilter* filter_in, FilterSelector selector, const Character* receiver,
                               const Character* subject, const Character* target, engine::Random& random,
                               EffectActionScratch& scratch);
    // How many heroes of the whole list the filter admits, on a cell or not.
    static int get_filtered_characters_count(const WorldState* world_state, const CharacterList& chars,
                                             const CharacterFilter* filter_in, const Character* receiver,
                                             const Character* subject, const Character* target);
    // The sum of the first allowed stack type over the heroes the filter admits.
    static int get_filtered_characters_stack_count(const WorldState* world_state, const CharacterList& chars,
                                                   const CharacterFilter* filter_in, const Character* receiver,
                                                   const Character* subject, const Character* target);

    // The resolver event of a kind; none for INVALID.
    static std::optional<Event::EventType> get_mapped_event(Type type);
    // The event that shows the receiver's action came to nothing.
    static Event prevented_event(int receiver_id) { return Event(Event::ACTION_PREVENTED, 0, receiver_id); }

    static bool is_valid_type(int value) { return value >= 0 && value < TYPE_COUNT; }
    static bool is_valid_amount_type(int value) { return value >= 0 && value < AMOUNT_TYPE_COUNT; }
    static bool is_valid_filter_selector(int value) { return value >= 0 && value < FILTER_SELECTOR_COUNT; }
    static bool is_divided_type(AmountType type) {
        return type >= AmountType::SELF_HEALTH_DIVIDED_BY && type <= AmountType::SELF_CLEANSE_DIVIDED_BY;
    }
    // Member names; empty for unknown numbers.
    static std::string_view type_name(int value);
    static std::string_view amount_type_name(int value);
    static std::string_view filter_selector_name(int value);
    static std::optional<Type> type_from_name(std::string_view name);
    static std::optional<AmountType> amount_type_from_name(std::string_view name);
    static std::optional<FilterSelector> filter_selector_from_name(std::string_view name);
    friend constexpr std::span<const EnumMember<AmountType>> enum_members(AmountType) {
        return NumberedMembers<AmountType, AMOUNT_TYPE_NAMES>::TABLE;
    }
    friend constexpr std::span<const EnumMember<FilterSelector>> enum_members(FilterSelector) {
        return NumberedMembers<FilterSelector, FILTER_SELECTOR_NAMES>::TABLE;
    }

protected:
    // One run of the action, as the kind sees it.
    struct Run {
        const EffectActionContext& context;
        // The context's environment, or one that answers as if the game had nothing.
        EffectActionEnvironment& environment;
        const CharacterList& chars;
        int receiver_id;
        int subject_id;
        int target_id;
        const Character& receiver;
        const Character* subject;
        const Character* target;
        int64_t amount;
        int filter_count;
        // Indices into chars, in board order.
        std::span<const int> selected;

        const Character& hero(int index) const { return *chars[static_cast<size_t>(index)]; }
    };

    // The kind's own step: appends the events of one run to out, in stack order. The base kind
    // appends none.
    virtual void _append_events(const Run& run, std::vector<Event>& out) const;

    // The event of the mapped kind for one target: (data; none, the receiver, the target).
    Event _target_event(const Run& run, int target_id, int64_t data) const;
    // Appends one event per selected target, last selected first, each made by make (which may
    // give none to skip that target); a single prevented event when nothing is selected.
    template <typename Make>
    void _per_target(const Run& run, std::vector<Event>& out, Make make) const;

    // The shared amount, replaced for a supported DIVIDED_BY type by the divided amount:
    // modifier times trunc(value / divisor), truncated toward zero.
    static int _get_divided_amount(const EffectActionEnvironment& environment, const Character& receiver,
                                   const Character* other, int64_t trigger_amount, int filter_count,
                                   AmountType amount_type, double amount_modifier, double divisor,
                                   std::span<const AmountType> supported);
    // Toward zero, limited to the range of int; NaN gives 0.
    static int _truncate(double value);
    // The limit of a max_value field: itself when 0 or more, else MAX_VALUE.
    static int _get_limit(int max_value) { return max_value >= 0 ? max_value : MAX_VALUE; }
    // At most MAX_VALUE and the limit; negative amounts pass unchanged.
    static int _limit_absolute(int amount, int max_value);
    // At most MAX_VALUE minus the current value (never below 0) and the limit; negative
    // amounts pass unchanged.
    static int _limit_headroom(int amount, int current, int max_value);

    // Content checks shared by the kinds.
    // has_other: whether the getter of this amount is given another hero to measure on.
    static void _check_amount_type(std::vector<std::string>& issues, std::string_view field, AmountType type,
                                   bool has_other = true);
    static void _check_divisor(std::vector<std::string>& issues, std::string_view type_field, AmountType type,
                               double divisor, std::span<const AmountType> supported);

private:
    // The forms that fill the caller's lists, so a run reuses the resolver's memory.
    static void _find_characters(const WorldState* world_state, const CharacterList& chars,
                                 const CharacterFilter* filter_in, const Character* receiver, const Character* subject,
                                 const Character* target, std::vector<int>& found);
    // Fills scratch.candidates.
    static void _find_characters_sorted(const WorldState* world_state, const CharacterList& chars,
                                        const CharacterFilter* filter_in, const Character* receiver,
                                        const Character* subject, const Character* target,
                                        EffectActionScratch& scratch);
    static int _count_characters(const WorldState* world_state, const CharacterList& chars,
                                 const CharacterFilter* filter_in, const Character* receiver, const Character* subject,
                                 const Character* target, std::vector<int>& found);
    static int _count_stacks(const WorldState* world_state, const CharacterList& chars,
                             const CharacterFilter* filter_in, const Character* receiver, const Character* subject,
                             const Character* target, std::vector<int>& found);
    int _get_filter_count(const Run& run, std::vector<int>& found) const;
};

template <typename Make>
void CharacterEffectAction::_per_target(const Run& run, std::vector<Event>& out, Make make) const {
    if (run.selected.empty()) {
        out.push_back(prevented_event(run.receiver_id));
        return;
    }
    for (auto it = run.selected.rbegin(); it != run.selected.rend(); ++it) {
        std::optional<Event> event = make(*it);
        if (event) out.push_back(*event);
    }
}

}  // namespace game
