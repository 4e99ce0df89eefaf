#pragma once
// The end screen's confetti: bursts from the lower left and right corners,
// or a rain over the whole screen, in a few bright colours. Cosmetic only:
// its particles draw from a generator of their own.

#include <cstdint>
#include <vector>

#include "engine/media/particle_emitter.h"
#include "engine/media/ui/control.h"
#include "game/menu_logic/end_screen.h"

namespace game {

class ConfettiView : public engine::Control {
public:
    explicit ConfettiView(uint64_t seed = 0x5eed);

    // Starts the kind once; NONE (or a kind already running) changes nothing.
    void start(EndScreen::Confetti kind);
    EndScreen::Confetti kind() const { return _kind; }
    const std::vector<engine::ParticleEmitter*>& emitters() const { return _emitters; }
    size_t particle_count() const;

protected:
    void process(double delta) override;

private:
    // Pieces each side throws at once when it starts.
    static constexpr int BURST = 24;
    engine::ParticleEmitter* _add(engine::Color color);

    EndScreen::Confetti _kind = EndScreen::Confetti::NONE;
    std::vector<engine::ParticleEmitter*> _emitters;
    std::vector<engine::ParticleEmitter*> _bursts;
    uint64_t _seed;
};

}  // namespace game
