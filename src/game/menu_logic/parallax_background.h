#pragma once
// The menus' background of layers that drift against the pointer, each by
// up to four units times its own motion scale, so nearer layers move more.

#include <cstddef>
#include <vector>

#include "engine/core/vector2.h"

namespace game {

class ParallaxBackground {
public:
    static constexpr float MOTION = 4.0f;

    // The visible area's size is read once, here.
    ParallaxBackground(engine::Vector2 visible_size, std::vector<engine::Vector2> motion_scales);

    // The pointer from the centre as -1 to 1 on each axis, mirrored: the left edge is +1.
    engine::Vector2 relative_position(engine::Vector2 pointer) const;
    void mouse_moved(engine::Vector2 pointer);

    size_t layer_count() const { return _scales.size(); }
    engine::Vector2 offset(size_t layer) const { return _offsets.at(layer); }
    // The furthest a layer can drift from its place on each axis.
    engine::Vector2 reach(size_t layer) const;

private:
    engine::Vector2 _half;
    std::vector<engine::Vector2> _scales;
    std::vector<engine::Vector2> _offsets;
};

}  // namespace game
