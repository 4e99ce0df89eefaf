#pragma once
// Named actions ("ui_accept", "ui_left", ...) bound to keys, mouse buttons,
// controller buttons and stick directions, so screens ask for what the player
// meant instead of which device they used.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/input_event.h"

namespace engine {

class InputMap {
public:
    struct Binding {
        enum class Kind { KEY, MOUSE_BUTTON, CONTROLLER_BUTTON, CONTROLLER_AXIS };
        Kind kind = Kind::KEY;
        int code = 0;       // SDL key code, mouse button, controller button or axis
        int direction = 1;  // for an axis: +1 or -1
        friend bool operator==(const Binding&, const Binding&) = default;
    };

    // A stick counts as pressed past this much deflection.
    static constexpr float AXIS_PRESS = 0.5f;

    // The interface actions: ui_accept (Enter, keypad Enter, Space, controller A),
    // ui_cancel (Escape, controller B), ui_up/down/left/right (arrows, d-pad, left stick).
    static InputMap with_defaults();

    void bind(const std::string& action, Binding binding);
    void clear(const std::string& action) { _actions.erase(action); }
    bool has_action(const std::string& action) const { return _actions.contains(action); }
    const std::vector<Binding>& bindings(const std::string& action) const;

    // Whether the event concerns the action: true for a press, false for a
    // release (an axis back inside AXIS_PRESS), empty when unrelated.
    std::optional<bool> match(const std::string& action, const InputEvent& event) const;
    // Every action the event presses (true) or releases (false), by name.
    std::vector<std::pair<std::string, bool>> matches(const InputEvent& event) const;

private:
    std::map<std::string, std::vector<Binding>> _actions;
};

}  // namespace engine
