/*
 * Draws drifting particles over a banner, with the motion chosen by the material's file name. No
 * particle keeps state: each frame, draw works out every position, size and opacity from the
 * particle's index and the time that process adds up. set_material picks the motion and restarts
 * that time.
 */
#include "game/ui/views/banner_flair_effect.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/media/draw_context.h"

namespace game {

namespace {

// A fixed spread in 0..1 for particle i and channel k (no generator: the look never changes).
double spread(int i, int k) {
    // Adding 1 to both keeps particle 0 on channel 0 from giving sin(0), which is 0. Subtracting
    // the floor also brings negatives into range: -3.25 becomes 0.75.
    const double v = std::sin((i + 1) * 12.9898 + (k + 1) * 78.233) * 43758.5453;
    return v - std::floor(v);
}

}  // namespace

BannerFlairEffect::BannerFlairEffect() : engine::Control("banner_flair") {
    set_mouse_filter(MouseFilter::IGNORE);
}

// Only the stem counts, without folder or extension, and an unknown one means no effect.
BannerFlairEffect::Motion BannerFlairEffect::motion_of(const std::string& material) {
    const std::string stem = std::filesystem::path(material).stem().string();
    if (stem == "embers") return Motion::RISE;
    if (stem == "snow") return Motion::FALL;
    if (stem == "sparkles") return Motion::TWINKLE;
    if (stem == "bubbles") return Motion::WOBBLE;
    return Motion::NONE;
}

void BannerFlairEffect::set_material(const std::string& material, std::shared_ptr<const engine::Texture> texture) {
    _motion = texture ? motion_of(material) : Motion::NONE;
    // The texture is kept only when there is a motion to draw it with.
    _texture = _motion == Motion::NONE ? nullptr : std::move(texture);
    _time = 0;
}

void BannerFlairEffect::process(double delta) {
    engine::Control::process(delta);
    if (_motion != Motion::NONE) _time += delta;
}

void BannerFlairEffect::draw(engine::DrawContext& context) {
    if (!_texture || _motion == Motion::NONE) return;
    const engine::Vector2 area = size();
    // A panel 70 high gives 10; below 42 the minimum of 6 holds.
    const float base = std::max(6.0f, area.y / 7.0f);
    constexpr double TAU = 2 * std::numbers::pi;
    for (int i = 0; i < PARTICLES; ++i) {
        const double phase = spread(i, 0), speed = 0.25 + 0.35 * spread(i, 1), x0 = spread(i, 2);
        // Speeds run from 0.25 to 0.6 passes a second, so a pass takes about 1.7 to 4 seconds, and
        // the phase staggers the starts.
        const double t = _time * speed + phase;
        const double cycle = t - std::floor(t);  // 0..1 through one pass
        double x = x0 * area.x, y = 0, alpha = 1, scale = 0.6 + 0.6 * spread(i, 3);
        switch (_motion) {
            case Motion::RISE:
                y = (1 - cycle) * area.y;
                x += std::sin(t * TAU * 1.5) * base * 0.6;
                // The first factor is 0 at both ends of a pass, which hides the jump from top to
                // bottom; the second flickers between 0.4 and 1.
                alpha = std::sin(cycle * std::numbers::pi) * (0.7 + 0.3 * std::sin(_time * 17 + i));
                break;
            case Motion::FALL:
                y = cycle * area.y;
                x += std::sin(t * TAU) * base;
                alpha = std::sin(cycle * std::numbers::pi);
                break;
            case Motion::TWINKLE:
                y = spread(i, 4) * area.y;
                // The negative half of the sine is cut to 0, so a particle is dark for half its
                // pass. Cubing sharpens the flash: 0.5 becomes 0.125.
                alpha = std::pow(std::max(0.0, std::sin(cycle * TAU)), 3);
                scale *= 0.5 + alpha * 0.7;
                break;
            case Motion::WOBBLE:
                y = (1 - cycle) * area.y;
                x += std::sin(t * TAU * 2) * base * 0.4;
                // Stays at 0.85 for two thirds of the way up and then fades: at cycle 0.9 it is
                // 0.3 * 0.85 = 0.255.
                alpha = std::min(1.0, (1 - cycle) * 3) * 0.85;
                break;
            case Motion::NONE: break;
        }
        if (alpha <= 0.02) continue;
        const float s = static_cast<float>(base * scale);
        // Inside the panel, whatever the sway.
        x = std::clamp(x, s / 2.0, area.x - s / 2.0);
        // x and y are the particle's centre, while the draw position is its top left corner.
        const engine::Vector2 at{static_cast<float>(x) - s / 2, static_cast<float>(y) - s / 2};
        context.draw_texture(*_texture, {}, at, {s, s}, false, false,
                             _motion == Motion::RISE || _motion == Motion::TWINKLE ? engine::Renderer::Blend::ADDITIVE
                                                                                   : engine::Renderer::Blend::NORMAL,
                             engine::Color::white().with_alpha(static_cast<float>(alpha)));
    }
}

}  // namespace game
