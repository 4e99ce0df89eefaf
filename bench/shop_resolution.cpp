// Main-thread CPU time of one shop resolution with its save, as a player's
// action costs it: a start of turn that sets off two heroes (coins and free
// rerolls) and an end of turn that sets off two (stats for the battle), over
// the game's content, a squad of nine and a full offer, with the run saved
// encrypted as release builds save it. range(0) 0 saves the run at once on the
// calling thread, 1 hands it to the run's writer as the game does; the
// writer's own thread is not counted. Goal: 20 us with the writer.
// bench_run_save compares the save alone with the double save of before.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/stats_per_round.h"
#include "game/data/character.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/data/events/event.h"
#include "game/online/platform_manager.h"
#include "game/run/deck_manager.h"
#include "game/run/file_helper.h"
#include "game/run/game_action_environment.h"
#include "game/run/game_manager.h"
#include "game/run/run_replay_bookings.h"
#include "game/run/run_save_writer.h"
#include "game/run/run_scenes.h"
#include "game/run/user_data.h"
#include "game/shop/headless_shop_presenter.h"
#include "game/shop/shop.h"
#include "game/shop/shop_online.h"
#include "game/shop/shop_replay.h"
#include "support/build_paths.h"
#include "temp_folder.h"
#include "thread_time.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

class NoScenes : public RunScenes {
public:
    void go_to_shop() override {}
    void go_to_battle() override {}
    void go_to_main_menu() override {}
};

FileHelper::Options release_files(const fs::path& base) {
    FileHelper::Options options;
    options.base = base;
    options.debug_build = false;
    options.password = "0123456789abcdefghijklmn";
    return options;
}

struct ShopBench {
    bench::TempFolder folder;
    FileHelper files{release_files(folder.path)};
    UserData user_data{files};
    GameManager manager{BuildFeatures{}, folder.path};
    std::unique_ptr<DeckManager> decks;
    StatsPerRound stats;
    GameActionEnvironment environment{manager, nullptr, stats};
    RunReplayBookings bookings{manager, nullptr};
    NoScenes scenes;
    HeadlessShopPresenter presenter;
    InOrderReplay replay;
    OfflineShopOnline online;
    PlatformManager platform;
    engine::Random random{20260101};
    std::optional<RunSaveWriter> writer;
    std::unique_ptr<Shop> shop;

    // The squad: the two heroes the resolution sets off in front, seven that wait for the battle.
    bool open(bool through_writer, CharacterData::Type first, CharacterData::Type second) {
        if (folder.path.empty()) return false;
        ContentIssues issues;
        manager.load_data(
            ContentLoader(ContentClasses::standard()).load(fs::path(test_support::SOURCE_DIR) / "content", issues));
        if (!manager.is_data_loaded()) return false;
        decks = std::make_unique<DeckManager>(manager, files, user_data);
        decks->load();
        if (through_writer) writer.emplace(files);
        Run::Services run{&files, decks.get(), &scenes, nullptr, nullptr};
        run.saves = writer ? &*writer : nullptr;
        manager.run().set_services(run);
        manager.run().start_new_game(5);
        Shop::Services services{manager, random, presenter, replay};
        services.environment = &environment;
        services.stats_per_round = &stats;
        services.files = &files;
        services.scenes = &scenes;
        services.online = &online;
        services.player_level = 10;
        services.bookings = &bookings;
        services.statistics = &platform;
        services.tutorial_finished = true;
        services.unspent_resources_warning = false;
        shop = std::make_unique<Shop>(services);
        shop->enter();
        const CharacterData::Type waiting[] = {CharacterData::KNIGHT, CharacterData::ARCHER, CharacterData::KNIGHT,
                                               CharacterData::ARCHER, CharacterData::KNIGHT, CharacterData::ARCHER,
                                               CharacterData::KNIGHT};
        int placed = 0;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const CharacterData::Type type = placed == 0 ? first : placed == 1 ? second : waiting[placed - 2];
                shop->get_squad_slot(GridPos{x, y})
                    .set_new_data(Character::create(manager.content().get_character_data(type)));
                ++placed;
            }
        }
        manager.run().counters().slots_total.set(9);
        manager.run().counters().slots_used.set(9);
        shop->update_game_state();
        if (writer) writer->flush();
        return !shop->is_resolving();
    }
};

void resolve_and_time(benchmark::State& state, Event::EventType type, CharacterData::Type first,
                      CharacterData::Type second) {
    engine::log::set_default_level(engine::log::Level::ERROR);
    ShopBench bench;
    if (!bench.open(state.range(0) != 0, first, second)) {
        state.SkipWithError("the content or the shop could not be made");
        return;
    }
    size_t actions = 0;
    int64_t resolutions = 0;
    for (auto _ : state) {
        const double began = bench::thread_seconds();
        bench.shop->resolve_events({Event(type)});
        state.SetIterationTime(bench::thread_seconds() - began);
        actions += bench.shop->last_actions().size();
        if (bench.shop->is_resolving()) {
            state.SkipWithError("the resolution did not end at once");
            break;
        }
        // A player acts a few times a second; the writer keeps up between actions.
        if (bench.writer && ++resolutions % 16 == 0) {
            state.PauseTiming();
            bench.writer->flush();
            state.ResumeTiming();
        }
    }
    if (bench.writer) bench.writer->flush();
    state.counters["actions_per_resolution"] =
        benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
}

void BM_StartOfTurnResolution(benchmark::State& state) {
    resolve_and_time(state, Event::START_TURN, CharacterData::ORC_PEON, CharacterData::DETECTIVE);
}
BENCHMARK(BM_StartOfTurnResolution)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EndOfTurnResolution(benchmark::State& state) {
    resolve_and_time(state, Event::END_TURN, CharacterData::MAID, CharacterData::CHEF);
}
BENCHMARK(BM_EndOfTurnResolution)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
