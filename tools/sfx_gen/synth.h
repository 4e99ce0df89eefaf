#pragma once
// The oscillators, envelopes and filters that turn recipes into samples.
// Everything is deterministic: the only randomness is the generator passed in.

#include <vector>

#include "engine/core/random.h"
#include "engine/core/wave.h"
#include "layer.h"
#include "sound_recipe.h"

namespace sfx {

class Synth {
public:
    // Adds one sounding of the layer (no repeats, `start` ignored) into `out` from frame `at`,
    // growing `out` as needed; `semitones` shifts every pitch of the layer.
    static void add_layer(std::vector<float>& out, size_t at, const Layer& layer, int rate, engine::Random& random,
                          double semitones = 0.0, double gain = 1.0);
    // Adds the layer with its start offset and repeats.
    static void add_layer_repeats(std::vector<float>& out, const Layer& layer, int rate, engine::Random& random);
    // A feedback echo; the buffer grows to hold the tail until it dies away.
    static void add_echo(std::vector<float>& samples, int rate, double delay, double feedback);
    // Folds everything beyond `frames` back onto the start, so the buffer loops without a seam.
    static void wrap_into_loop(std::vector<float>& samples, size_t frames);
    // Scales so the loudest sample sits at peak_db below full scale.
    static void normalise(std::vector<float>& samples, double peak_db);
    // Cuts near-silent frames off the end and softens the last few milliseconds.
    static void trim_tail(std::vector<float>& samples, int rate);

    // The finished sound of a recipe.
    static engine::Wave render(const SoundRecipe& recipe);
};

}  // namespace sfx
