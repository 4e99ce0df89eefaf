#pragma once
// Draws a laid-out RichText: outlines first (behind every fill, so the outline
// of one glyph never covers its neighbour), then glyphs and images, each moved
// and tinted by its effects at the given time.

#include <functional>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/media/ui/glyph_effect.h"

namespace engine {

class DrawContext;
class GlyphAtlas;
class RichText;
class TextLayout;

class TextDrawer {
public:
    struct Options {
        Color color = Color::white();  // text without a colour of its own
        int outline_size = 0;          // outline of text without one of its own
        Color outline_color = Color::black();
        double time = 0;  // seconds, for effects
        // Called with every glyph after its effects (hover boxes follow glyphs this way).
        std::function<void(const GlyphFx&)> on_glyph;
    };

    static void draw(DrawContext& context, GlyphAtlas& atlas, const RichText& text, const TextLayout& layout,
                     Vector2 origin, const Options& options);
};

}  // namespace engine
