// Resident memory of the game replaying one battle for a long time, as
// `game --battle` does: the window (on whatever display SDL is given; the
// dummy driver works too), the services, the main loop paced as the game
// paces it, and the watched battle with its statistics and combat log. When
// the result shows, the combat log's first segment is selected, as a player's
// click on it would, so the replay runs again from the start.
// range(0) is the length in minutes of wall time (NINEFOLD_REPLAY_MINUTES
// gives another, for a quick look). The counters give the
// resident size (and its anonymous part) after the first minute, at the end
// and its largest after the first minute; samples go to standard error every
// ten seconds, and when the result pop-up opens. The allocator's figures (what
// the program holds, what is free but kept) tell live memory from freed memory.
// scripts/replay_memory runs it under a virtual X display and on the dummy driver.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/media/main_loop.h"
#include "engine/media/sdl_context.h"
#include "engine/media/window.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/menus/game_app.h"
#include "game/menus/watched_battle.h"
#include "game/run/views/window_settings_display.h"
#include "game/services.h"
#include "sim_environment.h"
#include "squad_reader.h"
#include "support/build_paths.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

// The resident size and its anonymous part (the heap and the like), in megabytes, from
// /proc/self/status. The anonymous part does not shrink when the kernel takes back pages of
// mapped files (fonts, libraries) from a busy machine, so growth shows in it first.
struct Resident {
    double total = 0;
    double anonymous = 0;
    // From the allocator: what the program holds, and what is free but kept from the system.
    double heap_in_use = 0;
    double heap_free = 0;
};

Resident resident_megabytes() {
    std::ifstream status("/proc/self/status");
    Resident resident;
    std::string key;
    double kilobytes = 0;
    std::string unit;
    while (status >> key) {
        if (key == "VmRSS:" || key == "RssAnon:") {
            status >> kilobytes >> unit;
            (key == "VmRSS:" ? resident.total : resident.anonymous) = kilobytes / 1024.0;
        } else {
            status.ignore(1 << 12, '\n');
        }
    }
    const struct mallinfo2 heap = ::mallinfo2();
    resident.heap_in_use = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    resident.heap_free = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
    return resident;
}

void BM_ReplayResidentMemory(benchmark::State& state) {
    const char* asked = ::getenv("NINEFOLD_REPLAY_MINUTES");
    const double minutes = asked ? std::atof(asked) : static_cast<double>(state.range(0));
    const fs::path root(test_support::SOURCE_DIR);
    if (!::getenv("SDL_AUDIODRIVER")) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto context = engine::SdlContext::open(false);
    bench::TempFolder folder;
    if (!context || folder.path.empty()) {
        state.SkipWithError("no SDL or no temporary folder");
        return;
    }
    game::ContentIssues issues;
    const game::ContentSet content =
        game::ContentLoader(game::ContentClasses::standard()).load(root / "content", issues);
    battle_sim::SimEnvironment environment(content.characters);
    std::string error;
    const auto input =
        battle_sim::SquadReader::load((root / "tests/fixtures/battle_sim/dense.json").string(), environment, error);
    if (!input) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SceneTree tree;
    game::Services::Options options;
    options.data_dir = folder.path;
    options.content_dir = root / "content";
    options.assets_dir = root / "assets";
    options.seed = 1;
    options.print = [](std::string_view) {};
    game::Services services(tree, std::move(options));
    services.start();
    // The window opens as the game opens it: in the saved mode (fullscreen at first).
    engine::WindowSettings window_settings = game::WindowSettingsDisplay::window_settings(services.settings().values());
    auto window = engine::Window::open(window_settings);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    engine::Clock clock = engine::Clock::steady();
    game::GameApp::Options app_options;
    app_options.window = &*window;
    app_options.screens = false;
    game::GameApp app(tree, services, window->renderer(), clock, app_options);
    auto lookup = [&environment](int type) {
        return environment.get_character_data(static_cast<game::CharacterData::Type>(type));
    };
    game::WatchedBattle* watched =
        app.watch(battle_sim::SquadReader::fight(*input, environment, input->seed.value_or(11)), lookup);
    if (!watched) {
        state.SkipWithError("the battle screen could not be made");
        return;
    }

    Resident after_first_minute;
    Resident largest;
    Resident last;
    int64_t frames = 0;
    int replays = 1;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        double next_sample = 0;
        bool waiting_for_rewind = false;
        bool result_seen = false;
        for (;;) {
            const double elapsed = Seconds(std::chrono::steady_clock::now() - began).count();
            if (elapsed >= minutes * 60.0) break;
            game::BattleReplay& replay = watched->battle().replay();
            // The frame that opens the result pop-up draws its backdrop: the size before it.
            const Resident before_frame = result_seen ? Resident{} : resident_megabytes();
            if (!app.loop().run_frame()) break;
            ++frames;
            const game::ActionPlayer& player = replay.player();
            const bool at_end = replay.result_available() && !player.has_actions_pending() &&
                                player.are_all_character_actions_finished() && !replay.is_busy();
            // The result pop-up opens once and stays (its Close ends the watching); its blurred
            // backdrop is a picture of the screen's size, made when it is first drawn.
            if (!result_seen && replay.result_available()) {
                result_seen = true;
                const Resident after = resident_megabytes();
                std::fprintf(stderr,
                             "the result pop-up opens at %4.0f s: anonymous %6.1f MB before its frame, %6.1f MB "
                             "after; heap in use %6.1f MB before, %6.1f MB after\n",
                             elapsed, before_frame.anonymous, after.anonymous, before_frame.heap_in_use,
                             after.heap_in_use);
            }
            if (waiting_for_rewind) {
                waiting_for_rewind = !player.has_actions_pending();
            } else if (at_end && replay.combat_log().select_segment(0)) {
                waiting_for_rewind = true;
                ++replays;
            }
            if (elapsed >= next_sample) {
                last = resident_megabytes();
                std::fprintf(stderr,
                             "resident at %4.0f s: %6.1f MB, anonymous %6.1f MB, heap in use %6.1f MB, free in the "
                             "heap %5.1f MB (replay %d)\n",
                             elapsed, last.total, last.anonymous, last.heap_in_use, last.heap_free, replays);
                if (elapsed >= 60.0) {
                    if (after_first_minute.total == 0) after_first_minute = last;
                    largest.total = std::max(largest.total, last.total);
                    largest.anonymous = std::max(largest.anonymous, last.anonymous);
                    largest.heap_in_use = std::max(largest.heap_in_use, last.heap_in_use);
                }
                next_sample += 10.0;
            }
        }
        last = resident_megabytes();
    }
    const bool sampled = after_first_minute.total > 0;
    state.counters["rss_after_1min_MB"] = after_first_minute.total;
    state.counters["rss_largest_after_1min_MB"] = largest.total;
    state.counters["rss_end_MB"] = last.total;
    state.counters["growth_after_1min_MB"] = sampled ? largest.total - after_first_minute.total : 0;
    state.counters["anon_after_1min_MB"] = after_first_minute.anonymous;
    state.counters["anon_largest_after_1min_MB"] = largest.anonymous;
    state.counters["anon_end_MB"] = last.anonymous;
    state.counters["anon_growth_after_1min_MB"] = sampled ? largest.anonymous - after_first_minute.anonymous : 0;
    state.counters["heap_in_use_growth_after_1min_MB"] =
        sampled ? largest.heap_in_use - after_first_minute.heap_in_use : 0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["replays"] = replays;
}
BENCHMARK(BM_ReplayResidentMemory)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
