#include "engine/media/window.h"

#include "engine/core/log.h"
#include "engine/media/display_server.h"

namespace engine {

namespace {

// The whole of the display, in screen coordinates; none when SDL cannot say.
std::optional<SDL_Rect> display_bounds(int display) {
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return std::nullopt;
    return bounds;
}

}  // namespace

std::optional<Window> Window::open(const WindowSettings& settings) {
    // Hidden until the renderer is made and the mode set, which takes a look at the display server.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = settings.width;
    int height = settings.height;
    // Full screen opens covering the display: without a window manager nobody else would make it so.
    if (settings.fullscreen) {
        if (const std::optional<SDL_Rect> bounds = display_bounds(0)) {
            x = bounds->x;
            y = bounds->y;
            width = bounds->w;
            height = bounds->h;
        }
    }
    // Made for OpenGL at once: SDL would otherwise make the window again for the renderer, and
    // wait for the window manager once more. A driver without OpenGL (the dummy one) gets a plain one.
    SDL_Window* raw = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!raw) raw = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
    if (!raw) {
        log::error("media", "cannot open a window: {}", SDL_GetError());
        return std::nullopt;
    }
    Window window;
    window._window.reset(raw);
    window._windowed_width = settings.width;
    window._windowed_height = settings.height;
    window._window_manager = DisplayServer::of(raw).window_manager;
    window._renderer = Renderer::create_for_window(raw, settings.vsync);
    if (!window._renderer) return std::nullopt;
    SDL_SetWindowMinimumSize(raw, 320, 180);
    if (settings.fullscreen) window.set_fullscreen(true);
    SDL_ShowWindow(raw);
    return window;
}

Window::~Window() {
    // The renderer goes before its window.
    _renderer.reset();
    _window.reset();
}

bool Window::set_fullscreen(bool on) {
    SDL_Window* window = _window.get();
    if (on) {
        // The window first covers the display itself. A window manager then makes it full screen;
        // without one (a kiosk, a bare X server) the flag alone would leave it at its old size
        // while the renderer draws for the display's, showing only a corner of the frame.
        if (const std::optional<SDL_Rect> bounds = display_bounds(SDL_GetWindowDisplayIndex(window))) {
            SDL_SetWindowPosition(window, bounds->x, bounds->y);
            SDL_SetWindowSize(window, bounds->w, bounds->h);
        }
        // Covering it is all there is without a window manager; SDL would wait a tenth of a
        // second for one to answer the request.
        if (!_window_manager) {
            _fullscreen = true;
            return true;
        }
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning("media", "cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    _fullscreen = on;
    // Back in a window: the chosen size, centred, whatever size it had before.
    if (!on) set_windowed_size(_windowed_width, _windowed_height);
    return true;
}

int Window::refresh_rate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_window.get(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::set_windowed_size(int width, int height) {
    _windowed_width = width;
    _windowed_height = height;
    // Full screen keeps the display's size; the chosen one waits for the window.
    if (_fullscreen) return;
    SDL_SetWindowSize(_window.get(), width, height);
    SDL_SetWindowPosition(_window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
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
