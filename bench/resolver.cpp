// Battle resolution speed: battles per second, events and actions per
// battle, the peak of pending events and heap allocations per event, for
// three families of battle:
//   MidGame      random squads of 4 to 7 heroes at levels 1 and 2 (seeded);
//   TriggerDense level-3 squads full of triggers: summons on removal, buff
//                responders with charges, start-of-battle buffs, ranged
//                damage every row, poisoning, burning and thorns;
//   ArmourHeavy  tanky armoured squads whose battles last into the poison cloud.
// The heroes are built here in code, so the figures do not depend on content.
// Each family runs on one resolver, warmed up by the battles before: the time
// and the allocations are those of the resolve call alone (building the heroes
// is outside), as a game that keeps its resolver sees them. A run fights each
// matchup of the family the same number of times, so two builds fight the same
// battles and their figures compare.
// scripts/bench_instructions counts the instructions per handled event of the
// same resolve calls under callgrind.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/random.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/character.h"
#include "game/data/character_data.h"
#include "game/data/character_filter.h"
#include "game/resolver/event_resolver.h"
#include "instruction_count.h"

// Every heap allocation of the program is counted.
namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
// The replaced operators pair malloc with free; GCC cannot see that pairing here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using game::BuffStack;
using game::Character;
using game::CharacterData;
using game::CharacterEffectAction;
using game::CharacterFilter;
using game::EffectTrigger;
using game::GridPos;
using AmountType = CharacterEffectAction::AmountType;

std::shared_ptr<CharacterFilter> filter(int teams, int positions = CharacterFilter::POSITIONS_ALL) {
    auto f = std::make_shared<CharacterFilter>();
    f->teams = teams;
    f->positions = positions;
    return f;
}

std::shared_ptr<CharacterFilter> self_filter() {
    auto f = std::make_shared<CharacterFilter>();
    f->is_self = true;
    return f;
}

// The hero itself, also once marked dead: a removal trigger hears of its own death only so.
std::shared_ptr<CharacterFilter> dying_self_filter() {
    auto f = self_filter();
    f->include_dead = true;
    return f;
}

struct Effect {
    EffectTrigger::Trigger trigger = EffectTrigger::INVALID;
    std::shared_ptr<const CharacterFilter> target_filter;
    std::vector<std::shared_ptr<const CharacterEffectAction>> actions;
    int charges = -1;
};

std::shared_ptr<const CharacterData> make_hero(CharacterData::Type type, int health, int attack,
                                               BuffStack::Type stack = BuffStack::INVALID, int amount = 0,
                                               Effect effect = {}) {
    auto data = std::make_shared<CharacterData>();
    data->type = type;
    data->name = std::string(CharacterData::type_name(type));
    data->health = health;
    data->attack = attack;
    data->stack_type = stack;
    data->stack_amount = amount;
    game::CharacterEffect own;
    EffectTrigger trigger;
    trigger.trigger = effect.trigger;
    trigger.target_filter = effect.target_filter;
    own.effect_trigger = trigger;
    game::CharacterEffectLevel level;
    level.actions = effect.actions;
    level.charges = effect.charges;
    own.base = level;
    data->effects.push_back(std::move(own));
    return data;
}

std::shared_ptr<CharacterEffectAction> ranged_damage(int amount) {
    auto action = std::make_shared<game::CharacterEffectActionDealDamage>();
    action->filter = filter(CharacterFilter::ENEMIES);
    action->filter_selector = CharacterEffectAction::SELECT_RANDOM;
    action->damage_modifier = amount;
    return action;
}

std::shared_ptr<CharacterEffectAction> stack_to_allies(BuffStack::Type type, int amount) {
    auto action = std::make_shared<game::CharacterEffectActionChangeStack>();
    action->filter = filter(CharacterFilter::ALLIES);
    action->buff_type = type;
    action->amount_modifier = amount;
    return action;
}

std::shared_ptr<CharacterEffectAction> stats_to_self(int health, int attack) {
    auto action = std::make_shared<game::CharacterEffectActionChangeStats>();
    action->filter = self_filter();
    action->health_modifier = health;
    action->attack_modifier = attack;
    return action;
}

std::shared_ptr<CharacterEffectAction> summon(CharacterData::Type type) {
    auto action = std::make_shared<game::CharacterEffectActionSummon>();
    action->character_type = type;
    action->spawn_pos = game::CharacterEffectActionSummon::SpawnPositionType::SAME;
    return action;
}

