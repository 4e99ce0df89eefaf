// The pixel font's metrics file. Any text reads: what is broken is refused with a message,
// and a face that reads places every glyph on its sheet at the line's height.

#include <cstddef>
#include <cstdint>

#include "engine/platform/pixel_font_face.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto face = engine::PixelFontFace::parse(fuzz::as_text(data, size), engine::Image(128, 72), "fuzz.json");
    if (!face) return 0;
    if (face->ascent() < 1 || face->ascent() > face->height() || face->cap_height() > face->ascent()) __builtin_trap();
    for (const auto& [codepoint, glyph] : face->glyphs()) {
        const engine::RectI r = glyph.region;
        if (codepoint < 0x20 || r.x < 0 || r.y < 0 || r.h != face->height() || r.x + r.w > 128 || r.y + r.h > 72)
            __builtin_trap();
        if (face->glyph(codepoint) != &glyph) __builtin_trap();
    }
    return 0;
}
