/*
 * Starts a fixed set of SDL subsystems and stops them again, with one owner for each successful
 * start. open() sets hints and environment variables first, then starts the subsystems and hands
 * out an active context, whose destructor stops them. Moving a context passes that duty on.
 * Opening a link uses no context state.
 */
#include "engine/media/sdl_context.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/link_opener.h"

namespace engine {

namespace {
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
}

std::optional<SdlContext> SdlContext::open(bool offscreen, std::string_view app_class) {
    // Has to come before the subsystems start, because SDL picks its video driver then.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (!app_class.empty()) {
        // SDL reads the class from the environment when its video starts; a user's own wins.
        const std::string name(app_class);
        setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
    }
    // Pixel art: every texture scales with nearest filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        log::error("media", "cannot start SDL video: {}", SDL_GetError());
        return std::nullopt;
    }
    // Returning moves this local into the optional, which clears its _active, so its destructor
    // does not stop what was just started.
    SdlContext context;
    context._active = true;
    return context;
}

SdlContext& SdlContext::operator=(SdlContext&& other) noexcept {
    if (this != &other) {
        // The overwritten context gives back its own start first; otherwise SDL's count would stay
        // one too high.
        if (_active) SDL_QuitSubSystem(SUBSYSTEMS);
        _active = other._active;
        other._active = false;
    }
    return *this;
}

SdlContext::~SdlContext() {
    if (_active) SDL_QuitSubSystem(SUBSYSTEMS);
}

bool SdlContext::open_url(std::string_view url) {
    if (!LinkOpener::is_allowed(url)) {
        log::warning("platform", "Refused to open a link that is not an http or https address");
        return false;
    }
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        log::error("platform", "Could not open a link: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