// The heroes of the benchmark, and the definitions summons ask for.
class Catalogue : public game::EffectActionEnvironment {
public:
    Catalogue() {
        skeleton = make_hero(CharacterData::SKELETON, 3, 2);
        plain = {
            make_hero(CharacterData::KNIGHT, 6, 2, BuffStack::ARMOR, 1),
            make_hero(CharacterData::ORC_WARRIOR, 7, 4),
            make_hero(CharacterData::DWARF_FIGHTER, 8, 3, BuffStack::THORNS, 2),
            make_hero(CharacterData::POISON_RAT, 4, 2, BuffStack::POISONING, 3),
            make_hero(CharacterData::FIRE_SPIRIT, 4, 3, BuffStack::BURNING, 4),
            make_hero(CharacterData::ELF_HUNTER, 4, 3, BuffStack::INVALID, 0,
                      {EffectTrigger::ON_ROW_ACTIVATED, nullptr, {ranged_damage(2)}}),
            make_hero(CharacterData::ELF_HEALER, 5, 2, BuffStack::INVALID, 0,
                      {EffectTrigger::ON_START_OF_BATTLE, nullptr, {stack_to_allies(BuffStack::ARMOR, 1)}}),
            make_hero(CharacterData::NECROMANCER, 4, 2, BuffStack::INVALID, 0,
                      {EffectTrigger::ON_REMOVED_FROM_GRID, dying_self_filter(), {summon(CharacterData::SKELETON)}}),
        };
        dense = {
            make_hero(CharacterData::NECROMANCER, 6, 3, BuffStack::ARMOR, 1,
                      {EffectTrigger::ON_REMOVED_FROM_GRID, dying_self_filter(), {summon(CharacterData::SKELETON)}}),
            make_hero(CharacterData::PALADIN, 8, 3, BuffStack::THORNS, 3,
                      {EffectTrigger::ON_BUFF_GAINED, self_filter(), {stats_to_self(1, 1)}, 3}),
            make_hero(CharacterData::PRIESTESS, 6, 2, BuffStack::CLEANSE, 2,
                      {EffectTrigger::ON_START_OF_BATTLE,
                       nullptr,
                       {stack_to_allies(BuffStack::ARMOR, 2), stack_to_allies(BuffStack::POWER, 1)}}),
            make_hero(CharacterData::ELF_HUNTER, 5, 3, BuffStack::POISONING, 4,
                      {EffectTrigger::ON_ROW_ACTIVATED, nullptr, {ranged_damage(2)}}),
            make_hero(CharacterData::PYROMANCER, 5, 3, BuffStack::BURNING, 6,
                      {EffectTrigger::ON_ROW_ACTIVATED, nullptr, {ranged_damage(1)}}),
            make_hero(CharacterData::TURTLE, 9, 2, BuffStack::THORNS, 4,
                      {EffectTrigger::ON_ARMOR_GAINED, self_filter(), {stats_to_self(2, 0)}, 2}),
        };
        armoured = {
            make_hero(CharacterData::GOLEM, 30, 2, BuffStack::ARMOR, 6),
            make_hero(CharacterData::TURTLE, 28, 1, BuffStack::ARMOR, 8),
            make_hero(CharacterData::LIZARD_GUARD, 26, 2, BuffStack::ARMOR, 5),
        };
    }

    std::shared_ptr<const CharacterData> get_character_data(CharacterData::Type type) const override {
        if (type == CharacterData::SKELETON) return skeleton;
        for (const auto* list : {&plain, &dense, &armoured})
            for (const auto& d : *list)
                if (d->type == type) return d;
        return skeleton;
    }
    std::vector<std::shared_ptr<const CharacterData>> get_characters_from_rarity(game::Rarity::Value) const override {
        return plain;
    }
    std::vector<CharacterData::Type> get_deck_characters(game::Rarity::Value) const override { return {}; }
    CharacterData::Type get_random_character_for_round(engine::Random&) const override {
        return CharacterData::SKELETON;
    }
    int get_empty_slots() const override { return 0; }
    int get_allies_killed(bool) const override { return 0; }
    void gain_more_rewards() override {}
    void gain_income(int) override {}

    std::shared_ptr<const CharacterData> skeleton;
    std::vector<std::shared_ptr<const CharacterData>> plain;
    std::vector<std::shared_ptr<const CharacterData>> dense;
    std::vector<std::shared_ptr<const CharacterData>> armoured;
};

const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

// One hero to place: a definition, its experience and cell.
struct Slot {
    std::shared_ptr<const CharacterData> data;
    int experience = 0;
    GridPos cell;
    bool left = true;
};
using Matchup = std::vector<Slot>;

std::vector<GridPos> shuffled_cells(engine::Random& random) {
    std::vector<GridPos> cells;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) cells.push_back({x, y});
    random.shuffle(cells);
    return cells;
}

// Seeded squads drawn from a list of definitions.
std::vector<Matchup> draw_matchups(const std::vector<std::shared_ptr<const CharacterData>>& pool, int min_size,
                                   int max_size, int min_experience, int max_experience, uint64_t seed) {
    engine::Random random(seed);
    std::vector<Matchup> matchups;
    for (int m = 0; m < 64; ++m) {
        Matchup matchup;
        for (bool left : {true, false}) {
            const auto cells = shuffled_cells(random);
            const int size = static_cast<int>(random.randi_range(min_size, max_size));
            for (int i = 0; i < size; ++i) {
                matchup.push_back({random.pick(pool),
                                   static_cast<int>(random.randi_range(min_experience, max_experience)),
                                   cells[static_cast<size_t>(i)], left});
            }
        }
        matchups.push_back(std::move(matchup));
    }
    return matchups;
}

