#pragma once
// The game window and its renderer.

#include <optional>
#include <string>

#include "engine/core/image.h"
#include "engine/core/vector2.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_deleter.h"
#include "engine/media/window_settings.h"

namespace engine {

class Window {
public:
    // Needs a live SdlContext; empty (reason logged) when no window can be made.
    static std::optional<Window> open(const WindowSettings& settings);

    Window(Window&&) noexcept = default;
    Window& operator=(Window&&) noexcept = default;
    ~Window();

    Renderer& renderer() { return *_renderer; }
    // Switches between desktop fullscreen and a window; false when SDL refuses.
    bool set_fullscreen(bool on);
    bool is_fullscreen() const { return _fullscreen; }
    // Size while windowed, in screen pixels; the window is centred on its display (at once, or
    // when it leaves fullscreen).
    void set_windowed_size(int width, int height);
    bool set_vsync(bool on) { return _renderer->set_vsync(on); }
    void set_title(const std::string& title);
    // The picture the desktop shows for the window (task bar, switcher); false when SDL refuses.
    bool set_icon(const Image& icon);
    // Text typing (TextInputEvent) on or off, for text fields; on by default in SDL.
    void set_text_input(bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); }
    // Puts the mouse cursor at a point in logical coordinates.
    void warp_mouse(Vector2 logical);
    // Where the mouse cursor is, in logical coordinates.
    Vector2 mouse_position() const;
    // The display's refresh rate in hertz; 0 when unknown.
    int refresh_rate() const;
    uint32_t id() const { return SDL_GetWindowID(_window.get()); }
    SDL_Window* sdl() const { return _window.get(); }

private:
    Window() = default;
    SdlWindowPtr _window;
    std::optional<Renderer> _renderer;
    bool _fullscreen = false;
    // False on a display server without one (a kiosk, a bare X server).
    bool _window_manager = true;
    int _windowed_width = 1280;
    int _windowed_height = 720;
};

}  // namespace engine
