/*
 * Holds a shared texture and works out where it lands from the stretch mode. draw uses the
 * rectangle image_rect returns, so callers asking for it get exactly the area painted.
 */
#include "engine/media/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/media/draw_context.h"

namespace engine {

TextureRect::TextureRect(std::shared_ptr<const Texture> texture, std::string name)
    : Control(std::move(name)), _texture(std::move(texture)) {
    set_mouse_filter(MouseFilter::PASS);
}

void TextureRect::set_texture(std::shared_ptr<const Texture> texture) {
    _texture = std::move(texture);
    minimum_size_changed();
}

void TextureRect::set_expand(bool expand) {
    _expand = expand;
    minimum_size_changed();
}

Vector2 TextureRect::content_minimum_size() const {
    // With expand set the texture asks for no room, so the control can become smaller than its
    // image.
    if (_expand || !_texture) return {};
    return {float(_texture->width()), float(_texture->height())};
}

TextRect TextureRect::image_rect() const {
    if (!_texture) return {};
    Vector2 natural{float(_texture->width()), float(_texture->height())};
    switch (_stretch) {
        case Stretch::SCALE: return {{}, size()};
        case Stretch::KEEP: return {{}, natural};
        case Stretch::KEEP_CENTERED:
            return {{std::floor((size().x - natural.x) / 2), std::floor((size().y - natural.y) / 2)}, natural};
        case Stretch::KEEP_ASPECT_CENTERED: {
            // The smaller ratio makes both sides fit: a 50x50 texture in a 200x100 control gets
            // min(4, 2) = 2, so it is drawn 100x100 at (50, 0).
            float scale = std::min(size().x / natural.x, size().y / natural.y);
            Vector2 drawn = natural * scale;
            return {(size() - drawn) / 2, drawn};
        }
    }
    return {};
}

void TextureRect::draw(DrawContext& context) {
    // Needed before the dereference below; image_rect alone would just give an empty rectangle.
    if (!_texture) return;
    TextRect r = image_rect();
    context.draw_texture(*_texture, {}, r.position, r.size, _flip_h);
}

}  // namespace engine
