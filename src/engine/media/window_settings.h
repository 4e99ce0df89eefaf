#pragma once
// How the game window opens.

#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Ninefold";
    // Size of the window when windowed, in screen pixels.
    int width = 1280;
    int height = 720;
    // Fullscreen at the desktop's resolution; the 1920 by 1080 picture is letterboxed.
    bool fullscreen = false;
    bool vsync = true;
};

}  // namespace engine
