/*
 * Draws a texture region centred in its box, working out the drawn size from the control's current
 * size on every draw.
 */
#include "game/battle/views/fitted_picture.h"

#include <algorithm>
#include <utility>

#include "engine/media/draw_context.h"

namespace game {

FittedPicture::FittedPicture(TooltipAssets::Picture picture, float square, bool fill, bool flip, engine::Color tint,
                             float scale)
    : _picture(std::move(picture)), _fill(fill), _flip(flip), _tint(tint), _scale(scale) {
    set_custom_minimum_size({square, square});
    set_mouse_filter(MouseFilter::PASS);
}

void FittedPicture::draw(engine::DrawContext& context) {
    if (!_picture.texture) return;
    const engine::Vector2 box = size();
    engine::Vector2 drawn = _picture.size;
    if (_fill) {
        // The smaller ratio keeps the proportions and the whole picture inside: 32 by 64 in a 96
        // square gives min(3, 1.5), so 48 by 96. The floor of 1 prevents division by zero.
        const float s = std::min(box.x / std::max(drawn.x, 1.0f), box.y / std::max(drawn.y, 1.0f));
        drawn = drawn * s;
    } else {
        drawn = drawn * _scale;
    }
    context.draw_texture(*_picture.texture, _picture.region, (box - drawn) * 0.5f, drawn, _flip, false,
                         engine::Renderer::Blend::NORMAL, _tint);
}

}  // namespace game
