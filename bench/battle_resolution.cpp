// Cost of resolving whole battles: full squads of plain heroes, and squads whose
// every hero answers every damage notification (many trigger batches per hit).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "engine/core/random.h"
#include "game/battle/battle.h"
#include "game/data/character.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/resolver/event_resolver.h"
#include "instruction_count.h"

namespace {

// An action of a real kind that makes no event: the batches, notifications and sorted emissions
// are the cost. An action without a kind would log a warning at every run and measure the logger.
class Idle : public game::CharacterEffectAction {
public:
    Type get_type() const override { return COIN_GAIN; }
};

std::shared_ptr<game::CharacterData> definition(int health, bool responder) {
    auto data = std::make_shared<game::CharacterData>();
    data->type = game::CharacterData::KNIGHT;
    data->health = health;
    data->attack = 2;
    game::CharacterEffect effect;
    if (responder) {
        game::EffectTrigger trigger;
        trigger.trigger = game::EffectTrigger::ON_DAMAGE_DEALT;
        effect.effect_trigger = trigger;
    }
    game::CharacterEffectLevel level;
    level.actions.push_back(std::make_shared<Idle>());
    effect.base = level;
    data->effects.push_back(std::move(effect));
    return data;
}

game::Squad full_squad(const std::shared_ptr<game::CharacterData>& data) {
    game::Squad squad;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            auto hero = game::Character::create(data);
            hero->set_grid_pos(game::GridPos{x, y}, game::Character::FORCE_PERMA);
            squad.chars.push_back(hero);
        }
    return squad;
}

void resolve(benchmark::State& state, bool responders) {
    const auto data = definition(static_cast<int>(state.range(0)), responders);
    engine::Random random(1);
    // One resolver for every battle, as a caller fighting many keeps it.
    game::EventResolver resolver(random);
    size_t actions = 0;
    for (auto _ : state) {
        game::Squad left = full_squad(data);
        game::Squad right = full_squad(data);
        std::optional<game::Battle::Data> battle;
        {
            bench::Measured measured;
            battle.emplace(game::Battle::resolve_battle(left, right, resolver, 1));
        }
        bench::Measured::add_events(resolver.handled_event_count());
        actions = battle->actions.size();
        benchmark::DoNotOptimize(battle);
    }
    state.counters["actions"] = static_cast<double>(actions);
}

void BM_PlainNineOnNine(benchmark::State& state) {
    resolve(state, false);
}
BENCHMARK(BM_PlainNineOnNine)->Arg(5)->Arg(50);

void BM_RespondersNineOnNine(benchmark::State& state) {
    resolve(state, true);
}
BENCHMARK(BM_RespondersNineOnNine)->Arg(5)->Arg(50);

}  // namespace
NINEFOLD_BENCHMARK_MAIN();
