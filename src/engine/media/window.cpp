#include "engine/media/window.h"

#include "engine/core/log.h"

namespace engine {

std::optional<Window> Window::open(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* raw = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!raw) {
        log::error("media", "cannot open a window: {}", SDL_GetError());
        return std::nullopt;
    }
    Window window;
    window._window.reset(raw);
    window._fullscreen = settings.fullscreen;
    window._renderer = Renderer::create_for_window(raw, settings.vsync);
    if (!window._renderer) return std::nullopt;
    SDL_SetWindowMinimumSize(raw, 320, 180);
    return window;
}

Window::~Window() {
    // The renderer goes before its window.
    _renderer.reset();
    _window.reset();
}

bool Window::set_fullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning("media", "cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    _fullscreen = on;
    return true;
}

int Window::refresh_rate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_window.get(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::set_windowed_size(int width, int height) {
    SDL_SetWindowSize(_window.get(), width, height);
    if (!_fullscreen) SDL_SetWindowPosition(_window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::set_title(const std::string& title) {
    SDL_SetWindowTitle(_window.get(), title.c_str());
}

bool Window::set_icon(const Image& icon) {
    if (icon.empty()) return false;
    // RGBA bytes in memory order, whatever the machine's byte order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.data().data()), icon.width(), icon.height(), 32,
                                           icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log::warning("media", "cannot make the window icon: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window.get(), surface);
    SDL_FreeSurface(surface);
    return true;
}

void Window::warp_mouse(Vector2 logical) {
    int x = 0;
    int y = 0;
    SDL_RenderLogicalToWindow(_renderer->sdl(), logical.x, logical.y, &x, &y);
    SDL_WarpMouseInWindow(_window.get(), x, y);
}

Vector2 Window::mouse_position() const {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    float logical_x = 0;
    float logical_y = 0;
    SDL_RenderWindowToLogical(_renderer->sdl(), x, y, &logical_x, &logical_y);
    return {logical_x, logical_y};
}

}  // namespace engine
