/*
 * Describes and paints a background in one of three kinds: nothing, a flat fill with a border, or
 * a texture cut into nine cells. The factories set the kind and the fields it uses, and draw
 * branches on that kind. Content margins do not affect the painting; they count in minimum_size
 * and are there for callers to place content by.
 */
#include "engine/media/ui/style_box.h"

#include <algorithm>

#include "engine/media/draw_context.h"
#include "engine/media/texture.h"

namespace engine {

StyleBox StyleBox::empty(Margins content) {
    StyleBox box;
    box._content = content;
    return box;
}

StyleBox StyleBox::flat(Color background, float border, Color border_color, Margins content) {
    StyleBox box;
    box._kind = Kind::FLAT;
    box.background = background;
    box.border = border;
    box.border_color = border_color;
    box._content = content;
    return box;
}

StyleBox StyleBox::nine_patch(std::shared_ptr<const Texture> texture, Margins patch, Margins content, RectI region,
                              bool draw_center) {
    StyleBox box;
    box._kind = Kind::NINE_PATCH;
    box._texture = std::move(texture);
    box._patch = patch;
    box._content = content;
    box._region = region;
    box._draw_center = draw_center;
    return box;
}

Vector2 StyleBox::minimum_size() const {
    Vector2 borders = _kind == Kind::NINE_PATCH ? _patch.size() : Vector2{border * 2, border * 2};
    Vector2 content = _content.size();
    // Borders and content margins overlap, so the larger one wins: patches of 8 + 8 with margins
    // of 12 + 12 need 24, not 40.
    return {std::max(borders.x, content.x), std::max(borders.y, content.y)};
}

void StyleBox::draw(DrawContext& context, Vector2 position, Vector2 size) const {
    if (_kind == Kind::FLAT) {
        // The border is at most half of either side, so opposite strips cannot cross. A border of
        // 3 on a 10 by 4 box becomes 2, which leaves no inner height and skips the fill.
        float b = std::min({border, size.x / 2, size.y / 2});
        Vector2 inner = size - Vector2{b * 2, b * 2};
        if (background.a > 0 && inner.x > 0 && inner.y > 0)
            context.draw_rect(position + Vector2{b, b}, inner, background);
        if (b > 0 && border_color.a > 0) {
            // Four strips, so a frame without a background stays hollow.
            context.draw_rect(position, {size.x, b}, border_color);
            context.draw_rect(position + Vector2{0, size.y - b}, {size.x, b}, border_color);
            // The side strips run between the top and bottom ones, so a translucent border is not
            // blended twice at the corners.
            context.draw_rect(position + Vector2{0, b}, {b, size.y - 2 * b}, border_color);
            context.draw_rect(position + Vector2{size.x - b, b}, {b, size.y - 2 * b}, border_color);
        }
        return;
    }
    if (_kind != Kind::NINE_PATCH || !_texture) return;
    // An empty region means the whole texture. The cuts are absolute texture pixels: a region at x
    // 10, 32 wide, with patches of 8, is cut at 10, 18, 34 and 42.
    RectI region = _region.empty() ? RectI{0, 0, _texture->width(), _texture->height()} : _region;
    // Source columns and rows, and where they go.
    int sx[4] = {region.x, region.x + int(_patch.left), region.x + region.w - int(_patch.right), region.x + region.w};
    int sy[4] = {region.y, region.y + int(_patch.top), region.y + region.h - int(_patch.bottom), region.y + region.h};
    // Corners shrink when the target is too small for them: patches of 8 in a width of 12 become 6
    // each, and the middle column gets no width.
    float left = std::min(_patch.left, size.x / 2), right = std::min(_patch.right, size.x / 2);
    float top = std::min(_patch.top, size.y / 2), bottom = std::min(_patch.bottom, size.y / 2);
    float dx[4] = {position.x, position.x + left, position.x + size.x - right, position.x + size.x};
    float dy[4] = {position.y, position.y + top, position.y + size.y - bottom, position.y + size.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !_draw_center) continue;
            RectI src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            Vector2 dst_size{dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Skips cells without area, such as the edges of a patch with a zero margin.
            if (src.empty() || dst_size.x <= 0 || dst_size.y <= 0) continue;
            context.draw_texture(*_texture, src, {dx[col], dy[row]}, dst_size);
        }
    }
}

}  // namespace engine
