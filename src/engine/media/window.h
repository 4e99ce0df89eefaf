#pragma once
// The game window and its renderer.

#include <optional>
#include <string>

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
    bool set_vsync(bool on) { return _renderer->set_vsync(on); }
    void set_title(const std::string& title);
    uint32_t id() const { return SDL_GetWindowID(_window.get()); }
    SDL_Window* sdl() const { return _window.get(); }

private:
    Window() = default;
    SdlWindowPtr _window;
    std::optional<Renderer> _renderer;
    bool _fullscreen = false;
};

}  // namespace engine
