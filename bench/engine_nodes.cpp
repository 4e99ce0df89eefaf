// Cost of one frame of the scene tree: per processed node, per live tween, and
// for a battle-sized scene (a few hundred nodes, tweens and waiting tasks).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/tween.h"
#include "engine/core/vector2.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct Moving : engine::Node {
    engine::Vector2 position;
    engine::Vector2 velocity{1.0f, 0.5f};
    void process(double delta) override { position += velocity * delta; }
};

// A hero-like cluster: one parent with a few children (sprite, labels, icons).
void add_cluster(engine::Node& parent, int children) {
    auto* hero = parent.emplace_child<Moving>();
    for (int i = 0; i < children; ++i) hero->emplace_child<Moving>();
}

void BM_ProcessNodes(benchmark::State& state) {
    engine::SceneTree tree;
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes / 10; ++i) add_cluster(tree.root(), 9);
    for (auto _ : state) tree.step(FRAME);
    state.counters["nodes"] = static_cast<double>(tree.node_count());
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * tree.node_count(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProcessNodes)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000);

void BM_LiveTweens(benchmark::State& state) {
    engine::SceneTree tree;
    const int count = static_cast<int>(state.range(0));
    auto* holder = tree.root().emplace_child<Moving>();
    holder->set_processing(false);
    std::vector<engine::Vector2> values(static_cast<size_t>(count));
    for (auto& v : values) {
        auto tween = holder->create_tween();
        tween->set_loops(0);
        tween->property(v, engine::Vector2{100, 50}, 0.5)
            .set_transition(engine::Easing::Transition::SINE)
            .set_ease(engine::Easing::Mode::IN_OUT);
        tween->property(v, engine::Vector2{0, 0}, 0.5);
    }
    for (auto _ : state) tree.step(FRAME);
    state.counters["tweens"] = static_cast<double>(tree.tween_count());
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiveTweens)->Arg(10)->Arg(100)->Arg(1000);

// 18 heroes of 15 nodes, a board of 36 cells, 60 looping tweens and 30 tasks on timers.
void BM_BattleSceneFrame(benchmark::State& state) {
    engine::SceneTree tree;
    auto* scene = tree.root().emplace_child<engine::Node>("battle");
    for (int i = 0; i < 36; ++i) scene->emplace_child<Moving>();
    for (int i = 0; i < 18; ++i) add_cluster(*scene, 14);
    std::vector<float> values(60);
    for (float& v : values) {
        auto tween = scene->create_tween();
        tween->set_loops(0);
        tween->property(v, 1.0f, 0.3).set_transition(engine::Easing::Transition::BACK);
        tween->property(v, 0.0f, 0.3);
    }
    for (int i = 0; i < 30; ++i) {
        scene->start([](engine::Node& n) -> engine::Task<> {
            for (;;) co_await n.wait_seconds(0.25);
        }(*scene));
    }
    for (auto _ : state) tree.step(FRAME);
    state.counters["nodes"] = static_cast<double>(tree.node_count());
}
BENCHMARK(BM_BattleSceneFrame);

// Creating and freeing a hero cluster: the cost of a spawn and a death.
void BM_SpawnAndFree(benchmark::State& state) {
    engine::SceneTree tree;
    for (auto _ : state) {
        add_cluster(tree.root(), 14);
        tree.root().child(0)->queue_free();
        tree.step(FRAME);
    }
}
BENCHMARK(BM_SpawnAndFree);

}  // namespace

BENCHMARK_MAIN();
