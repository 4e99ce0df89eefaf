/*
 * Builds confetti from particle emitters and switches it by kind. start() drops the emitters of
 * the kind before and makes one per colour for the rain, or one per colour and corner for the
 * showers. The shower emitters also wait in _bursts until the next process() fires their opening
 * burst, after which they run on at their steady rate.
 */
#include "game/menus/confetti_view.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
const engine::Color COLORS[] = {
    {0.98f, 0.36f, 0.42f}, {1.0f, 0.84f, 0.3f}, {0.36f, 0.8f, 0.98f}, {0.5f, 0.92f, 0.46f}, {0.86f, 0.5f, 1.0f}};

}  // namespace

ConfettiView::ConfettiView(uint64_t seed) : engine::Control("confetti"), _seed(seed) {
    set_size(SCREEN);
    // The view covers the whole screen, so it has to let the pointer through to what lies beneath.
    set_mouse_filter(MouseFilter::IGNORE);
}

engine::ParticleEmitter* ConfettiView::_add(engine::Color color) {
    // Each emitter gets the next seed, so the colours do not all move in the same pattern.
    auto* e = emplace_child<engine::ParticleEmitter>("confetti", ++_seed);
    e->color = color;
    e->size = 12;
    e->scale_min = 0.6f;
    e->scale_max = 1.2f;
    e->angle_max_degrees = 360;
    e->spin_min_degrees = -540;
    e->spin_max_degrees = 540;
    e->lifetime_randomness = 0.3f;
    // Fades out over the last part of its life.
    e->color_ramp = engine::ColorRamp({{0.0f, engine::Color::white()},
                                       {0.8f, engine::Color::white()},
                                       {1.0f, engine::Color::white().with_alpha(0.0f)}});
    _emitters.push_back(e);
    return e;
}

void ConfettiView::start(EndScreen::Confetti kind) {
    if (kind == EndScreen::Confetti::NONE || kind == _kind) return;
    _kind = kind;
    // The old emitters are freed later, but both lists are emptied right away so that nothing
    // reaches them again.
    for (engine::ParticleEmitter* e : _emitters) e->queue_free();
    _emitters.clear();
    _bursts.clear();
    for (const engine::Color& color : COLORS) {
        if (kind == EndScreen::Confetti::RAIN) {
            engine::ParticleEmitter* rain = _add(color);
            // Centred at x = 960 and reaching 960 to either side, 20 above the top edge, so the
            // pieces fall in from out of sight.
            rain->set_position({SCREEN.x / 2, -20});
            rain->emission_extents = {SCREEN.x / 2, 0};
            rain->direction = {0, 1};
            rain->spread_degrees = 15;
            rain->velocity_min = 120;
            rain->velocity_max = 260;
            rain->gravity = {0, 80};
            rain->lifetime = 8;
            rain->rate = 14;
            continue;
        }
        // One shower from each lower corner, thrown up and inwards, falling back.
        for (const bool left : {true, false}) {
            engine::ParticleEmitter* side = _add(color);
            side->set_position({left ? 0.0f : SCREEN.x, SCREEN.y + 10});
            side->direction = engine::Vector2{left ? 0.45f : -0.45f, -1.0f}.normalized();
            side->spread_degrees = 14;
            side->velocity_min = 900;
            side->velocity_max = 1500;
            side->gravity = {0, 900};
            side->damping = 120;
            side->lifetime = 3.5f;
            side->rate = 8;
            _bursts.push_back(side);
        }
    }
}

void ConfettiView::process(double delta) {
    engine::Control::process(delta);
    // Bursts start where the emitters stand on screen, so only once they are in the tree.
    for (engine::ParticleEmitter* e : _bursts) e->emit_burst(BURST);
    // Emptied so that the burst happens once. With five colours and 24 pieces per emitter, each
    // corner throws 120.
    _bursts.clear();
}

size_t ConfettiView::particle_count() const {
    size_t count = 0;
    for (const engine::ParticleEmitter* e : _emitters) count += e->particle_count();
    return count;
}

}  // namespace game
