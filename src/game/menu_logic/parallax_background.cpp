/*
 * Turns a pointer position into one drift per layer: mouse_moved measures the pointer against half
 * the visible area, scales it and stores what offset() hands out. Offsets are replaced, never
 * added up, so only the last position counts.
 */
#include "game/menu_logic/parallax_background.h"

#include <cmath>

namespace game {

ParallaxBackground::ParallaxBackground(engine::Vector2 visible_size, std::vector<engine::Vector2> motion_scales)
    : _half(visible_size / 2.0), _scales(std::move(motion_scales)), _offsets(_scales.size()) {}

engine::Vector2 ParallaxBackground::relative_position(engine::Vector2 pointer) const {
    // An empty area has no centre to measure from.
    const float x = _half.x > 0 ? -(pointer.x - _half.x) / _half.x : 0.0f;
    // With a height of 360, y = 270 gives -(270 - 180) / 180 = -0.5. Nothing is clamped, so a
    // pointer outside the area goes beyond 1.
    const float y = _half.y > 0 ? -(pointer.y - _half.y) / _half.y : 0.0f;
    return {x, y};
}

void ParallaxBackground::mouse_moved(engine::Vector2 pointer) {
    const engine::Vector2 relative = relative_position(pointer);
    for (size_t i = 0; i < _scales.size(); ++i) _offsets[i] = relative * MOTION * _scales[i];
}

engine::Vector2 ParallaxBackground::reach(size_t layer) const {
    const engine::Vector2 scale = _scales.at(layer);
    return {MOTION * std::abs(scale.x), MOTION * std::abs(scale.y)};
}

}  // namespace game
