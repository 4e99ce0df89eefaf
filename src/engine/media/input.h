#pragma once
// What the player is holding, and which device they used last. Fed with every
// input event of the frame; needs no SDL.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/signal.h"
#include "engine/media/input_event.h"
#include "engine/media/input_map.h"

namespace engine {

class Input {
public:
    enum class Device { MOUSE, CONTROLLER };

    // Stick motions below this magnitude are noise.
    static constexpr float AXIS_DEADZONE = 0.2f;

    // Updates the held keys and buttons, the actions, the cursor and the last device.
    void handle(const InputEvent& event);
    // Starts a frame: actions pressed or released before it stop counting as "just".
    void begin_frame();

    InputMap& map() { return _map; }
    const InputMap& map() const { return _map; }
    // Held through any of its bindings.
    bool is_action_pressed(const std::string& action) const;
    // Went down, or up, in this frame.
    bool is_action_just_pressed(const std::string& action) const { return _just_pressed.contains(action); }
    bool is_action_just_released(const std::string& action) const { return _just_released.contains(action); }

    // The mouse is the last device after a click of a real mouse; a controller
    // after any of its buttons or a stick motion past the dead zone (the right
    // stick only scrolls and does not count). Keys and injected clicks leave it.
    Device last_device() const { return _last_device; }
    bool mouse_is_active() const { return _last_device == Device::MOUSE; }
    void set_last_device(Device device);

    bool is_key_pressed(int key) const { return _keys.contains(key); }
    bool is_mouse_button_pressed(int button) const { return _mouse_buttons.contains(button); }
    bool is_controller_button_pressed(int button) const;
    // Axis of any controller (the last moved one wins), 0 when never moved.
    float controller_axis(int axis) const;
    float mouse_x() const { return _mouse_x; }
    float mouse_y() const { return _mouse_y; }

    // A controller went away: forget what it held.
    void controller_removed(int controller);

    Signal<Device> last_device_changed;

private:
    bool binding_held(const InputMap::Binding& binding) const;
    void update(const InputEvent& event);

    InputMap _map = InputMap::with_defaults();
    std::set<std::string, std::less<>> _just_pressed;
    std::set<std::string, std::less<>> _just_released;
    Device _last_device = Device::MOUSE;
    std::set<int> _keys;
    std::set<int> _mouse_buttons;
    std::set<std::pair<int, int>> _controller_buttons;  // (controller, button)
    std::map<int, std::pair<int, float>> _axes;         // axis -> (controller, value)
    float _mouse_x = 0;
    float _mouse_y = 0;
};

}  // namespace engine