game::EventResolver::CharacterList build(const Matchup& matchup) {
    game::EventResolver::CharacterList heroes;
    // Room for the summons too: growing the caller's list is the caller's cost, not the resolver's.
    heroes.reserve(matchup.size() + 32);
    for (const Slot& slot : matchup) {
        auto hero = Character::create(slot.data);
        hero->set_experience(slot.experience, game::Character::FORCE_PERMA);
        hero->set_health(slot.data->health + slot.experience, game::Character::FORCE_PERMA);
        hero->set_attack(slot.data->attack + slot.experience, game::Character::FORCE_PERMA);
        hero->set_grid_pos(slot.cell, game::Character::FORCE_PERMA);
        hero->reset_battle_stats(1);
        hero->is_left_side = slot.left;
        hero->prepare_for_battle();
        hero->is_in_battle = true;
        heroes.push_back(std::move(hero));
    }
    return heroes;
}

void fight_family(benchmark::State& state, const std::vector<Matchup>& matchups) {
    engine::Random random(12345);
    auto* environment = const_cast<Catalogue*>(&catalogue());
    const std::vector<game::Event> start = {game::Event(game::Event::START_BATTLE)};
    game::EventResolver resolver(random);
    game::EventResolver::Setup setup;
    setup.action_environment = environment;
    resolver.configure(setup);
    // Warmed up: every matchup once, so the lists have grown to what the family needs.
    for (const Matchup& matchup : matchups) {
        auto heroes = build(matchup);
        resolver.resolve(start, heroes);
    }
    int64_t battles = 0, events = 0, actions = 0, allocations = 0, draws = 0, clouds = 0, summons = 0;
    size_t peak = 0;
    double resolving = 0.0;
    // Each iteration fights every matchup of the family once, so that every figure, the
    // instruction count too, covers the same battles however many iterations run.
    for (auto _ : state) {
        double iteration = 0.0;
        for (const Matchup& matchup : matchups) {
            auto heroes = build(matchup);
            const int64_t allocations_before = g_allocations.load(std::memory_order_relaxed);
            const auto began = std::chrono::steady_clock::now();
            const std::vector<game::Action>* resolved = nullptr;
            {
                bench::Measured measured;
                resolved = &resolver.resolve(start, heroes);
            }
            const auto ended = std::chrono::steady_clock::now();
            const std::vector<game::Action>& replay = *resolved;
            bench::Measured::add_events(resolver.handled_event_count());
            allocations += g_allocations.load(std::memory_order_relaxed) - allocations_before;
            iteration += std::chrono::duration<double>(ended - began).count();
            benchmark::DoNotOptimize(replay.data());
            ++battles;
            events += resolver.handled_event_count();
            actions += static_cast<int64_t>(replay.size());
            peak = std::max(peak, resolver.peak_pending_events());
            if (!replay.empty() && replay.back().data == 0) ++draws;
            for (const game::Action& action : replay) {
                clouds += action.type == game::Action::APPLY_POISON_CLOUD ? 1 : 0;
                summons += action.type == game::Action::SPAWN_CHARACTER ? 1 : 0;
            }
        }
        state.SetIterationTime(iteration);
        resolving += iteration;
    }
    using benchmark::Counter;
    // From the resolve calls alone: the rate counters would divide by the whole loop's time.
    state.counters["battles/s"] = static_cast<double>(battles) / resolving;
    state.counters["time/event"] = resolving / static_cast<double>(events);
    state.counters["events/battle"] = static_cast<double>(events) / static_cast<double>(battles);
    state.counters["actions/battle"] = static_cast<double>(actions) / static_cast<double>(battles);
    state.counters["peak_stack"] = static_cast<double>(peak);
    state.counters["allocs/battle"] = static_cast<double>(allocations) / static_cast<double>(battles);
    state.counters["allocs/event"] = static_cast<double>(allocations) / static_cast<double>(events);
    state.counters["draws"] = static_cast<double>(draws) / static_cast<double>(battles);
    state.counters["summons/battle"] = static_cast<double>(summons) / static_cast<double>(battles);
    state.counters["clouds/battle"] = static_cast<double>(clouds) / static_cast<double>(battles);
}

// Rounds of every matchup a run fights.
constexpr benchmark::IterationCount FAMILY_ROUNDS = 10;

void BM_MidGame(benchmark::State& state) {
    static const auto matchups = draw_matchups(catalogue().plain, 4, 7, 0, 4, 2024);
    fight_family(state, matchups);
}
BENCHMARK(BM_MidGame)->UseManualTime()->Iterations(FAMILY_ROUNDS);

void BM_TriggerDense(benchmark::State& state) {
    static const auto matchups = draw_matchups(catalogue().dense, 6, 9, 5, 5, 77);
    fight_family(state, matchups);
}
BENCHMARK(BM_TriggerDense)->UseManualTime()->Iterations(FAMILY_ROUNDS);

void BM_ArmourHeavy(benchmark::State& state) {
    static const auto matchups = draw_matchups(catalogue().armoured, 3, 5, 0, 0, 9);
    fight_family(state, matchups);
}
BENCHMARK(BM_ArmourHeavy)->UseManualTime()->Iterations(FAMILY_ROUNDS);

}  // namespace

NINEFOLD_BENCHMARK_MAIN();
