#pragma once
// A rectangle in screen coordinates (the 1920 by 1080 layout), for the tooltip rules.

#include "engine/core/vector2.h"

namespace game {

struct ScreenRect {
    engine::Vector2 position;
    engine::Vector2 size;

    float left() const { return position.x; }
    float top() const { return position.y; }
    float right() const { return position.x + size.x; }
    float bottom() const { return position.y + size.y; }
    engine::Vector2 center() const { return position + size / 2; }
    // Edges included, as a hover test wants.
    bool has_point(engine::Vector2 p) const {
        return p.x >= left() && p.x <= right() && p.y >= top() && p.y <= bottom();
    }
    // Whether the two share more than an edge.
    bool overlaps(const ScreenRect& other) const {
        return left() < other.right() && other.left() < right() && top() < other.bottom() && other.top() < bottom();
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace game
