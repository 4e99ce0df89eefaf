// Main-thread CPU time of saving the run after a player's action, with a
// full squad of nine, five offers (two frozen) and three items: as the shop
// saved before, the dictionary made and written at once, twice; and as it saves
// now, the state taken and handed to the run's writer once. The writer's own
// thread is not counted: its time is not the frame's. The figures are thread
// CPU time, so the disk's waits show only in the "written at once" cases.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/data/buff_stack.h"
#include "game/data/character.h"
#include "game/data/character_data.h"
#include "game/data/grid_pos.h"
#include "game/data/shop_items/shop_item.h"
#include "game/run/file_helper.h"
#include "game/run/game_state.h"
#include "game/run/run_save_writer.h"
#include "temp_folder.h"
#include "thread_time.h"

namespace {

using namespace game;

std::shared_ptr<Character> hero(int type, GridPos cell) {
    auto data = std::make_shared<CharacterData>();
    data->type = static_cast<CharacterData::Type>(type);
    data->health = 5 + type;
    data->attack = 2 + type;
    auto c = Character::create(data);
    c->set_grid_pos(cell, Character::FORCE_PERMA);
    c->set_experience(type % 4, Character::FORCE_PERMA);
    return c;
}

GameState full_state() {
    GameState s;
    s.game_round = 9;
    for (int i = 0; i < 9; ++i) s.chars.push_back(hero(1 + i, GridPos{i % 3, i / 3}));
    for (int i = 0; i < 5; ++i) {
        auto offer = hero(11 + i, GridPos{i, -1});
        (i < 2 ? s.bench_chars : s.shop_chars).push_back(offer);
        (i < 2 ? s.shop_chars : s.bench_chars).push_back(nullptr);
    }
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_shared<ShopItem>();
        item->name = "Item " + std::to_string(i);
        item->price = 3;
        s.shop_items.push_back(item);
    }
    return s;
}

FileHelper files_in(const bench::TempFolder& folder, bool encrypted) {
    FileHelper::Options options;
    options.base = folder.path;
    options.debug_build = !encrypted;
    return FileHelper(options);
}

// range(0): 1 encrypts as release builds do.
void BM_WrittenAtOnceTwice(benchmark::State& state) {
    bench::TempFolder folder;
    FileHelper files = files_in(folder, state.range(0) != 0);
    const GameState run = full_state();
    for (auto _ : state) {
        const double began = bench::thread_seconds();
        for (int i = 0; i < 2; ++i) files.save("last_run.save", run.to_dict());
        state.SetIterationTime(bench::thread_seconds() - began);
    }
}
BENCHMARK(BM_WrittenAtOnceTwice)->Arg(0)->Arg(1)->UseManualTime();

void BM_TakenForTheWriterOnce(benchmark::State& state) {
    bench::TempFolder folder;
    FileHelper files = files_in(folder, state.range(0) != 0);
    const GameState run = full_state();
    RunSaveWriter writer(files);
    int64_t actions = 0;
    for (auto _ : state) {
        const double began = bench::thread_seconds();
        auto taken = std::make_shared<const GameState>(run.detached_copy());
        writer.save("last_run.save", [taken] { return taken->to_dict(); });
        state.SetIterationTime(bench::thread_seconds() - began);
        // A player acts a few times a second; waiting now and then keeps the queue as short.
        if (++actions % 64 == 0) {
            state.PauseTiming();
            writer.flush();
            state.ResumeTiming();
        }
    }
    writer.flush();
}
BENCHMARK(BM_TakenForTheWriterOnce)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
