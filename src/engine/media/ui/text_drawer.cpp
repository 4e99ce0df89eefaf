/*
 * Runs each glyph's effects once, stores the result, and then draws from it in two passes:
 * outlines, then fills and images. Sharing the stored results keeps an outline and its fill at the
 * same offset and visibility. Positions come from the layout and are shifted by the origin, the
 * effect's offset and the atlas glyph's own offset. The text must be the one the layout was built
 * from, because glyphs refer to its items by index.
 */
#include "engine/media/ui/text_drawer.h"

#include <vector>

#include "engine/media/draw_context.h"
#include "engine/media/texture.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/rich_text.h"
#include "engine/media/ui/text_layout.h"

namespace engine {

void TextDrawer::draw(DrawContext& context, GlyphAtlas& atlas, const RichText& text, const TextLayout& layout,
                      Vector2 origin, const Options& options) {
    struct Resolved {
        // Points into the layout, which outlives this call's list.
        const TextLayout::Glyph* glyph;
        GlyphFx fx;
        int outline;
        Color outline_color;
    };
    std::vector<Resolved> resolved;
    resolved.reserve(layout.glyphs().size());
    // Glyph number within each effect's run: counted per item run of the same effect.
    const GlyphEffect* counted = nullptr;
    int run_index = 0;
    for (const TextLayout::Glyph& glyph : layout.glyphs()) {
        const RichText::Item& item = text.items()[glyph.item];
        // Line ends get no effects and no callback, and they do not advance the run index.
        if (glyph.codepoint == U'\n') continue;
        GlyphFx fx;
        fx.time = options.time;
        // Counts through the whole text, including images and line ends, unlike the run index
        // below.
        fx.absolute_index = glyph.index;
        fx.codepoint = glyph.codepoint;
        fx.origin = glyph.pen;
        // Images keep their own colours unless an effect tints them.
        fx.color = glyph.codepoint == 0 ? Color::white() : item.style.color.value_or(options.color);
        const GlyphEffect* innermost = item.style.effects.empty() ? nullptr : item.style.effects.back().get();
        // Restarts when the innermost effect changes: glyphs under A, A, B get 0, 1, 0. The same
        // effect object carried on by the next item continues the count.
        run_index = innermost == counted ? run_index + 1 : 0;
        counted = innermost;
        fx.index = run_index;
        // Applied in list order on one GlyphFx, so a later effect sees and can change what the
        // earlier ones did.
        for (const auto& effect : item.style.effects) effect->apply(fx);
        if (options.on_glyph) options.on_glyph(fx);
        // An item size of 0 means unset and falls back to the options, so an item cannot switch
        // off a default outline this way.
        int outline = item.style.outline_size > 0 ? item.style.outline_size : options.outline_size;
        Color outline_color = item.style.outline_color.value_or(options.outline_color);
        // The outline fades and tints with the glyph's alpha, not its colour.
        outline_color.a *= fx.color.a;
        resolved.push_back(Resolved{&glyph, fx, outline, outline_color});
    }
    for (const Resolved& r : resolved) {
        // Images have codepoint 0 and get no outline.
        if (!r.fx.visible || r.outline <= 0 || r.glyph->codepoint == 0 || !r.glyph->font) continue;
        const GlyphAtlas::Glyph& g = atlas.get(*r.glyph->font, r.glyph->codepoint, r.outline);
        if (!g.texture) continue;
        Vector2 at = origin + r.glyph->pen + r.fx.offset + g.offset;
        context.draw_texture(*g.texture, g.region, at, {float(g.region.w), float(g.region.h)}, false, false,
                             Renderer::Blend::NORMAL, r.outline_color);
    }
    for (const Resolved& r : resolved) {
        if (!r.fx.visible) continue;
        const TextLayout::Glyph& glyph = *r.glyph;
        if (glyph.codepoint == 0) {
            const RichText::Item& item = text.items()[glyph.item];
            if (!item.texture) continue;
            // Images are placed by their box, since the pen lies on the baseline and not at the
            // image's top.
            context.draw_texture(*item.texture, item.region, origin + glyph.box.position + r.fx.offset, item.size,
                                 false, false, Renderer::Blend::NORMAL, r.fx.color);
            continue;
        }
        if (!glyph.font || glyph.codepoint == U' ') continue;
        // Outline 0 asks for the plain glyph.
        const GlyphAtlas::Glyph& g = atlas.get(*glyph.font, glyph.codepoint, 0);
        if (!g.texture) continue;
        Vector2 at = origin + glyph.pen + r.fx.offset + g.offset;
        context.draw_texture(*g.texture, g.region, at, {float(g.region.w), float(g.region.h)}, false, false,
                             Renderer::Blend::NORMAL, r.fx.color);
    }
}

}  // namespace engine
