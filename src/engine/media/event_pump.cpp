/*
 * Turns SDL events into InputEvent values and keeps the set of open controllers in step with the
 * hardware. poll() drains the queue through handle(), which deals with quitting and controller
 * changes itself and passes the rest to translate(). A translated event updates the Input state
 * first and is then appended to the caller's list, so both see the same events in the same order.
 */
#include "engine/media/event_pump.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/media/input.h"

namespace engine {

namespace {

// The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp brings it back to
// exactly -1.
float axis_value(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Mouse events that SDL makes from touches carry a reserved id instead of a real mouse's; they are
// reported under INJECTED_DEVICE.
int mouse_device(Uint32 which) {
    return which == SDL_TOUCH_MOUSEID ? INJECTED_DEVICE : static_cast<int>(which);
}

}  // namespace

std::optional<InputEvent> EventPump::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return MouseMotionEvent{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                    static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel),
                                    mouse_device(event.motion.which)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return MouseButtonEvent{static_cast<float>(event.button.x),
                                    static_cast<float>(event.button.y),
                                    event.button.button,
                                    event.type == SDL_MOUSEBUTTONDOWN,
                                    event.button.clicks,
                                    mouse_device(event.button.which)};
        case SDL_MOUSEWHEEL: {
            // The cursor position is filled in by handle(), from the last pointer event
            // (in logical coordinates, which the wheel event does not carry).
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // A flipped wheel reports reversed values, and the sign undoes that: a flipped
            // preciseY of -1 comes out as 1. The precise fields keep the fractions of smooth
            // scrolling.
            return MouseWheelEvent{0, 0, sign * event.wheel.preciseX, sign * event.wheel.preciseY};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return KeyEvent{event.key.keysym.sym, event.key.keysym.scancode, event.type == SDL_KEYDOWN,
                            event.key.repeat != 0, event.key.keysym.mod};
        case SDL_TEXTINPUT: return TextInputEvent{event.text.text};
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return ControllerButtonEvent{event.cbutton.which, event.cbutton.button,
                                         event.type == SDL_CONTROLLERBUTTONDOWN};
        case SDL_CONTROLLERAXISMOTION:
            return ControllerAxisEvent{event.caxis.which, event.caxis.axis, axis_value(event.caxis.value)};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) return PointerLeftEvent{};
            return std::nullopt;
        default: return std::nullopt;
    }
}

void EventPump::poll(std::vector<InputEvent>& out, Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, out, input);
}

void EventPump::handle(const SDL_Event& event, std::vector<InputEvent>& out, Input& input) {
    switch (event.type) {
        case SDL_QUIT: _quit = true; return;
        // For an added device `which` is a device index, but for a removed one it is an instance
        // id, the key of _controllers. The two must not be mixed up.
        case SDL_CONTROLLERDEVICEADDED: open_controller(event.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED:
            _controllers.erase(event.cdevice.which);
            input.controller_removed(event.cdevice.which);
            log::info("input", "controller {} removed", event.cdevice.which);
            return;
        default: break;
    }
    if (auto translated = translate(event)) {
        if (auto* wheel = std::get_if<MouseWheelEvent>(&*translated)) {
            // This relies on events being handled in queue order: a motion earlier in the same
            // poll has already reached `input`, so the wheel gets the position current at that
            // moment.
            wheel->x = input.mouse_x();
            wheel->y = input.mouse_y();
        }
        // Must come before the push, which moves the event's contents away.
        input.handle(*translated);
        out.push_back(std::move(*translated));
    }
}

void EventPump::open_controller(int device_index) {
    SDL_GameController* raw = SDL_GameControllerOpen(device_index);
    if (!raw) {
        log::warning("input", "cannot open controller {}: {}", device_index, SDL_GetError());
        return;
    }
    // Device indices shift as controllers come and go, while an instance id stays the same for as
    // long as the device is connected, so the map is keyed by the id.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(raw));
    if (_controllers.contains(id)) {
        SDL_GameControllerClose(raw);  // already open: SDL counted one more reference
        return;
    }
    log::info("input", "controller {} connected: {}", id,
              SDL_GameControllerName(raw) ? SDL_GameControllerName(raw) : "?");
    // From here the map owns the controller, until its removal event erases the entry.
    _controllers.emplace(id, SdlControllerPtr(raw));
}

}  // namespace engine
