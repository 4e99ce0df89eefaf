#pragma once
// What every press of one of the game's buttons does beside its own work:
// the click (or the button's own sound) on the interface player at a pitch
// that varies a little each time, and on touch screens the tooltips closing,
// since there is no pointer that could leave them.

#include <cstdint>

#include "engine/core/random.h"
#include "game/run/audio_stream.h"

namespace game {

class SoundManager;
class TooltipManager;

class ButtonFeedback {
public:
    static constexpr double MIN_PITCH = 0.9;
    static constexpr double MAX_PITCH = 1.1;

    struct Options {
        // None: presses are silent (no audio in this build or test).
        SoundManager* sounds = nullptr;
        // The default press sound.
        AudioStream click;
        TooltipManager* tooltips = nullptr;
        // The build's "mobile" tag.
        bool mobile = false;
    };

    // `random` is a cosmetic stream of its own: a click never changes a battle.
    ButtonFeedback(Options options, engine::Random random);

    // A press: `sound` in place of the click when given.
    void pressed(const AudioStream* sound = nullptr);
    // The pointer left the button or the button was let go.
    void released();

    const AudioStream& click() const { return _options.click; }

private:
    Options _options;
    engine::Random _random;
};

}  // namespace game
