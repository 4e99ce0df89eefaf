#pragma once
// A font with round metrics, so expected layouts are worked out by hand:
// every glyph is 10 px wide (bold 12, "i" 4, CJK 20, space 5), ascent 12,
// descent 4, line height 16; kerning pulls "A" and "V" together by 2.

#include "engine/media/ui/font.h"
#include "engine/media/ui/theme.h"

namespace engine::testing {

class FakeFont : public Font {
public:
    explicit FakeFont(bool bold = false) : _bold(bold) {}
    int size() const override { return 16; }
    float ascent() const override { return 12; }
    float descent() const override { return 4; }
    float advance(char32_t c) const override {
        if (c == U' ') return 5;
        if (c == U'i') return 4;
        if (c >= 0x3000) return 20;
        return _bold ? 12 : 10;
    }
    float kerning(char32_t left, char32_t right) const override { return left == U'A' && right == U'V' ? -2 : 0; }
    std::optional<GlyphBitmap> render_glyph(char32_t c, int outline) const override {
        if (c == U' ') return std::nullopt;
        int w = static_cast<int>(advance(c)) - 2 + 2 * outline;
        return GlyphBitmap{Image(w, 10 + 2 * outline, Color8{255, 255, 255, 255}),
                           Vector2{1.0f - outline, -10.0f - outline}};
    }

private:
    bool _bold;
};

// A theme's fonts: the fake regular and bold faces at every size.
class FakeFonts : public FontSource {
public:
    const Font& get(bool bold, int) const override { return bold ? _bold : _regular; }

private:
    FakeFont _regular{false};
    FakeFont _bold{true};
};

}  // namespace engine::testing
