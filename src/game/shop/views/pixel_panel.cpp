/*
 * Draws a texture into a rectangle as a three by three grid of pieces: one set of arrays holds the
 * source spans of the columns and rows, another their spans on screen, and a double loop pairs
 * them up.
 */
#include "game/shop/views/pixel_panel.h"

#include <algorithm>

namespace game {

void draw_pixel_panel(engine::DrawContext& context, const engine::Texture& texture, engine::Vector2 position,
                      engine::Vector2 size, int margin, float scale, engine::Color color) {
    const int tw = texture.width();
    const int th = texture.height();
    // The border takes at most half of either side, so opposite borders can't overlap. With margin
    // 6 and scale 4 it is 24, but a panel 30 high gets 15, and its middle row, left without
    // height, is skipped below.
    const float border = std::min({static_cast<float>(margin) * scale, size.x / 2, size.y / 2});
    const int src_x[3] = {0, margin, tw - margin};
    const int src_w[3] = {margin, tw - 2 * margin, margin};
    const int src_y[3] = {0, margin, th - margin};
    const int src_h[3] = {margin, th - 2 * margin, margin};
    const float dst_x[3] = {position.x, position.x + border, position.x + size.x - border};
    const float dst_w[3] = {border, size.x - 2 * border, border};
    const float dst_y[3] = {position.y, position.y + border, position.y + size.y - border};
    const float dst_h[3] = {border, size.y - 2 * border, border};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (dst_w[column] <= 0 || dst_h[row] <= 0) continue;
            context.draw_texture(texture, {src_x[column], src_y[row], src_w[column], src_h[row]},
                                 {dst_x[column], dst_y[row]}, {dst_w[column], dst_h[row]}, false, false,
                                 engine::Renderer::Blend::NORMAL, color);
        }
    }
}

}  // namespace game
