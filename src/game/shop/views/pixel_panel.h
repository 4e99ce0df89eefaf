#pragma once
// Draws one of the interface's nine-patch panels at a pixel scale: corners and
// borders keep their pixels square, the middle stretches.

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/media/draw_context.h"
#include "engine/media/texture.h"

namespace game {

// `margin` is the patch border in source pixels; `scale` the size of one source pixel on screen.
void draw_pixel_panel(engine::DrawContext& context, const engine::Texture& texture, engine::Vector2 position,
                      engine::Vector2 size, int margin = 6, float scale = 4.0f,
                      engine::Color color = engine::Color::white());

}  // namespace game
