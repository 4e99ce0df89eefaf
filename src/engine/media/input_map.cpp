/*
 * Holds the table from action names to bindings and tests events against it. One helper judges a
 * single binding, match() combines the answers of an action's bindings, and matches() repeats that
 * for every action. No held state is kept here, so a result tells what the event means by itself,
 * not whether the action was already down.
 */
#include "engine/media/input_map.h"

#include <SDL.h>

namespace engine {

namespace {

using Kind = InputMap::Binding::Kind;

// Empty means that the event is of another kind or carries another code, which callers must keep
// apart from false, a release.
std::optional<bool> match_binding(const InputMap::Binding& b, const InputEvent& event) {
    switch (b.kind) {
        case Kind::KEY:
            if (const auto* e = std::get_if<KeyEvent>(&event); e && e->key == b.code) return e->pressed;
            break;
        case Kind::MOUSE_BUTTON:
            if (const auto* e = std::get_if<MouseButtonEvent>(&event); e && e->button == b.code) return e->pressed;
            break;
        case Kind::CONTROLLER_BUTTON:
            if (const auto* e = std::get_if<ControllerButtonEvent>(&event); e && e->button == b.code) return e->pressed;
            break;
        case Kind::CONTROLLER_AXIS:
            if (const auto* e = std::get_if<ControllerAxisEvent>(&event); e && e->axis == b.code) {
                // Any motion of the bound axis gives an answer: with direction 1, 0.6 is a press,
                // while 0.3 and -0.9 are both releases.
                return e->value * static_cast<float>(b.direction) >= InputMap::AXIS_PRESS;
            }
            break;
    }
    return std::nullopt;
}

}  // namespace

InputMap InputMap::with_defaults() {
    InputMap map;
    map.bind("ui_accept", {Kind::KEY, SDLK_RETURN});
    map.bind("ui_accept", {Kind::KEY, SDLK_KP_ENTER});
    map.bind("ui_accept", {Kind::KEY, SDLK_SPACE});
    map.bind("ui_accept", {Kind::CONTROLLER_BUTTON, SDL_CONTROLLER_BUTTON_A});
    map.bind("ui_cancel", {Kind::KEY, SDLK_ESCAPE});
    map.bind("ui_cancel", {Kind::CONTROLLER_BUTTON, SDL_CONTROLLER_BUTTON_B});
    struct Direction {
        const char* action;
        int key;
        int button;
        int axis;
        int sign;
    };
    // SDL's stick y is negative when pushed up, so ui_up takes -1 and ui_down 1 on the same axis.
    const Direction directions[] = {
        {"ui_up", SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_LEFTY, -1},
        {"ui_down", SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_LEFTY, 1},
        {"ui_left", SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_LEFTX, -1},
        {"ui_right", SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_LEFTX, 1},
    };
    for (const auto& d : directions) {
        map.bind(d.action, {Kind::KEY, d.key});
        map.bind(d.action, {Kind::CONTROLLER_BUTTON, d.button});
        map.bind(d.action, {Kind::CONTROLLER_AXIS, d.axis, d.sign});
    }
    return map;
}

void InputMap::bind(const std::string& action, Binding binding) {
    auto& list = _actions[action];
    for (const auto& existing : list) {
        // Equality covers kind, code and direction, so both ways of one axis can be bound, while
        // binding the same thing twice changes nothing.
        if (existing == binding) return;
    }
    list.push_back(binding);
}

const std::vector<InputMap::Binding>& InputMap::bindings(const std::string& action) const {
    // Static, so that the reference returned for an unknown action stays valid.
    static const std::vector<Binding> NONE;
    auto it = _actions.find(action);
    return it == _actions.end() ? NONE : it->second;
}

std::optional<bool> InputMap::match(const std::string& action, const InputEvent& event) const {
    std::optional<bool> result;
    for (const auto& binding : bindings(action)) {
        if (auto m = match_binding(binding, event)) {
            // A press wins over a release when two bindings see the same event.
            result = result.value_or(false) || *m;
        }
    }
    return result;
}

std::vector<std::pair<std::string, bool>> InputMap::matches(const InputEvent& event) const {
    std::vector<std::pair<std::string, bool>> out;
    // The map is ordered, so the results come sorted by action name.
    for (const auto& [action, list] : _actions) {
        (void)list;
        if (auto m = match(action, event)) out.emplace_back(action, *m);
    }
    return out;
}

}  // namespace engine
