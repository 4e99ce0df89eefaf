#pragma once
// CPU particles: emitted at a rate (or in bursts) from a point or box, moving
// under their start velocity, gravity and damping, coloured over their life.
// Switching emission off lets the live particles finish; `finished` is sent
// when the last one is gone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "engine/media/color_ramp.h"
#include "engine/media/node_2d.h"
#include "engine/media/renderer.h"

namespace engine {

class Texture;

class ParticleEmitter : public Node2D {
public:
    struct Particle {
        Vector2 position;  // layer coordinates, or local ones with local_coords
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float scale = 1;
        float angle = 0;  // radians
        float spin = 0;   // radians per second
    };

    // Never more live particles than this, whatever the rate.
    static constexpr size_t MAX_PARTICLES = 10000;

    explicit ParticleEmitter(std::string name = {}, uint64_t seed = 0) : Node2D(std::move(name)), _random(seed) {}

    bool emitting() const { return _emitting; }
    void set_emitting(bool emitting);
    // Emits `count` particles at once, emitting or not.
    void emit_burst(int count);
    // Drops every live particle and the emission carried over.
    void restart();
    size_t particle_count() const { return _particles.size(); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Cosmetic randomness of its own, so particles never draw from the rules' generator.
    void set_seed(uint64_t seed) { _random = Random(seed); }

    // Particles per second while emitting.
    float rate = 20;
    float lifetime = 1;
    // Share of the lifetime that may be cut off at random (0 to 1).
    float lifetime_randomness = 0;
    // Half size of the box particles start in, around the origin (0: a point).
    Vector2 emission_extents;
    // Start direction (before the node's own rotation and mirroring) and the
    // largest deviation from it, in degrees either way.
    Vector2 direction{0, -1};
    float spread_degrees = 45;
    float velocity_min = 100;
    float velocity_max = 100;
    Vector2 gravity{0, 0};
    // Speed lost per second, in units per second.
    float damping = 0;
    float scale_min = 1;
    float scale_max = 1;
    float angle_min_degrees = 0;
    float angle_max_degrees = 0;
    float spin_min_degrees = 0;
    float spin_max_degrees = 0;
    // Side of the square drawn for a particle without a texture.
    float size = 8;
    Color color = Color::white();
    // Multiplies the colour over a particle's life, from birth (0) to death (1).
    ColorRamp color_ramp;
    std::shared_ptr<const Texture> texture;
    Renderer::Blend blend = Renderer::Blend::NORMAL;
    // Particles move with the node (true) or stay where they were emitted (false).
    bool local_coords = false;
    float speed_scale = 1;

    Signal<> finished;

protected:
    void process(double delta) override;
    void on_draw(DrawContext& context) override;

private:
    void spawn(const Transform2D& to_space);

    Random _random;
    std::vector<Particle> _particles;
    double _carry = 0;  // part of a particle owed from earlier frames
    bool _emitting = true;
};

}  // namespace engine
