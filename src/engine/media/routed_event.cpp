/*
 * Answers position and action questions about the event being routed: the local position is the
 * screen position passed through the item's transform, and both action checks read the same match
 * result in opposite senses.
 */
#include "engine/media/routed_event.h"

namespace engine {

std::optional<Vector2> RoutedEvent::screen_position() const {
    if (const auto* e = std::get_if<MouseMotionEvent>(&event)) return Vector2{e->x, e->y};
    if (const auto* e = std::get_if<MouseButtonEvent>(&event)) return Vector2{e->x, e->y};
    if (const auto* e = std::get_if<MouseWheelEvent>(&event)) return Vector2{e->x, e->y};
    return std::nullopt;
}

std::optional<Vector2> RoutedEvent::local_position() const {
    auto screen = screen_position();
    if (!screen) return std::nullopt;
    return screen_to_local.xform(*screen);
}

bool RoutedEvent::is_action_pressed(const std::string& action) const {
    if (!map) return false;
    auto m = map->match(action, event);
    // An empty match makes both checks false, so an action that is not pressed need not be
    // released.
    return m && *m;
}

bool RoutedEvent::is_action_released(const std::string& action) const {
    if (!map) return false;
    auto m = map->match(action, event);
    return m && !*m;
}

}  // namespace engine
