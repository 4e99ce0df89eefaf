#include "engine/media/ui/glyph_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;
// Pixels of text per step of the travelling phase.
constexpr float PHASE_SPAN = 50;

Color from_hsv(float hue, float saturation, float value, float alpha) {
    hue = hue - std::floor(hue);
    float h = hue * 6;
    int sector = static_cast<int>(h) % 6;
    float f = h - std::floor(h);
    float p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p, alpha};
        case 1: return {q, value, p, alpha};
        case 2: return {p, value, t, alpha};
        case 3: return {p, q, value, alpha};
        case 4: return {t, p, value, alpha};
        default: return {value, p, q, alpha};
    }
}

}  // namespace

void WaveEffect::apply(GlyphFx& glyph) const {
    float phase = static_cast<float>(glyph.time) * _frequency + glyph.origin.x / PHASE_SPAN;
    glyph.offset.y += std::sin(phase) * (_amplitude / 10.0f);
}

void RainbowEffect::apply(GlyphFx& glyph) const {
    // The frequency scales the spread along the line as well as the change in time, so that even a
    // short word shows several colours at once and never reads as one plain colour.
    float hue = _frequency * (static_cast<float>(glyph.time) + glyph.origin.x / PHASE_SPAN);
    glyph.color = from_hsv(hue, _saturation, _value, glyph.color.a);
}

float PulseEffect::ease(float x, float curve) {
    x = std::clamp(x, 0.0f, 1.0f);
    if (curve > 0) {
        return curve < 1 ? 1 - std::pow(1 - x, 1 / curve) : std::pow(x, curve);
    }
    if (curve < 0) {
        return x < 0.5f ? std::pow(x * 2, -curve) * 0.5f : (1 - std::pow(1 - (x - 0.5f) * 2, -curve)) * 0.5f + 0.5f;
    }
    return 0;
}

void PulseEffect::apply(GlyphFx& glyph) const {
    float wave = std::sin(static_cast<float>(glyph.time) * _frequency * TAU) * 0.5f + 0.5f;
    glyph.color = glyph.color.lerp(glyph.color * _color, ease(wave, _ease));
}

}  // namespace engine
