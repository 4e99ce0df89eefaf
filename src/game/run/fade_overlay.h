#pragma once
// The full-screen black layer of a fading scene change, above everything.
// This node only holds the colour the fade animates; the screen's version
// (game_views) draws it as one rectangle.

#include "engine/core/color.h"
#include "engine/core/node.h"

namespace game {

class FadeOverlay : public engine::Node {
public:
    FadeOverlay() : engine::Node("FadeOverlay") {}

    engine::Color color() const { return _color; }
    void set_color(engine::Color color) { _color = color; }

private:
    engine::Color _color = engine::Color::black().with_alpha(0.0f);
};

}  // namespace game
