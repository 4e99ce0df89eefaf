#pragma once
// An input event on its way through the canvas items, top-most first. The item
// that uses it marks it handled, and no item below sees it.

#include <optional>
#include <string>

#include "engine/core/vector2.h"
#include "engine/media/input_event.h"
#include "engine/media/input_map.h"
#include "engine/media/transform_2d.h"

namespace engine {

struct RoutedEvent {
    const InputEvent& event;
    bool handled = false;
    // Screen to the receiving item's local coordinates; set before each item sees the event.
    Transform2D screen_to_local;
    // The actions in force; none when the router was given none.
    const InputMap* map = nullptr;

    void set_handled() { handled = true; }
    // Where a mouse event happened, in screen (logical) coordinates; empty for other events.
    std::optional<Vector2> screen_position() const;
    // The same point in the receiving item's coordinates.
    std::optional<Vector2> local_position() const;
    // The event presses, or releases, the action (false without a map).
    bool is_action_pressed(const std::string& action) const;
    bool is_action_released(const std::string& action) const;
};

}  // namespace engine
