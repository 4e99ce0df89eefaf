#include "game/run/views/window_settings_display.h"

namespace game {

WindowSettingsDisplay::WindowSettingsDisplay(engine::Window& window, bool vsync) : _window(window), _vsync(vsync) {}

void WindowSettingsDisplay::set_main_loop(engine::MainLoop* loop) {
    _loop = loop;
    if (_loop) _loop->set_pacer(pacer());
}

engine::FramePacer WindowSettingsDisplay::pacer() {
    return pacer_for(_fps, _vsync, _window.refresh_rate(), _window.renderer().waits_for_vsync());
}

void WindowSettingsDisplay::set_fullscreen(bool on) {
    if (on != _window.is_fullscreen()) _window.set_fullscreen(on);
}

void WindowSettingsDisplay::set_windowed_size(int width, int height) {
    _window.set_windowed_size(width, height);
}

engine::WindowSettings WindowSettingsDisplay::window_settings(const Settings::Values& values) {
    engine::WindowSettings settings;
    settings.fullscreen = values.fullscreen_enabled;
    auto [width, height] = Settings::window_size(values.window_size_index);
    settings.width = width;
    settings.height = height;
    return settings;
}

engine::FramePacer WindowSettingsDisplay::pacer_for(int fps, bool vsync, int refresh_rate, bool renderer_waits) {
    if (vsync && !renderer_waits) {
        // A renderer that cannot wait for the display (SDL's software one) would draw frames
        // nobody sees as fast as it can: the loop sleeps to the refresh instead.
        const int refresh = refresh_rate > 0 ? refresh_rate : DEFAULT_REFRESH_RATE;
        if (fps == 0 || fps > refresh) return engine::FramePacer::at_rate(refresh);
    }
    // V-sync already holds frames to the display; sleeping on top of it at the
    // same rate would now and then miss a refresh.
    else if (vsync && refresh_rate > 0 && (fps == 0 || fps >= refresh_rate)) {
        fps = 0;
    }
    auto pacer = engine::FramePacer::with_cap(fps);
    return pacer ? *pacer : *engine::FramePacer::with_cap(0);
}

void WindowSettingsDisplay::set_fps_limit(int fps) {
    _fps = fps;
    if (_loop) _loop->set_pacer(pacer());
}

void WindowSettingsDisplay::set_font_sizes(const FontSizes& sizes) {
    _fonts = sizes;
    if (fonts_changed) fonts_changed(_fonts);
}

}  // namespace game
