/*
 * Keeps the held state of keys, buttons and axes, and derives action presses and releases from it.
 * An event enters through handle(), which compares the actions it touches before and after
 * update() changes the held state. The edges found this way gather until begin_frame() clears
 * them, so begin_frame() has to run before a frame's events are handled, not after.
 */
#include "engine/media/input.h"

#include <SDL.h>

#include <cmath>

namespace engine {

namespace {

bool is_right_stick(int axis) {
    return axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

void Input::set_last_device(Device device) {
    if (device == _last_device) return;
    // Stored before the signal goes out, so a listener that asks last_device() gets the new
    // device.
    _last_device = device;
    last_device_changed.emit(device);
}

void Input::begin_frame() {
    _just_pressed.clear();
    _just_released.clear();
}

bool Input::binding_held(const InputMap::Binding& binding) const {
    using Kind = InputMap::Binding::Kind;
    switch (binding.kind) {
        case Kind::KEY: return is_key_pressed(binding.code);
        case Kind::MOUSE_BUTTON: return is_mouse_button_pressed(binding.code);
        case Kind::CONTROLLER_BUTTON: return is_controller_button_pressed(binding.code);
        case Kind::CONTROLLER_AXIS:
            // The direction flips the sign so that one threshold serves both ways: -0.7 with
            // direction -1 gives 0.7 and is held, with direction 1 it gives -0.7 and is not.
            return controller_axis(binding.code) * static_cast<float>(binding.direction) >= InputMap::AXIS_PRESS;
    }
    return false;
}

bool Input::is_action_pressed(const std::string& action) const {
    for (const auto& binding : _map.bindings(action)) {
        if (binding_held(binding)) return true;
    }
    return false;
}

void Input::handle(const InputEvent& event) {
    auto touched = _map.matches(event);
    std::vector<bool> before;
    // Has to be taken before update(), which overwrites the old state. With Enter held, pressing
    // Space finds ui_accept held both before and after, so no second press is recorded; a repeated
    // key press adds none either.
    for (const auto& [action, pressed] : touched) before.push_back(is_action_pressed(action));
    update(event);
    for (size_t i = 0; i < touched.size(); ++i) {
        bool now = is_action_pressed(touched[i].first);
        if (now && !before[i]) _just_pressed.insert(touched[i].first);
        if (!now && before[i]) _just_released.insert(touched[i].first);
    }
}

void Input::update(const InputEvent& event) {
    std::visit(Overloaded{
                   [&](const MouseMotionEvent& e) {
                       _mouse_x = e.x;
                       _mouse_y = e.y;
                   },
                   [&](const MouseButtonEvent& e) {
                       _mouse_x = e.x;
                       _mouse_y = e.y;
                       if (e.pressed) {
                           _mouse_buttons.insert(e.button);
                       } else {
                           _mouse_buttons.erase(e.button);
                       }
                       if (e.device != INJECTED_DEVICE) set_last_device(Device::MOUSE);
                   },
                   [&](const MouseWheelEvent& e) {
                       _mouse_x = e.x;
                       _mouse_y = e.y;
                   },
                   [&](const KeyEvent& e) {
                       if (e.pressed) {
                           _keys.insert(e.key);
                       } else {
                           _keys.erase(e.key);
                       }
                   },
                   [&](const TextInputEvent&) {},
                   [&](const PointerLeftEvent&) {},
                   [&](const ControllerButtonEvent& e) {
                       if (e.pressed) {
                           _controller_buttons.insert({e.controller, e.button});
                       } else {
                           _controller_buttons.erase({e.controller, e.button});
                       }
                       set_last_device(Device::CONTROLLER);
                   },
                   [&](const ControllerAxisEvent& e) {
                       // The controller is kept with the value so that controller_removed() can
                       // tell whose value it is.
                       _axes[e.axis] = {e.controller, e.value};
                       // The value is stored whatever its size; only the device switch needs the
                       // dead zone, so a drift of 0.05 does not take over from the mouse.
                       if (std::fabs(e.value) >= AXIS_DEADZONE && !is_right_stick(e.axis)) {
                           set_last_device(Device::CONTROLLER);
                       }
                   },
               },
               event);
}

bool Input::is_controller_button_pressed(int button) const {
    // Buttons are stored per controller: when one lets go of a button, the same button held on
    // another still counts.
    for (const auto& [controller, held] : _controller_buttons) {
        if (held == button) return true;
    }
    return false;
}

float Input::controller_axis(int axis) const {
    auto it = _axes.find(axis);
    return it == _axes.end() ? 0.0f : it->second.second;
}

void Input::controller_removed(int controller) {
    std::erase_if(_controller_buttons, [&](const auto& held) { return held.first == controller; });
    // Drops an axis only if this controller moved it last; a value that another one wrote since
    // stays.
    std::erase_if(_axes, [&](const auto& entry) { return entry.second.first == controller; });
}

}  // namespace engine
