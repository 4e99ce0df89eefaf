/*
 * Works out the rectangle a sprite covers and draws its texture into it; size() feeds both
 * top_left() and on_draw().
 */
#include "engine/media/sprite.h"

#include "engine/media/draw_context.h"
#include "engine/media/texture.h"

namespace engine {

Vector2 Sprite::size() const {
    if (!_region.empty()) return {static_cast<float>(_region.w), static_cast<float>(_region.h)};
    if (!_texture) return {};
    return {static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
}

Vector2 Sprite::top_left() const {
    Vector2 s = size();
    // Centred with no offset, a 32 by 16 picture starts at (-16, -8).
    return _centered ? _offset - s / 2 : _offset;
}

void Sprite::on_draw(DrawContext& context) {
    if (!_texture) return;
    context.draw_texture(*_texture, _region, top_left(), size(), _flip_h, _flip_v, _blend);
}

}  // namespace engine
