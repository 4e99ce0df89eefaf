#pragma once
// A per-glyph effect of rich text, evaluated each time the text draws: it may
// move, tint or hide one glyph (an inline image counts as one glyph). Effects
// nest: the outer one applies first, the inner ones see its result.

#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace engine {

struct GlyphFx {
    double time = 0;         // seconds the label has been shown
    int index = 0;           // glyph number within the effect's run
    int absolute_index = 0;  // glyph number within the label
    char32_t codepoint = 0;  // 0 for an inline image
    Vector2 origin;          // pen position on the baseline, label coordinates
    Vector2 offset;          // moves the glyph
    Color color;             // its colour (outline colour for outlines is tinted alike)
    bool visible = true;
};

class GlyphEffect {
public:
    virtual ~GlyphEffect() = default;
    virtual void apply(GlyphFx& glyph) const = 0;
};

// Glyphs bob up and down along a sine travelling through the text.
class WaveEffect : public GlyphEffect {
public:
    // `amplitude` in tenths of a pixel, `frequency` in radians per second.
    WaveEffect(float amplitude, float frequency) : _amplitude(amplitude), _frequency(frequency) {}
    void apply(GlyphFx& glyph) const override;

private:
    float _amplitude, _frequency;
};

// The hue cycles through the colour wheel over time and along the text.
class RainbowEffect : public GlyphEffect {
public:
    // `frequency` in wheel turns per second; saturation and value in 0..1.
    RainbowEffect(float frequency, float saturation, float value)
        : _frequency(frequency), _saturation(saturation), _value(value) {}
    void apply(GlyphFx& glyph) const override;

private:
    float _frequency, _saturation, _value;
};

// The colour swings towards the base colour times `color` and back, `frequency` times a second,
// shaped by `ease` (the usual exponent ease: 1 linear, above 1 ease in, negative in-out).
class PulseEffect : public GlyphEffect {
public:
    PulseEffect(Color color, float frequency, float ease) : _color(color), _frequency(frequency), _ease(ease) {}
    void apply(GlyphFx& glyph) const override;

    // The exponent ease of x in 0..1.
    static float ease(float x, float curve);

private:
    Color _color;
    float _frequency, _ease;
};

}  // namespace engine
