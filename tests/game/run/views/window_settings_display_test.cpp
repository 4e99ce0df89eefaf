// The saved window options on a real (dummy-driver) window: the game opens in
// the saved mode, and later changes of the options reach the window and the cap.

#include "game/run/views/window_settings_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/media/sdl_context.h"
#include "game/run/settings.h"
#include "game/run/sound_manager.h"
#include "support/release_files.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::TempDir;

// The settings together with what they work on. Settings gets the addresses of sound and
// translations and is handed files, so those three are declared before it: they are built first
// and destroyed last.
struct SavedSettings {
    explicit SavedSettings(const TempDir& dir)
        : files(test_support::release_file_options(dir)),
          sound(engine::Random(1)),
          settings(Settings::Dependencies{.files = files, .sound = &sound, .translations = &translations}) {}
    FileHelper files;
    SoundManager sound;
    Translations translations;
    Settings settings;
};

TEST(WindowSettingsDisplay, TheGameOpensInTheSavedWindowModeAndFollowsChanges) {
    auto context = engine::SdlContext::open(true);
    ASSERT_TRUE(context);
    TempDir dir;
    // The file has to be there before start(), after which values() holds the saved options.
    TempDir::write(dir / "settings.config",
                   R"({"fullscreen_enabled": false, "window_size_index": 0, "fps_limit": 30})");
    SavedSettings saved(dir);
    saved.settings.start();

    // Index 0 is the 640 x 360 window. The options are turned into window settings before a window
    // exists, so the game can open directly in the saved mode.
    engine::WindowSettings opening = WindowSettingsDisplay::window_settings(saved.settings.values());
    EXPECT_FALSE(opening.fullscreen);
    EXPECT_EQ(opening.width, 640);
    EXPECT_EQ(opening.height, 360);
    opening.vsync = false;
    auto window = engine::Window::open(opening);
    ASSERT_TRUE(window);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->sdl(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    // SDL's desktop full-screen flag includes the bit of plain full screen, so a zero mask rules
    // out both kinds.
    EXPECT_EQ(SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);

    WindowSettingsDisplay display(*window, false);
    engine::SceneTree tree;
    engine::Clock clock = engine::Clock::manual();
    // Cap 0 means no cap, so the loop starts unpaced.
    engine::MainLoop loop(tree, window->renderer(), clock, *engine::FramePacer::with_cap(0));
    display.set_main_loop(&loop);
    // From here on the setters reach the window at once, which is why the size and mode can be
    // read right after each call.
    saved.settings.attach_display(&display);
    saved.settings.set_window_size_index(2);
    SDL_GetWindowSize(window->sdl(), &width, &height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    saved.settings.set_fullscreen_enabled(true);
    EXPECT_TRUE(window->is_fullscreen());
    saved.settings.set_fullscreen_enabled(false);
    EXPECT_FALSE(window->is_fullscreen());
    // The display is declared after the settings and so dies before them; detaching keeps the
    // settings from holding a pointer to a destroyed display.
    saved.settings.attach_display(nullptr);
}

TEST(WindowSettingsDisplay, TheCapIsLeftToVsyncWhenTheDisplayAlreadyHoldsFramesToIt) {
    // One row of the table: the player's limit (0 for none), whether v-sync is asked for, the
    // display's refresh rate (0 when unknown), whether the renderer waits for it, and the expected
    // cap (0 for none).
    struct Case {
        int fps;
        bool vsync;
        int refresh;
        bool renderer_waits;
        int cap;
    };
    // With a waiting 60 Hz display, a limit of 144 needs no cap because v-sync already holds 60,
    // but a limit of 30 does. If the renderer does not wait, the lower of limit and refresh
    // counts: 144 on 75 Hz gives 75, and 30 on 60 Hz gives 30.
    for (Case c : {Case{0, true, 60, true, 0}, Case{144, true, 60, true, 0}, Case{30, true, 60, true, 30},
                   Case{60, true, 60, true, 0}, Case{60, false, 60, true, 60}, Case{60, true, 0, true, 60},
                   // A renderer that never waits (SDL's software one) is held to the refresh by the loop.
                   Case{0, true, 60, false, 60}, Case{144, true, 75, false, 75}, Case{30, true, 60, false, 30},
                   Case{0, true, 0, false, WindowSettingsDisplay::DEFAULT_REFRESH_RATE},
                   // Without v-sync asked for, no cap is no cap.
                   Case{0, false, 60, false, 0}}) {
        EXPECT_EQ(WindowSettingsDisplay::pacer_for(c.fps, c.vsync, c.refresh, c.renderer_waits).cap(), c.cap)
            << c.fps << " " << c.vsync << " " << c.refresh << " " << c.renderer_waits;
    }
}

TEST(WindowSettingsDisplay, FullScreenByDefault) {
    // Values as they are before any file is read, so this checks the defaults themselves.
    Settings::Values values;
    EXPECT_TRUE(WindowSettingsDisplay::window_settings(values).fullscreen);
    values.window_size_index = 5;
    values.fullscreen_enabled = false;
    auto opening = WindowSettingsDisplay::window_settings(values);
    EXPECT_EQ(opening.width, 3840);
    EXPECT_EQ(opening.height, 2160);
}

}  // namespace
}  // namespace game
