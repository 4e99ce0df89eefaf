// Layout cost of a deep tree of boxes when one leaf changes, when an entry is
// added to a long list at the bottom (a combat log), and when nothing changed,
// with the kept minimum sizes ("kept") and with every box measured at every
// ask, as before they were kept ("measured").
// scripts/bench_instructions counts the instructions of one leaf change:
//   NINEFOLD_BENCH_FILTER='BM_LeafChange/depth:4/kept:1|BM_LeafChange/depth:8/kept:1|...'
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/media/ui/box_container.h"
#include "instruction_count.h"

namespace {

constexpr int LEAVES = 8;

// A box that measures its children at every ask.
class MeasuredBox : public engine::BoxContainer {
public:
    using BoxContainer::BoxContainer;

protected:
    bool caches_minimum_size() const override { return false; }
};

struct DeepTree {
    engine::SceneTree tree;
    std::vector<engine::BoxContainer*> boxes;

    DeepTree(int depth, bool kept) {
        engine::Node* parent = &tree.root();
        for (int level = 0; level < depth; ++level) {
            engine::BoxContainer* box = kept ? parent->emplace_child<engine::BoxContainer>(level % 2 == 0)
                                             : parent->emplace_child<MeasuredBox>(level % 2 == 0);
            for (int i = 0; i < LEAVES; ++i) {
                auto* leaf = box->emplace_child<engine::Control>();
                leaf->set_custom_minimum_size({10, 10});
            }
            boxes.push_back(box);
            parent = box;
        }
        boxes.front()->set_size({1920, 1080});
    }
    engine::Control& deepest_leaf() { return *static_cast<engine::Control*>(boxes.back()->child(0)); }
};

void report(benchmark::State& state, const DeepTree& deep) {
    state.counters["nodes"] = static_cast<double>(deep.tree.node_count());
}

void BM_LeafChange(benchmark::State& state) {
    DeepTree deep(static_cast<int>(state.range(0)), state.range(1) != 0);
    engine::Control& leaf = deep.deepest_leaf();
    float width = 10;
    for (auto _ : state) {
        width = width == 10 ? 20 : 10;
        bench::Measured measured;
        leaf.set_custom_minimum_size({width, 10});
        bench::Measured::add_events(1);
    }
    report(state, deep);
}

void BM_LogEntryAdded(benchmark::State& state) {
    DeepTree deep(static_cast<int>(state.range(0)), state.range(1) != 0);
    engine::BoxContainer& log = *deep.boxes.back();
    // A log already hundreds of entries long.
    for (int i = 0; i < 300; ++i) log.emplace_child<engine::Control>()->set_custom_minimum_size({200, 20});
    for (auto _ : state) {
        auto* entry = log.emplace_child<engine::Control>();
        entry->set_custom_minimum_size({200, 20});
        state.PauseTiming();
        log.remove_child(entry);
        deep.tree.step(0);
        state.ResumeTiming();
    }
    report(state, deep);
}

void BM_UnchangedLayout(benchmark::State& state) {
    DeepTree deep(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) deep.boxes.front()->queue_sort();
    report(state, deep);
}

// Depth of the tree; 1: kept, 0: measured.
void depths(benchmark::internal::Benchmark* b) {
    b->ArgNames({"depth", "kept"});
    for (int depth : {4, 8, 16})
        for (int kept : {0, 1}) b->Args({depth, kept});
}

BENCHMARK(BM_LeafChange)->Apply(depths);
BENCHMARK(BM_LogEntryAdded)->Apply(depths);
BENCHMARK(BM_UnchangedLayout)->Apply(depths);

}  // namespace

NINEFOLD_BENCHMARK_MAIN();
