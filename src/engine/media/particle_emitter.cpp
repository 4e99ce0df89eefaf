/*
 * Simulates particles and draws them as quads. A step in process() moves the live ones, removes
 * the expired and then spawns what the rate owes; spawn() draws the random traits once, at birth.
 * Spawning and drawing both read local_coords to choose the space of the stored positions, so it
 * has to keep its value while particles live.
 */
#include "engine/media/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/media/draw_context.h"
#include "engine/media/texture.h"

namespace engine {

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

float between(Random& random, float a, float b) {
    // Equal bounds draw nothing from the generator, so widening a range shifts the random values
    // that follow it for the same seed.
    return a == b ? a : static_cast<float>(random.randf_range(a, b));
}
}  // namespace

void ParticleEmitter::set_emitting(bool emitting) {
    // Only a switch from off to on drops the fraction; setting true again while emitting keeps it.
    if (emitting && !_emitting) _carry = 0;
    _emitting = emitting;
}

void ParticleEmitter::restart() {
    _particles.clear();
    _carry = 0;
}

void ParticleEmitter::emit_burst(int count) {
    Transform2D to_space = local_coords ? Transform2D{} : global_transform();
    for (int i = 0; i < count; ++i) spawn(to_space);
}

void ParticleEmitter::spawn(const Transform2D& to_space) {
    if (_particles.size() >= MAX_PARTICLES) return;
    Particle p;
    // Lifetime 2 with randomness 0.25 gives between 1.5 and 2 s. The floor keeps the value above
    // zero, since on_draw() divides by it.
    p.lifetime = std::max(lifetime * (1.0f - lifetime_randomness * static_cast<float>(_random.randf())), 1e-4f);
    Vector2 start{between(_random, -emission_extents.x, emission_extents.x),
                  between(_random, -emission_extents.y, emission_extents.y)};
    float deviation = between(_random, -spread_degrees, spread_degrees) * DEG;
    float speed = between(_random, velocity_min, velocity_max);
    p.scale = between(_random, scale_min, scale_max);
    p.angle = between(_random, angle_min_degrees, angle_max_degrees) * DEG;
    p.spin = between(_random, spin_min_degrees, spin_max_degrees) * DEG;
    p.position = to_space.xform(start);
    // Normalized again after the transform, so the node's rotation and mirroring turn the
    // direction but its scale does not change the speed.
    p.velocity = to_space.basis_xform(direction.normalized().rotated(deviation)).normalized() * speed;
    _particles.push_back(p);
}

void ParticleEmitter::process(double delta) {
    float dt = static_cast<float>(delta * speed_scale);
    if (dt <= 0) return;
    bool had_particles = !_particles.empty();
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        if (damping > 0) {
            float speed = p.velocity.length();
            // Speed 100 with damping 50 and a step of 0.1 s leaves 95. A loss larger than the
            // speed stops the particle instead of reversing it.
            p.velocity = speed > damping * dt ? p.velocity * ((speed - damping * dt) / speed) : Vector2{};
        }
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // Expired particles go before the spawning below, so they make room under the limit.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_emitting && rate > 0) {
        // A rate of 20 at 60 steps a second adds a third each step, so about every third step
        // spawns one.
        _carry += rate * dt;
        Transform2D to_space = local_coords ? Transform2D{} : global_transform();
        for (; _carry >= 1.0; _carry -= 1.0) spawn(to_space);
        // Too many owed (a long hitch) would flood the screen: drop what cannot fit.
        if (_particles.size() >= MAX_PARTICLES) _carry = 0;
    }
    // Needs a particle at the start of the step, so an idle emitter does not send the signal again
    // and again.
    if (had_particles && _particles.empty() && !_emitting) finished.emit();
}

void ParticleEmitter::on_draw(DrawContext& context) {
    if (_particles.empty()) return;
    Transform2D own = context.transform;
    // These positions already include the node's transform from when they were emitted; drawing
    // with it would apply it twice.
    if (!local_coords) context.transform = context.layer_transform;
    Vector2 base = texture ? Vector2{static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                           : Vector2{size, size};
    static constexpr Vector2 UVS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : _particles) {
        Vector2 half = base * (p.scale / 2);
        Vector2 x = Vector2{half.x, 0}.rotated(p.angle);
        Vector2 y = Vector2{0, half.y}.rotated(p.angle);
        const Vector2 corners[4] = {p.position - x - y, p.position + x - y, p.position + x + y, p.position - x + y};
        Color c = color_ramp.empty() ? color : color * color_ramp.sample(p.age / p.lifetime);
        context.draw_quad(texture.get(), corners, UVS, c, blend);
    }
    context.transform = own;
}

}  // namespace engine
