#pragma once
// What the display server behind a window offers where SDL guesses poorly:
// whether a window manager runs. Without one (a kiosk, a bare X server) nobody
// answers a request for full screen, and SDL waits a tenth of a second for the
// answer each time it asks.

#include <SDL.h>

namespace engine {

struct DisplayServer {
    bool window_manager = true;

    // Asks the server behind the window; a driver other than X11 (the dummy one,
    // Wayland) is taken to have one, as SDL itself assumes.
    static DisplayServer of(SDL_Window* window);
};

}  // namespace engine
