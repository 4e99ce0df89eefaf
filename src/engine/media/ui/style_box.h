#pragma once
// How a panel or a button's background looks: a flat colour with a border, or
// a nine-patch (a texture whose corners stay put while its edges and centre
// stretch), with margins that keep the content off the edges.

#include <memory>

#include "engine/core/color.h"
#include "engine/core/image.h"
#include "engine/core/vector2.h"

namespace engine {

class DrawContext;
class Texture;

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
    Vector2 size() const { return {left + right, top + bottom}; }
    Vector2 top_left() const { return {left, top}; }
};

class StyleBox {
public:
    enum class Kind { EMPTY, FLAT, NINE_PATCH };

    static StyleBox empty(Margins content = {});
    static StyleBox flat(Color background, float border = 0, Color border_color = Color::black(), Margins content = {});
    // `patch` gives the sizes of the fixed borders of the texture (or of `region` in it).
    static StyleBox nine_patch(std::shared_ptr<const Texture> texture, Margins patch, Margins content = {},
                               RectI region = {}, bool draw_center = true);

    Kind kind() const { return _kind; }
    const Margins& content_margins() const { return _content; }
    // The smallest size that shows the borders whole.
    Vector2 minimum_size() const;
    void draw(DrawContext& context, Vector2 position, Vector2 size) const;

    Color background;
    float border = 0;
    Color border_color = Color::black();

private:
    Kind _kind = Kind::EMPTY;
    Margins _content;
    std::shared_ptr<const Texture> _texture;
    Margins _patch;
    RectI _region;
    bool _draw_center = true;
};

}  // namespace engine
