#pragma once
// Keeps SDL's video, events and game controller subsystems initialised while it
// lives. Several contexts may exist at once (SDL counts them).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SdlContext {
public:
    // Offscreen selects SDL's dummy video driver, so no display is needed. The window class
    // (what desktops match the desktop entry and the icon by) is app_class, unless the
    // environment names another; SDL would take the executable's name.
    // Empty when SDL cannot start; the reason is logged.
    static std::optional<SdlContext> open(bool offscreen, std::string_view app_class = {});
    // Opens an http or https link (LinkOpener::is_allowed) in the system's browser the way SDL
    // knows for the platform; false, with one logged line, for a refused link or a failure.
    static bool open_url(std::string_view url);

    SdlContext(SdlContext&& other) noexcept : _active(other._active) { other._active = false; }
    SdlContext& operator=(SdlContext&& other) noexcept;
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    ~SdlContext();

private:
    SdlContext() = default;
    bool _active = false;
};

}  // namespace engine
