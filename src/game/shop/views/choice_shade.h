#pragma once
// Darkens the shop behind an open choice and keeps the pointer from what it covers.

#include "engine/media/draw_context.h"
#include "engine/media/ui/control.h"

namespace game {

class ChoiceShade : public engine::Control {
public:
    static constexpr engine::Color COLOR{0, 0, 0, 0.55f};

    ChoiceShade() : engine::Control("shade") { set_rect({0, 0}, {1920, 1080}); }

protected:
    void draw(engine::DrawContext& context) override { context.draw_rect({0, 0}, size(), COLOR); }
};

}  // namespace game
