#pragma once
// The settings' window options on the game window: full screen or a centred
// window of the chosen size, the frame cap (left to v-sync when the display's
// refresh already holds frames to it), and the font sizes of the language.

#include <functional>

#include "engine/media/frame_pacer.h"
#include "engine/media/main_loop.h"
#include "engine/media/window.h"
#include "engine/media/window_settings.h"
#include "game/run/settings.h"
#include "game/run/settings_display.h"

namespace game {

class WindowSettingsDisplay : public SettingsDisplay {
public:
    // `loop` may be null until the main loop exists; the cap waits for it.
    WindowSettingsDisplay(engine::Window& window, bool vsync);

    void set_main_loop(engine::MainLoop* loop);
    void set_fullscreen(bool on) override;
    void set_windowed_size(int width, int height) override;
    void set_fps_limit(int fps) override;
    void set_font_sizes(const FontSizes& sizes) override;

    // How the window opens for the saved options: full screen, or windowed at the chosen size.
    static engine::WindowSettings window_settings(const Settings::Values& values);

    // Frames per second assumed of a display that does not say.
    static constexpr int DEFAULT_REFRESH_RATE = 60;

    // The pacer for a cap: none when v-sync already holds frames at or below it, the display's
    // refresh when v-sync is wanted of a renderer that cannot wait for it.
    static engine::FramePacer pacer_for(int fps, bool vsync, int refresh_rate, bool renderer_waits);

    const FontSizes& font_sizes() const { return _fonts; }
    // Told when the language's font sizes change, for the screens' theme.
    std::function<void(const FontSizes&)> fonts_changed;

private:
    engine::FramePacer pacer();

    engine::Window& _window;
    engine::MainLoop* _loop = nullptr;
    bool _vsync;
    int _fps = 0;
    FontSizes _fonts;
};

}  // namespace game
