// Cost of the interface's text: parsing a tooltip-sized mark-up, laying it out
// within a width (the work a label does when its text or width changes), and
// drawing it through the glyph atlas offscreen every frame.

#include <benchmark/benchmark.h>

#include <optional>

#include "engine/media/draw_context.h"
#include "engine/media/renderer.h"
#include "engine/media/sdl_context.h"
#include "engine/media/ui/font_library.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/markup_parser.h"
#include "engine/media/ui/text_drawer.h"
#include "engine/media/ui/text_layout.h"

namespace {

using namespace engine;

// All three benchmarks share this text, so a change to it moves all their results. It has a tag
// nested in another (outline_size within color), the wave and rainbow effects, and Chinese,
// Japanese and Korean characters beside the Latin ones.
constexpr const char* MARKUP =
    "[b]Start of battle:[/b] give the two allies behind this hero [color=#bd4035][outline_size=4]3[/outline_size]"
    "[/color] attack and [color=#40bd60]2[/color] health. When an ally dies, gain [wave amp=20 freq=5]one[/wave] "
    "charge; at three charges, [rainbow]summon[/rainbow] a copy at level 1. Sell for 1 coin. 中文 日本語 한국어";

// The options hold the addresses of fonts that the library returns by reference, so the library
// must stay alive for as long as they are used.
TextLayout::Options options_for(const FontLibrary& fonts) {
    TextLayout::Options options;
    options.regular = &fonts.regular(24);
    options.bold = &fonts.bold(24);
    options.wrap_width = 600;
    return options;
}

void BM_ParseMarkup(benchmark::State& state) {
    for (auto _ : state) {
        // A new text for each pass, because append adds to the text it is given.
        RichText text;
        MarkupParser::append(text, MARKUP);
        // Using the result keeps the compiler from dropping the parse as dead work.
        benchmark::DoNotOptimize(text.items().size());
    }
}
BENCHMARK(BM_ParseMarkup);

void BM_LayoutWrapped(benchmark::State& state) {
    auto fonts = FontLibrary::open(FontLibrary::system_paths());
    if (!fonts) {
        state.SkipWithError("no fonts");
        return;
    }
    RichText text;
    MarkupParser::append(text, MARKUP);
    // The text and options are made before the loop, so only the layout itself is timed.
    TextLayout::Options options = options_for(*fonts);
    for (auto _ : state) {
        TextLayout layout = TextLayout::build(text, options);
        benchmark::DoNotOptimize(layout.size());
    }
}
BENCHMARK(BM_LayoutWrapped);

void BM_DrawWrapped(benchmark::State& state) {
    auto context = SdlContext::open(true);
    auto fonts = FontLibrary::open(FontLibrary::system_paths());
    std::optional<Renderer> renderer = Renderer::create_offscreen(640, 200);
    if (!context || !fonts || !renderer) {
        state.SkipWithError("no offscreen renderer or fonts");
        return;
    }
    {
        // The atlas and the draw context refer to the renderer, and this inner block ends their
        // lives before the renderer is reset below.
        GlyphAtlas atlas(*renderer);
        RichText text;
        MarkupParser::append(text, MARKUP);
        TextLayout layout = TextLayout::build(text, options_for(*fonts));
        DrawContext draw(*renderer);
        TextDrawer::Options options;
        double time = 0;
        for (auto _ : state) {
            renderer->clear({0, 0, 0, 255});
            // The clock moves on before the draw: the first frame is drawn at 1/60 s, the sixtieth
            // at about 1 s.
            options.time = time += 1.0 / 60;
            TextDrawer::draw(draw, atlas, text, layout, {10, 10}, options);
            renderer->present();
        }
    }
    // The renderer goes while the SDL context is still open.
    renderer.reset();
}
BENCHMARK(BM_DrawWrapped);

}  // namespace
BENCHMARK_MAIN();
