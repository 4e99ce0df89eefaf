// Start-up of the game to its first main-menu frame: the services over a
// fresh data folder with every content group loaded, the screens' fonts and
// pictures, the scene change into the main menu and its first frame drawn at
// 1920 by 1080 on SDL's software renderer. Goal: under 300 ms.
// BM_GameStartUpToMainMenuFrame goes the executable's way instead: SDL opened
// on the driver the environment names (a real X display when DISPLAY is set
// and SDL_VIDEODRIVER is not), the window, the services and GameApp, whose
// main menu fades in; the frames of the fade before the menu is made are not
// counted, the frame that makes and draws it is. Goal: under 300 ms on the
// dummy driver, under 500 ms on an X display (scripts/startup_time runs both).
// Its counters split the time into SDL, the sound, the services, the window
// with its renderer, GameApp and the menu's frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/media/audio/audio_device.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/main_loop.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/gui.h"
#include "engine/media/window.h"
#include "game/menus/game_app.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/menu_screens.h"
#include "game/menus/run_screens.h"
#include "game/run/views/game_scenes.h"
#include "game/run/views/mixer_audio_output.h"
#include "game/run/views/window_settings_display.h"
#include "game/services.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_layer.h"
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;

void BM_StartUpToMainMenuFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto context = engine::SdlContext::open(true);
    if (!context) {
        state.SkipWithError("no SDL");
        return;
    }
    const fs::path source(test_support::SOURCE_DIR);
    int run = 0;
    for (auto _ : state) {
        const fs::path data = fs::temp_directory_path() / ("ninefold-bench-startup-" + std::to_string(run++));
        fs::remove_all(data);
        bool shown = false;
        {
            auto renderer =
                engine::Renderer::create_offscreen(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
            engine::SceneTree tree;
            game::Services::Options options;
            options.data_dir = data;
            options.content_dir = source / "content";
            options.assets_dir = source / "assets";
            options.seed = 1;
            options.print = [](std::string_view) {};
            game::Services services(tree, std::move(options));
            services.start();
            engine::Input input;
            auto* gui = tree.root().emplace_child<engine::Gui>(&input);
            auto kit = game::ScreenKit::open(*renderer, source / "assets", &input);
            auto* tooltips = tree.root().emplace_child<game::TooltipLayer>(services.tooltip_manager(),
                                                                           kit->tooltip_assets(), &input);
            tooltips->set_theme(kit->theme());
            {
                game::GameScenes scenes(services.scene_transition(), services.game_manager());
                std::optional<game::MenuScreens> menus;
                const game::ScreenContext context{tree, services, &*kit, nullptr, &scenes, {}, tooltips};
                game::add_run_screens(scenes, context,
                                      [&menus](game::BattleScene& battle) { menus->attach_end_screen(battle); });
                menus.emplace(scenes, services, context, game::MenuScreens::Wiring{});
                (void)services.scene_transition().change_scene(std::string(game::MenuScreens::MAIN_MENU), false);
                engine::Canvas canvas;
                for (int frame = 0; frame < 10 && !shown; ++frame) {
                    tree.step(1.0 / 60);
                    shown = dynamic_cast<game::MainMenuScene*>(services.scene_transition().current_scene()) != nullptr;
                }
                renderer->clear({0, 0, 0, 255});
                canvas.draw(tree.root(), *renderer);
                renderer->present();
                if (engine::Node* scene = services.scene_transition().current_scene()) tree.root().remove_child(scene);
            }
            tree.root().remove_child(tooltips);
            tree.root().remove_child(gui);
        }
        fs::remove_all(data);
        if (!shown) state.SkipWithError("the main menu never showed");
    }
}

BENCHMARK(BM_StartUpToMainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GameStartUpToMainMenuFrame(benchmark::State& state) {
    using Steady = std::chrono::steady_clock;
    auto seconds = [](Steady::duration d) { return std::chrono::duration<double>(d).count(); };
    if (!::getenv("SDL_AUDIODRIVER")) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path source(test_support::SOURCE_DIR);
    // Each step's share, in milliseconds per start, as counters.
    enum Step { SDL, AUDIO, SERVICES, WINDOW, APP, FIRST_FRAME, STEPS };
    static constexpr const char* STEP_NAMES[STEPS] = {"sdl_ms",    "audio_ms", "services_ms",
                                                      "window_ms", "app_ms",   "menu_frame_ms"};
    double steps[STEPS] = {};
    int run = 0;
    for (auto _ : state) {
        const fs::path data = fs::temp_directory_path() / ("ninefold-bench-game-startup-" + std::to_string(run++));
        fs::remove_all(data);
        bool shown = false;
        double counted = 0;
        {
            const Steady::time_point began = Steady::now();
            Steady::time_point step_began = began;
            auto step_done = [&](Step step) {
                const Steady::time_point now = Steady::now();
                steps[step] += seconds(now - step_began) * 1000.0;
                step_began = now;
            };
            auto context = engine::SdlContext::open(false, "ninefold");
            if (!context) {
                state.SkipWithError("no SDL");
                break;
            }
            step_done(SDL);
            // The sound as the game plays it, on the audio driver the environment names.
            std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::open();
            std::unique_ptr<game::MixerAudioOutput> audio;
            if (device) audio = std::make_unique<game::MixerAudioOutput>(*device, source / "assets");
            step_done(AUDIO);
            engine::SceneTree tree;
            game::Services::Options options;
            options.data_dir = data;
            options.content_dir = source / "content";
            options.assets_dir = source / "assets";
            options.seed = 1;
            options.print = [](std::string_view) {};
            options.audio = audio.get();
            // The game asks the server whether it is there; nobody answers here, as when offline.
            options.online_enabled = true;
            game::Services services(tree, std::move(options));
            services.start();
            step_done(SERVICES);
            // The window opens as the game opens it: in the saved mode (fullscreen at first).
            engine::WindowSettings window_settings =
                game::WindowSettingsDisplay::window_settings(services.settings().values());
            auto window = engine::Window::open(window_settings);
            if (!window) {
                state.SkipWithError("no window");
                break;
            }
            step_done(WINDOW);
            engine::Clock clock = engine::Clock::steady();
            game::GameApp::Options app_options;
            app_options.window = &*window;
            {
                game::GameApp app(tree, services, window->renderer(), clock, app_options);
                counted = seconds(Steady::now() - began);
                step_done(APP);
                // The fade's frames run until the menu is made in one of them, which is drawn at its end.
                for (int frame = 0; frame < 600 && !shown; ++frame) {
                    const Steady::time_point frame_began = Steady::now();
                    app.loop().run_frame();
                    shown = dynamic_cast<game::MainMenuScene*>(services.scene_transition().current_scene()) != nullptr;
                    if (shown) {
                        counted += seconds(Steady::now() - frame_began);
                        steps[FIRST_FRAME] += seconds(Steady::now() - frame_began) * 1000.0;
                    }
                }
            }
        }
        fs::remove_all(data);
        if (!shown) {
            state.SkipWithError("the main menu never showed");
            break;
        }
        state.SetIterationTime(counted);
    }
    for (int step = 0; step < STEPS; ++step)
        state.counters[STEP_NAMES[step]] = benchmark::Counter(steps[step], benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GameStartUpToMainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
