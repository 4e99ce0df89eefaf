// The game's entry point: parses the command line, creates the services and
// runs the main loop.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "game/build_features.h"
#include "game/build_settings.h"
#include "game/install_paths.h"
#include "game/services.h"

#ifdef NINEFOLD_HAS_MEDIA
#include "engine/core/clock.h"
#include "engine/media/audio/audio_device.h"
#include "engine/media/frame_pacer.h"
#include "engine/media/main_loop.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/window.h"
#include "game/battle/battle.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/menus/game_app.h"
#include "game/run/views/mixer_audio_output.h"
#include "game/run/views/window_settings_display.h"
#include "sim_environment.h"
#include "squad_reader.h"
#endif

namespace {

// What run needs from the command line. The parser writes some fields directly; main fills the
// others afterwards, once numbers are checked and folders are found.
struct Options {
    bool fullscreen = false;
    bool windowed = false;
    bool vsync = true;
    // The frame cap; none takes the saved one.
    std::optional<int> fps;
    // Frames to run before quitting; 0 runs until the window closes.
    int frames = 0;
    std::string screenshot;
    // A squads file to fight and watch instead of the game (a developer's view of battle_sim's battles).
    std::string battle;
    std::optional<uint64_t> battle_seed;
    std::filesystem::path content_dir;
    std::filesystem::path assets_dir;
};

#ifdef NINEFOLD_HAS_MEDIA
// Opens the picture, runs the game or a watched battle and returns the exit code: 0 at a normal
// end, 2 when the squads file cannot be read, 1 when the renderer, window, battle screen or
// screenshot fails. `headless` draws offscreen instead of in a window.
int run(const Options& options, bool headless, engine::SceneTree& tree, game::Services& services) {
    game::Settings& settings = services.settings();
    if (options.fps) settings.set_fps_limit(*options.fps);
    // Only a given option overrides the saved mode. main refuses both flags together, so
    // --windowed alone sets false here. This comes before the window opens, because its settings
    // are read from these values.
    if (options.fullscreen || options.windowed) settings.set_fullscreen_enabled(options.fullscreen);

    // Just one of the two gets filled. They are declared before the app, which is given a
    // reference to the renderer, so they are destroyed after it.
    std::optional<engine::Window> window;
    std::optional<engine::Renderer> offscreen;
    engine::Renderer* renderer = nullptr;
    if (headless) {
        offscreen =
            engine::Renderer::create_offscreen(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        if (!offscreen) return 1;
        renderer = &*offscreen;
    } else {
        // The game opens in the window mode that was saved.
        engine::WindowSettings window_settings = game::WindowSettingsDisplay::window_settings(settings.values());
        window_settings.title = std::string(game::build_settings::APP_NAME);
        window_settings.vsync = options.vsync;
        window = engine::Window::open(window_settings);
        if (!window) return 1;
        renderer = &window->renderer();
        // The same picture as the installed desktop icon.
        const std::filesystem::path icon = options.assets_dir / "ui" / "app_icon" / "64.png";
        if (auto image = engine::Image::load_png(icon.string())) window->set_icon(*image);
    }

    // The watched battle: the same content, reader, fight and seed as battle_sim's.
    std::optional<battle_sim::SimEnvironment> environment;
    // Both are declared outside the block: the battle is moved into the app further down, and the
    // lookup passed with it reads environment.
    std::optional<game::Battle::Data> watched;
    if (!options.battle.empty()) {
        game::ContentIssues issues;
        const game::ContentSet content =
            game::ContentLoader(game::ContentClasses::standard()).load(options.content_dir, issues);
        environment.emplace(content.characters);
        std::string error;
        const auto input = battle_sim::SquadReader::load(options.battle, *environment, error);
        if (!input) {
            std::fprintf(stderr, "--battle: %s\n", error.c_str());
            return 2;
        }
        // --seed wins, then the file's own seed, then 1: with 7 on the command line and 3 in the
        // file the battle runs on 7, without the option on 3.
        const uint64_t seed = options.battle_seed.value_or(input->seed.value_or(1));
        watched = battle_sim::SquadReader::fight(*input, *environment, seed);
    }

    // Headless frames run on a manual clock: each lasts exactly 1/60 s.
    engine::Clock clock = headless ? engine::Clock::manual() : engine::Clock::steady();
    game::GameApp::Options app_options;
    app_options.window = window ? &*window : nullptr;
    app_options.vsync = options.vsync;
    app_options.screens = !watched;
    game::GameApp app(tree, services, *renderer, clock, app_options);
    engine::MainLoop& loop = app.loop();
    if (watched) {
        auto lookup = [&environment](int type) {
            return environment->get_character_data(static_cast<game::CharacterData::Type>(type));
        };
        if (!app.watch(std::move(*watched), lookup)) {
            std::fprintf(stderr, "--battle: the battle screen could not be made (pictures or fonts missing)\n");
            return 1;
        }
    }
    // A positive --frames wins. Otherwise a headless run takes one frame, and a windowed one gets
    // 0, which means no limit.
    int frames = options.frames > 0 ? options.frames : (headless ? 1 : 0);
    for (int frame = 1;; ++frame) {
        // Frames count from 1, so a limit of 3 runs frames 1, 2 and 3. With no limit this stays
        // false and the loop ends only when run_frame returns false.
        bool last = frames > 0 && frame >= frames;
        bool shoot = last && !options.screenshot.empty();
        std::optional<engine::Image> capture;
        bool go_on = loop.run_frame(shoot ? &capture : nullptr);
        // The capture is asked for on the last frame alone; if it is missing or cannot be written
        // the run ends with 1.
        if (shoot && !(capture && capture->save_png(options.screenshot))) return 1;
        if (last || !go_on) break;
    }
    return 0;
}
#endif

}  // namespace

// Parses and checks the options first, then opens SDL and the sound, builds the services and hands
// over to run. A bad option or a missing folder returns its exit code before SDL is touched. The
// order of the locals matters too: they are destroyed in reverse, so what the services point to
// must be declared before them.
int main(int argc, char** argv) {
    game::BuildFeatures features = game::BuildFeatures::from_build();
    Options options;
    game::Services::Options services_options;
    bool headless = false;
    std::string content_dir, assets_dir, data_dir;
    std::optional<uint64_t> seed;
    uint64_t frames = 0;
    std::optional<uint64_t> fps;
    bool no_vsync = false;
    engine::CommandLine cl("ninefold", {"ninefold [options]"}, game::build_settings::version_line());
    cl.describe(
        "A turn-based auto-battler: buy heroes in the shop, place them on a 3 by 3 grid and watch\n"
        "them fight. The saved files live in the per-user data folder unless --data names another.");
    cl.flag("--headless", "run without a display (with --screenshot: draw the first screen offscreen)", headless);
    cl.number("--seed", "N", "seed the rules' random generator (repeatable battles)", seed);
    cl.text("--content", "DIR", "load the content from DIR", content_dir);
    cl.text("--assets", "DIR", "load the pictures, sounds and music from DIR", assets_dir);
    cl.text("--data", "DIR", "keep the saved files in DIR instead of the per-user folder", data_dir);
    cl.value(
        "--log", "LEVELS", "log levels, e.g. \"info\" or \"debug,content=trace\"",
        [](std::string_view v) { return engine::log::configure(std::string(v)); },
        "a level, or DOMAIN=LEVEL, separated by ','");
    cl.flag("--fullscreen", "start in fullscreen (otherwise as last saved)", options.fullscreen);
    cl.flag("--windowed", "start in a window (otherwise as last saved)", options.windowed);
    cl.number("--fps", "N", "frame-rate cap: 30, 60, 72, 90, 120, 144, 240 or 0 for none\n(otherwise as last saved)",
              fps, 0, 1000);
    cl.flag("--no-vsync", "do not wait for the display's refresh", no_vsync);
    cl.number("--frames", "N", "quit after N frames (headless runs one frame unless told)", frames, 0, 1'000'000'000);
    cl.text("--screenshot", "PATH", "save the last frame as a PNG", options.screenshot);
    cl.text("--battle", "FILE", "fight the squads of FILE (battle_sim's form; --seed as there) and watch it",
            options.battle);
    if (auto status = cl.parse(argc, argv)) return *status;
    if (options.fullscreen && options.windowed) return cl.fail("--fullscreen and --windowed exclude each other");
    // The parser has already limited both numbers, to 1000 and 1,000,000,000, so the casts to int
    // cannot overflow.
    if (fps) options.fps = static_cast<int>(*fps);
    options.frames = static_cast<int>(frames);
    options.vsync = !no_vsync;
    if (seed) {
        services_options.seed = *seed;
        options.battle_seed = *seed;
    }
    // A missing folder or file stops the game here, before any window opens.
    const auto locate = [&cl](const std::string& given, const std::string& folder,
                              std::filesystem::path& out) -> std::optional<int> {
        // A folder given by hand is used or refused; the search below never replaces it.
        if (!given.empty()) {
            if (auto status = cl.require_folder(given, folder + " folder")) return status;
            out = given;
            return std::nullopt;
        }
        out = game::InstallPaths::find(folder);
        if (!out.empty()) return std::nullopt;
        std::string looked;
        for (const auto& place : game::InstallPaths::candidates(game::InstallPaths::from_build(), folder))
            looked += (looked.empty() ? "" : ", ") + place.string();
        return cl.fail("no " + folder + " folder found (looked in " + looked + "); give --" + folder + " DIR");
    };
    if (auto status = locate(content_dir, "content", services_options.content_dir)) return *status;
    if (auto status = locate(assets_dir, "assets", services_options.assets_dir)) return *status;
    // Checked like the others, but without a search: when it is not given,
    // services_options.data_dir keeps its default.
    if (!data_dir.empty()) {
        if (auto status = cl.require_folder(data_dir, "data folder")) return *status;
        services_options.data_dir = data_dir;
    }
    // Checked here so that a wrong path ends the program before SDL opens; the file is read later,
    // in run.
    if (!options.battle.empty()) {
        if (auto status = cl.require_file(options.battle, "squads file")) return *status;
    }
    // A screenshot asked of a headless run draws the real first screen offscreen; otherwise
    // headless means no display at all.
    const bool offscreen = headless;
    // --headless alone gives true; --headless with --screenshot gives false, so that run does not
    // get the "headless" feature although it opens no window either.
    const bool no_display = headless && options.screenshot.empty();
    if (no_display) features.add("headless");
#ifdef NINEFOLD_HAS_MEDIA
    // The parser lets any number up to 1000 through; this narrows it to the caps the pacer knows.
    // 50, for example, parses but is refused here.
    if (options.fps && !engine::FramePacer::with_cap(*options.fps)) {
        return cl.fail("--fps: bad value \"" + std::to_string(*options.fps) +
                       "\" (30, 60, 72, 90, 120, 144, 240 or 0)");
    }
#endif
    services_options.features = std::move(features);
    // Off for each headless run, with or without a screenshot.
    services_options.online_enabled = !offscreen;
#ifdef NINEFOLD_HAS_MEDIA
    // SDL first: the sound starts with the services, and the window opens in the saved mode after them.
    auto context = engine::SdlContext::open(offscreen, "ninefold");
    if (!context) return 1;
    // Links open the way SDL knows for the system, also where no xdg-open is installed.
    if (!services_options.platform.hooks.open_link)
        services_options.platform.hooks.open_link = engine::SdlContext::open_url;
    // Headless runs open no device. If none can be opened, services_options.audio stays as it was
    // and the start goes on.
    std::unique_ptr<engine::AudioDevice> audio_device = offscreen ? nullptr : engine::AudioDevice::open();
    std::unique_ptr<game::MixerAudioOutput> audio;
    if (audio_device) {
        audio = std::make_unique<game::MixerAudioOutput>(*audio_device, services_options.assets_dir);
        // A plain pointer: audio and its device are declared before the services and so outlive
        // them.
        services_options.audio = audio.get();
    }
#endif
    // Copied for run while services_options still holds them; it is moved into the services below.
    options.content_dir = services_options.content_dir;
    options.assets_dir = services_options.assets_dir;
    // Declared first, so that it outlives the services whose scene changes run in it.
    engine::SceneTree tree;
    game::Services services(tree, std::move(services_options));
#ifdef NINEFOLD_HAS_MEDIA
    // SDL knows the common pads; a player's own mappings may sit beside the saved files.
    std::filesystem::path pads = services.file_helper().get_real_path("gamecontrollerdb.txt");
    // With an error code the check does not throw, and a missing file just counts as no file.
    // Mappings that fail to load cost a warning, not the start.
    std::error_code exists_error;
    if (std::filesystem::is_regular_file(pads, exists_error) &&
        SDL_GameControllerAddMappingsFromFile(pads.string().c_str()) < 0) {
        engine::log::warning("input", "{}: {}", pads.filename().string(), SDL_GetError());
    }
#endif
    services.start();
    if (!no_display) {
        engine::log::info("content", "content from {}, assets from {}", options.content_dir.string(),
                          options.assets_dir.string());
    }
#ifdef NINEFOLD_HAS_MEDIA
    // run's headless is offscreen, not no_display: --headless alone still draws its frame
    // offscreen.
    return run(options, offscreen, tree, services);
#else
    (void)offscreen;
    // Without media there is nothing to show: the services start and the program ends.
    return 0;
#endif
}
